// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tools/csv_pose_writer.h"

#include <algorithm>
#include <string>

#include "tools/output_stream.h"

// Each line is assembled whole, separators included, and reaches the stream in a single write.
void CsvPoseWriter::begin() {
    std::string header;
    for (const std::string_view name : kPoseFields) {
        header += header.empty() ? "" : ",";
        header += name;
    }
    header += '\n';
    m_out.write(header);
}

void CsvPoseWriter::write(const PoseRecord& record) {
    // Room for every named field at full width, plus one separator each.
    std::array<char, kPoseFields.size() * (sizeof(FieldText::chars) + 1)> line;
    char* end = line.data();
    for (const FieldText& field : formatPose(record)) {
        end = std::copy_n(field.chars.data(), field.size, end);
        *end++ = ',';
    }
    // Turns the comma after the last field into the line break, so at least one field is required.
    end[-1] = '\n';
    m_out.write({line.data(), static_cast<std::size_t>(end - line.data())});
}
