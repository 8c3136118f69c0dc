// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// LayerCensus: what painting the moving parts over a kept picture of the still ones changes.
#pragma once

/// Over one turn of the crank at the starting speed, paints each pose into an image of velto's
/// client as the floor and velto do (background, then every stroke in the scene's order) and
/// as a layered design would (a kept image of the background and the still parts, the moving
/// parts stroked over it), and prints the poses whose two pictures differ, the pixels that
/// differ over the turn and the largest difference in a channel. Returns 0.
int LayerCensus();
