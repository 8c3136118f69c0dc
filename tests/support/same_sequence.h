// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Two recorded sequences (messages a window saw, calls a port was asked) compared line by line.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

/// Compares two sequences; on a mismatch, lists both side by side, each differing row marked.
inline ::testing::AssertionResult SameSequence(const std::vector<std::string>& actual,
                                               const std::vector<std::string>& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    std::ostringstream out;
    out << "sequences differ (got | expected):\n";
    const std::size_t rows = std::max(actual.size(), expected.size());
    for (std::size_t i = 0; i < rows; ++i) {
        const std::string got = i < actual.size() ? actual[i] : "-";
        const std::string want = i < expected.size() ? expected[i] : "-";
        out << (got == want ? "   " : " ! ") << std::left << std::setw(36) << got << " | " << want
            << '\n';
    }
    return ::testing::AssertionFailure() << out.str();
}
