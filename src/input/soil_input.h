#pragma once
// The input records that only the p-y generation and the earth-pressure generation use: the p-y
// modification factors, and the soil, surcharge and layer records with the unit-weight tables
// built from them.

#include "common/blocks_soil.h"
#include "common/engine.h"
#include "common/run_io.h"

namespace torven {

// The first read of the soil step, always made: sets the support count NTOT from both station
// lists and the anchors, copies NPYM into PYMOD and, when NPYM > 0, reads KCOMB and the NPYM rows.
// NPYM beyond the room of PYMOD ends the run in order.
Flow read_py_modification(Engine& engine, RunIO& io);

// The soil records A and B, the surcharge loads, the layers (read when IEP >= 2 or IPYG = 2), then
// the unit-weight tables. Fills SOILIN, SURTAB, UWT and FOOT, KFOOT, WSCALE. A surcharge or layer
// count beyond its table ends the run in order.
Flow read_soil_records(Engine& engine, RunIO& io);

// The unit-weight tables of both sides from the layers of SOILIN: one row per layer, a zero row
// above the backfill surface, the excavation-side soil removed above the excavation depth
// `xexc2` and the water removed above each water table.
void build_unit_weight_tables(const SOILIN& soil, int iunit, double xexc2, UWT& uwt);

}  // namespace torven
