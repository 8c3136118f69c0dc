#include "tools/output_stream.h"

#include <algorithm>
#include <cstring>

OutputStream::OutputStream(std::FILE* file, std::size_t chunkSize)
    : file_(file), buffer_(chunkSize == 0 ? 1 : chunkSize) {}

// What is still buffered is written if it can be; the caller that cares about the result
// calls flush() itself.
OutputStream::~OutputStream() {
    writeBuffer();
}

void OutputStream::write(std::string_view text) {
    while (!text.empty() && !failed_) {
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
    if (!failed_ && (std::fflush(file_) != 0 || std::ferror(file_) != 0)) {
        failed_ = true;
    }
    return !failed_;
}

void OutputStream::writeBuffer() {
    if (!failed_ && used_ > 0 && std::fwrite(buffer_.data(), 1, used_, file_) != used_) {
        failed_ = true;
    }
    used_ = 0;
}
