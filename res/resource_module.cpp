// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The string table and the module that hands all of the program's resources to the platform.
#include "res/resources.h"

namespace {

const StringResource kStrings[] = {
    {IDS_ABOUTBOX, "&About Velto..."},   {IDS_TRACE_COUPLER, "&Trace Coupler Point"},
    {IDS_COPY_PICTURE, "Copy &Picture"}, {IDS_LABEL_POINTS, "&Label Points"},
    {IDS_SHOW_VALUES, "Show &Values"},
};

const DialogTemplate* const kDialogs[] = {&kAboutBoxTemplate, &kLinkageDialogTemplate};

// Registered during static initialisation, as resources linked into a program are there
// before its code runs. This file is linked as an object, never dropped from an archive.
const bool kRegistered = (AfxRegisterResourceModule(VeltoResources()), true);

}  // namespace

const std::span<const StringResource> kStringTable{kStrings};

const ResourceModule& VeltoResources() {
    static const IconResource kIcons[] = {kMainFrameIcon};
    static const ResourceModule kModule{kDialogs, kStrings, kIcons};
    return kModule;
}
