#include "input/station_loads.h"

#include <cmath>
#include <optional>

#include "common/station_table.h"
#include "input/pressure_storage.h"
#include "input/soil_movement.h"
#include "report/early_end.h"

namespace torven {

using pressure_column::kDepth;
using pressure_column::kLoad;

Flow add_station_loads(const VTAB& vtab, const CONTROL& control, STATIONS& stations,
                       TextOut& report) {
  const int nvtab = rows_in_use(vtab);
  if (nvtab <= 0) return Flow::Continue;
  // The station of the last row's depth: beyond the tables ends the run, above station 1 (or not a
  // number) loads nothing.
  const double ratio = vtab(kDepth, nvtab) / control.DELX;
  if (std::isnan(ratio)) return Flow::Continue;
  const std::optional<int> last = nint_station(ratio);
  if (!last) {
    if (ratio > 0.0) return too_much_data(report);
    return Flow::Continue;
  }
  if (*last < 1) return Flow::Continue;
  const int n = *last;

  // With soil movement the stations down to the one below the excavation take no load.
  const double first = first_loaded_station(control);
  double q = 0.0;  // a station below the last row repeats the one above it
  for (int s = 1; s <= n; ++s) {
    const double x = static_cast<double>(s) * control.DELX;
    for (int i = 1; i <= nvtab; ++i) {
      const double d = vtab(kDepth, i);
      if (d < x) continue;
      if (i == 1) {
        q = vtab(kLoad, 1);
      } else {
        const double d0 = vtab(kDepth, i - 1);
        const double q0 = vtab(kLoad, i - 1);
        q = q0 + (vtab(kLoad, i) - q0) * (x - d0) / (d - d0);
      }
      break;
    }
    if (static_cast<double>(s) >= first) stations.QBASE[s] += q;
  }
  return Flow::Continue;
}

Flow check_table_end(Engine& engine, RunIO& io) {
  const int ninc = engine.control.NINC;
  if (!increments_fit(ninc)) return too_much_data(io.report);
  const STATIONS& t = engine.stations;
  const int a = ninc + 1;
  const int b = ninc + 2;
  if (t.EI[a] != 0.0 || t.QBASE[a] != 0.0 || t.SBASE[a] != 0.0 || t.T[a] != 0.0 || t.R[a] != 0.0 ||
      t.P[a] != 0.0 || t.EI[b] != 0.0 || t.T[b] != 0.0 || t.R[b] != 0.0 || t.P[b] != 0.0) {
    return table4_beyond_end(io.report);
  }
  return Flow::Continue;
}

}  // namespace torven
