#pragma once
// Earth-pressure generation: layer split, coefficients, layer forces, surcharges and the pressure
// diagram, written to the pressure file.

#include "common/engine.h"
#include "common/run_io.h"

namespace torven {

// Whether this build generates earth pressure.
bool start_available();
void START(Engine& engine, RunIO& io);

}  // namespace torven
