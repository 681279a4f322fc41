#pragma once
// Points of the wall with a specified deflection and/or slope.

#include "common/engine.h"
#include "common/run_io.h"

namespace torven {

// Presets the boundary codes, then reads, checks, echoes and codes the specified points.
Flow read_specified_points(Engine& engine, RunIO& io);

// Marks the stations of one point of the given CASE at `station` with its boundary codes: a slope
// point codes station-1 (3) and station+1 (5), a point with both also the station itself (4), a
// deflection point the station alone (2). The caller keeps the coded stations inside the tables.
void code_point(StationArray<int>& KBC, int CASE, int station);

}  // namespace torven
