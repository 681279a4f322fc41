// A wall loaded by its generated earth pressure, run end to end.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/whole_run.h"
#include "torven.h"

namespace torven {
namespace {

using testing::run_example;
using testing::WholeRun;

// A wall of 20 ft clamped at its toe, without soil springs, in sand of phi 30 and 0.06 pci with
// the excavation at `xexc` (10 ft), widths of 12 in; `iep` is the earth-pressure option.
std::string clamped_wall(int iep, const std::string& xexc = "120.0") {
  return "Clamped wall under its generated earth pressure\n"
         "1 1 1 1 0 " +
         std::to_string(iep) +
         " 1 0 1 0 0 0 0 0 0\n"
         "40 6.0 10.0 1.0E-6 120.0 12.0 240.0 10 0 0 0\n"
         "3 40 0.0 0.0\n"
         "0.0 20.0 1\n"
         "1 1 0 0\n"
         "'STEEL BEAM'\n"
         "12.0 0 0 0 0 0 0 0\n"
         "0 0 0 1000.0 0 0 0 0 29.0E6 0 0 0\n"
         "0 0 0 0 0 0 0 0 0\n"
         "'NONE'\n"
         "0 0\n"
         "0\n"
         "0\n" +
         xexc +
         " 12.0 12.0 1000.0 1000.0 1.0 0 0.0 0.0\n"
         "0 0 0 0 0 0\n"
         "0\n"
         "1 1 0\n"
         "4 0.0 240.0\n"
         "0.06 0 30 0 0 0\n"
         "0.06 0 30 0 0 0\n"
         "0\n";
}

TEST(WholeWall, TheMomentAboveTheClampIsTheIntegralOfTheGeneratedPressure) {
  const WholeRun run(clamped_wall(2));
  ASSERT_TRUE(run.has_line("     * GENERATED TRIANGULAR-DISTRIBUTION EARTH PRESSURE"));
  // The pressure per inch of depth: k z down to the excavation, k 120 below it, with
  // k = 12 in x Ka x 0.06 pci. At depth x the free wall above carries
  //   M = k x^3 / 6 above the excavation, and
  //   M = k (x 120^2 / 2 - 120^3 / 3) + k 120 (x - 120)^2 / 2 below it.
  // The station loads at h = 6 in integrate p (x - z) by the trapezoid rule: exact where it is
  // linear, short by a h^2 / 12 x 2k over the a = min(x, 120) in above the excavation. The
  // file's five digits and the single-precision angle add a few parts in 1e5.
  const double k = 12.0 / 3.0 * 0.06;
  // Station 39 lies just above the clamp at the base.
  for (const int s : {15, 30, 39}) {
    SCOPED_TRACE(s);
    const double x = 6.0 * s;
    const double m =
        x <= 120.0 ? k * x * x * x / 6.0
                   : k * (x * 7200.0 - 576000.0) + k * 120.0 * (x - 120.0) * (x - 120.0) / 2.0;
    const double trapezoid = std::min(x, 120.0) * 36.0 / 12.0 * 2.0 * k;
    EXPECT_NEAR(run.moment(s), m - trapezoid, 5e-5 * m);
  }
  EXPECT_TRUE(run.has_line("     ***** ANALYSIS COMPLETED *****"));
}

TEST(WholeWall, SoilMovementWithUserCurvesEndsTheRunAfterTheDiagram) {
  // IPYG = 1: the soil-movement curves would have no road into the curve table.
  const WholeRun run(clamped_wall(4));
  EXPECT_TRUE(run.has_line("     * EARTH PRESSURE GENERATED  BASED ON SOIL MOVEMENT"));
  EXPECT_TRUE(run.has_block(
      {"", "", "     ERROR -- SOIL-MOVEMENT CURVES (IEP = 4) NEED GENERATED P-Y CURVES (IPYG = 2)",
       "", "", "     END OF ANALYSIS                             "}));
  EXPECT_TRUE(run.pyfile.empty());
}

// Runs the entry in `dir` and ends the (death-test child) process with its result.
void run_entry_in(const testing::RunDir& dir) {
  const testing::InDir in(dir.path());
  std::exit(ITORVEN(TORVEN_HANDSHAKE_A, TORVEN_HANDSHAKE_B));
}

TEST(WholeWallDeathTest, NoLayerTopAtTheExcavationStopsWithCode1AfterTheEcho) {
  // The excavation at the bottom of the profile.
  const testing::RunDir dir;
  dir.write_case(clamped_wall(2, "240.0"));
  EXPECT_EXIT(run_entry_in(dir), ::testing::ExitedWithCode(1), "^STOP 1\n$");
  const std::vector<std::string> report = dir.lines("case.out");
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report.back(), "         1     20.0       0.0      30.0    0.060     T      0.00");
}

TEST(WholeWallDeathTest, APressureFileIsOpenedOnlyWhenTheDiagramIsWritten) {
  // The stop follows the echo, before the diagram: the pressure file of an earlier run stays as
  // it was, and a pressure file that cannot be opened does not hide the stop.
  const testing::RunDir dir;
  dir.write_case(clamped_wall(2, "240.0"));
  dir.write("case.epf", "earlier\n");
  EXPECT_EXIT(run_entry_in(dir), ::testing::ExitedWithCode(1), "^STOP 1\n$");
  EXPECT_EQ(dir.lines("case.epf"), std::vector<std::string>{"earlier"});
  dir.write("NAMES.dat",
            "1.0\nskipped\nskipped\nskipped\ncase.dat\ncase.out\ncase.plt\ncase.log\ncase.pyc\n"
            "no-such-folder/case.epf\n");
  EXPECT_EXIT(run_entry_in(dir), ::testing::ExitedWithCode(1), "^STOP 1\n$");
}

TEST(WholeWall, TheSheetPileExampleCarriesTheActivePressureWorkedByHand) {
  const WholeRun run = run_example("sheet_pile_sand_over_clay.dat");
  ASSERT_TRUE(run.has_line("     ***** ANALYSIS COMPLETED *****"));
  // 6 ft in dry sand: 12 in x Ka 0.065 x 72. 11 ft in clay below the water table:
  // 12 in x (Ka (0.065 x 120 + 0.07 x 12 - 0.036 x 12) - 2 c sqrt(Ka) + 0.036 x 12).
  EXPECT_TRUE(run.has_line("      6.00000E+00         1.87200E+01"));
  EXPECT_TRUE(run.has_line("      1.10000E+01         3.16800E+01"));
  EXPECT_LT(run.soil(30), 0.0);  // the soil below the excavation holds the wall back
}

TEST(WholeWall, TheTiedBackExampleCarriesTheFhwaTrapezoidWorkedByHand) {
  const WholeRun run = run_example("tied_back_sand_fhwa.dat");
  ASSERT_TRUE(run.has_line("     ***** ANALYSIS COMPLETED *****"));
  // The supports at the two tie backs, 5 and 13 ft.
  EXPECT_EQ(run.engine->lists.NTOT, 2);
  EXPECT_EQ(run.engine->lists.ZSUP1, 60.0);
  EXPECT_EQ(run.engine->lists.ZSUPN, 156.0);
  // 12 in x 1.3 x 576 / 192 = 46.8 lb/in from z1 = 40 in to z2 = 184 in, 0 at 20 ft.
  for (const char* line :
       {"      2.00000E+00         2.80800E+01", "      3.50000E+00         4.68000E+01",
        "      1.50000E+01         4.68000E+01", "      1.80000E+01         2.00568E+01",
        "      2.00000E+01         0.00000E+00"}) {
    EXPECT_TRUE(run.has_line(line)) << line;
  }
}

TEST(WholeWall, TheSoilMovementExampleCarriesTheCurveWorkedByHand) {
  const WholeRun run = run_example("cantilever_soil_movement.dat");
  ASSERT_TRUE(run.has_line("     ***** ANALYSIS COMPLETED *****"));
  // Station 12, 72 in: Rankine pressures of 0.065 x 72 psi on 12 in, KPY 90, G = 12 in.
  const auto header = std::find(run.pyfile.begin(), run.pyfile.end(), "           12           6");
  ASSERT_NE(header, run.pyfile.end());
  const double sv = 0.065 * 72.0 * 12.0;
  const double pm = 90.0 * 72.0 * 12.0 / 10667.0 + sv / 2.0;
  const std::array<std::array<double, 2>, 6> points{{{-40.0, 3.0 * sv},
                                                     {-0.45, 3.0 * sv},
                                                     {-12.0 / 10667.0, pm},
                                                     {0.0, sv / 2.0},
                                                     {12.0 / 357.0, sv / 3.0},
                                                     {40.0, sv / 3.0}}};
  for (std::size_t k = 0; k < points.size(); ++k) {
    ASSERT_LT(std::distance(run.pyfile.begin(), header) + 1 + static_cast<std::ptrdiff_t>(k),
              static_cast<std::ptrdiff_t>(run.pyfile.size()));
    std::istringstream record(*(header + 1 + static_cast<std::ptrdiff_t>(k)));
    int n = 0;
    double p = 0.0;
    double y = 0.0;
    record >> n >> p >> y;
    EXPECT_EQ(n, static_cast<int>(k) + 1);
    EXPECT_NEAR(y, points[k][0], 1e-14);
    EXPECT_NEAR(p, points[k][1], 1e-5 * points[k][1]);  // the single-precision angle
  }
  // Far beyond G / 357 the soil pushes with the active pressure: 0.26 x lb/in, half of it at the
  // first station of the chain.
  EXPECT_GT(run.W(12), 12.0 / 357.0);
  EXPECT_NEAR(run.soil(12), 0.26 * 72.0, 1e-5 * 18.72);
  EXPECT_NEAR(run.soil(24), 0.26 * 144.0, 1e-5 * 37.44);
  EXPECT_NEAR(run.soil(1), 0.26 * 6.0 / 2.0, 1e-5);
  // Neither curve nor load at station 25; the diagram loads the stations below it.
  EXPECT_EQ(run.engine->stations.QBASE[25], 0.0);
  EXPECT_GT(run.engine->stations.QBASE[26], 0.0);
}

}  // namespace
}  // namespace torven
