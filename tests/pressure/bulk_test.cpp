#include "pressure/bulk.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "input/pressure_table.h"
#include "pressure/generation_case.h"
#include "pressure/surcharge.h"

namespace torven {
namespace {

using testing::GenerationCase;
using testing::kAngleTol;
using testing::kKa30;
using testing::kWaterUS;
using testing::SoilLayer;

// Items of a pressure-file row, 0-based.
enum Item : std::size_t {
  kDepth,
  kNetActive,
  kSoilActive,
  kSurchargeUniform,
  kPassive,
  kAtRest,
  kActivePart,
  kWaterPart,
  kUniformPart,
  kSurcharge,
  kSecond,
  kLoading,
  kCohesion
};
// The file holds five significant digits: half a unit of the fifth is at most 5e-5 of the value.
constexpr double kFile = 5e-5;

void expect_item(const std::array<double, 13>& row, Item item, double expected) {
  EXPECT_NEAR(row[item], expected, kFile * std::fabs(expected) + kAngleTol * std::fabs(expected))
      << "item " << item + 1 << " at depth " << row[kDepth];
}

TEST(PressureDiagram, ActivePressureInSandUnderASurchargeAndInClay) {
  {
    // Sand under a uniform 3 psi, excavation at 10 ft: at 5 ft Ka (q + gamma z).
    GenerationCase g(1, 240.0, 6.0, 2, 120.0, {{4, 0, 240, 0.065, 0, 30}});
    g.engine->soilin.Q0 = 3.0;
    ASSERT_EQ(g.run(), Flow::Continue);
    const auto rows = g.rows();
    const auto& r = rows[60];
    EXPECT_EQ(r[kDepth], 60.0);
    expect_item(r, kNetActive, kKa30 * (3.0 + 0.065 * 60));
    expect_item(r, kLoading, kKa30 * (3.0 + 0.065 * 60));
    expect_item(r, kUniformPart, kKa30 * 3.0);  // q Ka
    expect_item(r, kActivePart, kKa30 * 0.065 * 60);
    expect_item(r, kSurchargeUniform, kKa30 * 3.0);
    EXPECT_EQ(r[kWaterPart], 0.0);
    // The top row: the surface pressures of layer 1, at rest K0 q.
    expect_item(rows[0], kNetActive, kKa30 * 3.0);
    expect_item(rows[0], kPassive, 3.0 * 3.0);
    expect_item(rows[0], kAtRest, 0.5 * 3.0);
  }
  {
    // Clay of 2 psi at the surface: tension above 2c / gamma = 57.1 in.
    GenerationCase g(1, 240.0, 6.0, 2, 120.0, {{1, 0, 240, 0.07, 2.0, 0}});
    ASSERT_EQ(g.run(), Flow::Continue);
    const auto rows = g.rows();
    // In the tension zone the pressures keep the replacement value of their row, and the
    // cohesion term takes no more than the soil pressure.
    const auto& t = rows[30];
    expect_item(t, kNetActive, 31e-12);
    expect_item(t, kSoilActive, 31e-12);
    expect_item(t, kLoading, 31e-12);
    expect_item(t, kCohesion, -0.07 * 30);
    // Below it, gamma z - 2c.
    const auto& b = rows[100];
    expect_item(b, kNetActive, 0.07 * 100 - 4.0);
    expect_item(b, kLoading, 0.07 * 100 - 4.0);
    expect_item(b, kCohesion, -4.0);
  }
  EXPECT_EQ(replacement_value(2), 1.9999999920083944e-12);
}

TEST(PressureDiagram, BelowTheWaterTableWithAndWithoutTheWaterSwitch) {
  {
    // Water at 5 ft above the excavation at 20 ft: the switch is set, water acts with the soil.
    GenerationCase g(1, 360.0, 6.0, 2, 240.0, {{4, 0, 360, 0.07, 0, 30}});
    g.engine->soilin.XWB = 60.0;
    ASSERT_EQ(g.run(), Flow::Continue);
    const auto r = g.rows()[120];
    const double effective = 0.07 * 120 - kWaterUS * 60;
    expect_item(r, kNetActive, kKa30 * effective + kWaterUS * 60);
    expect_item(r, kActivePart, kKa30 * effective);
    expect_item(r, kWaterPart, kWaterUS * 60);
    expect_item(r, kLoading, kKa30 * effective + kWaterUS * 60);
  }
  for (const int iwat : {0, 1}) {
    // Water at 15 ft, below the excavation at 10 ft: the water acts only with IWAT = 1.
    SCOPED_TRACE(iwat);
    GenerationCase g(1, 360.0, 6.0, 2, 120.0, {{4, 0, 360, 0.07, 0, 30}});
    g.engine->soilin.XWB = 180.0;
    g.engine->soilin.IWAT = iwat;
    ASSERT_EQ(g.run(), Flow::Continue);
    const auto r = g.rows()[240];
    const double water = iwat == 1 ? kWaterUS * 60 : 0.0;
    // Below the excavation the soil pressure stays that of the excavation level.
    expect_item(r, kActivePart, kKa30 * 0.07 * 120);
    expect_item(r, kWaterPart, water);
    expect_item(r, kLoading, kKa30 * 0.07 * 120 + water);
  }
}

TEST(PressureDiagram, AtRestAndPassiveBelowTheExcavationKeepTheirLayerTopValues) {
  GenerationCase g(1, 360.0, 6.0, 2, 120.0,
                   {{4, 0, 240, 0.065, 0, 30}, {4, 240, 360, 0.07, 0, 36}});
  ASSERT_EQ(g.run(), Flow::Continue);
  const auto rows = g.rows();
  const double sigma = 0.065 * 120;  // at the excavation level
  for (const int z : {121, 180, 240}) {
    expect_item(rows[static_cast<std::size_t>(z)], kAtRest, 0.5 * sigma);
    expect_item(rows[static_cast<std::size_t>(z)], kPassive, 3.0 * sigma);
  }
  const double k0 = 1.0 - std::sin(36.0 * 3.14159265358979 / 180.0);
  const double kp = std::pow(std::tan((45.0 + 18.0) * 3.14159265358979 / 180.0), 2);
  for (const int z : {241, 300, 360}) {
    expect_item(rows[static_cast<std::size_t>(z)], kAtRest, k0 * sigma);
    expect_item(rows[static_cast<std::size_t>(z)], kPassive, kp * sigma);
  }
}

// Sum of the layer resultants above the excavation, and the trapezoid integral of the net active
// pressure of the file's rows down to the excavation depth.
struct Totals {
  double resultants = 0.0, integral = 0.0;
};
Totals totals(const GenerationCase& g, double excavation) {
  Totals t;
  const EPCOM& ep = g.engine->epcom;
  for (int l = 1; l < ep.LP; ++l) {
    const int i = l;
    t.resultants += ep.PA1[i] + ep.PA2[i] + ep.PA3[i] + ep.PA4[i];
  }
  const auto rows = g.rows();
  for (std::size_t k = 1; k < rows.size() && rows[k][kDepth] <= excavation + 1e-9; ++k) {
    t.integral += (rows[k][kDepth] - rows[k - 1][kDepth]) *
                  (rows[k][kNetActive] + rows[k - 1][kNetActive]) / 2.0;
  }
  return t;
}

TEST(PressureDiagram, LayerResultantsAgainstTheIntegralOfTheDiagramInBothUnitSystems) {
  {
    // US: two dry sands under 2 psi, excavation at 200 in.
    GenerationCase g(1, 300.0, 6.0, 2, 200.0,
                     {{4, 0, 120, 0.065, 0, 30}, {4, 120, 300, 0.07, 0, 36}});
    g.engine->soilin.Q0 = 2.0;
    ASSERT_EQ(g.run(), Flow::Continue);
    const Totals t = totals(g, 200.0);
    // The grid carries the jump of KA at the layer boundary over one step of 1 in: half of it is
    // off, (Ka30 - Ka36) (q + 120 gamma) / 2.
    const double jump = (kKa30 - 0.2596) * (2.0 + 0.065 * 120) / 2.0;
    EXPECT_NEAR(t.integral, t.resultants, jump + kFile * t.resultants);
    EXPECT_GT(std::fabs(t.integral - t.resultants), 0.5 * jump);
  }
  {
    // SI: the same in kN and m, one grid point per 0.05 m.
    GenerationCase g(2, 8.0, 0.1, 2, 6.0, {{4, 0, 4, 18.0, 0, 30}, {4, 4, 8, 19.0, 0, 36}});
    g.engine->soilin.Q0 = 10.0;
    ASSERT_EQ(g.run(), Flow::Continue);
    EXPECT_EQ(g.count(), 8 * 20 + 1);
    const Totals t = totals(g, 6.0);
    const double jump = (kKa30 - 0.2596) * (10.0 + 18.0 * 4) / 2.0 * 0.05;
    EXPECT_NEAR(t.integral, t.resultants, jump + kFile * t.resultants);
    // By hand: Ka30 (q 4 + gamma 4^2 / 2) + Ka36 ((q + 72) 2 + 19 2^2 / 2).
    const double ka36 = std::pow(std::tan(27.0 * 3.14159265358979 / 180.0), 2);
    EXPECT_NEAR(t.resultants, kKa30 * (40.0 + 144.0) + ka36 * (164.0 + 38.0), 1e-4);
    EXPECT_TRUE(g.has_line("                 M                         KN/ M**2"));
  }
}

TEST(PressureFile, TheCountAndTheEndOfTheSoilProfile) {
  {
    // The profile ends at 20 ft above the wall tip at 30 ft: the count is the rows written.
    GenerationCase g(1, 360.0, 6.0, 2, 120.0, {{4, 0, 240, 0.065, 0, 30}});
    ASSERT_EQ(g.run(), Flow::Continue);
    EXPECT_EQ(g.count(), 241);
    EXPECT_EQ(g.rows().size(), 241u);
    EXPECT_TRUE(g.has_line(
        "THE SOIL PROFILE ENDS ABOVE THE WALL TIP: THE PRESSURE DIAGRAM ENDS AT ITS BOTTOM."));
  }
  {
    // Deeper than the wall tip: the count follows the wall, the file holds every grid row.
    GenerationCase g(1, 360.0, 6.0, 2, 120.0, {{4, 0, 480, 0.065, 0, 30}});
    ASSERT_EQ(g.run(), Flow::Continue);
    EXPECT_EQ(g.count(), 361);
    EXPECT_EQ(g.rows().size(), 481u);
    EXPECT_FALSE(g.has_line("**** WARNING ****"));
    // Depths unique and increasing, the last at the profile bottom.
    const auto rows = g.rows();
    for (std::size_t k = 1; k < rows.size(); ++k) EXPECT_GT(rows[k][kDepth], rows[k - 1][kDepth]);
    EXPECT_EQ(rows.back()[kDepth], 480.0);
  }
  {
    // A layer of five grid points just above the excavation: no extra row after it.
    GenerationCase g(
        1, 240.0, 6.0, 2, 125.0,
        {{4, 0, 120, 0.065, 0, 30}, {4, 120, 125, 0.065, 0, 30}, {4, 125, 240, 0.065, 0, 30}});
    ASSERT_EQ(g.run(), Flow::Continue);
    const auto rows = g.rows();
    ASSERT_EQ(rows.size(), 241u);
    for (std::size_t k = 0; k < rows.size(); ++k) {
      EXPECT_EQ(rows[k][kDepth], static_cast<double>(k));
    }
  }
}

// The read-back of the pressure file the generation wrote, into the same engine.
Flow read_back(GenerationCase& g) {
  std::istringstream file(g.file_text.str());
  std::istringstream input;
  RecordReader reader(input, "case.dat");
  std::ostringstream plot_text;
  TextOut plot(plot_text);
  RunIO io{reader, g.report, g.log, plot};
  return read_pressure_file(*g.engine, io, file, "case.epf");
}

TEST(PressureFile, WhatTheGenerationWritesTheReadBackTakesUnchanged) {
  GenerationCase g(1, 360.0, 6.0, 2, 120.0,
                   {{4, 0, 120, 0.065, 0, 30}, {1, 120, 360, 0.07, 3.0, 0}});
  Engine& e = *g.engine;
  e.soilin.Q0 = 1.0;
  e.soilin.XWB = 60.0;
  e.soilin.WA = 1.0;
  e.soilin.WP = 1.0;
  e.soilcells.WSCALE = 1.0;
  e.results.NLAST = 7;
  ASSERT_EQ(g.run(), Flow::Continue);
  EXPECT_EQ(e.results.NLAST, 7);  // the result rows of the plot file keep their count
  // The grid rows as BULK stored them, before the read-back overwrites them.
  const std::array<int, 13> columns{21, 19, 18, 17, 16, 15, 6, 4, 5, 12, 9, 8, 7};
  std::vector<std::array<double, 13>> stored;
  for (int r = 2; r <= 361; ++r) {
    std::array<double, 13> row{};
    for (std::size_t k = 0; k < 13; ++k) row[k] = e.vtab(columns[k], r);
    stored.push_back(row);
  }
  ASSERT_EQ(read_back(g), Flow::Continue);
  ASSERT_EQ(e.vtab.NVTAB, 361);
  const std::array<int, 13> read{3, 2, 18, 17, 16, 15, 11, 10, 13, 12, 9, 8, 7};
  for (int r = 2; r <= 361; ++r) {
    const auto& want = stored[static_cast<std::size_t>(r - 2)];
    for (std::size_t k = 0; k < 13; ++k) {
      if (k == 1) continue;  // item 2 is not kept: column 2 is the loading pressure
      EXPECT_NEAR(e.vtab(read[k], r), want[k], kFile * std::fabs(want[k])) << r << " " << k + 1;
    }
    EXPECT_NEAR(e.vtab(2, r), want[11] * e.control.DELX, kFile * std::fabs(want[11]) * 6.0);
  }
}

TEST(PressureFile, AWidthThatOverflowsThePressureEndsTheReadBack) {
  GenerationCase g(1, 360.0, 6.0, 2, 120.0, {{4, 0, 360, 0.065, 0, 30}});
  Engine& e = *g.engine;
  e.soilin.WP = 1e308;
  e.soilcells.WSCALE = 1.0;
  ASSERT_EQ(g.run(), Flow::Continue);
  EXPECT_EQ(read_back(g), Flow::EndRun);
  // Row 122 is the first below the excavation, at 121 in.
  EXPECT_TRUE(
      g.has_line("     THE EARTH PRESSURE OF ROW 122 TIMES ITS WIDTH IS NOT A FINITE NUMBER"));
  EXPECT_EQ(g.report_text.str().find("Inf"), std::string::npos);
}

TEST(PressureDiagram, TheSingleLoadOfTheSoilInputLoadsTheWallWhenTheTableIsEmpty) {
  // A line load of 900 lb/in 5 ft behind the wall, excavation at 10 ft.
  GenerationCase g(1, 240.0, 6.0, 2, 120.0, {{4, 0, 240, 0.065, 0, 30}});
  g.engine->soilin.QLIN0 = 900.0;
  g.engine->soilin.SURX0 = 60.0;
  ASSERT_EQ(g.run(), Flow::Continue);
  // The same load as a table load, factor 1, at the wall's level.
  SURTAB table;
  table.NSUR = 1;
  table.SURTYP[1] = 2;
  table.SURMAG[1] = 900.0;
  table.SURX[1] = 60.0;
  table.SURFAC[1] = 1.0;
  EPCOM ep;
  ep.HFREE = 120.0;
  ASSERT_EQ(SURCHG(table, g.engine->soilin, 240.0, ep, 60.0), SurchargeOutcome::Computed);
  ASSERT_GT(ep.SURPR, 0.1);
  const auto r = g.rows()[60];
  expect_item(r, kSurcharge, ep.SURPR);
  expect_item(r, kLoading, kKa30 * 0.065 * 60 + ep.SURPR);
  expect_item(r, kNetActive, kKa30 * 0.065 * 60 + ep.SURPR);
}

}  // namespace
}  // namespace torven
