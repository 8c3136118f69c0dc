#include "tools/json_pose_writer.h"

#include <string>

#include "tools/output_stream.h"

void JsonPoseWriter::begin() {
    out_.write("[");
}

void JsonPoseWriter::write(const PoseRecord& record) {
    std::string& line = line_;
    line = first_ ? "\n{" : ",\n{";
    first_ = false;
    const PoseText text = formatPose(record);
    for (std::size_t i = 0; i < text.size(); ++i) {
        line += i == 0 ? "\"" : ",\"";
        line += kPoseFields[i];
        line += "\":";
        // JSON has no spelling for nan or infinity.
        line += text[i].finite ? text[i].view() : "null";
    }
    line += '}';
    out_.write(line);
}

void JsonPoseWriter::end() {
    out_.write("\n]\n");
}
