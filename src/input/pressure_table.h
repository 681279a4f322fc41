#pragma once
// The pressure table of a problem as read: the given table of option 1, the read-back of the
// pressure file of the generated options 2 to 6, and their echo.

#include <istream>
#include <string>

#include "common/engine.h"
#include "common/run_io.h"

namespace torven {

// Step 14 with IEP = 1: allocates the table, reads, echoes and loads the specified table; the soil
// records follow the table when IPYG = 2, then the surcharge pressures are added. A count beyond
// the table ends the run in order with the storage message.
Flow read_pressure_table(Engine& engine, RunIO& io);

// The read-back that follows the earth-pressure generation (IEP >= 2): heading by option, the count
// and the 13-item rows of the pressure file `file` (its path `name` for errors), the width scaling,
// the echo, the multiplication by DELX and the station loads (for IEP = 4 below the excavation). A
// count beyond the rows allocated for the table ends the run in order with the storage message; a
// file that could not be opened is a fatal read error after the headings.
Flow read_pressure_file(Engine& engine, RunIO& io, std::istream& file, const std::string& name);

// The generation for IEP >= 2 into the pressure file at `epfile` and its read-back.
Flow generate_pressure_table(Engine& engine, RunIO& io, const std::string& epfile);

// The whole of step 14 after the p-y modification factors: the specified table (IEP = 1), the soil
// records (IEP >= 2 or IPYG = 2) and the generated table (IEP >= 2).
Flow read_earth_pressure(Engine& engine, RunIO& io, const std::string& epfile);

}  // namespace torven
