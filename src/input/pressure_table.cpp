/*
 * Fills the shared pressure table from one of two sources and hands it on to the plot file and the
 * station loads. A given table is read from the input together with any soil records and
 * surcharge; a generated one is written to a pressure file by START and then read back. Both paths
 * end in finish_table, which expects the load column already multiplied by DELX. Soil records are
 * read before the surcharge or generation step that is handed them, and an EndRun from any step is
 * passed straight up.
 */
#include "input/pressure_table.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

#include "common/codes.h"
#include "common/failures.h"
#include "common/units.h"
#include "input/pressure_storage.h"
#include "input/soil_input.h"
#include "input/station_loads.h"
#include "platform/platform.h"
#include "pressure/start.h"
#include "pressure/surcharge.h"
#include "report/early_end.h"
#include "report/layout_writer.h"
#include "report/plot_file.h"

namespace torven {
namespace {

using pressure_column::kActive;
using pressure_column::kActivePart;
using pressure_column::kApparentSecond;
using pressure_column::kAtRest;
using pressure_column::kCohesionTerm;
using pressure_column::kDepth;
using pressure_column::kLoad;
using pressure_column::kLoading;
using pressure_column::kPassive;
using pressure_column::kSurcharge;
using pressure_column::kSurchargePart;
using pressure_column::kUniformPart;
using pressure_column::kWaterPart;

// The columns that items 1 to 13 of a pressure-file row go into.
constexpr std::array<int, 13> kItemColumns{
    kDepth,     kLoad,        kActive,        kSurcharge,      kPassive, kAtRest,      kActivePart,
    kWaterPart, kUniformPart, kSurchargePart, kApparentSecond, kLoading, kCohesionTerm};
// The columns scaled by the width besides column 2 and the loading pressure.
constexpr std::array<int, 10> kScaledColumns{
    kActive,    kSurcharge,   kPassive,       kAtRest,         kActivePart,
    kWaterPart, kUniformPart, kSurchargePart, kApparentSecond, kCohesionTerm};

// The depth and pressure heading of the echo, with the depth unit word.
void write_table_heading(TextOut& report, const UNITW& u, const std::string& depth_unit) {
  static const Layout kHeading{
      "(/,"
      "8X,' DEPTH         ACTIVE EARTH PRESSURE',/,"
      "8X,1X,A3,17X,A4,A1,A2,/,"
      "8X,'--------       ------------------------')"};
  write(report, kHeading, {depth_unit, u.UFRC4, u.USLASH, u.ULEN2});
}

void write_table_row(TextOut& report, double depth, double pressure) {
  static const Layout kRow{"(5X,1P,E12.5,8X,1P,E12.5)"};
  write(report, kRow, {depth, pressure});
}

// The heading of a generated table, by option 2 to 6; options beyond 6 have none of their own.
void write_option_heading(TextOut& report, int iep) {
  static const std::array<Layout, 5> kHeadings{
      Layout{"(/,/,"
             "5X,'* GENERATED TRIANGULAR-DISTRIBUTION ','EARTH PRESSURE')"},
      Layout{"(/,/,"
             "5X,'* GENERATED TRAPEZOIDAL-DISTRIBUTION ','EARTH PRESSURE (ANCHORED WALLS, FHWA)')"},
      Layout{"(/,/,"
             "5X,'* EARTH PRESSURE GENERATED ',' BASED ON SOIL MOVEMENT')"},
      Layout{
          "(/,/,"
          "5X,'* GENERATED TRAPEZOIDAL-DISTRIBUTION ','EARTH PRESSURE (ANCHORED WALLS IN UNIFORM CLAY LAYER)')"},
      Layout{
          "(/,/,"
          "5X,'* GENERATED TRAPEZOIDAL-DISTRIBUTION ','EARTH PRESSURE (ANCHORED WALLS, TERZAGHI AND PECK)')"},
  };
  constexpr int first = static_cast<int>(EarthPressure::Triangular);
  constexpr int last = static_cast<int>(EarthPressure::TerzaghiPeck);
  // The subtraction turns the option into an index from 0: option 2 takes the first heading,
  // option 6 the fifth.
  if (iep >= first && iep <= last) write(report, kHeadings[static_cast<std::size_t>(iep - first)]);
}

// The common end of every option: the plot rows, then the station loads (option 4 loads only the
// stations below the excavation; those above it get soil-movement curves instead).
Flow finish_table(Engine& engine, RunIO& io) {
  // Both callers arrive here with NVTAB, ISTEP and NPRINT set.
  write_pressure_group(io.plot, engine.control, engine.vtab);
  return add_station_loads(engine.vtab, engine.control, engine.stations, io.report);
}

}  // namespace

Flow read_pressure_table(Engine& engine, RunIO& io) {
  static const Layout kTitle{
      "(/,/,"
      "6X,'**************************************************',/,"
      "6X,'*        SPECIFIED ACTIVE EARTH PRESSURE         *',/,"
      "6X,'**************************************************',/)"};
  VTAB& v = engine.vtab;
  const CONTROL& control = engine.control;
  // The rows are allocated before the count is known, so the count read below is checked against
  // this fixed size.
  if (ALLVTB(v, kMinVtabRows) != 0) return too_much_data(io.report);
  write(io.report, kTitle);
  write_table_heading(io.report, engine.unitw, engine.unitw.ULEN3);

  int nvtab = v.NVTAB;
  io.input.read(nvtab);
  if (nvtab > v.rows()) return too_much_data(io.report);
  v.NVTAB = nvtab;
  for (int i = 1; i <= nvtab; ++i) {
    io.input.read(v(kDepth, i), v(kLoad, i));
    // The pressure is kept in kActive before kLoad becomes a load per station. With a pressure of
    // 500 and DELX 12, kActive stays 500, the echo shows 500 and kLoad ends as 6000.
    v(kActive, i) = v(kLoad, i);
    write_table_row(io.report, v(kDepth, i), v(kLoad, i));
    v(kLoad, i) *= control.DELX;
  }
  v.NPRINT = nvtab;
  v.ISTEP = 1;

  // These records follow the table in the input, so they can't be read earlier, and SURCHG below
  // is handed the soil data. read_earth_pressure returns before its own soil read when the table
  // is given.
  if (py_generated(control.IPYG) && read_soil_records(engine, io) == Flow::EndRun) {
    return Flow::EndRun;
  }

  if (engine.surtab.NSUR > 0 && nvtab > 0) {
    const double width = engine.soilcells.WSCALE;
    bool warned = false;
    for (int i = 1; i <= nvtab; ++i) {
      const SurchargeOutcome outcome =
          SURCHG(engine.surtab, engine.soilin, control.WLEN, engine.epcom, v(kDepth, i));
      // The message is written once per table, however many rows meet the condition; those rows
      // still take SURPR as SURCHG left it.
      if (outcome == SurchargeOutcome::NoFreeHeight && !warned) {
        warn_surcharge_without_free_height(io.report);
        warned = true;
      }
      v(kSurcharge, i) = engine.epcom.SURPR * width;
      // The load is rebuilt from kActive, not added to, because kLoad already carries DELX. Only
      // the surcharge takes the width: active 500, SURPR 100, width 2 and DELX 12 give a surcharge
      // of 200 and a load of 8400.
      v(kLoad, i) = (v(kActive, i) + v(kSurcharge, i)) * control.DELX;
    }
  }
  // The loading pressure of a given table is its pressure per unit depth.
  for (int i = 1; i <= nvtab; ++i) {
    // Dividing the load brings back pressure plus surcharge, 8400 / 12 = 700 in the example above.
    v(kLoading, i) = v(kLoad, i) / control.DELX;
    // A pressure (with its surcharge) so large that its load per station overflows.
    if (!std::isfinite(v(kLoad, i)) || !std::isfinite(v(kLoading, i))) {
      return not_finite(io.report, "THE EARTH PRESSURE OF ROW " + std::to_string(i) +
                                       " TIMES THE INCREMENT LENGTH");
    }
  }
  return finish_table(engine, io);
}

Flow read_pressure_file(Engine& engine, RunIO& io, std::istream& file, const std::string& name) {
  VTAB& v = engine.vtab;
  const CONTROL& control = engine.control;
  write_option_heading(io.report, control.IEP);
  write_table_heading(io.report, engine.unitw, engine.unitw.UDEP3);
  if (!file) throw FatalReadError{name, ReadErrorKind::CannotOpen, "cannot open the pressure file"};

  RecordReader reader(file, name);
  // Starts from the present count because a null item in the record leaves its variable unchanged.
  int nvtab = v.NVTAB;
  reader.read(nvtab);
  if (nvtab > v.rows()) return too_much_data(io.report);
  v.NVTAB = nvtab;

  // A reference, so the change of width below also stays in WSCALE after this function returns.
  double& width = engine.soilcells.WSCALE;
  std::vector<Target> items;
  items.reserve(kItemColumns.size());
  for (int i = 1; i <= nvtab; ++i) {
    items.clear();
    for (const int c : kItemColumns) items.emplace_back(v(c, i));
    reader.read(items);
    // The width of the earth pressure down to the excavation, of the soil resistance below it.
    if (v(kDepth, i) > control.XEXC2) width = engine.soilin.WP;
    // Replaces the load read from the file. It must come before kLoading is scaled, or the width
    // would count twice: loading 50 and width 6 make both columns 300.
    v(kLoad, i) = v(kLoading, i) * width;
    v(kLoading, i) *= width;
    // Tests the product with DELX that is stored only after the echo, so an overflow ends the run
    // before any row is printed.
    bool finite = std::isfinite(v(kLoad, i) * control.DELX);
    for (const int c : kScaledColumns) {
      v(c, i) *= width;
      finite = finite && std::isfinite(v(c, i));
    }
    // A width so large that the pressure overflows.
    if (!finite) {
      return not_finite(io.report,
                        "THE EARTH PRESSURE OF ROW " + std::to_string(i) + " TIMES ITS WIDTH");
    }
  }

  v.ISTEP = 1;
  // Long tables are thinned for the echo and plot; exactly 50 rows are still shown in full. With
  // 100 rows and IUNIT 1 the rows are 1, 7, ... 97 and then 100, so NPRINT becomes 18.
  if (nvtab > 50 && control.IUNIT == 1) v.ISTEP = 6;
  if (nvtab > 50 && control.IUNIT == 2) v.ISTEP = 4;
  int shown = 0;
  for_each_shown_row(nvtab, v.ISTEP, [&](int row) {
    const double depth = depth_shown(v(kDepth, row), control.IUNIT);
    write_table_row(io.report, depth, v(kLoad, row));
    ++shown;
  });
  v.NPRINT = shown;
  // Done after the echo, which therefore shows the pressure times width and not the load per
  // station.
  for (int i = 1; i <= nvtab; ++i) v(kLoad, i) *= control.DELX;
  return finish_table(engine, io);
}

Flow generate_pressure_table(Engine& engine, RunIO& io, const std::string& epfile) {
  {
    // The inner block closes the stream, and so flushes it, before the same path is opened for
    // reading.
    std::ofstream out;
    // Opening is left to START through this callback, so an existing file is not truncated until
    // it is called.
    const auto open_out = [&] {
      out.open(epfile, std::ios::trunc);
      if (!out)
        throw FatalReadError{epfile, ReadErrorKind::CannotOpen, "cannot open the pressure file"};
    };
    const EarthPressureBlocks blocks{engine.control, engine.soilin, engine.surtab, engine.unitw,
                                     engine.lists,   engine.epcom,  engine.vtab};
    const EarthPressureStreams streams{io.report, console(), io.log, out, open_out};
    if (START(blocks, streams) == Flow::EndRun) return Flow::EndRun;
  }
  std::ifstream file(epfile);
  // A failed open is not tested here; read_pressure_file reports it after its headings.
  return read_pressure_file(engine, io, file, epfile);
}

Flow read_earth_pressure(Engine& engine, RunIO& io, const std::string& epfile) {
  const CONTROL& control = engine.control;
  if (pressure_given(control.IEP)) return read_pressure_table(engine, io);
  if (reads_soil_records(control.IEP, control.IPYG)) {
    if (read_soil_records(engine, io) == Flow::EndRun) return Flow::EndRun;
  }
  // Comes after the soil records because START works from the soil data they fill.
  if (pressure_generated(control.IEP)) return generate_pressure_table(engine, io, epfile);
  // Option 0 has no table: its pressure group is the single value 0.
  write_pressure_group(io.plot, control, engine.vtab);
  return Flow::Continue;
}

}  // namespace torven
