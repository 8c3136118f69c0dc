// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tools/json_pose_writer.h"

#include <array>
#include <string>

#include "tools/output_stream.h"

void JsonPoseWriter::begin() {
    out_.write("[");
}

void JsonPoseWriter::write(const PoseRecord& record) {
    const LinkageState& s = record.state;
    const std::array<float, kPoseFields.size() - 3> floats{
        s.crankPin.x,     s.crankPin.y,     s.couplerAngle,  s.rockerEnd.x,   s.rockerEnd.y,
        s.couplerPoint.x, s.couplerPoint.y, s.followerAngle, s.followerTip.x, s.followerTip.y};
    if (row_.empty()) {
        for (const std::string_view key : kPoseFields) {
            row_[std::string(key)] = 0;
        }
    }
    // The members in kPoseFields order, set in place: no key is looked up or made again.
    auto member = row_.begin();
    *member++ = record.angle;
    *member++ = record.len1;
    *member++ = record.len2;
    for (const float value : floats) {
        *member++ = value;
    }
    line_ = first_ ? "\n" : ",\n";
    first_ = false;
    appendJson(line_, row_);
    out_.write(line_);
}

void JsonPoseWriter::end() {
    out_.write("\n]\n");
}
