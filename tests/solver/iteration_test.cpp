#include "solver/iteration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "solver/case_name.h"
#include "solver/linearise.h"
#include "solver/stiffness.h"
#include "support/wall_case.h"

namespace torven {
namespace {

using testing::blanks;
using testing::kNotInOrder;
using testing::WallCase;

// ---------------------------------------------------------------------------------------------
// The curve at a deflection.

struct CurveCase {
  std::string name;
  std::vector<std::pair<double, double>> points;
  double w;
  double K, L, p;
  friend std::ostream& operator<<(std::ostream& os, const CurveCase& c) { return os << c.name; }
};

class CurveAt : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveAt, GivesTheSegmentsStiffnessLoadAndReaction) {
  const CurveCase& c = GetParam();
  WallCase wall(4, 1.0, 0.0);
  wall.curve(2, 0, c.points);
  const CurveTerms t = curve_at(wall.e.curves, 1, c.w);
  EXPECT_DOUBLE_EQ(t.K, c.K);
  EXPECT_DOUBLE_EQ(t.L, c.L);
  EXPECT_DOUBLE_EQ(t.p, c.p);
}

// Segments of (0,0) (1,-10) (2,-15) (3,-15): slopes -10, -5 and 0.
const std::vector<std::pair<double, double>> kSoil = {{0, 0}, {1, -10}, {2, -15}, {3, -15}};

INSTANTIATE_TEST_SUITE_P(
    Curves, CurveAt,
    ::testing::Values(
        CurveCase{"BelowTheFirstPointExtendsTheFirstSegment", kSoil, -1.0, 10, 0, 10},
        CurveCase{"AtAPointTakesTheSegmentBelowIt", kSoil, 1.0, 10, 0, -10},
        CurveCase{"InsideTheSecondSegment", kSoil, 1.5, 5, -5, -12.5},
        CurveCase{"BeyondAFlatLastSegmentGivesTheLastResistance", kSoil, 7.0, 0, -15, -15},
        CurveCase{"BeyondTheLastPointUsesTheLastSlope", {{0, 0}, {1, -10}}, 3.0, 10, 0, -30},
        CurveCase{"AVerticalSegmentGivesNothing", {{0, 0}, {0, 5}, {1, 6}}, -1.0, 0, 0, 0},
        CurveCase{"OnePointGivesNothing", {{1, 5}}, 2.0, 0, 0, 0}),
    case_name<CurveCase>);

// ---------------------------------------------------------------------------------------------
// The linearisation of the curve table.

// A linear curve through the origin: resistance -k y, so K = k, L = 0 and p = -k w.
std::vector<std::pair<double, double>> linear(double k) {
  return {{0, 0}, {1, -k}};
}

// Twelve increments of 0.5 with every deflection at 0.1.
struct CurveWall {
  WallCase wall{12, 0.5, 0.0};
  CurveWall() {
    for (int s = -1; s <= 13; ++s) wall.e.stations.W[s] = 0.1;
  }
  Flow run() {
    return linearise_curves(wall.e.curves, wall.e.stations, wall.e.control, wall.report);
  }
  double S(int s) const { return wall.e.stations.S[s]; }
  double Q(int s) const { return wall.e.stations.Q[s]; }
  double PSOIL(int s) const { return wall.e.stations.PSOIL[s]; }
};
struct Linearised : CurveWall, ::testing::Test {};

TEST_F(Linearised, ACurveAtStationZeroAddsItsSpringButNoSoilReaction) {
  wall.curve(0, 0, {{0, 2}, {1, -8}});  // K = 10, L = 2, p = 1 at w = 0.1
  wall.curve(3, 0, {{0, 2}, {1, -8}});
  ASSERT_EQ(run(), Flow::Continue);
  EXPECT_DOUBLE_EQ(S(0), 10.0);
  EXPECT_DOUBLE_EQ(Q(0), 2.0);
  EXPECT_EQ(PSOIL(0), 0.0);
  EXPECT_DOUBLE_EQ(S(3), 10.0);
  EXPECT_DOUBLE_EQ(PSOIL(3), 1.0 / 0.5);  // per unit length
}

TEST_F(Linearised, AChainBlendsItsCurvesWithHalfWeightAtTheEndsAndInFullWhereRangesMeet) {
  wall.curve(2, 1, linear(10));
  wall.curve(6, 1, linear(30));
  wall.curve(10, 0, linear(10));
  ASSERT_EQ(run(), Flow::Continue);
  const double expected[] = {0, 0, 5, 15, 20, 25, 30, 25, 20, 15, 5, 0, 0};
  for (int s = 0; s <= 12; ++s) {
    EXPECT_DOUBLE_EQ(S(s), expected[s]) << "station " << s;
    EXPECT_DOUBLE_EQ(PSOIL(s), -0.1 * expected[s] / 0.5) << "station " << s;
  }
}

TEST_F(Linearised, AContinuedCurveStartsWhereTheRangeBeforeItEndedAndKeepsThat) {
  wall.curve(2, 1, linear(10));
  wall.curve(4, 1, linear(10));
  wall.e.curves.ITO[2] = 7;  // a curve over stations 4..7
  wall.curve(9, 0, linear(10));
  ASSERT_EQ(run(), Flow::Continue);
  EXPECT_EQ(wall.e.curves.IFROM[2], 7);
  // Ranges 2..7 and 7..9.
  EXPECT_DOUBLE_EQ(S(2), 5.0);
  EXPECT_DOUBLE_EQ(S(5), 10.0);
  EXPECT_DOUBLE_EQ(S(7), 10.0);
  EXPECT_DOUBLE_EQ(S(9), 5.0);
}

TEST_F(Linearised, CurvesAtOneStationPassOnToTheNextStation) {
  wall.curve(4, 1, linear(10));
  wall.curve(4, 1, linear(1000));  // never used: curve 1 blends into curve 3
  wall.curve(8, 0, linear(30));
  ASSERT_EQ(run(), Flow::Continue);
  EXPECT_DOUBLE_EQ(S(4), 5.0);
  EXPECT_DOUBLE_EQ(S(6), 20.0);
  EXPECT_DOUBLE_EQ(S(8), 15.0);
}

TEST_F(Linearised, ARangeIsCutAtTheLastStationAndHalvedOnlyWhenItStartsAtTheTop) {
  wall.curve(0, 1, linear(14));
  wall.curve(14, 0, linear(28));  // NINC = 12: t runs over the uncut span 0..14
  ASSERT_EQ(run(), Flow::Continue);
  EXPECT_DOUBLE_EQ(S(0), 7.0);
  EXPECT_DOUBLE_EQ(S(6), 20.0);
  EXPECT_DOUBLE_EQ(S(12), 13.0);
  EXPECT_EQ(S(13), 0.0);
  // From station 0 the soil reaction stays unhalved at both ends.
  EXPECT_DOUBLE_EQ(PSOIL(0), -0.1 * 14 / 0.5);
  EXPECT_DOUBLE_EQ(PSOIL(12), -0.1 * 26 / 0.5);

  CurveWall deeper;
  deeper.wall.curve(4, 1, linear(10));
  deeper.wall.curve(14, 0, linear(10));
  ASSERT_EQ(deeper.run(), Flow::Continue);
  EXPECT_DOUBLE_EQ(deeper.S(4), 10.0);
  EXPECT_DOUBLE_EQ(deeper.S(12), 10.0);
  EXPECT_DOUBLE_EQ(deeper.PSOIL(4), -0.1 * 10 / 0.5);
}

TEST_F(Linearised, RangesBeyondTheWallOrTheTablesAddNothingThere) {
  wall.curve(12, 1, linear(10));  // starts at NINC: nothing
  wall.curve(20, 0, linear(10));
  wall.curve(13, 0, linear(10));  // one station beyond NINC: nothing
  wall.curve(-100000, 1, linear(10));
  wall.curve(2, 0, linear(10));  // a range from far above the tables: only -1..2 get it
  wall.curve(5000, 0, linear(10));
  ASSERT_EQ(run(), Flow::Continue);
  for (int s = 3; s <= 13; ++s) EXPECT_EQ(S(s), 0.0) << "station " << s;
  EXPECT_GT(S(-1), 0.0);
  EXPECT_GT(S(2), 0.0);
}

TEST_F(Linearised, ARangeRunningBackwardsStopsTheRunWithFailCleared) {
  wall.curve(6, 1, linear(10));
  wall.curve(3, 0, linear(10));
  wall.e.control.MAXIT = 5;
  wall.e.run.FAIL = 1;  // left by a failed problem before
  EXPECT_EQ(wall.analyse(), Flow::EndRun);
  EXPECT_TRUE(wall.has_block({"", "", kNotInOrder}));
  EXPECT_EQ(wall.e.run.FAIL, 0);
}

// ---------------------------------------------------------------------------------------------
// The iteration.

// The monitor rows of the iteration log: ITER, NEXC and the five reals of each.
struct MonitorRow {
  int iter = 0, nexc = 0;
  double dmax = 0, w0 = 0, w1 = 0, w2 = 0, w3 = 0;
};
std::vector<MonitorRow> monitor_rows(const WallCase& wall) {
  std::vector<MonitorRow> rows;
  const std::vector<std::string> lines = wall.log_lines();
  bool below_rule = false;
  for (const std::string& line : lines) {
    if (line.starts_with("    ----")) {
      below_rule = true;
      continue;
    }
    if (!below_rule || line.size() < 30) continue;
    std::istringstream in(line);
    MonitorRow r;
    if (in >> r.iter >> r.nexc >> r.dmax >> r.w0 >> r.w1 >> r.w2 >> r.w3) rows.push_back(r);
  }
  return rows;
}

// A wall of EI = 0 and h = 1 whose stations only have springs of 2 and loads of 2: every row is
// w = Q / S = 1, the same in every iteration.
WallCase springs_only(int maxit) {
  WallCase wall(4, 1.0, 0.0, maxit);
  for (int s = 0; s <= 4; ++s) {
    wall.e.stations.SBASE[s] = 2.0;
    wall.e.stations.QBASE[s] = 2.0;
  }
  return wall;
}

TEST(Iteration, MonitorHeadingAndRowsInTheLog) {
  WallCase wall = springs_only(5);
  ASSERT_EQ(wall.analyse(), Flow::Continue);
  const std::string one = "   1.000E+00";
  const std::string zero = "   0.000E+00";
  const std::vector<std::string> expected = {
      "",
      "",
      "     ITERATION MONITORING",
      "     --------------------",
      "",
      "    ITER     NODES      MAX. CHANGE     DEF.        DEF.        DEF.        DEF. ",
      "            EXC. TOL.    DEFLECTION    NODE 0      NODE 1      NODE 2      NODE 3",
      "    ----    ---------   -----------    ------      ------      ------      ------",
      "      1         5      " + one + one + one + one + one,
      "      2         0      " + zero + one + one + one + one,
      "      3         0      " + zero + one + one + one + one,
  };
  const std::vector<std::string> lines = wall.log_lines();
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 11), expected);
  EXPECT_EQ(wall.outcome.end, IterationEnd::Converged);
  EXPECT_EQ(wall.outcome.count, 3);  // iteration 2 repeats iteration 1 but cannot converge yet
}

TEST(Iteration, MaxitZeroSolvesOnceWithoutAMonitorRowAndCompletes) {
  WallCase wall = springs_only(0);
  wall.e.control.DEFALW = 0.5;  // every deflection exceeds it
  ASSERT_EQ(wall.analyse(), Flow::Continue);
  const std::vector<std::string> lines = wall.log_lines();
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines[7],
            "    ----    ---------   -----------    ------      ------      ------      ------");
  EXPECT_EQ(lines[8], "");
  EXPECT_EQ(lines[9], blanks(20));
  EXPECT_TRUE(monitor_rows(wall).empty());
  EXPECT_EQ(wall.outcome.end, IterationEnd::Single);
  EXPECT_EQ(wall.outcome.count, 0);
  EXPECT_GT(wall.outcome.NBIG, 0);
  EXPECT_TRUE(wall.has_line("     ***** ANALYSIS COMPLETED *****"));
  EXPECT_DOUBLE_EQ(wall.W(2), 1.0);
}

TEST(Iteration, TheLimitEndsWithTheCountOfMaxit) {
  WallCase wall = springs_only(2);
  ASSERT_EQ(wall.analyse(), Flow::Continue);
  EXPECT_EQ(wall.outcome.end, IterationEnd::Limit);
  EXPECT_EQ(wall.outcome.count, 2);
  EXPECT_EQ(wall.outcome.NEXC, 0);  // reached with nothing changing: completed
  EXPECT_TRUE(wall.has_line("     ***** ANALYSIS COMPLETED *****"));
}

TEST(Iteration, AnExcessiveDeflectionStopsAtOnce) {
  WallCase wall = springs_only(5);
  wall.e.control.DEFALW = 0.5;
  ASSERT_EQ(wall.analyse(), Flow::Continue);
  EXPECT_EQ(wall.outcome.end, IterationEnd::Excessive);
  EXPECT_EQ(wall.outcome.count, 1);
  EXPECT_EQ(wall.outcome.NBIG, 5);
  EXPECT_EQ(monitor_rows(wall).size(), 1u);
}

TEST(Iteration, TheDeflectionsOfThePreviousProblemAreCleared) {
  WallCase wall = springs_only(5);
  for (int s = -3; s <= 7; ++s) wall.e.stations.W[s] = 50.0;
  ASSERT_EQ(wall.analyse(), Flow::Continue);
  const std::vector<MonitorRow> rows = monitor_rows(wall);
  ASSERT_FALSE(rows.empty());
  EXPECT_DOUBLE_EQ(rows[0].dmax, 1.0);  // measured from 0, not from 50
  EXPECT_EQ(wall.W(7), 0.0);
}

// A cantilever of 10 x 1 m, EI 1e5, clamped at its toe, loaded by 100 at its top.
WallCase cantilever(int maxit) {
  WallCase wall(10, 1.0, 1e5, maxit);
  wall.fix(3, 10);
  wall.e.stations.QBASE[0] = 100.0;
  return wall;
}

TEST(Iteration, WidthScalingChangesALinearWallBetweenIterationsOneAndTwo) {
  struct Case {
    int KADJWP;
    double WSEC;
    double factor;  // of the stiffness from the first update on
  };
  for (const Case c : {Case{0, 1.0, 1.0}, Case{1, 1.0, 2.0 * 1000.0}, Case{1, 0.0, 1.0}}) {
    WallCase wall = cantilever(5);
    wall.e.control.KADJWP = c.KADJWP;
    wall.e.xsect.WSEC[1] = c.WSEC;  // 0: no main width, left unscaled
    wall.e.soilin.WA = 2.0;         // WSEC = 1, SI: x 1000
    ASSERT_EQ(wall.analyse(), Flow::Continue);
    const std::vector<MonitorRow> rows = monitor_rows(wall);
    ASSERT_EQ(rows.size(), 3u) << c.KADJWP;
    EXPECT_EQ(rows[1].nexc > 0, c.factor != 1.0);
    EXPECT_NEAR(rows[1].w0, rows[0].w0 / c.factor, 2e-3 * rows[0].w0 / c.factor);
    EXPECT_EQ(wall.outcome.count, 3);
    EXPECT_DOUBLE_EQ(wall.e.stations.EI[5], 1e5 * c.factor);
  }
}

TEST(Iteration, HingesAtEveryAnchorButTheFirstTieBackAndTheFirstStrutFromTheFirstUpdate) {
  WallCase wall(12, 1.0, 1e5, 1);
  CONTROL& c = wall.e.control;
  c.NTB = 3;
  c.NSTRUT = 2;
  c.KHINGE = 1;
  const int stations[] = {2, 4, 6, 8, 10};  // tie backs 1-3, struts 1-2
  for (int j = 1; j <= 5; ++j) wall.e.anchors.ANSTA[j] = stations[j - 1];

  initial_stiffness(wall.e);
  for (const int s : stations) EXPECT_EQ(wall.e.stations.EI[s], 1e5) << "station " << s;

  ASSERT_EQ(iterate(wall.e, wall.io, wall.outcome), Flow::Continue);  // one solve, one update
  const double expected[] = {1e5, 0.0, 0.0, 1e5, 0.0};
  for (int j = 0; j < 5; ++j) EXPECT_EQ(wall.e.stations.EI[stations[j]], expected[j]) << j;
  EXPECT_EQ(wall.e.stations.EI[3], 1e5);

  c.KHINGE = 0;
  update_stiffness(wall.e);
  for (const int s : stations) EXPECT_EQ(wall.e.stations.EI[s], 1e5) << "station " << s;
}

TEST(RelaxationFactor, SweepsEachPowerOfTwoInOddMultiplesOfItsHalf) {
  const double expected[] = {0.5, 0.25, 0.75, 0.125, 0.375, 0.625, 0.875, 0.0625};
  int power = 0;
  for (int c = 0; c < 8; ++c) EXPECT_EQ(relaxation_factor(c, power), expected[c]) << c;
  // Past the last power of the sweep the power stands at 64 and the factor passes 1.
  for (int c = 8; c < 127; ++c) relaxation_factor(c, power);
  EXPECT_EQ(power, 64);
  EXPECT_EQ(relaxation_factor(127, power), (127 - 64 + 1.5) / 64);
  EXPECT_EQ(relaxation_factor(128, power), (128 - 64 + 1.5) / 64);
}

// Three stations of EI = 0 and h = 1, each on a curve whose tangent lines send the deflection
// from 0.5 to 5.5 and back (the curve falls by 1/3 per unit outside 2.5..3.5, by 2 inside, and is
// zero at 3): every iteration is one Newton step, which oscillates.
TEST(Iteration, AnOscillationAfterTheFortiethIterationIsRelaxedTowardThePreviousIterate) {
  WallCase wall(2, 1.0, 0.0, 100);
  wall.e.control.TOLDEF = 1e-6;
  for (int s = 0; s <= 2; ++s) wall.curve(s, 0, {{1, 1.5}, {2.5, 1}, {3.5, -1}, {5, -1.5}});
  ASSERT_EQ(wall.analyse(), Flow::Continue);
  const std::vector<MonitorRow> rows = monitor_rows(wall);
  ASSERT_EQ(rows.size(), 42u);
  EXPECT_NEAR(rows[0].w0, 5.5, 1e-12);
  EXPECT_NEAR(rows[1].w0, 0.5, 1e-12);
  EXPECT_NEAR(rows[40].w0, 5.5, 1e-12);  // iteration 41, before its relaxation by 0.5
  EXPECT_NEAR(rows[41].w0, 3.0, 1e-12);  // the mean of 5.5 and 0.5 is the root
  EXPECT_EQ(rows[41].nexc, 0);
  EXPECT_EQ(wall.outcome.end, IterationEnd::Converged);
  EXPECT_EQ(wall.outcome.count, 42);
}

// ---------------------------------------------------------------------------------------------
// The stiffness of a station.

TEST(Stiffness, TaperedSectionsInterpolateByDepthInFeetForUS) {
  WallCase wall(8, 12.0, 0.0);  // one station per foot
  Engine& e = wall.e;
  e.control.IUNIT = 1;
  e.control.NWS = 2;
  e.wallsec.XSTOP[1] = 0.0;
  e.wallsec.XSBOT[1] = 4.0;
  e.wallsec.ISECX[1] = 1;
  e.wallsec.XSTOP[2] = 4.0;
  e.wallsec.XSBOT[2] = 6.0;
  e.wallsec.ISECX[2] = 2;
  e.stiff.SECI[1] = 100.0;  // 100 at the top, 500 at the bottom of section 1
  e.stiff.SECIB[1] = 500.0;
  e.stiff.SECI[2] = 1000.0;
  e.stiff.SECE[2] = 2.0;
  e.stiff.SECIB[2] = 1000.0;
  e.stiff.SECEB[2] = 2.0;
  initial_stiffness(e);
  const double expected[] = {100, 200, 300, 400, 500, 2000, 2000, 2000, 2000};
  for (int s = 0; s <= 8; ++s) EXPECT_DOUBLE_EQ(e.stations.EI[s], expected[s]) << s;
}

TEST(Stiffness, NonlinearSectionsTakeTheSecantOfTheirMomentCurvatureSet) {
  WallCase wall(6, 1.0, 0.0);
  Engine& e = wall.e;
  e.xsect.INLIN[1] = 1;
  e.mcsets.CNTAX[1][1] = 3;
  const double phi[] = {0, 0, 1e-3, 2e-3};
  const double moment[] = {0, 0, 100, 150};
  for (int k = 1; k <= 3; ++k) {
    e.mcsets.PHIGEN[1][k] = phi[k];
    e.mcsets.MGEN[1][k] = moment[k];
  }
  // The deflections of the problem before: curvature 0.75e-3 at stations 2 and 4, 1.5e-3 at 3
  // and 5, 3e-3 at 6.
  e.stations.W[3] = -0.75e-3;
  e.stations.W[6] = -1.5e-3;
  initial_stiffness(e);
  const double expected[] = {100.0 / 1e-3,   100.0 / 1e-3,   75.0 / 0.75e-3, 125.0 / 1.5e-3,
                             75.0 / 0.75e-3, 125.0 / 1.5e-3, 150.0 / 3e-3};
  for (int s = 0; s <= 6; ++s) EXPECT_DOUBLE_EQ(e.stations.EI[s], expected[s]) << s;
}

// ---------------------------------------------------------------------------------------------
// Values that no input step should let through still keep every read and write inside the tables.

TEST(Iteration, CountsAndStationsBeyondTheTablesStayInsideThem) {
  WallCase wall(6, 1.0, 1e4, 3);
  Engine& e = wall.e;
  e.wallsec.ISECX[1] = 99;  // no such cross section: no stiffness
  e.control.KHINGE = 1;
  e.control.NTB = 25;
  e.anchors.ANSTA[2] = 100000;
  e.anchors.ANSTA[3] = 3;
  wall.curve(2, 0, linear(10));
  e.curves.NPCRV[1] = 50;
  wall.curve(3, 1, linear(10));
  e.curves.IFROM[2] = -2147483647;
  wall.curve(4, 0, linear(10));
  e.curves.ITO[3] = 2147483647;
  e.curves.NCRV = 500;
  e.stations.SBASE[2] = 1.0;
  EXPECT_EQ(wall.analyse(), Flow::Continue);
  EXPECT_EQ(e.stations.EI[3], 0.0);

  WallCase none(6, 1.0, 1e4, 3);  // NWS = 0 in the first problem of a process
  none.e.control.NWS = 0;
  none.e.stations.EI[2] = 7.0;
  initial_stiffness(none.e);
  EXPECT_EQ(none.e.stations.EI[2], 7.0);
}

TEST(Stiffness, AProblemWithoutWallSectionsTakesTheSectionsOfTheProblemBefore) {
  WallCase wall(4, 1.0, 500.0);
  initial_stiffness(wall.e);
  wall.e.control.NWS = 0;
  clear_base_tables(wall.e.stations, 4);
  initial_stiffness(wall.e);
  for (int s = 0; s <= 4; ++s) EXPECT_EQ(wall.e.stations.EI[s], 500.0) << s;
}

}  // namespace
}  // namespace torven
