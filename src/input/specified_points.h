#pragma once
// Points of the wall with a specified deflection and/or slope.

#include "common/engine.h"
#include "common/run_io.h"

namespace torven {

// Presets the boundary codes, then reads, checks, echoes and codes the specified points.
Flow read_specified_points(Engine& engine, RunIO& io);

}  // namespace torven
