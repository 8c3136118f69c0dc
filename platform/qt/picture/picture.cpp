// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "picture/picture.h"

#include <algorithm>
#include <vector>

namespace velto::qt {

namespace {

// The live pictures: a program holds a few at a time.
std::vector<Picture*>& Pictures() {
    static auto* const pictures = new std::vector<Picture*>();
    return *pictures;
}

}  // namespace

Picture::Picture(int logicalDpi)
    : m_device(&m_pending, &m_cells), m_dc(m_device, logicalDpi) {
    Pictures().push_back(this);
}

Picture::~Picture() {
    std::erase(Pictures(), this);
}

Picture* Picture::fromHandle(HDC hDC) {
    if (hDC == nullptr) return nullptr;
    const auto& pictures = Pictures();
    const auto found = std::find_if(pictures.begin(), pictures.end(),
                                    [hDC](const Picture* p) { return p->handle() == hDC; });
    return found != pictures.end() ? *found : nullptr;
}

}  // namespace velto::qt
