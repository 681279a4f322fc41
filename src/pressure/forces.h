#pragma once
// The resultant forces of the active earth pressure and of the backfill water of every layer above
// the excavation level.

#include <ostream>

#include "common/blocks.h"
#include "common/blocks_pressure.h"
#include "common/run_io.h"
#include "common/units.h"

namespace torven {

// FORCES: the active resultants PA1 to PA4 with their depths Z1 to Z3 and the tension-zone height
// ZC of layers 1 to LP - 1, and their water resultants PW1, PW2 when the water table lies above the
// excavation level (then IWATC = 1); the two report tables, and "Net active pressure is negative."
// on the console and in the report when the net force falls below TOL. A resultant that is not a
// finite number ends the run in order after one report line.
Flow FORCES(const CONTROL& control, const UNITW& unitw, EPCOM& epcom, TextOut& report,
            std::ostream& console);

// The horizontal pressure of the current load (point, line and strip load at the distance SURXC,
// each taken when its magnitude exceeds 1e-4) at the depth ratio n = z / H, without KA and MODF.
double current_load_pressure(const EPCOM& epcom, double n);

}  // namespace torven
