// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tools/output_stream.h"

#include <algorithm>
#include <cstring>

#include "tools/output_file.h"

OutputStream::OutputStream(OutputFile& file, std::size_t chunkSize)
    : m_file(file), m_buffer(chunkSize == 0 ? 1 : chunkSize) {}

// What is still buffered is written if it can be; the caller that cares about the result
// calls flush() itself.
OutputStream::~OutputStream() {
    writeBuffer();
}

void OutputStream::write(std::string_view text) {
    while (!text.empty() && !failed()) {
        if (m_used == m_buffer.size()) {
            writeBuffer();
            continue;
        }
        const std::size_t n = std::min(text.size(), m_buffer.size() - m_used);
        std::memcpy(m_buffer.data() + m_used, text.data(), n);
        m_used += n;
        text.remove_prefix(n);
    }
}

bool OutputStream::flush() {
    writeBuffer();
    return m_file.commit();
}

bool OutputStream::failed() const {
    return !m_file.ok();
}

const std::string& OutputStream::error() const {
    return m_file.error();
}

bool OutputStream::brokenPipe() const {
    return m_file.brokenPipe();
}

void OutputStream::writeBuffer() {
    if (m_used > 0) {
        m_file.write({m_buffer.data(), m_used});
    }
    m_used = 0;
}
