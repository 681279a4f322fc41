// The stiff-clay laws: the shape coefficients, the mean strength, the defaults, the ultimate
// resistance and the curves, checked against the published criteria by hand (Reese's stiff clay
// below free water, Welch and Reese's stiff clay above the water table).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/engine.h"
#include "common/text_out.h"
#include "pycurves/py_case.h"
#include "pycurves/stiff_clay_free_water.h"
#include "pycurves/stiff_clay_no_free_water.h"
#include "run/run_dir.h"
#include "support/free_records.h"
#include "torven.h"

namespace torven {
namespace {

// ---- Shape coefficients ----------------------------------------------------------------------

struct CoefficientCase {
  double r;  // depth over width
  double as;
  double ac;
};

TEST(StiffClayCoefficients, KnotsSegmentsAndTheirExtension) {
  PYCOM py;
  py.WIDTH = 12.0;
  // The knots hold the single-precision table values exactly.
  EXPECT_EQ(ASCOEF(py, 0.0), double(0.223f));
  EXPECT_EQ(ASCOEF(py, 12.0), double(0.46f));
  EXPECT_EQ(ACCOEF(py, 24.0), double(0.3f));
  EXPECT_EQ(ASCOEF(py, 60.0), double(0.6f));
  const CoefficientCase cases[] = {
      {0.5, 0.3415, 0.245},   // between the first two knots
      {2.5, 0.57, 0.3},       // As between 2 and 3, Ac on its flat part
      {3.5, 0.595, 0.3},      // Ac beyond its last knot continues its flat last segment
      {7.0, 0.6, 0.3},        // both flat beyond the table
      {-0.5, 0.1045, 0.155},  // above the surface the first segment is extended
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.r);
    EXPECT_NEAR(ASCOEF(py, 12.0 * c.r), c.as, 1e-7);
    EXPECT_NEAR(ACCOEF(py, 12.0 * c.r), c.ac, 1e-7);
  }
}

// ---- Mean strength ---------------------------------------------------------------------------

// Two sublayers: strength 2 to 4 over 0..120, 6 to 10 over 120..240.
PYCOM two_sublayers() {
  PYCOM py;
  py.NSUB = 2;
  py.TOPS[1] = 0.0;
  py.TOPS[2] = 120.0;
  py.NSTR = 4;
  const double x[] = {0.0, 120.0, 120.0, 240.0};
  const double c[] = {2.0, 4.0, 6.0, 10.0};
  for (int i = 1; i <= 4; ++i) {
    py.XSTR[i] = x[i - 1];
    py.CSTR[i] = c[i - 1];
  }
  py.TOLX = 1e-6;
  return py;
}

TEST(StiffClayMeanStrength, FromTheSublayerTopDown) {
  const PYCOM py = two_sublayers();
  std::ostringstream report_text, console;
  TextOut report(report_text);
  struct Case {
    double X;
    int j;
    double cavg;
  } cases[] = {
      {60.0, 1, 2.5},   // mean of 2 at the top and 3 at 60
      {180.0, 2, 7.0},  // mean of 6 and 8
      {-1.0, 1, 0.0},   // above the first sublayer
      {0.0, 1, 2.0},    // at the top: the strength there
      {120.0, 1, 0.0},  // from the sublayer's bottom to the table's end
      {200.0, 1, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.X);
    EXPECT_NEAR(CAVGL(py, c.X, c.j, report, console), c.cavg, 1e-12);
  }
  EXPECT_TRUE(report_text.str().empty());
}

TEST(StiffClayMeanStrength, BeyondTheLastPointWarnsAndExtendsTheSublayerLine) {
  PYCOM py = two_sublayers();
  std::ostringstream report_text, console;
  TextOut report(report_text);
  // (6 + 6 + 130 * 4 / 120) / 2
  EXPECT_NEAR(CAVGL(py, 250.0, 2, report, console), 8.0 + 1.0 / 6.0, 1e-12);
  const std::vector<std::string> expected = {
      "", std::string(29, ' ') + "**** WARNING ****",
      "     THE VALUE OF X = 0.25E+03IS BEYOND THE EXTENT OF THE/     INPUT CURVE FOR STRENGTH"};
  EXPECT_EQ(testing::split_lines(report_text.str()), expected);
  // A last sublayer of no thickness has no line to extend: no mean, and no division by zero.
  py.XSTR[4] = 120.0;
  EXPECT_EQ(CAVGL(py, 130.0, 2, report, console), 0.0);
}

TEST(StiffClayMeanStrength, RunningMeanOverTheCurvesOfALowerSublayer) {
  PYCOM py;
  py.KCRV1 = 6;
  py.XCRV[6] = 10.0;
  py.XCRV[7] = 20.0;
  py.XCRV[8] = 40.0;
  py.XCRV[9] = 10.0;  // back at the first curve's depth
  CurveMeanStrength mean;
  EXPECT_EQ(mean.next(py, 6, 1.0), 1.0);                // the first curve's own strength
  EXPECT_DOUBLE_EQ(mean.next(py, 7, 3.0), 2.0);         // (1 + 3) / 2 over 10
  EXPECT_DOUBLE_EQ(mean.next(py, 8, 5.0), 10.0 / 3.0);  // (20 + 80) / 30
  EXPECT_EQ(mean.next(py, 9, 7.0), 7.0);                // over no depth: the strength there
  // A new sublayer starts afresh at its first curve.
  EXPECT_EQ(mean.next(py, 6, 4.0), 4.0);
}

// ---- Defaults by strength ----------------------------------------------------------------------

TEST(StiffClayDefaults, StrainAndModulusByStrength) {
  struct Case {
    int iunit;
    double c;
    double e50;
    double ks;
  } cases[] = {
      {1, 5.0, 0.011, 250.0},
      {1, 10.0, 0.007, 500.0},
      {1, 20.0, 0.005, 1000.0},
      {1, 30.0, 0.004, 2000.0},
      {1, double(6.9444447f), 0.007, 500.0},  // a threshold belongs to the class above it
      {2, 40.0, 0.011, 67861.78125},
      {2, 50.0, 0.007, 135723.5625},
      {2, 150.0, 0.005, 271447.125},
      {2, 200.0, 0.004, 542894.25},
      {3, 1.0, 0.004, 2000.0},  // any other unit code
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.c);
    EXPECT_EQ(stiff_clay_e50_default(c.iunit, c.c), double(static_cast<float>(c.e50)));
    EXPECT_EQ(stiff_clay_ks_default(c.iunit, c.c), c.ks);
  }
}

// ---- Stiff clay below free water ---------------------------------------------------------------

// pct = 2 c b + γ' b x + 2.83 c x, capped by 11 c b; c = 10 lb/in2, b = 12 in, γ' = 0.04 lb/in3.
TEST(StiffClayFreeWater, UltimateResistanceOfAPile) {
  // At 24 in the wedge governs: 240 + 11.52 + 679.2.
  EXPECT_NEAR(stiff_clay_free_water_pile_pu(10.0, 10.0, 0.04, 12.0, 24.0, 1.0), 930.72, 1e-3);
  // At 48 in the flow around the pile governs: 11 * 10 * 12.
  EXPECT_EQ(stiff_clay_free_water_pile_pu(10.0, 10.0, 0.04, 12.0, 48.0, 1.0), 1320.0);
  // The slope factor reduces the wedge only.
  EXPECT_NEAR(stiff_clay_free_water_pile_pu(10.0, 10.0, 0.04, 12.0, 24.0, 0.5), 465.36, 1e-3);
  EXPECT_EQ(stiff_clay_free_water_pile_pu(10.0, 10.0, 0.04, 12.0, 96.0, 0.5), 1320.0);
}

// pc = 1000, As = 0.5, y50 = 0.1, so As y50 = 0.05; no initial-line cap.
TEST(StiffClayFreeWater, StaticCurveBranches) {
  const CurvePoints c = stiff_clay_free_water_curve(1, 1000.0, 0.5, 0.3, 0.1, 1e12);
  const double root3 = std::sqrt(3.0);
  struct Point {
    std::size_t n;
    double y;
    double p;
  } points[] = {
      {1, 0.0, 0.0},
      {2, 0.025, 250.0},                                      // 0.5 pc sqrt(y/y50)
      {3, 0.05, 500.0 * std::sqrt(0.5)},                      // end of the root branch
      {5, 0.1, 500.0 - 55.0},                                 // offset 0.055 pc (1)^1.25
      {13, 0.3, 500.0 * root3 - 55.0 * std::pow(5.0, 1.25)},  // 6 As y50: softening end
      {14, 0.5, 500.0 * root3 - 411.0 - 62.5 * 2.0},          // straight line, 10 As y50
      {15, 0.7, 500.0 * root3 - 411.0 - 62.5 * 4.0},
      {16, 0.9, 500.0 * root3 - 411.0 - 375.0},           // 18 As y50
      {17, 7.5, 1000.0 * (0.5 * root3 - 0.375 - 0.411)},  // residual at 150 As y50
  };
  for (const auto& pt : points) {
    SCOPED_TRACE(pt.n);
    EXPECT_NEAR(c.y[pt.n], pt.y, 1e-12);
    EXPECT_NEAR(c.p[pt.n], pt.p, 1e-4);
  }
  // Points 1 to 13 step by half of As y50.
  for (std::size_t n = 2; n <= 13; ++n) EXPECT_NEAR(c.y[n] - c.y[n - 1], 0.025, 1e-12);
}

// pc = 1000, As = 0.5, Ac = 0.3, y50 = 0.1: yp = 4.1 As y50 = 0.205.
TEST(StiffClayFreeWater, CyclicCurveBranches) {
  for (const int kcyc : {0, 2}) {
    SCOPED_TRACE(kcyc);
    const CurvePoints c = stiff_clay_free_water_curve(kcyc, 1000.0, 0.5, 0.3, 0.1, 1e12);
    const double yp = 0.205;
    // The single-precision 4.1 moves yp by a few parts in 1e8.
    const double kY = 1e-6;
    EXPECT_EQ(c.p[1], 0.0);
    EXPECT_NEAR(c.y[10], 0.45 * yp, kY);
    EXPECT_NEAR(c.p[10], 300.0, 1e-4);  // the peak Ac pc at 0.45 yp
    EXPECT_NEAR(c.y[13], 0.6 * yp, kY);
    EXPECT_NEAR(c.p[13], 300.0 * (1.0 - std::pow(3.0, -2.5)), 1e-4);  // meets 0.936 Ac pc
    EXPECT_NEAR(c.y[14], yp, kY);
    EXPECT_NEAR(c.p[14], 280.8 - 85.0 * 0.82, 1e-3);
    EXPECT_NEAR(c.y[15], 1.4 * yp, kY);
    EXPECT_NEAR(c.p[15], 280.8 - 85.0 * 1.64, 1e-3);
    EXPECT_NEAR(c.y[16], 1.8 * yp, kY);
    EXPECT_NEAR(c.p[16], 280.8 - 102.0 * 2.05, 1e-3);
    EXPECT_NEAR(c.y[17], 20.0 * yp, kY);
    EXPECT_NEAR(c.p[17], 280.8 - 102.0 * 2.05, 1e-3);
  }
}

TEST(StiffClayFreeWater, InitialLineCapsThePointsItLiesBelow) {
  // ks x = 1000: the line p = 1000 y lies below both laws near the origin, above them far out.
  const CurvePoints st = stiff_clay_free_water_curve(1, 1000.0, 0.5, 0.3, 0.1, 1000.0);
  EXPECT_DOUBLE_EQ(st.p[2], 25.0);
  EXPECT_NEAR(st.p[17], 1000.0 * (0.5 * std::sqrt(3.0) - 0.786), 1e-4);
  const CurvePoints cy = stiff_clay_free_water_curve(0, 1000.0, 0.5, 0.3, 0.1, 1000.0);
  EXPECT_NEAR(cy.p[2], 10.25, 1e-6);
  EXPECT_NEAR(cy.p[17], 280.8 - 102.0 * 2.05, 1e-3);
}

TEST(StiffClayFreeWater, CurvesWithoutDeflectionResistNothing) {
  // A zero y50 (or a coefficient As of zero) puts every deflection at zero; nothing resists and
  // nothing is undefined.
  for (const int kcyc : {0, 1}) {
    for (const auto& c : {stiff_clay_free_water_curve(kcyc, 1000.0, 0.5, 0.3, 0.0, 1e6),
                          stiff_clay_free_water_curve(kcyc, 1000.0, 0.0, 0.2, 0.1, 1e6),
                          stiff_clay_free_water_curve(kcyc, 1000.0, -0.1, 0.1, 0.1, 1e6)}) {
      for (std::size_t n = 1; n <= 17; ++n) {
        EXPECT_TRUE(std::isfinite(c.y[n]));
        EXPECT_EQ(c.p[n], 0.0);
      }
    }
  }
  EXPECT_EQ(stiff_clay_free_water_sumpu_factor(1, -0.1, 0.1), 0.0);
}

TEST(StiffClayFreeWater, IntegralFactorByLoading) {
  // Static: the residual 0.5 sqrt(6 As) - 0.75 As - 0.411 with As = 0.5.
  EXPECT_NEAR(stiff_clay_free_water_sumpu_factor(1, 0.5, 0.3), 1.225 * std::sqrt(0.5) - 0.786,
              1e-7);
  // Cyclic: 0.936 Ac - 0.418 As.
  EXPECT_NEAR(stiff_clay_free_water_sumpu_factor(0, 0.5, 0.3), 0.2808 - 0.209, 1e-7);
  EXPECT_EQ(stiff_clay_free_water_sumpu_factor(2, 0.5, 0.3), 0.0);
}

// ---- Stiff clay above the water table ----------------------------------------------------------

// pu = (3 + γ' x / c + 0.5 x / b) c b, capped at 9 c b; c = 10, b = 12, γ' = 0.04.
TEST(StiffClayNoFreeWater, UltimateResistanceOfAPile) {
  EXPECT_NEAR(stiff_clay_no_free_water_pile_pu(10.0, 10.0, 0.04, 12.0, 24.0, 1.0), 491.52, 1e-9);
  EXPECT_EQ(stiff_clay_no_free_water_pile_pu(10.0, 10.0, 0.04, 12.0, 240.0, 1.0), 1080.0);
  EXPECT_NEAR(stiff_clay_no_free_water_pile_pu(10.0, 10.0, 0.04, 12.0, 24.0, 0.5), 245.76, 1e-9);
}

TEST(StiffClayNoFreeWater, CyclesAsTheirLogarithm) {
  EXPECT_EQ(stiff_clay_cycles_log(1, 100.0), 0.0);  // static loading is one cycle
  EXPECT_EQ(stiff_clay_cycles_log(0, 100.0), 2.0);
  EXPECT_EQ(stiff_clay_cycles_log(2, 1000.0), 3.0);
  EXPECT_EQ(stiff_clay_cycles_log(0, 1.0), 0.0);
  // Fewer than one cycle keeps its logarithm; none given (zero or below) counts as one.
  EXPECT_EQ(stiff_clay_cycles_log(0, 0.5), std::log10(0.5));
  for (const double n : {0.0, -3.0}) EXPECT_EQ(stiff_clay_cycles_log(2, n), 0.0);
  // The stretch 1 + 0.6 L vanishes at L = -5/3 (about 0.0215 cycles).
  EXPECT_TRUE(stiff_clay_cycles_stretch(std::log10(0.5)));
  EXPECT_TRUE(stiff_clay_cycles_stretch(-1.66));
  EXPECT_FALSE(stiff_clay_cycles_stretch(std::log10(0.01)));
}

// Half a cycle, cyclic loading, in a single sublayer of C = 10 lb/in2 (a pile, b = 12 in): L =
// log10(0.5) shortens the stretch to 1 + 0.6 L and pulls the last deflection in to
// 1.25 y50 (16 + 9.6 L), y50 = 2.5 0.005 12 = 0.15 in. A hundredth of a cycle leaves no stretch
// at all: the run ends before the sublayer's first curve, naming the number of cycles.
TEST(StiffClayNoFreeWater, FewerThanOneCycle) {
  testing::PyCase p(1, 100, 6.0, 120.0, 48.0, 12.0);
  p.layer(3, 0.0, 720.0, 0.04, 10.0, 10.0, 0.005);
  p.unit_weights();
  p.e.soilin.KCYC = 0;
  p.e.soilin.NCYC = 0.5;
  ASSERT_EQ(p.run(), Flow::Continue);
  const std::vector<testing::FileCurve> curves = p.file_curves();
  ASSERT_EQ(curves.size(), 5u);
  const double L = std::log10(0.5), y50 = 0.15;
  const double y17 = 1.25 * y50 * (16.0 + 9.6 * L), y16 = (16.0 * y50 + y17) / 2.0;
  // The second curve, 123 in down (the sublayer is cut at 492 in): pu = (0.5 x + 3 b) C +
  // x b gamma, below 9 C b = 1080.
  const double pu = (61.5 + 36.0) * 10.0 + 123.0 * 12.0 * 0.04;
  const testing::FileCurve& c = curves[1];
  EXPECT_NEAR(c.y_e[17], y17, 1e-3 * y17);
  EXPECT_NEAR(c.y_e[16], y16, 1e-3 * y16);
  EXPECT_NEAR(c.p_e[13], 0.5 * pu * std::pow(4.0 / (1.0 + 0.6 * L), 0.25), 1e-3 * pu);  // 4 y50
  EXPECT_NEAR(c.p_e[15], pu, 1e-3 * pu);

  testing::PyCase q(1, 100, 6.0, 120.0, 48.0, 12.0);
  q.layer(3, 0.0, 720.0, 0.04, 10.0, 10.0, 0.005);
  q.unit_weights();
  q.e.soilin.KCYC = 0;
  q.e.soilin.NCYC = 0.01;
  EXPECT_EQ(q.run(), Flow::EndRun);
  EXPECT_TRUE(q.has_line("     ERROR -- NO P-Y CURVE FOR SUBLAYER  1, NCYC =  1.000E-02"));
  EXPECT_TRUE(q.file_curves().empty());
}

// pu = 1000, y50 = 0.1.
TEST(StiffClayNoFreeWater, StaticCurveReachesPuAtSixteenY50) {
  const CurvePoints c = stiff_clay_no_free_water_curve(1, 1000.0, 0.1, 0.0);
  EXPECT_EQ(c.p[1], 0.0);
  EXPECT_DOUBLE_EQ(c.y[2], 1.6 * double(0.00001f));
  EXPECT_NEAR(c.y[8], 0.016, 1e-9);
  EXPECT_NEAR(c.p[8], 500.0 * std::pow(0.16, 0.25), 1e-4);
  EXPECT_NEAR(c.p[13], 500.0 * std::sqrt(2.0), 1e-4);  // 4 y50
  EXPECT_DOUBLE_EQ(c.y[15], 1.6);                      // 16 y50
  EXPECT_DOUBLE_EQ(c.p[15], 1000.0);
  EXPECT_DOUBLE_EQ(c.y[16], 1.8);
  EXPECT_DOUBLE_EQ(c.y[17], 2.0);
  EXPECT_EQ(c.p[16], 1000.0);
  EXPECT_EQ(c.p[17], 1000.0);
  for (std::size_t n = 2; n <= 17; ++n) EXPECT_GT(c.y[n], c.y[n - 1]);
}

TEST(StiffClayNoFreeWater, CyclicCurveStretchesWithTheCycles) {
  // 100 cycles: L = 2, pu reached at 16 (1 + 1.2) y50 = 3.52.
  const CurvePoints c = stiff_clay_no_free_water_curve(0, 1000.0, 0.1, 2.0);
  EXPECT_NEAR(c.y[17], 4.4, 1e-6);  // 44 y50
  EXPECT_NEAR(c.y[16], 3.0, 1e-6);  // 30 y50
  EXPECT_NEAR(c.p[15], 500.0 * std::pow(1.6 / 0.22, 0.25), 1e-3);
  EXPECT_NEAR(c.p[16], 500.0 * std::pow(3.0 / 0.22, 0.25), 1e-3);
  EXPECT_LT(c.p[16], 1000.0);
  EXPECT_EQ(c.p[17], 1000.0);

  // One cycle gives the static curve.
  const CurvePoints one = stiff_clay_no_free_water_curve(0, 1000.0, 0.1, 0.0);
  const CurvePoints stat = stiff_clay_no_free_water_curve(1, 1000.0, 0.1, 0.0);
  for (std::size_t n = 1; n <= 17; ++n) {
    EXPECT_EQ(one.y[n], stat.y[n]);
    EXPECT_EQ(one.p[n], stat.p[n]);
  }

  // KCYC = 2 draws the static law, with the last two deflections placed by the cycles.
  const CurvePoints two = stiff_clay_no_free_water_curve(2, 1000.0, 0.1, 2.0);
  for (std::size_t n = 1; n <= 15; ++n) EXPECT_EQ(two.p[n], stat.p[n]);
  EXPECT_NEAR(two.y[16], 3.0, 1e-6);
  EXPECT_NEAR(two.y[17], 4.4, 1e-6);
  EXPECT_EQ(two.p[16], 1000.0);
  EXPECT_EQ(two.p[17], 1000.0);
}

TEST(StiffClayNoFreeWater, ZeroY50ResistsNothing) {
  const CurvePoints c = stiff_clay_no_free_water_curve(0, 1000.0, 0.0, 2.0);
  for (std::size_t n = 1; n <= 17; ++n) {
    EXPECT_EQ(c.y[n], 0.0);
    EXPECT_EQ(c.p[n], 0.0);
  }
}

// A lower sublayer of stiff clay below free water (a pile, b = 12 in, below 12 in of soft clay)
// keeps the pass depth and takes the running mean strength of its curves: the strength of its
// first curve there, then the mean down from it. Near the surface the wedge governs, so pc shows
// both. C grows from 10 to 20 lb/in2 over the sublayer's 48 in; gamma = 0.04; ks = 1000.
TEST(StiffClayFreeWater, LowerSublayerTakesThePassDepthAndTheRunningMean) {
  testing::PyCase p(1, 100, 6.0, 120.0, 48.0, 12.0);
  p.layer(1, 0.0, 132.0, 0.04, 3.0, 3.0, 0.01);
  p.layer(2, 132.0, 180.0, 0.04, 10.0, 20.0, 0.005, 1000.0, 1000.0);
  p.layer(1, 180.0, 600.0, 0.04, 3.0, 3.0, 0.01);
  p.unit_weights();
  ASSERT_EQ(p.run(), Flow::Continue);
  const std::vector<testing::FileCurve> curves = p.file_curves();
  ASSERT_EQ(curves.size(), 15u);
  const auto strength = [](double d) { return 10.0 + 10.0 * (d - 12.0) / 48.0; };
  const auto as_at = [](double d) { return 0.46 + 0.09 * (d / 12.0 - 1.0); };  // 1 to 2 widths
  // The wedge (2.83 CAVG + gamma b) x + 2 CAVG b at the pass depth x = d.
  const auto wedge = [](double cavg, double x) { return (2.83 * cavg + 0.48) * x + 24.0 * cavg; };
  const double d1 = 12.0 + double(0.1f), d2 = 24.0;
  const double c1 = strength(d1), c2 = strength(d2);
  const double pc1 = wedge(c1, d1);
  const double pc2 = wedge((c1 + c2) / 2.0, d2);
  EXPECT_LT(pc2, 11.0 * c2 * 12.0);
  // Point 3 lies at As y50: p = 0.5 pc sqrt(As).
  EXPECT_NEAR(curves[5].p_e[3], 0.5 * pc1 * std::sqrt(as_at(d1)), 1e-3 * pc1);
  EXPECT_NEAR(curves[6].p_e[3], 0.5 * pc2 * std::sqrt(as_at(d2)), 1e-3 * pc2);
  // The backfill side of the first curve, 120 in deeper, has the flow-around cap 11 C b with the
  // excavation side's C, and As = 0.6.
  EXPECT_NEAR(curves[5].p_b[3], 0.5 * 11.0 * c1 * 12.0 * std::sqrt(0.6), 1e-3 * pc1);
}

// ---- Whole runs ------------------------------------------------------------------------------

// One pass of a generated curve in the report: the values under its model header and its 17 rows.
struct ReportedCurve {
  bool found = false;
  std::vector<double> y, p;
};

// The curve whose header values line starts with `values`; the rows follow the two empty lines
// and the two column-title lines.
ReportedCurve reported_curve(const std::vector<std::string>& report, const std::string& values) {
  ReportedCurve c;
  for (std::size_t i = 0; i + 21 < report.size(); ++i) {
    if (report[i].rfind(values, 0) != 0) continue;
    c.found = true;
    for (std::size_t r = i + 5; r < i + 22; ++r) {
      std::istringstream row(report[r]);
      double y = 0.0, p = 0.0;
      row >> y >> p;
      c.y.push_back(y);
      c.p.push_back(p);
    }
    return c;
  }
  return c;
}

// The excavation-side pass of the generated curve at depth z_w below the wall top in the p-y
// curve file (four significant digits).
ReportedCurve file_curve(const std::vector<std::string>& file, double z_w) {
  ReportedCurve c;
  for (std::size_t i = 1; i + 34 < file.size(); ++i) {
    std::istringstream header(file[i]);
    double z = 0.0;
    int points = 0;
    header >> z >> points;
    if (points != 34 || std::fabs(z - z_w) > 1e-6) continue;
    c.found = true;
    for (std::size_t r = i + 1; r <= i + 17; ++r) {
      std::istringstream row(file[r]);
      int n = 0;
      double p = 0.0, y = 0.0;
      row >> n >> p >> y;
      c.y.push_back(y);
      c.p.push_back(p);
    }
    return c;
  }
  return c;
}

// The start of a stiff-clay header values line: the pass depth, then the width.
std::string nw_values(const std::string& depth, const std::string& width) {
  return std::string(10, ' ') + depth + std::string(5, ' ') + width;
}
std::string fw_values(const std::string& depth, const std::string& width) {
  return std::string(9, ' ') + depth + std::string(5, ' ') + width;
}

// A run of an input in a fresh directory, with the report, the p-y curve file and the engine.
struct GeneratedRun {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  std::vector<std::string> report, file;

  explicit GeneratedRun(const std::string& input) {
    const testing::RunDir dir;
    dir.write_case(input);
    dir.run(*engine);
    report = dir.lines("case.out");
    file = dir.lines("case.pyc");
  }
  bool completed() const {
    return std::find(report.begin(), report.end(), "     ***** ANALYSIS COMPLETED *****") !=
           report.end();
  }
};

[[noreturn]] void run_entry_in(const testing::RunDir& dir) {
  const testing::InDir in(dir.path());
  std::exit(ITORVEN(TORVEN_HANDSHAKE_A, TORVEN_HANDSHAKE_B));
}

// The anchored soldier-pile wall of examples/ (b = 10.1 in, excavation at 12 ft), run through the
// entry: one curve of each stiff clay checked by hand, as the examples' README does.
TEST(StiffClayWallDeathTest, ExampleThroughTheEntryMatchesItsHandChecks) {
  std::ifstream in(std::string(TORVEN_EXAMPLES) + "/stiff_clay_anchored.dat");
  std::ostringstream input;
  input << in.rdbuf();
  const testing::RunDir dir;
  dir.write_case(input.str());
  EXPECT_EXIT(run_entry_in(dir), ::testing::ExitedWithCode(0), "");
  const std::vector<std::string> report = dir.lines("case.out");
  EXPECT_TRUE(std::find(report.begin(), report.end(), "     ***** ANALYSIS COMPLETED *****") !=
              report.end());

  // Above the water table, 4 ft below the excavation (d = 48 in): C = 11, CAVG = 10.5 (from 10 at
  // the sublayer top), gamma = 0.0723. pu = (0.5 d + 3 b) CAVG + d b gamma = 605.20104 below
  // 9 C b = 999.9; y50 = 2.5 0.005 b = 0.12625 in.
  const ReportedCurve nw = reported_curve(report, nw_values("      4.00", "    10.100"));
  ASSERT_TRUE(nw.found);
  const double pu = (0.5 * 48.0 + 3.0 * 10.1) * 10.5 + 48.0 * 10.1 * 0.0723;
  const double y50 = 2.5 * 0.005 * 10.1;
  EXPECT_NEAR(nw.y[12], 4.0 * y50, 1e-5);
  EXPECT_NEAR(nw.p[12], 0.5 * pu * std::sqrt(2.0), 1e-5);
  for (const std::size_t i : {std::size_t{14}, std::size_t{15}, std::size_t{16}})
    EXPECT_NEAR(nw.p[i], pu, 1e-5);
  EXPECT_NEAR(nw.y[14], 16.0 * y50, 1e-5);
  EXPECT_NEAR(nw.y[16], 20.0 * y50, 1e-5);
  // The model header of that pass after its heading, column by column.
  const std::string sp2 = "LBS/IN**2", sp3 = "LBS/IN**3";
  const auto sp = [](std::size_t n) { return std::string(n, ' '); };
  EXPECT_FALSE(testing::find_block(
                   report, {sp(9) + "AT THE EXCAVATION SIDE", "", "",
                            sp(10) + "DEPTH BELOW GS" + sp(5) + "DIAM" + sp(8) + "C" + sp(7) +
                                "CAVG" + sp(4) + "GAMMA AVG" + sp(5) + "E50",
                            sp(16) + "FT" + sp(12) + "IN" + sp(5) + sp2 + " " + sp2 + " " + sp3, "",
                            nw_values("      4.00", "    10.100") +
                                "  1.10E+01  1.05E+01  7.23E-02  5.0000E-03",
                            "", "", sp(38) + "Y" + sp(19) + "P", sp(38) + "IN" + sp(15) + "LBS/IN"})
                   .empty());
  // Its backfill side (d = 16 ft): the formula exceeds the cap, pu = 9 C b.
  const ReportedCurve nwb = reported_curve(report, nw_values("     16.00", "    10.100"));
  ASSERT_TRUE(nwb.found);
  EXPECT_NEAR(nwb.p[14], 999.9, 1e-5);

  // Below free water, the second curve of the lower sublayer (d = 129 in, 10.75 ft): C = 12.36667
  // on the line from 12 at 96 in to 13.46667 at the cut (228 in), so 11 C b = 1373.937 governs the
  // wedge. As = 0.6 at depth over width 12.8, y50 = 0.005 b = 0.0505 in, As y50 = 0.0303.
  // Its header: C, the running mean of 12.0011 at 96.1 in and C, the mean unit weight over 96 in
  // above the water table and 33 in below it, the strain as given, the modulus of the layer.
  EXPECT_FALSE(
      testing::find_block(report, {sp(9) + "DEPTH BELOW GS" + sp(6) + "DIAM" + sp(8) + "C" + sp(9) +
                                       "CAVG" + sp(4) + "GAMMA AVG" + sp(6) + "E50" + sp(9) + "KPY",
                                   sp(15) + "FT" + sp(13) + "IN" + sp(5) + sp2 + sp(2) + sp2 +
                                       sp(2) + sp3 + sp(14) + sp3,
                                   "",
                                   fw_values("     10.75", "    10.100") +
                                       "   1.24E+01   1.22E+01   6.31E-02  5.0000E-03 5.00000E+02"})
          .empty());
  const ReportedCurve fw = reported_curve(report, fw_values("     10.75", "    10.100"));
  ASSERT_TRUE(fw.found);
  const double pc = 11.0 * (12.0 + 4.0 * 132.0 / 360.0 * 33.0 / 132.0) * 10.1;
  EXPECT_NEAR(fw.y[2], 0.0303, 5e-4);
  EXPECT_NEAR(fw.p[2], 0.5 * pc * std::sqrt(0.6), 1e-3);  // the end of the root branch
  EXPECT_NEAR(fw.p[12], pc * (0.5 * std::sqrt(3.6) - 0.055 * std::pow(5.0, 1.25)), 1e-3);
  EXPECT_NEAR(fw.p[16], pc * (0.5 * std::sqrt(3.6) - 0.45 - 0.411), 1e-3);  // the residual
  EXPECT_NEAR(fw.y[16], 150.0 * 0.0303, 5e-4);

  // The p-y curve file: the count, then per curve its header and 34 point records.
  const std::vector<std::string> file = dir.lines("case.pyc");
  ASSERT_EQ(file.size(), 1u + 10u * 35u);
  EXPECT_EQ(file[0], testing::int_record({10}));
  for (std::size_t k = 0; k < 10; ++k) {
    const std::string& header = file[1 + 35 * k];
    EXPECT_EQ(header.substr(header.size() - 12), testing::int_record({34}).substr(1));
  }
}

// Soft clay over stiff clay without free water (US, a pile, b = 12 in, excavation at 10 ft, no
// water): the lower sublayer's law takes the equivalent depth of the soft clay's resistance.
TEST(StiffClayWall, LowerSublayerTakesTheEquivalentDepth) {
  const std::string input =
      "Soft clay over stiff clay, cantilever\n"
      "1 0 1 1 0 1 2 0 1 0 0 0 0 0 0\n"
      "80 6.0 10.0 1.0E-5 120.0 48.0 480.0 100 0 0 0\n"
      "0.0 40.0 1\n"
      "1 1 0 0\n'PILE'\n12.0 0 0 0 0 0 0 0\n0 0 0 210.0 0 0 0 0 29.0E6 0 0 0\n"
      "0 0 0 0 0 0 0 0 0\n'NONE'\n0 0\n"
      "0\n0\n"
      "2\n0.0 0.0\n120.0 60.0\n"
      "120.0 48.0 12.0 1000.0 1000.0 1.0 0 0.0 0.0\n0 0 0 0 0 0\n0\n"
      "2 1 0.0\n"
      "1 0.0 240.0\n0.04 3.0 0 0.01 0 0\n0.04 3.0 0 0.01 0 0\n"
      "3 240.0 720.0\n0.04 10.0 0 0.005 0 0\n0.04 10.0 0 0.005 0 0\n"
      "0\n";
  const GeneratedRun run(input);
  EXPECT_TRUE(run.completed());

  // The soft clay's integral: pu = (3 + gamma x / C + 0.5 x / b) C b up to 9 C b = 324 at its
  // curves 0.1 (single precision), 30, 60, 90 and 120 - 0.1, each pu times the step above it.
  const double delta = double(0.1f);
  const double xs[] = {delta, 30.0, 60.0, 90.0, 120.0 - delta};
  double F = 0.0;
  for (int k = 1; k < 5; ++k) {
    const double x = xs[k];
    F += std::min((3.0 + 0.04 * x / 3.0 + 0.5 * x / 12.0) * 36.0, 324.0) * (x - xs[k - 1]);
  }
  EXPECT_NEAR(run.engine->pycom.SUMPU[1], F, 1e-6 * F);
  // The stiff clay gathers a x^2 + q x up to its cap, with a = 0.5 b gamma + 0.25 C = 2.74 and
  // q = 3 b C = 360: F = 30082.86 lies below, so the depth is the root.
  const double a = 2.74, q = 360.0;
  const double heqv = 0.5 * (std::sqrt(q * q + 4.0 * F * a) - q) / a;
  EXPECT_NEAR(heqv, 57.9786, 1e-4);
  EXPECT_NEAR(run.engine->pycom.HEQV[2], heqv, 1e-9);

  // Its first curve (d = 120.1 in) at x = 0.1 + HEQV: pu = (0.5 x + 3 b) C + x b gamma, below
  // 9 C b = 1080; y50 = 2.5 0.005 12 = 0.15 in, so pu is reached at y = 16 y50 = 2.4 in.
  const double x = delta + heqv;
  const double pu = (0.5 * x + 36.0) * 10.0 + x * 12.0 * 0.04;
  const ReportedCurve exc = reported_curve(run.report, nw_values("     10.01", "    12.000"));
  ASSERT_TRUE(exc.found);
  EXPECT_NEAR(exc.y[14], 2.4, 1e-5);
  EXPECT_NEAR(exc.p[14], pu, 1e-5);
  EXPECT_NEAR(exc.p[8], 0.5 * pu * std::pow(0.025 * 16.0, 0.25), 1e-5);
  // The backfill side at x = 240.1 - 120 + HEQV is beyond the cap.
  const ReportedCurve back = reported_curve(run.report, nw_values("     20.01", "    12.000"));
  ASSERT_TRUE(back.found);
  EXPECT_NEAR(back.p[14], 1080.0, 1e-5);
}

// SI, a continuous wall (WA = WP = 1 m), cyclic loading with the default 100 cycles: stiff clay
// above the water table (C = 60 kPa) over stiff clay below it (C = 80 kPa), gamma 19 kN/m3, water
// at 5 m on both sides, excavation at 3 m, the excavation ground sloping by `slope` degrees; the
// loading code and the number of cycles as given.
std::string si_stiff_clays(double slope, int kcyc = 0, double ncyc = 0.0) {
  return "SI sheet-pile wall in stiff clays, cyclic\n"
         "2 0 1 1 0 1 2 0 1 0 0 0 0 0 0\n"
         "40 0.25 0.5 1.0E-6 3.0 1.0 10.0 100 0 0 0\n"
         "0.0 10.0 1\n"
         "1 1 0 0\n'SHEET'\n1.0 0 0 0 0 0 0 0\n0 0 0 2.0E8 0 0 0 0 2.0E8 0 0 0\n"
         "0 0 0 0 0 0 0 0 0\n'NONE'\n0 0\n"
         "0\n0\n"
         "2\n0.0 0.0\n3.0 20.0\n"
         "3.0 1.0 1.0 5.0 5.0 1.0 0 0.0 " +
         std::to_string(slope) +
         "\n0 0 0 0 0 0\n0\n"
         "2 " +
         std::to_string(kcyc) + " " + std::to_string(ncyc) +
         "\n"
         "3 0.0 5.0\n19.0 60.0 0 0.005 0 0\n19.0 60.0 0 0.005 0 0\n"
         "2 5.0 15.0\n19.0 80.0 0 0.005 0 0\n19.0 80.0 0 0.005 0 0\n"
         "0\n";
}

// The wall takes (sigma_v + 2 C) b and y50 from FOOT.
TEST(StiffClayWall, ContinuousWallInSiUnderCyclicLoading) {
  const GeneratedRun run(si_stiff_clays(0.0));
  EXPECT_TRUE(run.completed());
  EXPECT_EQ(run.engine->soilin.NCYC, 100.0);
  const double foot = double(0.3048f);

  // Above water, 1 m below the excavation: pu = (19 + 120) 1 = 139, y50 = 2.5 0.005 FOOT;
  // L = 2, so y(17) = 44 y50, y(16) = 30 y50 and points up to 35.2 y50 lie below pu.
  const ReportedCurve nw = reported_curve(run.report, nw_values("      1.00", "     1.000"));
  ASSERT_TRUE(nw.found);
  const double y50 = 2.5 * 0.005 * foot;
  EXPECT_NEAR(nw.y[16], 44.0 * y50, 1e-5);
  EXPECT_NEAR(nw.y[15], 30.0 * y50, 1e-5);
  EXPECT_NEAR(nw.p[14], 0.5 * 139.0 * std::pow(16.0 / 2.2, 0.25), 1e-4);
  EXPECT_NEAR(nw.p[15], 0.5 * 139.0 * std::pow(30.0 / 2.2, 0.25), 1e-4);
  EXPECT_NEAR(nw.p[16], 139.0, 1e-5);
  // Its backfill side (d = 4 m): sigma_v = 76.
  const ReportedCurve nwb = reported_curve(run.report, nw_values("      4.00", "     1.000"));
  ASSERT_TRUE(nwb.found);
  EXPECT_NEAR(nwb.p[16], 196.0, 1e-5);

  // Below water, 4.75 m below the excavation: sigma_v = 19 2 + (19 - 9.81) 2.75, pc = sigma_v
  // + 160; As = 0.6 and Ac = 0.3 at 4.75 widths, y50 = 0.005 FOOT, yp = 4.1 As y50. The default
  // ks for 80 kPa (135723.5625) lies far above the law.
  const ReportedCurve fw = file_curve(run.file, 7.75);
  ASSERT_TRUE(fw.found);
  const double pc = 19.0 * 2.0 + (19.0 - 9.81) * 2.75 + 160.0;
  const double yp = 4.1 * 0.6 * 0.005 * foot;
  EXPECT_NEAR(fw.y[9], 0.45 * yp, 1e-3 * yp);
  EXPECT_NEAR(fw.p[9], 0.3 * pc, 1e-3 * pc);  // the peak Ac pc
  EXPECT_NEAR(fw.y[13], yp, 1e-3 * yp);
  EXPECT_NEAR(fw.p[13], pc * (0.936 * 0.3 - 0.085 * 0.4 * 4.1 * 0.6), 1e-3 * pc);
  EXPECT_NEAR(fw.y[16], 20.0 * yp, 1e-3 * yp);
  EXPECT_NEAR(fw.p[16], pc * (0.936 * 0.3 - 0.102 * 4.1 * 0.6), 1e-3 * pc);
  // The sublayers' integrals on the excavation side, by trapezoids over their curves. Above water
  // pu = 19 d + 120 is linear, so the trapezoids give its integral over 0.01..1.99 m. Below it
  // each step takes the mean pc of its two curves times 0.936 Ac - 0.418 As of its lower curve,
  // with Ac = 0.3 and As on the table's segments from 2 to 5 widths.
  const double delta = double(0.01f);
  const double bottom = 2.0 - delta;
  EXPECT_NEAR(run.engine->pycom.SUMPU[1],
              120.0 * (bottom - delta) + 9.5 * (bottom * bottom - delta * delta), 1e-6);
  const auto pc_at = [](double d) { return 38.0 + (19.0 - 9.81) * (d - 2.0) + 160.0; };
  const auto as_at = [](double r) {
    return r < 3.0 ? 0.55 + 0.04 * (r - 2.0) : r < 4.0 ? 0.59 + 0.01 * (r - 3.0) : 0.6;
  };
  const double ds[] = {2.0 + delta, 3.375, 4.75, 6.125, 7.5 - delta};
  double sumpu = 0.0;
  for (int k = 1; k < 5; ++k) {
    const double R = 0.936 * 0.3 - 0.418 * as_at(ds[k]);
    sumpu += (pc_at(ds[k - 1]) + pc_at(ds[k])) / 2.0 * R * (ds[k] - ds[k - 1]);
  }
  EXPECT_NEAR(run.engine->pycom.SUMPU[2], sumpu, 1e-5 * sumpu);

  // The header shows the default modulus by strength in its last column.
  const auto values = std::find_if(run.report.begin(), run.report.end(), [](const std::string& l) {
    return l.rfind(fw_values("      4.75", "     1.000"), 0) == 0;
  });
  ASSERT_NE(values, run.report.end());
  EXPECT_EQ(values->substr(values->size() - 12), " 1.35724E+05");
}

// KCYC = 2 with no number of cycles given: the clay above water draws its static law with the
// last two deflections placed by one cycle (no logarithm of zero reaches the curve), the clay
// below water its cyclic curve; only the clay above water adds to the integral.
TEST(StiffClayWall, LoadingCodeTwoWithoutCycles) {
  const GeneratedRun run(si_stiff_clays(0.0, 2, 0.0));
  EXPECT_TRUE(run.completed());
  const double y50 = 2.5 * 0.005 * double(0.3048f);
  const ReportedCurve nw = reported_curve(run.report, nw_values("      1.00", "     1.000"));
  ASSERT_TRUE(nw.found);
  EXPECT_NEAR(nw.y[14], 16.0 * y50, 1e-5);
  EXPECT_NEAR(nw.y[15], 18.0 * y50, 1e-5);
  EXPECT_NEAR(nw.y[16], 20.0 * y50, 1e-5);
  EXPECT_NEAR(nw.p[13], 0.5 * 139.0 * std::pow(8.0, 0.25), 1e-4);
  for (const std::size_t i : {std::size_t{14}, std::size_t{15}, std::size_t{16}}) {
    EXPECT_NEAR(nw.p[i], 139.0, 1e-5);
  }
  const ReportedCurve fw = file_curve(run.file, 7.75);
  ASSERT_TRUE(fw.found);
  const double pc = 19.0 * 2.0 + (19.0 - 9.81) * 2.75 + 160.0;
  EXPECT_NEAR(fw.p[9], 0.3 * pc, 1e-3 * pc);
  EXPECT_GT(run.engine->pycom.SUMPU[1], 0.0);
  EXPECT_EQ(run.engine->pycom.SUMPU[2], 0.0);
}

// A ground slope of either sign reduces the excavation side by 1 / (1 + tan t), and only it.
TEST(StiffClayWall, GroundSlopeReducesTheExcavationSideOnly) {
  // 1 / (1 + tan 20 degrees); 57.2958 degrees per radian, a little above the exact value, moves
  // it by 7e-8.
  const double F = 1.0 / (1.0 + 0.36397023426620234);
  EXPECT_NEAR(stiff_clay_slope_factor(-20.0), F, 1e-7);
  EXPECT_EQ(stiff_clay_slope_factor(20.0), stiff_clay_slope_factor(-20.0));
  EXPECT_EQ(stiff_clay_slope_factor(0.0), 1.0);
  const GeneratedRun run(si_stiff_clays(-20.0));
  const ReportedCurve nw = reported_curve(run.report, nw_values("      1.00", "     1.000"));
  const ReportedCurve nwb = reported_curve(run.report, nw_values("      4.00", "     1.000"));
  const ReportedCurve fw = file_curve(run.file, 7.75);
  ASSERT_TRUE(nw.found && nwb.found && fw.found);
  EXPECT_NEAR(nw.p[16], 139.0 * F, 1e-5);
  EXPECT_NEAR(nwb.p[16], 196.0, 1e-5);
  const double pc = 19.0 * 2.0 + (19.0 - 9.81) * 2.75 + 160.0;
  EXPECT_NEAR(fw.p[9], 0.3 * pc * F, 1e-3 * pc);
}

}  // namespace
}  // namespace torven
