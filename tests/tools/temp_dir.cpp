// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tests/tools/temp_dir.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

// Makes a uniquely named directory and deletes it again with the object. mkdtemp writes the chosen
// name over the pattern's Xs, so the pattern afterwards is the path.
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velto-pose-test-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary directory");
    }
    m_path = pattern;
}

TempDir::~TempDir() {
    // With an error_code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::vector<std::string> TempDir::entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_path)) {
        names.push_back(entry.path().filename());
    }
    // directory_iterator promises no order.
    std::sort(names.begin(), names.end());
    return names;
}
