// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tools/number_text.h"

#include <cstdio>

std::string shortDecimal(double value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    std::string text = buffer;
    // The point shields the whole part's zeros: "10.000" becomes "10.", not "1".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) {
        text.pop_back();
    }
    // Tiny negatives round to this: -0.0001 prints as "-0.000", trimmed to "-0".
    return text == "-0" ? "0" : text;
}
