// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

/// A fresh directory under the system's temporary directory, removed with all it holds when
/// the object goes.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    /// The directory's absolute path, without a trailing slash.
    const std::string& path() const { return m_path; }
    /// path() + "/" + name.
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    /// The names of everything in the directory, hidden ones included, sorted.
    std::vector<std::string> entries() const;

private:
    std::string m_path;
};
