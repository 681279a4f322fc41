#pragma once
// Earth-pressure generation: the layer split at the excavation level and the backfill water table,
// the effective overburden and the coefficients, then the echo, the layer forces and the pressure
// diagram, written to the pressure file.

#include <functional>
#include <ostream>

#include "common/blocks.h"
#include "common/blocks_anchors.h"
#include "common/blocks_pressure.h"
#include "common/blocks_soil.h"
#include "common/run_io.h"
#include "common/units.h"

namespace torven {

// The blocks the generation reads and writes.
struct EarthPressureBlocks {
  const CONTROL& control;
  const SOILIN& soilin;
  const SURTAB& surtab;
  const UNITW& unitw;
  const StationLists& lists;  // the supports of the apparent diagrams
  EPCOM& epcom;
  VTAB& vtab;
};

// The streams it writes: the report, the console, the iteration log and the pressure file. The
// pressure file is opened (created or replaced) only when the diagram is written, after the echo,
// the tables and the layer forces: a problem that ends before leaves an earlier file as it was.
struct EarthPressureStreams {
  TextOut& report;
  std::ostream& console;
  TextOut& log;
  std::ostream& pressure_file;
  std::function<void()> open_pressure_file = {};  // none: the stream is open already
};

// START: the generation of one problem with IEP >= 2. The numbered stops 1 (no layer top at the
// excavation level) and 2 (more than 20 layers) are thrown after the echo; an orderly early end
// (the storage message, an excavation level above the backfill surface, a backfill too steep for
// its top layer, an apparent diagram without a free height, a value that is not a finite number)
// returns Flow::EndRun after its report line.
Flow START(const EarthPressureBlocks& blocks, const EarthPressureStreams& streams);

// Steps 1 to 5 of START: the copies, the working layers, the split depths, the split walk and the
// layer indexes LP and LW. Flow::EndRun, after its report line, when the excavation level lies
// above the backfill surface.
Flow split_layers(const CONTROL& control, const SOILIN& soilin, EPCOM& epcom, TextOut& report);

// Step 10 for one layer: the active, passive and at-rest coefficients of a friction angle phi
// (degrees) under a backfill slope beta (degrees).
struct Coefficients {
  double KA = 0.0;
  double SQKA = 0.0;
  double KP = 0.0;
  double SQKP = 0.0;
  double K0 = 0.0;
  bool level_fallback = false;  // the slope is not flatter than phi: the level-backfill value
};
Coefficients earth_pressure_coefficients(double phi, double beta);

}  // namespace torven
