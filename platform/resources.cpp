// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "platform/resources.h"

#include <vector>

namespace {

// Modules register themselves during static initialisation, so the list must exist before
// any other static object of this file would.
std::vector<const ResourceModule*>& modules() {
    static std::vector<const ResourceModule*> registered;
    return registered;
}

}  // namespace

void AfxRegisterResourceModule(const ResourceModule& module) {
    auto& list = modules();
    list.insert(list.begin(), &module);
}

const DialogTemplate* AfxFindDialogTemplate(UINT nID) {
    for (const ResourceModule* module : modules()) {
        for (const DialogTemplate* dialog : module->dialogs) {
            if (dialog != nullptr && dialog->id == nID) return dialog;
        }
    }
    return nullptr;
}

const char* AfxFindString(UINT nID) {
    for (const ResourceModule* module : modules()) {
        for (const StringResource& string : module->strings) {
            if (string.id == nID) return string.text;
        }
    }
    return nullptr;
}

const IconResource* AfxFindIcon(UINT nID) {
    for (const ResourceModule* module : modules()) {
        for (const IconResource& icon : module->icons) {
            if (icon.id == nID) return &icon;
        }
    }
    return nullptr;
}
