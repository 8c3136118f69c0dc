// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#include "model/linkage_state.h"
#include "tools/pose_args.h"

class OutputStream;

/// One solved pose and the slider values it was solved for.
struct PoseRecord {
    int angle = 0;
    int len1 = 0;
    int len2 = 0;
    LinkageState state;
};

/// The field names every format writes, in this order.
inline constexpr std::array<std::string_view, 13> kPoseFields{
    "angle", "len1", "len2", "px", "py", "theta", "gx", "gy", "hx", "hy", "phi", "kx", "ky"};

/// One field of a pose as text.
struct FieldText {
    std::array<char, 24> chars{};
    std::size_t size = 0;
    bool finite = true;  ///< False for "nan", "inf" and "-inf".

    /// The formatted characters.
    std::string_view view() const { return {chars.data(), size}; }
};

/// Every field of a pose as text, in kPoseFields order.
using PoseText = std::array<FieldText, kPoseFields.size()>;

/// Formats a record: whole numbers in decimal, floats in the shortest form that reads back to
/// the same float.
PoseText formatPose(const PoseRecord& record);

/// Writes a stream of poses in one format: begin() once, write() per pose, end() once.
class PoseWriter {
public:
    virtual ~PoseWriter() = default;
    /// Writes what precedes the first pose.
    virtual void begin() = 0;
    /// Writes one pose.
    virtual void write(const PoseRecord& record) = 0;
    /// Writes what follows the last pose.
    virtual void end() = 0;
};

/// A writer of `format` onto `out`, which must outlive it.
std::unique_ptr<PoseWriter> makePoseWriter(PoseFormat format, OutputStream& out);
