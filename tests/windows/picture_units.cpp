// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tests/windows/picture_units.h"

#include "render/scene.h"

LogicalPoint PictureLogical(float x, float y) {
    // Calls the picture's own ToLogical for each axis, so expected points follow its conversion.
    return {ToLogical(x), ToLogical(y)};
}

LogicalPoint PictureLogical(float x, float y, double scale) {
    // One scale serves both axes.
    return {ToLogical(x, scale), ToLogical(y, scale)};
}
