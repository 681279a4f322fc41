#pragma once
// p-y curve generation: writes the user curves and the curves of every sublayer into the p-y curve
// file.

#include "common/engine.h"
#include "common/run_io.h"

namespace torven {

// Whether this build generates p-y curves.
bool pygen_available();
void PYGEN(Engine& engine, RunIO& io);

}  // namespace torven
