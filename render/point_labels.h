// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The letters of the mechanism's points beside them in the picture, placed clear of what the
// scene draws.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "model/linkage_state.h"
#include "platform/dc.h"
#include "render/stroke_letters.h"

/// A rectangle in logical units, y up as under MM_LOMETRIC.
struct LogicalBox {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
};

/// One point's letter and where it is drawn.
struct PointLabel {
    char letter = 0;
    POINT point{};       ///< The point it names, logical units.
    POINT bottomLeft{};  ///< The letter's box (LabelBox) from here.
};

/// Logical units per step of the letters' grid: letters 4.8 mm tall, 3.2 mm wide, the round
/// ones (O, Q) 4.4 mm wide.
inline constexpr int kLabelStep = 4;
inline constexpr int kRoundLabelWidth = kRoundLetterGridWidth * kLabelStep;
inline constexpr int kLabelHeight = kLetterGridHeight * kLabelStep;
/// The letters' pen, 0.4 mm.
inline constexpr int kLabelPenWidth = 4;
/// The least room, in logical units, a label keeps from any stroke, dot or other label when
/// the picture has that room.
inline constexpr int kLabelClearance = 8;

/// The box a label's letter is drawn in, logical units: its grid's width (LetterGridWidth)
/// and height in steps of kLabelStep.
LogicalBox LabelBox(const PointLabel& label);

/// The labels of the pose's seven points, O P G H Q T K, each beside its point: of the
/// places around it, the nearest that keeps kLabelClearance from the scene's strokes (the
/// links, supports and dots of SceneStrokesOf(pose)), from the polylines in `paths` (drawn
/// `pathPenWidth` wide) and from the labels placed before it, inside `frame`; failing that
/// the place inside `frame` with the most room. With `scale`, the pose's points and strokes
/// are taken at that times the picture's size (SceneStrokesOf(pose, scale)), as the window
/// draws a fitted picture; the letters keep their size.
std::array<PointLabel, 7> PlacePointLabels(const LinkageState& pose, const LogicalBox& frame,
                                           std::span<const std::vector<POINT>> paths = {},
                                           int pathPenWidth = 0, double scale = 1.0);

/// Draws the labels' letters under the mapping dc has, in a pen of kLabelPenWidth and
/// `colour`; leaves dc holding the pen it held before, with no pen left allocated.
void DrawPointLabels(CDC& dc, std::span<const PointLabel> labels, COLORREF colour);
