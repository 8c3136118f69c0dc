// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "model/linkage_state.h"

LinkageState g_linkageState;
