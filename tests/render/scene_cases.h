// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The client area and the poses the scene's tests hold the picture to, in logical units
// (scene_test.cpp) and in pixels (scene_pixels_test.cpp).
#pragma once

#include <string>

#include "platform/rect.h"

// A client area 419 pixels high puts the picture's base line at device y 414.
inline const CRect kClient{0, 0, 653, 419};

// The poses the invariants are held to: the sliders' corners and a few angles between.
struct PoseCase {
    int angle;
    float len1;
    float len2;
};
inline constexpr PoseCase kPoses[] = {{0, 1, 20},   {90, 5, 20},  {207, 10, 20},
                                      {57, 10, 25}, {333, 3, 24}, {720, 10, 25}};

inline std::string Name(const PoseCase& c) {
    return "ANGLE " + std::to_string(c.angle) + ", LEN1 " + std::to_string(c.len1) + ", LEN2 " +
           std::to_string(c.len2);
}
