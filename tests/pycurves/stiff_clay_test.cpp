// The stiff-clay laws: the shape coefficients, the mean strength, the defaults, the ultimate
// resistance and the curves, checked against the published criteria by hand (Reese's stiff clay
// below free water, Welch and Reese's stiff clay above the water table).

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "common/text_out.h"
#include "pycurves/stiff_clay_free_water.h"
#include "pycurves/stiff_clay_no_free_water.h"

namespace torven {
namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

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
  EXPECT_EQ(lines_of(report_text.str()), expected);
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
  // Fewer than one cycle counts as one: no undefined logarithm, no curve below the static one.
  for (const double n : {0.5, 0.0, -3.0}) EXPECT_EQ(stiff_clay_cycles_log(2, n), 0.0);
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

}  // namespace
}  // namespace torven
