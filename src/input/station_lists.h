#pragma once
// The station lists of stiffness and load, tie backs, struts and wales.

#include "common/engine.h"
#include "common/run_io.h"

namespace torven {

// Turns the wall sections into stiffness ranges, reads the two station lists into the base
// station tables, and reads the tie backs, struts and wales.
Flow read_station_lists(Engine& engine, RunIO& io);

}  // namespace torven
