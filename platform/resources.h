// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Resources as data: dialog templates, string tables and icons that a program registers
// with the platform, which looks them up by identifier.
#pragma once

#include "resource_types.h"
#include "win_defs.h"

/// Adds a module to the ones searched (most recently registered first). The module must
/// outlive every lookup.
void AfxRegisterResourceModule(const ResourceModule& module);
/// The dialog template nID, or null.
const DialogTemplate* AfxFindDialogTemplate(UINT nID);
/// The string nID, or null.
const char* AfxFindString(UINT nID);
/// The icon group nID, or null.
const IconResource* AfxFindIcon(UINT nID);
