// The walls of examples/, run as they stand, against what a reader checks by hand.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/whole_run.h"

namespace torven {
namespace {

using testing::WholeRun;
using testing::run_example;


constexpr double kEI = 1000.0 * 29.0e6;  // I = 1000 in4, E = 29e6 psi

// A row of a main result table as the report prints it: X, DEFL., SLOPE, MOMENT, SHEAR,
// SOIL_REACT, NET_FORCE/STA, EI. The engine keeps the rows of the last stage alone; the report
// holds those of every stage, to four digits.
using Row = std::array<double, 8>;
enum Column { kX, kDefl, kSlope, kMoment, kShear, kSoil, kNet, kStiffness };

std::vector<std::map<int, Row>> stage_tables(const std::vector<std::string>& report) {
  std::vector<std::map<int, Row>> stages;
  for (std::size_t i = 0; i < report.size(); ++i) {
    if (!report[i].starts_with("   STA I      X         DEFL.")) continue;
    std::map<int, Row>& rows = stages.emplace_back();
    for (i += 3; i < report.size() && !report[i].empty(); ++i) {
      std::istringstream line(report[i]);
      int station = 0;
      Row row{};
      line >> station;
      for (double& value : row) line >> value;
      rows[station] = row;
    }
  }
  return stages;
}

// A free wall (no specified points) is in equilibrium: the loads, the springs and anchors and the
// soil reactions sum to zero, and so do the net forces of the result table.
void expect_equilibrium(const WholeRun& run) {
  const Engine& e = *run.engine;
  const double h = e.control.DELX;
  double sum = 0.0, net = 0.0, scale = 0.0;
  for (int s = 0; s <= e.control.NINC; ++s) {
    const double load = e.stations.QBASE[s];
    sum += load - e.stations.SBASE[s] * run.W(s) + run.soil(s) * h;
    net += run.net(s);
    scale += std::fabs(load);
  }
  EXPECT_NEAR(sum, 0.0, 1e-9 * scale);
  EXPECT_NEAR(net, 0.0, 1e-9 * scale);
}

TEST(Examples, CantileverMatchesTheClampedBeamByHand) {
  const WholeRun run = run_example("cantilever.dat");
  ASSERT_TRUE(run.has_line("     ***** ANALYSIS COMPLETED *****"));
  constexpr double P = 1000.0, L = 240.0, h = 6.0;
  // P L^3 / (3 EI) = 0.15890 in, less the first-order error of the clamp (theory_test.cpp).
  const double top =
      P * L * L * L / (3.0 * kEI) - P * L * L * h / (4.0 * kEI) + P * L * h * h / (6.0 * kEI);
  EXPECT_NEAR(run.W(0), top, 1e-12 * top);
  EXPECT_NEAR(run.moment(20), P * 120.0, 1e-9 * P * L);  // P x at mid-height
  EXPECT_TRUE(run.has_block({"   -----  -----    --------    --------------",
                             "     1     40     2.000E+01      -1.0000E+03"}));
  EXPECT_EQ(run.engine->run.FAIL, 0);
}

TEST(Examples, WallOnSpringsMatchesTheBeamOnAnElasticFoundation) {
  const WholeRun run = run_example("springs.dat");
  ASSERT_TRUE(run.has_line("     ***** ANALYSIS COMPLETED *****"));
  constexpr double P = 10000.0, k = 1000.0;
  const double beta = std::pow(k / (4.0 * kEI), 0.25);
  EXPECT_NEAR(run.W(100), P * beta / (2.0 * k), 5e-3 * P * beta / (2.0 * k));  // 0.04818 in
  EXPECT_NEAR(run.moment(100), -P / (4.0 * beta), 5e-3 * P / (4.0 * beta));    // 259450 lb-in
  expect_equilibrium(run);
}

TEST(Examples, AnchoredWallOnUserCurvesIsInEquilibrium) {
  const WholeRun run = run_example("anchored.dat");
  ASSERT_TRUE(run.has_line("     ***** ANALYSIS COMPLETED *****"));
  const Engine& e = *run.engine;
  // The tie back at 3 ft: stiffness 29e6 / (240 x 8) and prestress -10000 x 12 / 96 per station.
  EXPECT_EQ(e.anchors.ANSTA[1], 6);
  EXPECT_DOUBLE_EQ(e.results.HORF[1], -1250.0 - 29.0e6 / 1920.0 * run.W(6));
  EXPECT_DOUBLE_EQ(e.results.FANC[1], e.results.HORF[1] * 8.0);  // 12 x spacing / WMODEL
  EXPECT_LT(run.soil(40), 0.0);  // the soil below the excavation holds the wall back
  expect_equilibrium(run);
}

// Beam theory for a cantilever clamped at its toe, and the first-order error of the clamp's finite
// differences: its base turns by M h / (4 EI) under the base moment M, which lowers the top
// deflection by M L h / (4 EI) (see the cantilever above: P L^2 h / (4 EI) with M = P L).
double clamp_error(double base_moment, double L, double h, double EI) {
  return base_moment * L * h / (4.0 * EI);
}

TEST(Examples, SoldierPileUnderTriangularPressureMatchesTheCantilever) {
  const WholeRun run = run_example("si_wall.dat");
  ASSERT_TRUE(run.has_line("     ***** ANALYSIS COMPLETED *****"));
  // SI: kN and m. Pressure growing from 0 at the top to q0 = 36 kN/m at the clamped toe.
  constexpr double q0 = 36.0, L = 6.0, h = 0.1, EI = 1.0e8 / 999999995904.0 * 2.0e8;
  const double base_moment = q0 * L * L / 6.0;  // 216 kN-m
  const double top = q0 * std::pow(L, 4) / (30.0 * EI) - clamp_error(base_moment, L, h, EI);
  EXPECT_NEAR(run.W(0), top, 1e-3 * top);  // the second-order rest of the clamp: (h/L)^2
  // The station loads q0 (s h / L) h give M(x) = q0 x (x^2 - h^2) / (6 L) above the clamp: beam
  // theory's q0 x^3 / (6 L) less the trapezoid rule's error, sum of s (k - s) = (k^3 - k) / 6.
  for (const int s : {10, 30, 59}) {
    const double x = s * h;
    EXPECT_NEAR(run.moment(s), q0 * x * (x * x - h * h) / (6.0 * L), 1e-9 * base_moment) << s;
  }
  // The toe takes the load of stations 1 to 59: q0 L / 2 less half a station of q0 at the toe.
  EXPECT_NEAR(run.net(60), -(q0 * L / 2.0 - q0 * h / 2.0), 1e-9 * q0 * L);
}

// Stage 1 a cantilever under a uniform load, stages 2 and 3 propped at the top: the propped
// cantilever under a uniform load and under a load growing to the toe. The propped stages are
// statically indeterminate, and the clamp's error (of order h / L = 2.5 %) goes into the prop.
TEST(Examples, ThreeStagesMatchTheCantileverAndTheProppedCantilever) {
  const WholeRun run = run_example("three_stages.dat");
  const std::vector<std::map<int, Row>> stages = stage_tables(run.report);
  ASSERT_EQ(stages.size(), 3u);
  constexpr double w = 10.0, q0 = 20.0, L = 240.0, h = 6.0;
  const double top = w * std::pow(L, 4) / (8.0 * kEI) - clamp_error(w * L * L / 2.0, L, h, kEI);
  EXPECT_NEAR(stages[0].at(0)[kDefl], top, 1e-3 * top);  // 0.1394 in, printed to four digits
  EXPECT_NEAR(stages[0].at(20)[kMoment], w * 120.0 * 120.0 / 2.0, 1e-3 * w * L * L / 2.0);
  // The net forces of the prop and of the toe are their reactions less their stations' own
  // loads: together they carry the loads of stations 1 to 39, 2340 lb in both stages. The prop's
  // own load is the half station w h / 2 of the uniform load, nothing of the pressure diagram.
  const struct {
    int stage;
    double prop, own_load;
  } kProps[] = {
      {1, 3.0 * w * L / 8.0, w * h / 2.0},  // 900 lb
      {2, q0 * L / 10.0, 0.0},              // 480 lb
  };
  for (const auto& k : kProps) {
    const std::map<int, Row>& rows = stages[static_cast<std::size_t>(k.stage)];
    EXPECT_NEAR(-rows.at(0)[kNet] + k.own_load, k.prop, 0.025 * k.prop) << k.stage;
    EXPECT_NEAR(rows.at(0)[kDefl], 0.0, 1e-12) << k.stage;
    EXPECT_NEAR(-rows.at(0)[kNet] - rows.at(40)[kNet], 2340.0, 1e-3 * 2340.0) << k.stage;
  }
}

}  // namespace
}  // namespace torven
