// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

/// A number to at most three decimals with trailing zeros dropped: 10, 39.051, -0.5, 0.
std::string shortDecimal(double value);
