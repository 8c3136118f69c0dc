// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The quantiser's threads, which differ by platform: Linux's libimagequant runs on OpenMP,
// the Windows build's has none.
#pragma once

/// From now on libimagequant quantises on the calling thread alone. Cheap after the first call.
void quantiseOnTheCallingThread();
