// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "tools/json_writer.h"
#include "tools/pose_writer.h"

/// Writes one JSON array holding an object per pose, keyed by the field names.
class JsonPoseWriter final : public PoseWriter {
public:
    /// Writes onto `out`, which must outlive the writer.
    explicit JsonPoseWriter(OutputStream& out) : m_out(out) {}

    void begin() override;
    void write(const PoseRecord& record) override;
    void end() override;

private:
    OutputStream& m_out;
    bool m_first = true;
    PoseJson m_row;      // kept between rows: its keys are made once
    std::string m_line;  // kept between rows so its storage is reused
};
