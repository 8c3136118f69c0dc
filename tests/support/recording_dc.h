// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// CRecordingDC: a device context of the test port that reads back what was drawn on it, in
// logical units; a test double for programs on the test port (tests/platform/port/).
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/dc.h"

/// One recorded operation.
struct DcRecord {
    enum class Op { SetMapMode, SetViewportOrg, SelectPen, MoveTo, LineTo, DrawIcon };
    Op op;
    int x = 0;  ///< SetMapMode: the mode; the others: the point or origin passed
    int y = 0;
    int penStyle = 0;  ///< SelectPen: the pen selected (stock: a 1-pixel black solid pen)
    int penWidth = 0;
    COLORREF penColor = 0;
    bool operator==(const DcRecord&) const = default;
};

/// A picture's context of the test port (a document no one reads) that reads back every
/// SetMapMode, SetViewportOrg, SelectObject, MoveTo, LineTo and DrawIcon that took effect on
/// it, in call order, from the calls the port recorded (testport::Calls()), and strokes
/// nothing.
class CRecordingDC : public CDC {
public:
    /// A recording context whose MM_LOMETRIC maps at logicalDpi.
    explicit CRecordingDC(int logicalDpi = 96);
    ~CRecordingDC() override;
    /// What was drawn so far.
    const std::vector<DcRecord>& Records() const;
    /// Forgets the records.
    void Clear();
    /// The pen selected now (style, width, colour as a record of Op::SelectPen).
    DcRecord CurrentPen() const;

private:
    // Reads the port's calls made since the last reading.
    void Read() const;

    mutable std::vector<DcRecord> m_records;
    // Calls() read so far, the last of them, and where this context's own calls begin.
    mutable std::size_t m_read = 0;
    mutable std::string m_lastRead;
    mutable std::size_t m_first = 0;
    // The pens the port made, by their number in Calls(), as they were made.
    mutable std::map<unsigned, DcRecord> m_pens;
    mutable DcRecord m_pen;
};
