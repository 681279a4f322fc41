#pragma once
// The pressure table of a problem: its allocation, the specified table of option 1, the read-back
// of the pressure file of the generated options 2 to 6, the echo, the station loads and the check
// that nothing lies beyond the end of the wall.

#include <istream>
#include <string>

#include "common/blocks_pressure.h"
#include "common/engine.h"
#include "common/run_io.h"

namespace torven {

// ALLVTB: allocates every column of VTAB with max(n, 0) rows, from column 21 down to column 1,
// replacing a table allocated before. Status 0 on success; on a failure the non-zero status, the
// column that failed and those after it staying unallocated.
int ALLVTB(VTAB& vtab, int n);
// FREVTB: frees the columns that are allocated. A table never allocated is freed without error.
int FREVTB(VTAB& vtab);

// Step 14 with IEP = 1: allocates the table, reads, echoes and loads the specified table; the soil
// records follow the table when IPYG = 2, then the surcharge pressures are added. A count beyond
// the table ends the run in order with the storage message.
Flow read_pressure_table(Engine& engine, RunIO& io);

// The read-back that follows the earth-pressure generation (IEP >= 2): heading by option, the count
// and the 13-item rows of the pressure file `file` (its path `name` for errors), the width scaling,
// the echo, the multiplication by DELX and, except for IEP = 4, the station loads. A count beyond
// the rows allocated for the table ends the run in order with the storage message.
Flow read_pressure_file(Engine& engine, RunIO& io, std::istream& file, const std::string& name);

// The generation for IEP >= 2 into the pressure file at `epfile` and its read-back.
Flow generate_pressure_table(Engine& engine, RunIO& io, const std::string& epfile);

// The whole of step 14 after the p-y modification factors: the specified table (IEP = 1), the soil
// records (IEP >= 2 or IPYG = 2) and the generated table (IEP >= 2).
Flow read_earth_pressure(Engine& engine, RunIO& io, const std::string& epfile);

// Step 16: stiffness, load, spring, torque, rotational stiffness or axial load at station NINC+1,
// or stiffness, torque, rotational stiffness or axial load at NINC+2, ends the run in order with
// "     ERROR -- NON-ZERO TABLE 4 DATA BEYOND END".
Flow check_table_end(Engine& engine, RunIO& io);

// The pressure of the table (column 2, per station) added to QBASE at stations 1 to
// NINT(depth of the last row / DELX), interpolated linearly by depth; station 0 receives none. A
// last station beyond the station tables ends the run in order with the storage message.
Flow add_station_loads(const VTAB& vtab, const CONTROL& control, STATIONS& stations,
                       TextOut& report);

// The rows the echo and the plot rows show: 1, 1 + istep, 1 + 2 istep, ... while they exist, then
// row nvtab if it was not among them.
template <class F>
void for_each_shown_row(int nvtab, int istep, F&& f) {
  const int step = istep > 0 ? istep : 1;
  int last = 0;
  for (int row = 1; row <= nvtab; row += step) {
    f(row);
    last = row;
  }
  if (nvtab > 0 && last != nvtab) f(nvtab);
}

}  // namespace torven
