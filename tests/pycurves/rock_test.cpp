// The rock law: the bilinear curve to yu and the residual resistance beyond it.

#include "pycurves/rock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "pycurves/rock_wall.h"
#include "support/whole_run.h"
#include "torven.h"

namespace torven {
namespace {

// b = 24 and su = 500 (a compressive strength of 1000): Ki = 2000 su, y1 = 0.0004 b with 0.0004
// in single precision, yu = 0.0024 b up to rounding.
TEST(RockLaw, ConstantsOfTheBilinearLaw) {
  const RockLaw law = rock_law(24.0, 500.0);
  EXPECT_EQ(law.Ki, 1.0e6);
  EXPECT_EQ(law.y1, 0.009599999757483602);
  EXPECT_EQ(law.yu, 0.05760000460781157);
  EXPECT_EQ(law.dy, law.yu / 15.0);
}

// The deflections are accumulated: point 16 at 15 dy equals yu for b = 24 and so takes the
// residual, but falls a rounding step below yu for b = 18 and takes the line's value b su pm.
TEST(RockLaw, PointSixteenSitsAtTheAccumulatedUltimateDeflection) {
  const struct {
    double b;
    bool below_yu;
  } kCases[] = {{24.0, false}, {18.0, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.b);
    const RockLaw law = rock_law(c.b, 500.0);
    const auto y = rock_deflections(law);
    EXPECT_EQ(y[0], 0.0);
    EXPECT_EQ(y[15] < law.yu, c.below_yu);
    EXPECT_NEAR(y[16], 16.0 * law.yu / 15.0, 1e-15);
    const double pm = 0.7, residual = 3.0;
    const double p16 = rock_resistance(law, y[15], pm, residual);
    if (c.below_yu) {
      EXPECT_NEAR(p16, c.b * 500.0 * pm, 1e-9 * c.b * 500.0);
    } else {
      EXPECT_EQ(p16, residual);
    }
    EXPECT_EQ(rock_resistance(law, y[16], pm, residual), residual);
  }
}

// Below y1 the initial line Ki y, then the second line towards b su at yu, both times pm; from yu
// on the residual 0.5 gamma b d whatever pm is.
TEST(RockLaw, ResistanceAlongTheCurve) {
  const RockLaw law = rock_law(24.0, 500.0);
  const double residual = rock_residual(0.04, 24.0, 120.0);
  EXPECT_DOUBLE_EQ(residual, 57.6);
  for (const double pm : {1.0, 0.5, 0.25}) {
    SCOPED_TRACE(pm);
    EXPECT_DOUBLE_EQ(rock_resistance(law, 0.005, pm, residual), 5000.0 * pm);
    // At y1 the two lines meet at Ki y1 = 9600; half way along the second line the resistance is
    // 9600 + 50000 (0.0336 - 0.0096) = 10800. y1 carries the single-precision 0.0004: a relative
    // 1e-7 at most.
    EXPECT_NEAR(rock_resistance(law, law.y1, pm, residual), 9600.0 * pm, 1e-3);
    EXPECT_NEAR(rock_resistance(law, 0.0336, pm, residual), 10800.0 * pm, 1e-3);
    EXPECT_NEAR(rock_resistance(law, law.yu * (1.0 - 1e-12), pm, residual), 12000.0 * pm, 1e-6);
    EXPECT_EQ(rock_resistance(law, law.yu, pm, residual), residual);
    EXPECT_EQ(rock_resistance(law, 1.0, pm, residual), residual);
  }
}

// The rock below the clay of the wall: c = 1000 psi (su = 500) and b = 18, so dy = 0.0432/15 =
// 0.00288 in, y1 = 0.0072 in, Ki = 1e6 psi and point 16 (just below yu) at b su = 9000 lb/in.
const testing::SecondLayer kRock{6, "0.0868 1000.0 0.0 0.0 0.0 0.0"};

// The resistance of point n (1-based) of curve 7 (111 in below the excavation, 255 in below the
// backfill surface) by hand, before the p-multiplier; the residual of point 17 is 0.5 gamma b d
// with the mean unit weight down to d: excavation side (72 x 0.0694 + 39 x 0.0868) / 111 =
// 0.075514 pci, so 75.438 lb/in; backfill side (216 x 0.0694 + 39 x 0.0868) / 255 = 0.072061 pci,
// so 165.38 lb/in.
struct HandPoint {
  int n;
  double p;
};
const HandPoint kCurve7[] = {{1, 0.0},    {2, 2880.0},  {3, 5760.0},
                             {4, 7272.0}, {10, 8136.0}, {16, 9000.0}};
constexpr double kResidualExcavation = 75.438, kResidualBackfill = 165.38;
constexpr double kDy = 0.00288;

enum class Side { Excavation, Backfill };

// Point n of a side of a curve read back from the file, within the four digits of 1PE10.3.
void expect_point(const testing::FileCurve& c, Side side, int n, double p, double y) {
  const auto i = static_cast<std::size_t>(n);
  const bool exc = side == Side::Excavation;
  EXPECT_EQ(exc ? c.number_e[i] : c.number_b[i], n);
  EXPECT_NEAR(exc ? c.p_e[i] : c.p_b[i], p, 5e-4 * std::abs(p));
  EXPECT_NEAR(exc ? c.y_e[i] : c.y_b[i], y, 5e-4 * std::abs(y));
}

using testing::spaces;

// Its own header on both sides with the depth in inches, the rows in D20.3, no pass heading and no
// multiplier line (the clay's five curves have theirs), and nothing added to SUMPU.
TEST(RockCurves, OwnHeaderRowsAndRecords) {
  const testing::WholeRun run(testing::rock_wall(kRock));
  const auto block = [](const std::string& side, const std::string& depth) {
    return std::vector<std::string>{"",
                                    "",
                                    spaces(17) + side + spaces(5) + "DIAM" + spaces(8) + "C",
                                    spaces(30) + "IN" + spaces(12) + "IN" + spaces(5) + "LBS/IN**2",
                                    spaces(24) + depth + spaces(5) + "    18.000" + "   5.0E+02",
                                    spaces(38) + "Y" + spaces(19) + "P",
                                    spaces(38) + "IN" + spaces(15) + "LBS/IN",
                                    spaces(21) + "           0.000D+00           0.000D+00",
                                    spaces(21) + "           0.288D-02           0.288D+04"};
  };
  EXPECT_EQ(testing::find_block(run.report, block("DEPTH-EXCAVATION SIDE", "    111.00")).size(),
            1u);
  const auto backfill =
      testing::find_block(run.report, block("DEPTH-BACKFILL SIDE  ", "    255.00"));
  ASSERT_EQ(backfill.size(), 1u);
  // Rows 16 and 17 of the backfill side, then at once the next curve's header.
  EXPECT_TRUE(testing::matches_at(run.report, backfill[0] + 22,
                                  {spaces(21) + "           0.432D-01           0.900D+04",
                                   spaces(21) + "           0.461D-01           0.165D+03", "", "",
                                   spaces(17) + "DEPTH-EXCAVATION SIDE     DIAM        C"}));
  EXPECT_EQ(testing::count_starting(run.report, spaces(9) + "AT THE EXCAVATION SIDE"), 5u);
  EXPECT_EQ(testing::count_starting(run.report, spaces(21) + " P-Multiplier = "), 5u * 2u);
  EXPECT_EQ(run.engine->pycom.SUMPU[2], 0.0);

  const auto curves = testing::generated_curves(run.pyfile);
  ASSERT_EQ(curves.size(), 10u);
  const testing::FileCurve& c7 = curves[6];
  EXPECT_DOUBLE_EQ(c7.depth, 255.0);
  EXPECT_EQ(c7.points, 34);
  for (const HandPoint& h : kCurve7) {
    SCOPED_TRACE(h.n);
    const double y = (h.n - 1) * kDy;
    expect_point(c7, Side::Excavation, h.n, h.p, y);
    expect_point(c7, Side::Backfill, h.n, h.p, y);
  }
  expect_point(c7, Side::Excavation, 17, kResidualExcavation, 16 * kDy);
  expect_point(c7, Side::Backfill, 17, kResidualBackfill, 16 * kDy);
}

// A p-factor of 0.5 scales points 1 to 16 but not the residual; a y-factor of 2 scales the
// written deflections, which stay evenly spaced.
TEST(RockCurves, ResidualKeepsItsValueUnderThePMultiplier) {
  const testing::WholeRun run(testing::rock_wall(kRock, {"0.0 0.5 2.0", "1000.0 0.5 2.0"}));
  const auto curves = testing::generated_curves(run.pyfile);
  ASSERT_EQ(curves.size(), 10u);
  const testing::FileCurve& c7 = curves[6];
  for (const HandPoint& h : kCurve7) {
    SCOPED_TRACE(h.n);
    expect_point(c7, Side::Excavation, h.n, 0.5 * h.p, 2.0 * (h.n - 1) * kDy);
    expect_point(c7, Side::Backfill, h.n, 0.5 * h.p, 2.0 * (h.n - 1) * kDy);
  }
  expect_point(c7, Side::Excavation, 17, kResidualExcavation, 2.0 * 16 * kDy);
  expect_point(c7, Side::Backfill, 17, kResidualBackfill, 2.0 * 16 * kDy);
}

// A negative y-factor makes every y' but the first negative. Each record reads back as written:
// the curve table holds the file's values (backfill side reversed with y negated, then the
// excavation side from point 2 with p negated, p per station of 6 in).
TEST(RockCurves, NegativeDeflectionsReadBackAsWritten) {
  const testing::WholeRun run(testing::rock_wall(kRock, {"0.0 1.0 -1.0", "1000.0 1.0 -1.0"}));
  const auto curves = testing::generated_curves(run.pyfile);
  ASSERT_EQ(curves.size(), 10u);
  const CURVES& table = run.engine->curves;
  ASSERT_EQ(table.NCRV, 10);
  for (int j = 6; j <= 10; ++j) {
    SCOPED_TRACE(j);
    const testing::FileCurve& c = curves[static_cast<std::size_t>(j - 1)];
    EXPECT_LT(c.y_e[2], 0.0);
    for (int k = 1; k <= 17; ++k) {
      const auto n = static_cast<std::size_t>(18 - k);
      EXPECT_EQ(table.CRVY[j][k], -c.y_b[n]);
      EXPECT_EQ(table.CRVP[j][k], c.p_b[n] * 6.0);
    }
    for (int k = 18; k <= 33; ++k) {
      const auto n = static_cast<std::size_t>(k - 16);
      EXPECT_EQ(table.CRVY[j][k], c.y_e[n]);
      EXPECT_EQ(table.CRVP[j][k], -c.p_e[n] * 6.0);
    }
  }
}

// A rock strength of 0 (yu would divide by it) or a weak-rock krm of 0 or less (no curve) ends
// the run in order, with one line naming the sublayer and the value, before any curve of the
// sublayer is written: the clay's five curves are all the report and the file hold.
TEST(RockSublayers, ValueWithoutACurveEndsTheRunBeforeTheSublayersCurves) {
  const struct {
    testing::SecondLayer layer;
    std::string line;
  } kCases[] = {
      {{6, "0.0868 0.0 0.0 0.0 0.0 0.0"}, "C =  0.000E+00"},
      {{7, "0.0868 1000.0 0.0 0.0 1.0E5 50.0"}, "E50 =  0.000E+00"},
      {{7, "0.0868 1000.0 0.0 -0.001 1.0E5 50.0"}, "E50 = -1.000E-03"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    const testing::WholeRun run(testing::rock_wall(c.layer));
    // The multiplier line of the clay's last curve, the line, then the end of the run.
    ASSERT_GE(run.report.size(), 7u);
    EXPECT_TRUE(
        testing::matches_at(run.report, run.report.size() - 7,
                            {spaces(21) + " P-Multiplier =  1.000E+00 Y-Multiplier =  1.000E+00",
                             "", "", "     ERROR -- NO P-Y CURVE FOR SUBLAYER  2, " + c.line, "",
                             "", testing::kEndOfAnalysis}));
    EXPECT_TRUE(testing::ends_the_analysis(run.report));
    EXPECT_EQ(testing::count_starting(run.report, spaces(9) + "AT THE EXCAVATION SIDE"), 5u);
    EXPECT_EQ(run.pyfile.size(), 1u + 5u * 35u);
  }
}

[[noreturn]] void run_entry_in(const testing::RunDir& dir) {
  const testing::InDir in(dir.path());
  std::exit(ITORVEN(TORVEN_HANDSHAKE_A, TORVEN_HANDSHAKE_B));
}

// The excavation at 400 in lies below the wall tip: the rock sublayer is cut 28 in above the
// excavation surface and its first curve, 0.1 in below that surface, lies below the strength
// table. The curve's header record (z_w = 400.1 in, 34 points) goes into the p-y curve file
// first; then the strength lookup writes its warning twice and stops the run with code 1.
TEST(RockCurvesDeathTest, HeaderRecordPrecedesTheStrengthLookupsStop) {
  const testing::RunDir dir;
  std::string input = testing::rock_wall(kRock);
  input.replace(input.find("144.0 72.0 18.0"), 5, "400.0");
  dir.write_case(input);
  EXPECT_EXIT(run_entry_in(dir), ::testing::ExitedWithCode(1),
              "THE INPUT STRENGTH CURVE(.|\n)*THE INPUT STRENGTH CURVE\nSTOP 1\n$");
  EXPECT_EQ(dir.lines("case.pyc"),
            (std::vector<std::string>{spaces(12) + "5",
                                      spaces(4) + "400.100000001490" + spaces(15) + "34"}));
  EXPECT_EQ(testing::count_starting(dir.lines("case.out"), spaces(17) + "DEPTH-EXCAVATION SIDE"),
            0u);
}

}  // namespace
}  // namespace torven
