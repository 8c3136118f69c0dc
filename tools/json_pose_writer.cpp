// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tools/json_pose_writer.h"

#include <array>
#include <string>

#include "tools/output_stream.h"

void JsonPoseWriter::begin() {
    m_out.write("[");
}

void JsonPoseWriter::write(const PoseRecord& record) {
    const LinkageState& s = record.state;
    const std::array<float, kPoseFields.size() - 3> floats{
        s.crankPin.x,     s.crankPin.y,     s.couplerAngle,  s.rockerEnd.x,   s.rockerEnd.y,
        s.couplerPoint.x, s.couplerPoint.y, s.followerAngle, s.followerTip.x, s.followerTip.y};
    if (m_row.empty()) {
        for (const std::string_view key : kPoseFields) {
            m_row[std::string(key)] = 0;
        }
    }
    // The members in kPoseFields order, set in place: no key is looked up or made again.
    auto member = m_row.begin();
    *member++ = record.angle;
    *member++ = record.len1;
    *member++ = record.len2;
    for (const float value : floats) {
        *member++ = value;
    }
    m_line = m_first ? "\n" : ",\n";
    m_first = false;
    appendJson(m_line, m_row);
    m_out.write(m_line);
}

void JsonPoseWriter::end() {
    m_out.write("\n]\n");
}
