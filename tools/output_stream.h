// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class OutputFile;

/// Collects text and hands it to an OutputFile in large chunks; after the first failed write
/// it drops everything, so a closed pipe costs nothing more.
class OutputStream {
public:
    /// Writes to `file`, which must outlive this object, in chunks of up to `chunkSize` bytes.
    explicit OutputStream(OutputFile& file, std::size_t chunkSize = std::size_t{1} << 16);
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;
    ~OutputStream();

    /// Appends text; writes a chunk out when the buffer is full.
    void write(std::string_view text);
    /// Writes out what is buffered and commits the file; false if any write so far failed.
    bool flush();
    /// True once a write has failed (for example on a closed pipe or a full disk).
    bool failed() const;
    /// The file's error line, "cannot write ...", when failed().
    const std::string& error() const;
    /// True when the failure was a reader of standard output going away.
    bool brokenPipe() const;

private:
    void writeBuffer();

    OutputFile& m_file;
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
};
