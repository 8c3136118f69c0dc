// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tools/pose_writer.h"

#include <charconv>
#include <cmath>

#include "tools/csv_pose_writer.h"
#include "tools/json_pose_writer.h"

namespace {

// The longest int, -2147483648, takes 11 of the 24 characters, so the conversion cannot run out of
// room and its error code is not consulted. No terminating zero is written; size alone marks the
// end.
FieldText formatWhole(int value) {
    FieldText text;
    const auto result =
        std::to_chars(text.chars.data(), text.chars.data() + text.chars.size(), value);
    text.size = static_cast<std::size_t>(result.ptr - text.chars.data());
    return text;
}

// to_chars without a precision gives the shortest text that reads back to the same float.
FieldText formatFloat(float value) {
    FieldText text;
    const auto result =
        std::to_chars(text.chars.data(), text.chars.data() + text.chars.size(), value);
    text.size = static_cast<std::size_t>(result.ptr - text.chars.data());
    // to_chars spells these values as words, which JSON has no number for, so the flag lets a
    // writer tell them apart without parsing the text.
    text.finite = std::isfinite(value);
    return text;
}

}  // namespace

PoseText formatPose(const PoseRecord& record) {
    const LinkageState& s = record.state;
    // The order must match kPoseFields by position: index 5 is theta, index 10 is phi. The
    // compiler rejects an extra entry, but a missing one would leave an empty last field.
    return {
        formatWhole(record.angle),     formatWhole(record.len1),     formatWhole(record.len2),
        formatFloat(s.crankPin.x),     formatFloat(s.crankPin.y),    formatFloat(s.couplerAngle),
        formatFloat(s.rockerEnd.x),    formatFloat(s.rockerEnd.y),   formatFloat(s.couplerPoint.x),
        formatFloat(s.couplerPoint.y), formatFloat(s.followerAngle), formatFloat(s.followerTip.x),
        formatFloat(s.followerTip.y)};
}

std::unique_ptr<PoseWriter> makePoseWriter(PoseFormat format, OutputStream& out) {
    switch (format) {
        case PoseFormat::json:
            return std::make_unique<JsonPoseWriter>(out);
        case PoseFormat::csv:
            break;
    }
    // Placed after the switch so that every path returns a writer.
    return std::make_unique<CsvPoseWriter>(out);
}
