// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// CRecordingDC: a device context that records what is drawn on it, in logical units; a test
// double on any port.
#pragma once

#include <memory>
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

/// Records every SetMapMode, SetViewportOrg, SelectObject (that took effect), MoveTo, LineTo
/// and DrawIcon made on it, in call order, and strokes nothing.
class CRecordingDC : public CDC {
public:
    /// A recording device whose MM_LOMETRIC maps at logicalDpi.
    explicit CRecordingDC(int logicalDpi = 96);
    ~CRecordingDC() override;
    /// What was drawn so far.
    const std::vector<DcRecord>& Records() const;
    /// Forgets the records.
    void Clear();
    /// The pen selected now (style, width, colour as a record of Op::SelectPen).
    DcRecord CurrentPen() const;

private:
    class Recorder;
    std::unique_ptr<Recorder> m_pRecorder;
};
