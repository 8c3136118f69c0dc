// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The test port's contexts and calls, for its other files (its pictures, test_pictures.cpp).
#pragma once

#include <string>

#include "win_types.h"

namespace velto::testport {

/// A new context as every context starts (MM_TEXT, origin and position at (0, 0), the stock
/// pen), drawn on with the same calls as a paint's and recorded the same way.
HDC NewContext();
/// Forgets a context; false for a handle that names none.
bool ForgetContext(HDC hDC);
/// Adds a line to Calls().
void AddCall(const std::string& line);
/// How Calls() names a handle: its number, "stock" for the stock pen, "null".
std::string HandleName(const void* handle);

}  // namespace velto::testport
