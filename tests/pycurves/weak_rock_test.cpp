// The weak-rock law: the RQD factor, the mean strength, the depth into the rock, the modulus and
// ultimate resistance above and below three widths, and the curve.

#include "pycurves/weak_rock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "pycurves/rock_wall.h"
#include "solver/linearise.h"
#include "support/whole_run.h"
#include "torven.h"

namespace torven {
namespace {

TEST(WeakRockLaw, RqdFactorInSinglePrecision) {
  EXPECT_NEAR(rqd_factor(100.0), 0.3333333172, 1e-10);
  EXPECT_EQ(rqd_factor(0.0), 1.0);
  EXPECT_EQ(rqd_factor(100.0), 1.0 - 100.0 * 0.006666666828095913);
}

// Above three widths Kir = (100 + 400 xr / 3b) Eir and pur = ar qa (b + 1.4 xr); below them
// Kir = 500 Eir and pur = 5.2 ar qa b. At exactly 3b the first form gives 500 Eir and
// ar qa b (1 + 3 x 1.4), just beyond it the second form 5.2 ar qa b.
TEST(WeakRockLaw, ModulusAndUltimateResistanceAboveAndBelowThreeWidths) {
  const double b = 24.0, Eir = 1.0e5, ar = 0.5, qa = 1000.0, krm = 5e-4;
  const struct {
    double xr, Kir, pur;
  } kCases[] = {
      {0.0, 100.0 * Eir, ar * qa * b},
      {36.0, 300.0 * Eir, ar * qa * (b + 1.4 * 36.0)},
      {72.0, 500.0 * Eir, ar * qa * b * (1.0 + 3.0 * 1.4)},
      {72.0 + 1e-9, 500.0 * Eir, 5.2 * ar * qa * b},
      {500.0, 500.0 * Eir, 5.2 * ar * qa * b},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.xr);
    const WeakRockLaw law = weak_rock_law(c.xr, b, Eir, ar, qa, krm);
    EXPECT_NEAR(law.Kir, c.Kir, 1e-9 * c.Kir);
    // 1.4 and 5.2 are single-precision values: a relative 1e-7 at most.
    EXPECT_NEAR(law.pur, c.pur, 1e-7 * c.pur);
    EXPECT_EQ(law.yrm, krm * b);
  }
}

// By hand from the published weak-rock criterion, b = 24 in, qur = 1000 psi (uniform, so
// qa = 1000), RQD = 50 (ar = 2/3), Eir = 1e5 psi, krm = 0.0005:
//   xr = 24 in (above 3b = 72): Kir = (100 + 400 x 24/72) 1e5 = 2.3333e7 psi,
//     pur = 2/3 x 1000 x (24 + 1.4 x 24) = 38400 lb/in;
//   xr = 120 in (below 3b): Kir = 5e7 psi, pur = 5.2 x 2/3 x 1000 x 24 = 83200 lb/in;
//   yrm = krm b = 0.012 in, yA = (pur / (2 yrm^0.25 Kir))^(4/3): 3.3680e-4 in and 3.4180e-4 in.
// Points below yA lie on Kir y, those above on pur/2 (y/yrm)^0.25.
TEST(WeakRockLaw, HandCheckedCurves) {
  const double b = 24.0, Eir = 1.0e5, qa = 1000.0, krm = 5e-4;
  const double ar = rqd_factor(50.0);
  const struct {
    double xr, Kir, pur, yA;
    double p[5];  // at 0.0005, 0.02, 0.04, 1 and 12 yrm
  } kCases[] = {
      {24.0, 2.3333333e7, 38400.0, 3.3680e-4, {140.0, 5600.0, 8586.50, 19200.0, 35735.23}},
      {120.0, 5.0e7, 83200.0, 3.4180e-4, {300.0, 12000.0, 18604.09, 41600.0, 77426.32}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.xr);
    const WeakRockLaw law = weak_rock_law(c.xr, b, Eir, ar, qa, krm);
    EXPECT_NEAR(law.Kir, c.Kir, 1e-7 * c.Kir);
    EXPECT_NEAR(law.pur, c.pur, 1e-6 * c.pur);
    EXPECT_NEAR(law.yrm, 0.012, 1e-15);
    EXPECT_NEAR(law.yA, c.yA, 1e-8);
    const auto y = weak_rock_deflections(law.yrm);
    const int kAt[] = {0, 5, 6, 13, 16};
    for (int i = 0; i < 5; ++i) {
      EXPECT_NEAR(weak_rock_resistance(law, y[static_cast<std::size_t>(kAt[i])]), c.p[i],
                  1e-6 * c.p[i] + 0.01);
    }
  }
}

// The initial line and the quarter-power curve meet at yA; the curve is capped at pur from 16 yrm
// on, beyond the last point at 12 yrm.
TEST(WeakRockLaw, QuarterPowerBranchMeetsTheLineAndIsCapped) {
  const WeakRockLaw law = weak_rock_law(40.0, 30.0, 2.0e4, 0.8, 600.0, 2e-3);
  const double below = law.Kir * law.yA;
  const double above = (law.pur / 2.0) * std::pow(law.yA / law.yrm, 0.25);
  EXPECT_NEAR(below, above, 1e-9 * above);
  EXPECT_NEAR(weak_rock_resistance(law, law.yA), above, 1e-9 * above);
  EXPECT_NEAR(weak_rock_resistance(law, 16.0 * law.yrm), law.pur, 1e-9 * law.pur);
  EXPECT_EQ(weak_rock_resistance(law, 40.0 * law.yrm), law.pur);
  EXPECT_LT(weak_rock_resistance(law, 12.0 * law.yrm), law.pur);
}

// The first point lies at 0.0005 yrm (a single-precision factor), none at zero; the last at 12.
TEST(WeakRockLaw, DeflectionsAreFractionsAndMultiplesOfYrm) {
  const auto y = weak_rock_deflections(2.0);
  EXPECT_EQ(y[0], 2.0 * 0.0005000000237487257);
  EXPECT_EQ(y[4], 2.0 * 0.008999999612569809);
  EXPECT_EQ(y[9], 2.0 * 0.10000000149011612);
  EXPECT_EQ(y[10], 0.5);
  EXPECT_EQ(y[16], 24.0);
  for (std::size_t n = 1; n < y.size(); ++n) EXPECT_LT(y[n - 1], y[n]);
}

// Sublayers: 1 weak rock 0..100, 2 clay 100..200, 3 weak rock 200..260, 4 rock 260..300, 5 weak
// rock 300..400; strength rows of sublayer 1 from 800 at the top to 1200 at the bottom.
PYCOM layered() {
  PYCOM py;
  py.TOLX = 1e-6;
  py.NSUB = 5;
  const double tops[] = {0.0, 100.0, 200.0, 260.0, 300.0};
  const double bots[] = {100.0, 200.0, 260.0, 300.0, 400.0};
  const int codes[] = {7, 1, 7, 6, 7};
  for (int j = 1; j <= 5; ++j) {
    const auto i = static_cast<std::size_t>(j - 1);
    py.TOPS[j] = tops[i];
    py.XBOT[j] = bots[i];
    py.LSOIL[j] = codes[i];
    py.XSTR[2 * j - 1] = tops[i];
    py.XSTR[2 * j] = bots[i];
  }
  py.NSTR = 10;
  py.CSTR[1] = 800.0;
  py.CSTR[2] = 1200.0;
  return py;
}

// In the first sublayer the mean from the top row down to de along the sublayer's own rows (qur
// itself within 1e-5 of the top); below it the mean of qur and the strength at the top.
TEST(WeakRockLaw, MeanStrengthDownToTheCurve) {
  const PYCOM py = layered();
  EXPECT_DOUBLE_EQ(mean_rock_strength(py, 1, 50.0, 1000.0, 800.0), 900.0);
  EXPECT_DOUBLE_EQ(mean_rock_strength(py, 1, 100.0, 1200.0, 800.0), 1000.0);
  EXPECT_EQ(mean_rock_strength(py, 1, 5e-6, 777.0, 800.0), 777.0);
  EXPECT_EQ(mean_rock_strength(py, 3, 230.0, 700.0, 500.0), 600.0);
  PYCOM thin = py;
  thin.XSTR[2] = 0.5e-6;
  EXPECT_EQ(mean_rock_strength(thin, 1, 50.0, 1000.0, 800.0), 0.0);
}

// The depth into the rock adds the rock sublayers directly above (codes 6 and 7); a soil
// sublayer between them stops the sum.
TEST(WeakRockLaw, DepthIntoTheRockThroughTheRockAbove) {
  const PYCOM py = layered();
  EXPECT_NEAR(depth_into_rock(py, 1, 30.0), 30.0, 1e-7);
  EXPECT_NEAR(depth_into_rock(py, 3, 230.0), 30.0, 1e-7);
  // 10 into sublayer 5, then 40 of rock and 60 of weak rock above it; the clay stops the sum.
  EXPECT_NEAR(depth_into_rock(py, 5, 310.0), 110.0, 1e-7);
  EXPECT_EQ(depth_into_rock(py, 3, 200.0), 200.0 + double(1e-8f) - 200.0);
}

using testing::spaces;

std::string example_input() {
  std::ifstream in(std::string(TORVEN_EXAMPLES) + "/weak_rock_socket.dat", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The worked example: weak rock (qur = 1000 psi, RQD = 50, Eir = 1e5 psi, krm = 0.0005) below the
// clay, b = 18 in. Curve 7 lies 111 in below the excavation surface, 39 in into the rock (less
// than 3b = 54): Kir = (100 + 400 x 39/54) 1e5 = 3.8889e7 psi, pur = 2/3 x 1000 x (18 + 1.4 x 39)
// = 48400 lb/in, yrm = 0.009 in and yA = 2.554e-4 in. On the backfill side it lies 255 in below
// the surface, 183 in into the rock by the same rule: Kir = 5e7 psi, pur = 5.2 x 2/3 x 1000 x 18 =
// 62400 lb/in, yA = 2.563e-4 in. Points 1 and 6 lie on Kir y, points 7, 14 and 17 on
// pur/2 (y/yrm)^0.25.
TEST(WeakRockCurves, HandCheckedCurveOfTheExample) {
  const testing::WholeRun run(example_input());
  EXPECT_TRUE(
      testing::find_block(
          run.report,
          {"", "", spaces(9) + "AT THE EXCAVATION SIDE", "", "",
           spaces(12) + "DEPTH B GS   DIAM       Qu        Eu    GAMMA AVG      E50       RQD",
           spaces(16) + "FT" + spaces(7) + "IN" + spaces(4) + "LBS/IN**2 LBS/IN**2 LBS/IN**3" +
               spaces(17) + "%",
           spaces(10) + "      9.25    18.000  1.00E+03  1.00E+05  7.55E-02   5.000E-04   50.000",
           spaces(37) + "Y" + spaces(19) + "P", spaces(37) + "IN" + spaces(16) + "LBS/IN",
           spaces(21) + "           0.450E-05           0.175E+03"})
          .size() == 1);
  // No multiplier line after row 17: the clay's five curves have the only ten.
  EXPECT_TRUE(
      testing::find_block(run.report, {spaces(21) + "           0.108E+00           0.450E+05", "",
                                       "", spaces(9) + "AT THE BACKFILL SIDE"})
          .size() == 1);
  EXPECT_EQ(testing::count_starting(run.report, spaces(21) + " P-Multiplier = "), 5u * 2u);
  EXPECT_EQ(run.engine->pycom.SUMPU[2], 0.0);
  // A number of cycles of 0 becomes 1.
  EXPECT_EQ(run.engine->soilin.NCYC, 1.0);

  const auto curves = testing::generated_curves(run.pyfile);
  ASSERT_EQ(curves.size(), 10u);
  const testing::FileCurve& c7 = curves[6];
  EXPECT_DOUBLE_EQ(c7.depth, 255.0);
  const struct {
    int n;
    double y, p_excavation, p_backfill;
  } kPoints[] = {{1, 4.5e-6, 175.0, 225.0},
                 {6, 1.8e-4, 7000.0, 9000.0},
                 {7, 3.6e-4, 10822.6, 13953.1},
                 {14, 0.009, 24200.0, 31200.0},
                 {17, 0.108, 45041.3, 58069.7}};
  // Three digits in E10.3.
  for (const auto& h : kPoints) {
    SCOPED_TRACE(h.n);
    const auto n = static_cast<std::size_t>(h.n);
    EXPECT_EQ(c7.number_e[n], h.n);
    EXPECT_NEAR(c7.p_e[n], h.p_excavation, 5e-3 * h.p_excavation);
    EXPECT_NEAR(c7.y_e[n], h.y, 5e-3 * h.y);
    EXPECT_EQ(c7.number_b[n], h.n);
    EXPECT_NEAR(c7.p_b[n], h.p_backfill, 5e-3 * h.p_backfill);
    EXPECT_NEAR(c7.y_b[n], h.y, 5e-3 * h.y);
  }
}

// The example wall on its curves converges, and at the stations of the weak-rock curves inside
// the chain (43 and 49; the curve at 36 shares its station with the clay's last curve) its soil
// reaction is the resistance of that station's curve at its deflection, per unit length. The
// soil, the only support, holds the 20 kips at the top.
TEST(WeakRockWall, ExampleRestsOnItsCurves) {
  const testing::WholeRun run(testing::rock_wall({}));
  EXPECT_TRUE(run.has_line("     ***** ANALYSIS COMPLETED *****"));
  const Engine& e = *run.engine;
  ASSERT_EQ(e.curves.NCRV, 10);
  for (const int j : {7, 8}) {
    const int s = e.curves.ITO[j];
    SCOPED_TRACE(s);
    const double w = e.results.WOUT[s + 1];
    const double expected = curve_at(e.curves, j, w).p / 6.0;
    EXPECT_NE(w, 0.0);
    EXPECT_NEAR(e.results.PSOUT[s + 1], expected, 1e-9 * std::abs(expected));
  }
  double net = 0.0;
  for (int s = 0; s <= 60; ++s) net += e.results.FNOUT[s + 1];
  EXPECT_NEAR(net, 0.0, 1e-6 * 20000.0);
}

// The entry run in `dir`; ends the (death-test child) process with its result.
[[noreturn]] void run_entry_in(const testing::RunDir& dir) {
  const testing::InDir in(dir.path());
  std::exit(ITORVEN(TORVEN_HANDSHAKE_A, TORVEN_HANDSHAKE_B));
}

std::string regex_quoted(const std::string& text) {
  return std::regex_replace(text, std::regex(R"([.*+?^$()\[\]{}|\\])"), R"(\$&)");
}

// Weak rock without strength: its first curve is built (every p is 0) and written on both sides;
// the second curve writes the warning to the console and stops without a number. The process
// exits with 0 and nothing after the warning; the report and the p-y curve file hold everything
// written up to then.
TEST(WeakRockCurvesDeathTest, ZeroStrengthBelowTheFirstCurveStops) {
  const testing::RunDir dir;
  dir.write_case(testing::rock_wall({7, "0.0868 0.0 0.0 0.0005 1.0E5 50.0"}));
  const std::string warning =
      "\n" + spaces(7) + "--------------------WARNING----------------------\n" + spaces(7) +
      "THE COHESIVE STRENGTH IS 0 FOR ROCK ACCORING TO THE INPUT\n" + spaces(7) +
      "DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\n";
  EXPECT_EXIT(run_entry_in(dir), ::testing::ExitedWithCode(0),
              "^ READ SOIL DATA\\.\\.\\.\\.\n" + regex_quoted(warning) + "$");

  const auto report = dir.lines("case.out");
  ASSERT_GE(report.size(), 2u);
  EXPECT_EQ(report.back(), spaces(21) + "           0.108E+00           0.000E+00");
  EXPECT_EQ(report[report.size() - 18], spaces(37) + "IN" + spaces(16) + "LBS/IN");
  EXPECT_EQ(std::count(report.begin(), report.end(), testing::kEndOfAnalysis), 0);
  const auto pyfile = dir.lines("case.pyc");
  EXPECT_EQ(pyfile.size(), 1u + 6u * 35u);
  const auto curves = testing::generated_curves(pyfile);
  ASSERT_EQ(curves.size(), 6u);
  for (std::size_t n = 1; n <= 17; ++n) {
    EXPECT_EQ(curves[5].p_e[n], 0.0);
    EXPECT_EQ(curves[5].p_b[n], 0.0);
  }
  EXPECT_FALSE(dir.lines("case.log").empty());
}

// The excavation at 400 in lies below the wall tip: the weak-rock sublayer is cut 28 in above the
// excavation surface and its first curve lies below the strength table. The strength lookup of
// that curve writes its warning twice and stops the run with code 1 before any of the curve is
// written (krm, beyond the table, is no value to end the run on).
TEST(WeakRockCurvesDeathTest, StrengthLookupBelowTheTableStops) {
  const testing::RunDir dir;
  std::string input = testing::rock_wall({});
  input.replace(input.find("144.0 72.0 18.0"), 5, "400.0");
  dir.write_case(input);
  EXPECT_EXIT(run_entry_in(dir), ::testing::ExitedWithCode(1),
              "THE INPUT STRENGTH CURVE(.|\n)*THE INPUT STRENGTH CURVE\nSTOP 1\n$");
  EXPECT_EQ(dir.lines("case.pyc"), std::vector<std::string>{spaces(12) + "5"});
  const auto report = dir.lines("case.out");
  EXPECT_EQ(testing::count_starting(report, "     ERROR"), 0u);
  EXPECT_EQ(testing::count_starting(report, spaces(9) + "AT THE EXCAVATION SIDE"), 0u);
}

}  // namespace
}  // namespace torven
