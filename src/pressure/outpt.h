#pragma once
// The first report blocks of the earth-pressure generation: the wall, surcharge and soil
// information of the layers after the split.

#include "common/blocks.h"
#include "common/blocks_pressure.h"
#include "common/blocks_soil.h"
#include "common/run_io.h"
#include "common/units.h"

namespace torven {

// OUTPT: writes the wall information, the surcharge information with the equivalent surface
// pressure of a sloping backfill (QSLOPE) and every load of the surcharge table (the last point,
// line or strip load becomes the current load), and the soil information. Then throws
// NumberedStop{1} when no layer top lies at the excavation level and NumberedStop{2} when the
// split overflowed. A backfill slope at which the equivalent pressure has no finite value ends the
// run in order after one report line.
Flow OUTPT(const CONTROL& control, const SOILIN& soilin, const SURTAB& surtab, const UNITW& unitw,
           EPCOM& epcom, TextOut& report);

}  // namespace torven
