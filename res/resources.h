// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The program's resources: dialog templates, string table and icon, as data.
#pragma once

#include "platform/resources.h"
#include "res/resource.h"

/// The main window, IDD_LINKAGE_DIALOG (extended form).
extern const DialogTemplate kLinkageDialogTemplate;
/// The About box, IDD_ABOUTBOX (classic form).
extern const DialogTemplate kAboutBoxTemplate;
/// The program icon IDR_MAINFRAME.
extern const IconResource kMainFrameIcon;
/// The US English string table.
extern const std::span<const StringResource> kStringTable;
/// All of the above as one module; registered with the platform before main runs.
const ResourceModule& VeltoResources();
