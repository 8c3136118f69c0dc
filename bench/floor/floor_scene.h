// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The floor's picture: the pose's 18 polylines stroked straight on a QPainter.
#pragma once

#include <QPainter>

#include "model/linkage_state.h"

/// Strokes the pose as velto's scene does: MM_LOMETRIC (0.1 mm per logical unit at
/// logicalDpi / 254 pixels, y up) from device point (0, baseline), antialiased through pixel
/// centres, round caps, black pens of 7, 30 and 50 logical units; the joints are zero-length
/// strokes shown as dots.
void PaintFloorScene(QPainter& painter, int logicalDpi, int baseline, const LinkageState& pose);

/// Strokes only what moves as the crank turns, as PaintFloorScene strokes it: the crank, the
/// coupler and the rocker, the follower rod, and the dots of the crank pin, the rocker end and
/// the coupler point.
void StrokeMovingParts(QPainter& painter, int logicalDpi, int baseline, const LinkageState& pose);

/// Strokes only what stands still, as PaintFloorScene strokes it: the three supports and the
/// dots of the three fixed pivots (the crank pivot at the model's origin).
void StrokeStaticParts(QPainter& painter, int logicalDpi, int baseline);
