#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>
#include <vector>

/// Collects text and hands it to a C stream in large chunks; after the first failed write it
/// drops everything, so a closed pipe costs nothing more.
class OutputStream {
public:
    /// Writes to `file`, which must outlive this object, in chunks of up to `chunkSize` bytes.
    explicit OutputStream(std::FILE* file, std::size_t chunkSize = std::size_t{1} << 16);
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;
    ~OutputStream();

    /// Appends text; writes a chunk out when the buffer is full.
    void write(std::string_view text);
    /// Writes out what is buffered and flushes the file; false if any write so far failed.
    bool flush();
    /// True once a write has failed (for example on a closed pipe or a full disk).
    bool failed() const { return failed_; }

private:
    void writeBuffer();

    std::FILE* file_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    bool failed_ = false;
};
