// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#pragma once

#include "tools/pose_writer.h"

/// Writes a header line of the field names, then one comma-separated line per pose.
class CsvPoseWriter final : public PoseWriter {
public:
    /// Writes onto `out`, which must outlive the writer.
    explicit CsvPoseWriter(OutputStream& out) : m_out(out) {}

    void begin() override;
    void write(const PoseRecord& record) override;
    void end() override {}

private:
    OutputStream& m_out;
};
