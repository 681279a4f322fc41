// Earth pressure from soil movement: the six-point curves of the stations above the excavation,
// their pressures, length scale and intermediate point, the layer of their modulus, and the
// station loads below them.

#include "input/soil_movement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "input/pressure_storage.h"
#include "input/station_loads.h"
#include "input/step_io.h"
#include "support/whole_run.h"

namespace torven {
namespace {

using pressure_column::kActive;
using pressure_column::kAtRest;
using pressure_column::kDepth;
using pressure_column::kLoad;
using pressure_column::kPassive;
using pressure_column::kSurcharge;
using testing::StepIO;

// A US problem with option 4 and generated p-y curves: DELX 12, the excavation at 120, widths of
// 12 (a continuous wall), soil records read (FOOT 12), one sand layer from the top to 480 with
// KPY 0, and WMODEL 12.
void us_movement(Engine& e) {
  e.control.IUNIT = 1;
  e.control.IEP = 4;
  e.control.IPYG = 2;
  e.control.NINC = 20;
  e.control.DELX = 12.0;
  e.control.XEXC2 = 120.0;
  e.control.WMODEL = 12.0;
  e.soilin.WA = 12.0;
  e.soilin.WP = 12.0;
  e.soilin.NL = 1;
  e.soilin.TOPD[1] = 0.0;
  e.soilin.THKIN[1] = 480.0;
  e.soilcells.KFOOT = 1;
  e.soilcells.FOOT = 12.0;
}

// A pressure table with a row at every 12 in down to 240: at depth z the at-rest pressure z, the
// passive 5z, the soil active 0.25z plus a surcharge of 1, and the load 10 + z per station.
void fill_table(Engine& e) {
  ASSERT_EQ(ALLVTB(e.vtab, 2000), 0);
  e.vtab.NVTAB = 21;
  for (int r = 1; r <= 21; ++r) {
    const double z = 12.0 * (r - 1);
    e.vtab(kDepth, r) = z;
    e.vtab(kAtRest, r) = z;
    e.vtab(kPassive, r) = 5.0 * z;
    e.vtab(kActive, r) = 0.25 * z;
    e.vtab(kSurcharge, r) = 1.0;
    e.vtab(kLoad, r) = 10.0 + z;
  }
}

// A problem of us_movement with the table of fill_table, and its report.
struct Movement {
  StepIO step{""};
  Engine& e = *step.engine;
  Movement() {
    us_movement(e);
    fill_table(e);
  }
  Flow build() {
    const SoilMovementBlocks blocks{e.control, e.vtab, e.soilin, e.soilcells,
                                    e.pycom,   e.upyc, e.curves};
    return build_soil_movement_curves(blocks, step.report);
  }
};

TEST(SoilMovement, StationsAboveTheExcavationGetCurvesTheOneBelowNothingTheRestTheirLoads) {
  Movement m;
  Engine& e = m.e;
  StepIO& step = m.step;
  ASSERT_EQ(add_station_loads(e.vtab, e.control, e.stations, step.report), Flow::Continue);
  ASSERT_EQ(m.build(), Flow::Continue);
  // m = NINT(120 / 12) = 10.
  EXPECT_EQ(e.control.NPYU, 10);
  for (int s = 1; s <= 10; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(e.upyc.UPYSTA[s], s);
    EXPECT_EQ(e.upyc.UPYNPT[s], 6);
    EXPECT_EQ(e.curves.NPCRV[s], 6);
    EXPECT_EQ(e.curves.ICONTD[s], 1);
    EXPECT_EQ(e.stations.QBASE[s], 0.0);
  }
  EXPECT_EQ(e.stations.QBASE[11], 0.0);
  // From station 12 on, the load of the row at the station's depth.
  for (int s = 12; s <= 20; ++s) EXPECT_EQ(e.stations.QBASE[s], 10.0 + 12.0 * s) << s;
  EXPECT_EQ(e.stations.QBASE[21], 0.0);

  // Without soil movement every station from 1 takes its load.
  Movement other;
  Engine& o = other.e;
  o.control.IEP = 2;
  ASSERT_EQ(add_station_loads(o.vtab, o.control, o.stations, other.step.report), Flow::Continue);
  for (int s = 1; s <= 20; ++s) EXPECT_EQ(o.stations.QBASE[s], 10.0 + 12.0 * s) << s;
}

TEST(SoilMovement, TheCurveReadsTheFirstRowAtOrBelowItsStationWithoutInterpolation) {
  Movement m;
  Engine& e = m.e;
  // Station 3 (36 in) between rows 30 and 42: the row at 42.
  e.vtab(kDepth, 4) = 30.0;
  e.vtab(kDepth, 5) = 42.0;
  ASSERT_EQ(m.build(), Flow::Continue);
  const auto& p = e.upyc.UPYP[3];
  EXPECT_EQ(p[1], 5.0 * 48.0);  // row 5 holds the values of depth 48
  EXPECT_EQ(p[2], 5.0 * 48.0);
  EXPECT_EQ(p[4], 48.0);
  EXPECT_EQ(p[5], 0.25 * 48.0 + 1.0);  // the active pressure plus the surcharge
  EXPECT_EQ(p[6], 0.25 * 48.0 + 1.0);
  // The table holds the same points, per unit depth until the read-back scales them.
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(e.curves.CRVP[3][k], p[k]) << k;
    EXPECT_EQ(e.curves.CRVY[3][k], e.upyc.UPYY[3][k]) << k;
  }
}

struct ScaleCase {
  const char* name;
  int iunit;
  double wa, wp, foot;
  std::array<double, 6> y;
};

TEST(SoilMovement, TheDeflectionsFollowTheFootOfAContinuousWallElseTheModelWidth) {
  const double foot_si = 12.0 * double(0.0254f);
  const std::vector<ScaleCase> cases = {
      {"continuous US wall",
       1,
       12.0,
       12.0,
       12.0,
       {-40.0, -0.45, -12.0 / 10667.0, 0.0, 12.0 / 357.0, 40.0}},
      // Spacing over width 3: the length scale is WMODEL, 12 here as well; 24 below.
      {"US piles",
       1,
       36.0,
       12.0,
       12.0,
       {-40.0, -72.0 / 80.0, -24.0 / 10667.0, 0.0, 24.0 / 357.0, 40.0}},
      {"continuous SI wall",
       2,
       1.0,
       1.0,
       foot_si,
       {-1.0, -3.0 * foot_si / 80.0, -foot_si / 10667.0, 0.0, foot_si / 357.0, 1.0}},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    Movement m;
    Engine& e = m.e;
    e.control.IUNIT = c.iunit;
    e.control.WMODEL = 24.0;
    e.soilin.WA = c.wa;
    e.soilin.WP = c.wp;
    e.soilcells.FOOT = c.foot;
    ASSERT_EQ(m.build(), Flow::Continue);
    for (int k = 1; k <= 6; ++k)
      EXPECT_EQ(e.upyc.UPYY[4][k], c.y[static_cast<std::size_t>(k - 1)]) << k;
  }
}

TEST(SoilMovement, SpacingRatioFromTheWidthsOrKeptWhenTheResistanceWidthIsNotPositive) {
  const std::vector<std::array<double, 4>> cases = {
      // WA, WP, SRATIO before, after
      {24.0, 12.0, 5.0, 2.0},
      {6.0, 12.0, 5.0, 1.0},
      {24.0, 0.0, 5.0, 5.0},
      {24.0, -1.0, 0.5, 1.0},
  };
  for (const auto& c : cases) {
    Movement m;
    Engine& e = m.e;
    e.soilin.WA = c[0];
    e.soilin.WP = c[1];
    e.pycom.SRATIO = c[2];
    ASSERT_EQ(m.build(), Flow::Continue);
    EXPECT_EQ(e.pycom.SRATIO, c[3]) << c[0] << " " << c[1];
  }
}

struct PmCase {
  const char* name;
  double kpy;
  double wa;  // 36: piles, spacing over width 3
  double pm;  // at station 5, x = 60: P0 = 60, PP = 300
};

TEST(SoilMovement, IntermediatePointFromTheModulusWithinItsTwoLimits) {
  const std::vector<PmCase> cases = {
      // KHC x WMODEL / 10667 + P0.
      {"between the at-rest and passive pressures", 100.0, 12.0,
       100.0 * 60.0 * 12.0 / 10667.0 + 60.0},
      // KPY 25.9 is taken as 25.
      {"modulus truncated", 25.9, 12.0, 25.0 * 60.0 * 12.0 / 10667.0 + 60.0},
      // 4000 x 60 x 12 / 10667 = 270 over PP - P0 = 240: 1.5 P0.
      {"above the passive pressure", 4000.0, 12.0, 90.0},
      // No modulus: PM = P0, at or below the at-rest pressure: 1.5 P0.
      {"no modulus", 0.0, 12.0, 90.0},
      // Piles take the continuous wall's rule too.
      {"piles", 100.0, 36.0, 100.0 * 60.0 * 12.0 / 10667.0 + 60.0},
      {"piles above the passive pressure", 4000.0, 36.0, 90.0},
  };
  for (const PmCase& c : cases) {
    SCOPED_TRACE(c.name);
    Movement m;
    Engine& e = m.e;
    e.soilin.WA = c.wa;
    e.soilin.KPYTOP[1] = c.kpy;
    ASSERT_EQ(m.build(), Flow::Continue);
    EXPECT_DOUBLE_EQ(e.upyc.UPYP[5][3], c.pm);
    // Every station of the wall alike, not carried from the one before.
    EXPECT_DOUBLE_EQ(e.upyc.UPYP[6][3], c.pm * 72.0 / 60.0);
  }
}

struct LayerCase {
  double x;
  int layer;
};

TEST(SoilMovement, TheLayerOfADepthFromTheThicknessesStackedFromTheBackfillSurface) {
  // The backfill surface at 24; layers of 60, 120 and 36: 24-84, 84-204, 204-240.
  SOILIN soil;
  soil.NL = 3;
  soil.TOPD[1] = 24.0;
  soil.THKIN[1] = 60.0;
  soil.THKIN[2] = 120.0;
  soil.THKIN[3] = 36.0;
  // The tops the input gave do not place the layers.
  soil.TOPD[2] = 300.0;
  soil.TOPD[3] = 0.0;
  const std::vector<LayerCase> cases = {
      {12.0, 1},                          // above the surface: the nearest layer
      {24.0, 1},  {60.0, 1},  {84.0, 1},  // a boundary: the upper layer
      {84.5, 2},  {132.0, 2},             // beyond the thickness of layer 2 taken as a depth
      {204.0, 2}, {210.0, 3}, {240.0, 3}, {300.0, 3},  // below the profile: the last layer
  };
  for (const LayerCase& c : cases) EXPECT_EQ(layer_at_depth(soil, c.x), c.layer) << c.x;
  soil.NL = 0;
  EXPECT_EQ(layer_at_depth(soil, 60.0), 0);
}

TEST(SoilMovement, TheSecondLayerGivesItsModulusToTheStationsWithinIt) {
  Movement m;
  Engine& e = m.e;
  // Layer 1 from 0 to 48 with KPY 20, layer 2 from 48 to 480 with KPY 200.
  e.soilin.NL = 2;
  e.soilin.THKIN[1] = 48.0;
  e.soilin.THKIN[2] = 432.0;
  e.soilin.TOPD[2] = 48.0;
  e.soilin.KPYTOP[1] = 20.0;
  e.soilin.KPYTOP[2] = 200.0;
  ASSERT_EQ(m.build(), Flow::Continue);
  for (int s = 1; s <= 10; ++s) {
    const double x = 12.0 * s;
    const double khc = x <= 48.0 ? 20.0 : 200.0;
    double pm = khc * x * 12.0 / 10667.0 + x;
    if (pm > 5.0 * x) pm = 1.5 * x;
    EXPECT_DOUBLE_EQ(e.upyc.UPYP[s][3], pm) << s;
  }
}

TEST(SoilMovement, EndsInOrderWithoutGeneratedCurvesOrRoomOrFiniteValues) {
  const std::string kNeedsGenerated =
      "     ERROR -- SOIL-MOVEMENT CURVES (IEP = 4) NEED GENERATED P-Y CURVES (IPYG = 2)";
  for (const int ipyg : {0, 1, 3}) {
    Movement m;
    Engine& e = m.e;
    StepIO& step = m.step;
    e.control.IPYG = ipyg;
    e.control.NPYU = 3;
    EXPECT_EQ(m.build(), Flow::EndRun);
    EXPECT_EQ(step.lines(), (std::vector<std::string>{"", "", kNeedsGenerated})) << ipyg;
    EXPECT_EQ(e.control.NPYU, 3);
  }
  {
    // 200 curves fill the table; 201 do not.
    Movement m;
    Engine& e = m.e;
    StepIO& step = m.step;
    e.control.XEXC2 = 12.0 * 200;
    EXPECT_EQ(m.build(), Flow::Continue);
    EXPECT_EQ(e.control.NPYU, 200);
    e.control.XEXC2 = 12.0 * 201;
    EXPECT_EQ(m.build(), Flow::EndRun);
    EXPECT_TRUE(step.has_block({"", "", testing::kTooMuchData, "", ""}));
  }
  {
    // No increment: the count is not a number.
    Movement m;
    Engine& e = m.e;
    StepIO& step = m.step;
    e.control.DELX = 0.0;
    e.control.XEXC2 = 0.0;
    EXPECT_EQ(m.build(), Flow::EndRun);
    EXPECT_TRUE(step.has_line(testing::kTooMuchData));
  }
  {
    // 1.5 times an at-rest pressure near the largest double.
    Movement m;
    Engine& e = m.e;
    StepIO& step = m.step;
    e.vtab(kAtRest, 4) = 1e308;
    e.vtab(kPassive, 4) = 1e308;
    EXPECT_EQ(m.build(), Flow::EndRun);
    EXPECT_EQ(step.lines(),
              (std::vector<std::string>{
                  "", "", "     THE SOIL-MOVEMENT CURVE OF STATION 3 IS NOT A FINITE NUMBER"}));
  }
}

TEST(SoilMovement, StationsBelowTheLastRowReadItAndATableWithoutRowsGivesNoPressure) {
  Movement m;
  Engine& e = m.e;
  e.vtab.NVTAB = 5;  // down to 48
  ASSERT_EQ(m.build(), Flow::Continue);
  EXPECT_EQ(e.upyc.UPYP[10][4], 48.0);
  e.vtab.NVTAB = 0;
  ASSERT_EQ(m.build(), Flow::Continue);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(e.upyc.UPYP[10][k], 0.0) << k;
}

// The example wall in sand (30 ft, 60 increments of 6 in, dry sand of 30 degrees and 0.065 pci,
// the excavation at 12 ft, widths of 12 in) held at 6 ft (station 12) by a specified deflection
// of 0, closed to 1e-8 in.
std::string propped_sand_wall() {
  return "Sheet pile in sand held at 6 ft, earth pressure by soil movement\n"
         "1 1 1 1 0 4 2 0 1 0 0 0 0 0 0\n"
         "60 6.0 10.0 1.0E-8 144.0 12.0 360.0 100 0 0 0\n"
         "1 12 0.0 0.0\n"
         "0.0 30.0 1\n"
         "1 1 0 0\n"
         "'SHEET PILE'\n"
         "12.0 0 0 0 0 0 0 0\n"
         "0 0 0 100.0 0 0 0 0 29.0E6 0 0 0\n"
         "0 0 0 0 0 0 0 0 0\n"
         "'NONE'\n"
         "0 0\n"
         "0\n"
         "0\n"
         "144.0 12.0 12.0 600.0 600.0 1.0 0 0.0 0.0\n"
         "0.0 0.0 0.0 0.0 0.0 0.0\n"
         "0\n"
         "1 1 0\n"
         "4 0.0 480.0\n"
         "0.065 0.0 30.0 0.0 90.0 0.0\n"
         "0.065 0.0 30.0 0.0 90.0 0.0\n"
         "0\n";
}

// The resistance of a stored curve at deflection w, on the segment that holds it, its end
// segments extended.
double on_curve(const UPYC& upyc, int s, double w) {
  const auto& y = upyc.UPYY[s];
  const auto& p = upyc.UPYP[s];
  int k = 1;
  while (k < 5 && w > y[k + 1]) ++k;
  return p[k] + (p[k + 1] - p[k]) * (w - y[k]) / (y[k + 1] - y[k]);
}

TEST(SoilMovementWall, TheSoilReactionAboveTheExcavationLiesOnEachStationsCurve) {
  const testing::WholeRun run(propped_sand_wall());
  ASSERT_TRUE(run.has_line("     ***** ANALYSIS COMPLETED *****"));
  const Engine& e = *run.engine;
  ASSERT_EQ(e.control.NPYU, 24);  // NINT(144 / 6)
  // The p-y curve file: 24 soil-movement curves ahead of the five generated ones.
  ASSERT_FALSE(run.pyfile.empty());
  EXPECT_EQ(std::stoi(run.pyfile[0]), 29);
  EXPECT_EQ(run.pyfile[1], "            1           6");

  const double G = 12.0;  // FOOT: a continuous wall
  int active = 0;
  for (int s = 2; s <= 24; ++s) {
    SCOPED_TRACE(s);
    const double x = 6.0 * s;
    const double w = run.W(s);
    // The curve's slope is at most (PM - P0) / (G / 10667), some 8e3 lb/in per inch; the
    // deflections close to 1e-8 in.
    EXPECT_NEAR(run.soil(s), on_curve(e.upyc, s, w), 1e-3);
    // Rankine in dry sand of 30 degrees: Ka = 1/3 and K0 = 1 - sin 30 = 1/2, times 12 in.
    if (w > G / 357.0) {
      EXPECT_NEAR(run.soil(s), 12.0 * 0.065 * x / 3.0, 1e-6 * x);
      ++active;
    }
  }
  EXPECT_GT(active, 0);
  // Held at 6 ft: the at-rest pressure.
  EXPECT_NEAR(run.W(12), 0.0, 1e-9);
  EXPECT_NEAR(run.soil(12), 12.0 * 0.065 * 72.0 / 2.0, 1e-3);
}

}  // namespace
}  // namespace torven
