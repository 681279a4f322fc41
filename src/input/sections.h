#pragma once
// Wall sections, cross sections and their nonlinear stiffness data.

#include "common/engine.h"
#include "common/run_io.h"

namespace torven {

// Reads and echoes the wall sections and the cross sections with their stiffness data.
Flow read_sections(Engine& engine, RunIO& io);

}  // namespace torven
