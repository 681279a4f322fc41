#pragma once
// Earth pressure from soil movement (IEP = 4): every station above the excavation gets a six-point
// p-y curve from the passive pressure through the at-rest pressure to the active pressure of the
// pressure table, in place of the user curves; below the excavation the table loads the wall.

#include "common/blocks.h"
#include "common/blocks_curves.h"
#include "common/blocks_pressure.h"
#include "common/blocks_pycurves.h"
#include "common/blocks_soil.h"
#include "common/run_io.h"
#include "common/table.h"

namespace torven {

// Points of a soil-movement curve.
inline constexpr int kMovementPoints = 6;

// m = NINT(XEXC2 / DELX), the stations 1..m above the excavation that get curves. A double, so that
// no quotient overflows an integer; not a number when the quotient is none.
double soil_movement_stations(const CONTROL& control);

// The first station the pressure table loads: m + 2 for soil movement (station m + 1 gets neither
// curve nor load), else station 1.
double first_loaded_station(const CONTROL& control);

// The soil layer at depth x below the wall top, the layers stacked from the backfill surface
// TOPD(1) by their thicknesses: the first layer whose bottom lies at or below x, so the upper one
// at a boundary, layer 1 above the surface and the last layer below the profile; 0 without layers.
int layer_at_depth(const SOILIN& soil, double x);

// One curve, ascending in deflection; resistances per unit depth of the analysed strip.
struct MovementCurve {
  Table<double, kMovementPoints> y{};
  Table<double, kMovementPoints> p{};
};

// The values of one station's curve: the at-rest, passive and active (plus surcharge) pressures
// of its row, the subgrade modulus of its layer and the depth.
struct MovementValues {
  double P0 = 0.0;
  double PP = 0.0;
  double PA = 0.0;
  double KHC = 0.0;
  double x = 0.0;
};

// The curve of one station from its values, with SRATIO already set.
MovementCurve movement_curve(const MovementValues& v, const CONTROL& control,
                             const SoilCells& cells, double SRATIO);

// What the soil-movement step reads and writes.
struct SoilMovementBlocks {
  CONTROL& control;  // NPYU becomes m
  const VTAB& vtab;
  const SOILIN& soil;
  const SoilCells& cells;
  PYCOM& py;  // SRATIO
  UPYC& upyc;
  CURVES& curves;
};

// Step 15 with IEP = 4: SRATIO, NPYU = m and the curves of stations 1..m in UPYC and in the curve
// table. Ends the run in order with one report line when the p-y curves are not generated
// (IPYG other than 2), with the storage message when m curves do not fit, and with a line naming
// the curve whose pressures are not finite numbers.
Flow build_soil_movement_curves(const SoilMovementBlocks& blocks, TextOut& report);

}  // namespace torven
