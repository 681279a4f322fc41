#include "input/pressure_table.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

#include "common/failures.h"
#include "input/soil_input.h"
#include "platform/platform.h"
#include "pressure/start.h"
#include "pressure/surcharge.h"
#include "report/early_end.h"
#include "report/layout_writer.h"
#include "report/plot_file.h"

namespace torven {
namespace {

// Columns of the table.
constexpr int kLoad = 2;
constexpr int kDepth = 3;
constexpr int kLoading = 8;     // item 12 of a pressure-file row
constexpr int kSurcharge = 17;  // option 1: surcharge pressure times the width
constexpr int kSpecified = 18;  // option 1: the pressure as read

// The columns that items 1 to 13 of a pressure-file row go into.
constexpr std::array<int, 13> kItemColumns{3, 2, 18, 17, 16, 15, 11, 10, 13, 12, 9, 8, 7};
// The columns scaled by the width besides column 2 and the loading pressure.
constexpr std::array<int, 10> kScaledColumns{18, 17, 16, 15, 11, 10, 13, 12, 9, 7};

// The depth and pressure heading of the echo, with the depth unit word.
void write_table_heading(TextOut& report, const UNITW& u, const std::string& depth_unit) {
  static const Layout kHeading{
      "(/,8X,' DEPTH         ACTIVE EARTH PRESSURE',/,8X,1X,A3,17X,A4,A1,A2,/,8X,"
      "'--------       ------------------------')"};
  write(report, kHeading, {depth_unit, u.UFRC4, u.USLASH, u.ULEN2});
}

void write_table_row(TextOut& report, double depth, double pressure) {
  static const Layout kRow{"(5X,1P,E12.5,8X,1P,E12.5)"};
  write(report, kRow, {depth, pressure});
}

// The heading of a generated table, by option 2 to 6; options beyond 6 have none of their own.
void write_option_heading(TextOut& report, int iep) {
  static const std::array<Layout, 5> kHeadings{
      Layout{"(/,/,5X,'* GENERATED TRIANGULAR-DISTRIBUTION ','EARTH PRESSURE')"},
      Layout{"(/,/,5X,'* GENERATED TRAPEZOIDAL-DISTRIBUTION ','EARTH PRESSURE (ANCHORED WALLS, "
             "FHWA)')"},
      Layout{"(/,/,5X,'* EARTH PRESSURE GENERATED ',' BASED ON SOIL MOVEMENT')"},
      Layout{"(/,/,5X,'* GENERATED TRAPEZOIDAL-DISTRIBUTION ','EARTH PRESSURE (ANCHORED WALLS IN "
             "UNIFORM CLAY LAYER)')"},
      Layout{"(/,/,5X,'* GENERATED TRAPEZOIDAL-DISTRIBUTION ','EARTH PRESSURE (ANCHORED WALLS, "
             "TERZAGHI AND PECK)')"},
  };
  if (iep >= 2 && iep <= 6) write(report, kHeadings[static_cast<std::size_t>(iep - 2)]);
}

// Rows of the table in use: the count, never more than the rows allocated.
int rows_in_use(const VTAB& vtab) {
  const int rows = vtab.rows();
  return vtab.NVTAB < rows ? vtab.NVTAB : rows;
}

// The common end of every option: the plot rows, then the station loads (option 4 builds
// soil-movement curves instead).
Flow finish_table(Engine& engine, RunIO& io) {
  write_pressure_group(io.plot, engine.control, engine.vtab);
  if (engine.control.IEP == 4) return Flow::Continue;
  return add_station_loads(engine.vtab, engine.control, engine.stations, io.report);
}

}  // namespace

int ALLVTB(VTAB& vtab, int n) {
  FREVTB(vtab);
  if (n > kMaxVtabRows) return 1;
  const std::size_t rows = n > 0 ? static_cast<std::size_t>(n) : 0;
  for (int c = kVtabColumns; c >= 1; --c) {
    try {
      vtab.columns[static_cast<std::size_t>(c)] = std::vector<double>(rows, 0.0);
    } catch (const std::bad_alloc&) {
      return 1;
    } catch (const std::length_error&) {
      return 1;
    }
  }
  return 0;
}

int FREVTB(VTAB& vtab) {
  for (int c = kVtabColumns; c >= 1; --c) {
    vtab.columns[static_cast<std::size_t>(c)] = std::vector<double>{};
  }
  return 0;
}

Flow read_pressure_table(Engine& engine, RunIO& io) {
  static const Layout kTitle{
      "(/,/,6X,'**************************************************',/,6X,'*        SPECIFIED "
      "ACTIVE EARTH PRESSURE         "
      "*',/,6X,'**************************************************',/)"};
  VTAB& v = engine.vtab;
  const CONTROL& control = engine.control;
  if (ALLVTB(v, kMinVtabRows) != 0) return too_much_data(io.report);
  write(io.report, kTitle);
  write_table_heading(io.report, engine.unitw, engine.unitw.ULEN3);

  int nvtab = v.NVTAB;
  io.input.read(nvtab);
  if (nvtab > v.rows()) return too_much_data(io.report);
  v.NVTAB = nvtab;
  for (int i = 1; i <= nvtab; ++i) {
    io.input.read(v(kDepth, i), v(kLoad, i));
    v(kSpecified, i) = v(kLoad, i);
    write_table_row(io.report, v(kDepth, i), v(kLoad, i));
    v(kLoad, i) *= control.DELX;
  }
  v.NPRINT = nvtab;
  v.ISTEP = 1;

  if (control.IPYG == 2 && read_soil_records(engine, io) == Flow::EndRun) return Flow::EndRun;

  if (engine.surtab.NSUR > 0 && nvtab > 0) {
    const double width = engine.soilcells.WSCALE;
    bool warned = false;
    for (int i = 1; i <= nvtab; ++i) {
      const SurchargeOutcome outcome =
          SURCHG(engine.surtab, engine.soilin, control.WLEN, engine.epcom, v(kDepth, i));
      if (outcome == SurchargeOutcome::NoFreeHeight && !warned) {
        warn_surcharge_without_free_height(io.report);
        warned = true;
      }
      v(kSurcharge, i) = engine.epcom.SURPR * width;
      v(kLoad, i) = (v(kSpecified, i) + v(kSurcharge, i)) * control.DELX;
    }
  }
  return finish_table(engine, io);
}

Flow read_pressure_file(Engine& engine, RunIO& io, std::istream& file, const std::string& name) {
  VTAB& v = engine.vtab;
  const CONTROL& control = engine.control;
  write_option_heading(io.report, control.IEP);
  write_table_heading(io.report, engine.unitw, engine.unitw.UDEP3);

  RecordReader reader(file, name);
  int nvtab = v.NVTAB;
  reader.read(nvtab);
  if (nvtab > v.rows()) return too_much_data(io.report);
  v.NVTAB = nvtab;

  double& width = engine.soilcells.WSCALE;
  std::vector<Target> items;
  items.reserve(kItemColumns.size());
  for (int i = 1; i <= nvtab; ++i) {
    items.clear();
    for (const int c : kItemColumns) items.emplace_back(v(c, i));
    reader.read(items);
    // The width of the earth pressure down to the excavation, of the soil resistance below it.
    if (v(kDepth, i) > control.XEXC2) width = engine.soilin.WP;
    v(kLoad, i) = v(kLoading, i) * width;
    v(kLoading, i) *= width;
    for (const int c : kScaledColumns) v(c, i) *= width;
  }

  v.ISTEP = 1;
  if (nvtab > 50 && control.IUNIT == 1) v.ISTEP = 6;
  if (nvtab > 50 && control.IUNIT == 2) v.ISTEP = 4;
  int shown = 0;
  for_each_shown_row(nvtab, v.ISTEP, [&](int row) {
    const double depth = control.IUNIT == 1 ? v(kDepth, row) / 12.0 : v(kDepth, row);
    write_table_row(io.report, depth, v(kLoad, row));
    ++shown;
  });
  v.NPRINT = shown;
  for (int i = 1; i <= nvtab; ++i) v(kLoad, i) *= control.DELX;
  return finish_table(engine, io);
}

Flow generate_pressure_table(Engine& engine, RunIO& io, const std::string& epfile) {
  {
    std::ofstream out(epfile, std::ios::trunc);
    if (!out)
      throw FatalReadError{epfile, ReadErrorKind::CannotOpen, "cannot open the pressure file"};
    const EarthPressureBlocks blocks{engine.control, engine.soilin, engine.surtab, engine.unitw,
                                     engine.lists,   engine.epcom,  engine.vtab};
    const EarthPressureStreams streams{io.report, console(), io.log, out};
    if (START(blocks, streams) == Flow::EndRun) return Flow::EndRun;
  }
  std::ifstream file(epfile);
  if (!file)
    throw FatalReadError{epfile, ReadErrorKind::CannotOpen, "cannot open the pressure file"};
  return read_pressure_file(engine, io, file, epfile);
}

Flow read_earth_pressure(Engine& engine, RunIO& io, const std::string& epfile) {
  const CONTROL& control = engine.control;
  if (control.IEP == 1) return read_pressure_table(engine, io);
  if (control.IEP >= 2 || control.IPYG == 2) {
    if (read_soil_records(engine, io) == Flow::EndRun) return Flow::EndRun;
  }
  if (control.IEP >= 2) return generate_pressure_table(engine, io, epfile);
  // Option 0 has no table: its pressure group is the single value 0.
  write_pressure_group(io.plot, control, engine.vtab);
  return Flow::Continue;
}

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
    stations.QBASE[s] += q;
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
