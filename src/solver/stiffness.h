#pragma once
// The flexural stiffness of the wall stations: from the wall section a station lies in, elastic
// (interpolated along a tapered section) or nonlinear (secant of the moment-curvature set at the
// station's curvature).

#include "common/engine.h"

namespace torven {

// Before the first solve of a problem: the section rule from the deflections the previous problem
// left, without width scaling or hinges.
void initial_stiffness(Engine& engine);

// After every solve but the last: the section rule from the new deflections, then the width
// scaling (KADJWP = 1) and the hinges at the anchors (KHINGE = 1).
void update_stiffness(Engine& engine);

}  // namespace torven
