// The walls of examples/, run as they stand, against what a reader checks by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/whole_run.h"

namespace torven {
namespace {

using testing::WholeRun;
using testing::run_example;


constexpr double kEI = 1000.0 * 29.0e6;  // I = 1000 in4, E = 29e6 psi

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

}  // namespace
}  // namespace torven
