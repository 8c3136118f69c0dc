#pragma once

#include "model/linkage_state.h"

/// Solves the pose for a crank angle in whole degrees (0 to 720), a crank length (1 to 10) and a
/// rocker length (20 to 25), writing every field of `state` except crankPivot.
void SolveLinkage(int anglePosition, float crankLength, float rockerLength, LinkageState& state);

/// Solves the pose as above into the process-wide g_linkageState.
void SolveLinkage(int anglePosition, float crankLength, float rockerLength);
