// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "startup/runtime_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

namespace velto::qt {

namespace {

// What Qt takes for a runtime directory without a word: a directory (not a link to one) of the
// user's own that only the user may read, write or enter.
bool Serves(const std::string& path) {
    struct stat status {};
    if (path.empty() || lstat(path.c_str(), &status) != 0) return false;
    return S_ISDIR(status.st_mode) && status.st_uid == geteuid() && (status.st_mode & 0777) == 0700;
}

}  // namespace

void ProvideRuntimeDirectory() {
    if (const char* set = std::getenv("XDG_RUNTIME_DIR"); set != nullptr && *set != '\0') return;
    const char* home = std::getenv("HOME");
    const std::string candidates[] = {"/run/user/" + std::to_string(geteuid()),
                                      home != nullptr ? home : ""};
    const auto* found = std::find_if(std::begin(candidates), std::end(candidates), Serves);
    if (found != std::end(candidates)) setenv("XDG_RUNTIME_DIR", found->c_str(), 1);
}

}  // namespace velto::qt
