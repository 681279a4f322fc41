#pragma once
// The loads the pressure table puts on the stations, and the check that the base station tables
// hold nothing beyond the end of the wall.

#include "common/blocks.h"
#include "common/blocks_pressure.h"
#include "common/engine.h"
#include "common/run_io.h"
#include "common/text_out.h"

namespace torven {

// The pressure of the table (column 2, per station) added to QBASE at stations 1 to
// NINT(depth of the last row / DELX), interpolated linearly by depth; station 0 receives none, and
// with soil movement (IEP = 4) neither do stations 1 to m + 1, m = NINT(XEXC2 / DELX). A last
// station beyond the station tables ends the run in order with the storage message.
Flow add_station_loads(const VTAB& vtab, const CONTROL& control, STATIONS& stations,
                       TextOut& report);

// Step 16: stiffness, load, spring, torque, rotational stiffness or axial load at station NINC+1,
// or stiffness, torque, rotational stiffness or axial load at NINC+2, ends the run in order with
// "     ERROR -- NON-ZERO TABLE 4 DATA BEYOND END".
Flow check_table_end(Engine& engine, RunIO& io);

}  // namespace torven
