// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tools/output_stream.h"

#include <algorithm>
#include <cstring>

#include "tools/output_file.h"

OutputStream::OutputStream(OutputFile& file, std::size_t chunkSize)
    : file_(file), buffer_(chunkSize == 0 ? 1 : chunkSize) {}

// What is still buffered is written if it can be; the caller that cares about the result
// calls flush() itself.
OutputStream::~OutputStream() {
    writeBuffer();
}

void OutputStream::write(std::string_view text) {
    while (!text.empty() && !failed()) {
        if (used_ == buffer_.size()) {
            writeBuffer();
            continue;
        }
        const std::size_t n = std::min(text.size(), buffer_.size() - used_);
        std::memcpy(buffer_.data() + used_, text.data(), n);
        used_ += n;
        text.remove_prefix(n);
    }
}

bool OutputStream::flush() {
    writeBuffer();
    return file_.commit();
}

bool OutputStream::failed() const {
    return !file_.ok();
}

const std::string& OutputStream::error() const {
    return file_.error();
}

bool OutputStream::brokenPipe() const {
    return file_.brokenPipe();
}

void OutputStream::writeBuffer() {
    if (used_ > 0) {
        file_.write({buffer_.data(), used_});
    }
    used_ = 0;
}
