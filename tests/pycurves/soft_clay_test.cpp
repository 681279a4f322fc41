// Soft clay, checked by hand against the criteria: the bearing factor and its cap at 9, y50 =
// 2.5 E50 b (a continuous wall: 2.5 E50 FOOT), the cube-root curve, static loading's plateau from
// 8 y50, the cyclic plateau of 0.72 pu and its fall towards the surface, the vertical-stress form
// of a continuous wall, the default E50, the slope factor, SUMPU and the layered depth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "pycurves/py_case.h"

namespace torven {
namespace {

using testing::FileCurve;
using testing::PyCase;

// The deflections of the 17 points in units of 8 y50.
const double kFactors[18] = {0,    0,     0.00025, 0.0025, 0.0075, 0.02, 0.04, 0.06, 0.1,
                             0.15, 0.225, 0.3,     0.4,    0.5,    0.65, 0.8,  1.0,  1.2};

// The file holds four significant digits (1PE10.3).
void expect_4_digits(double actual, double expected, const std::string& what) {
  EXPECT_NEAR(actual, expected, 5e-4 * std::abs(expected) + 1e-12) << what;
}

// The expected soft-clay curve of ultimate resistance pu, y50 and, for cyclic loading, x / XR.
struct Law {
  double pu, y50;
  bool statics = true;
  double x_over_xr = 1.0;

  double y(int n) const { return 8.0 * y50 * kFactors[n]; }
  double p(int n) const {
    const double yn = y(n);
    const double cube_root = 0.5 * pu * std::cbrt(yn / y50);
    if (yn <= 3.0 * y50) return cube_root;
    if (statics) return yn <= 8.0 * y50 ? cube_root : pu;
    const double plateau = 0.72 * pu;
    if (x_over_xr >= 1.0) return plateau;
    const double surface = plateau * x_over_xr;
    if (yn <= 15.0 * y50) return plateau + (yn - 3.0 * y50) * (surface - plateau) / (12.0 * y50);
    return surface;
  }
};

void expect_side(const std::array<double, 18>& p, const std::array<double, 18>& y, const Law& law,
                 const std::string& what) {
  for (int n = 1; n <= 17; ++n) {
    const auto i = static_cast<std::size_t>(n);
    expect_4_digits(y[i], law.y(n), what + " y" + std::to_string(n));
    expect_4_digits(p[i], law.p(n), what + " p" + std::to_string(n));
  }
}

// US: a pile 12 in wide at a spacing of four widths (no spacing reduction) in one layer of soft
// clay, C = 2 psi, gamma = 0.04 pci, E50 = 0.01, from the surface (no excavation, so both sides
// are alike) to 40 ft; 80 increments of 6 in, so the layer is not cut: curves at 0.1, 120, 240,
// 360 and 479.9 in. Np = 3 + 0.02 x + x / 24 reaches 9 at x = 97.3 in.
PyCase us_pile(int kcyc, double wa = 48.0, double wp = 12.0) {
  PyCase p(1, 80, 6.0, 0.0, wa, wp);
  p.layer(1, 0, 480, 0.04, 2.0, 2.0, 0.01);
  p.e.soilin.KCYC = kcyc;
  p.unit_weights();
  return p;
}

TEST(SoftClay, StaticPileBelowAndAtTheBearingCap) {
  PyCase p = us_pile(1);
  ASSERT_EQ(p.run(), Flow::Continue);
  const std::vector<FileCurve> c = p.file_curves();
  ASSERT_EQ(c.size(), 5u);
  const double x = double(0.1f);
  const Law shallow{2.0 * 12.0 * (3.0 + 0.04 * x / 2.0 + 0.5 * x / 12.0), 2.5 * 0.01 * 12.0};
  const Law deep{9.0 * 2.0 * 12.0, 0.3};  // x = 120: Np = 10.4, capped
  expect_side(c[0].p_e, c[0].y_e, shallow, "0.1 in, excavation");
  expect_side(c[0].p_b, c[0].y_b, shallow, "0.1 in, backfill");
  expect_side(c[1].p_e, c[1].y_e, deep, "120 in, excavation");
  expect_side(c[1].p_b, c[1].y_b, deep, "120 in, backfill");
  // The plateau: point 16 (8 y50) meets pu, point 17 is pu.
  EXPECT_EQ(c[1].p_e[17], 216.0);
  expect_4_digits(c[1].p_e[16], 216.0, "point 16");
  // SUMPU: pu over the depth steps after the first curve, 216 x (479.9 - 0.1).
  EXPECT_NEAR(p.e.pycom.SUMPU[1], 216.0 * (480.0 - 2.0 * double(0.1f)), 1e-9);
  // The header of the excavation pass of the deep curve.
  EXPECT_TRUE(p.has_block({
      "",
      "",
      "         AT THE EXCAVATION SIDE",
      "",
      "         DEPTH BELOW GS       DIAM        C       GAMMA AVG      E50",
      "               FT             IN     LBS/IN**2  LBS/IN**3",
      "             10.00          12.000  2.0000E+00  4.0000E-02   1.0000E-02",
      "",
      "                                     Y,IN             P,LBS/IN",
      "                                    0.000               0.000",
  }));
}

TEST(SoftClay, CyclicPileFallsTowardsTheSurfaceAboveTheTransitionDepth) {
  // XR = 6 b C / (0.5 C + gamma b) = 144 / 1.48 = 97.297 in.
  const double xr = 6.0 * 12.0 * 2.0 / (0.5 * 2.0 + 0.04 * 12.0);
  PyCase p = us_pile(0);
  ASSERT_EQ(p.run(), Flow::Continue);
  const std::vector<FileCurve> c = p.file_curves();
  const double x = double(0.1f);
  Law shallow{2.0 * 12.0 * (3.0 + 0.04 * x / 2.0 + 0.5 * x / 12.0), 0.3, false, x / xr};
  Law deep{216.0, 0.3, false, 120.0 / xr};
  expect_side(c[0].p_e, c[0].y_e, shallow, "0.1 in");
  expect_side(c[1].p_e, c[1].y_e, deep, "120 in");
  expect_4_digits(c[1].p_e[17], 0.72 * 216.0, "the plateau");
  // Cyclic SUMPU: 0.72 pu dz below XR (0.72 and the curve margin 0.1 in single precision).
  EXPECT_NEAR(p.e.pycom.SUMPU[1], double(0.72f) * 216.0 * (480.0 - 2.0 * double(0.1f)), 1e-6);

  // Any other loading code draws the cyclic curve and adds nothing to SUMPU.
  PyCase other = us_pile(2);
  ASSERT_EQ(other.run(), Flow::Continue);
  expect_side(other.file_curves()[1].p_e, other.file_curves()[1].y_e, deep, "KCYC 2");
  EXPECT_EQ(other.e.pycom.SUMPU[1], 0.0);
}

TEST(SoftClay, ContinuousWallOnTheVerticalStressWithTheFootAsDeflectionScale) {
  // A wall 24 in wide (WA = WP): pu = (sigma_v + 2C) b, y50 = 2.5 E50 FOOT = 0.3 in. The
  // backfill side carries the surcharge of 1.5 psi.
  PyCase p = us_pile(1, 24.0, 24.0);
  p.e.soilin.Q0 = 1.5;
  ASSERT_EQ(p.run(), Flow::Continue);
  const std::vector<FileCurve> c = p.file_curves();
  expect_side(c[1].p_e, c[1].y_e, Law{(0.04 * 120.0 + 4.0) * 24.0, 0.3}, "excavation");
  expect_side(c[1].p_b, c[1].y_b, Law{(1.5 + 0.04 * 120.0 + 4.0) * 24.0, 0.3}, "backfill");
}

TEST(SoftClay, SiPileBelowAndAtTheBearingCapWithTheDefaultE50) {
  // b = 0.6 m at a spacing of 4 widths, C = 20 kPa, gamma = 8 kN/m3, E50 not given: 0.02, so
  // y50 = 0.03 m. At 3 m Np = 3 + 1.2 + 2.5 = 6.7; at 6 m Np = 10.4, capped at 9.
  PyCase p(2, 60, 0.2, 0.0, 2.4, 0.6);
  p.layer(1, 0, 12, 8.0, 20.0, 20.0, 0.0);
  p.unit_weights();
  ASSERT_EQ(p.run(), Flow::Continue);
  const std::vector<FileCurve> c = p.file_curves();
  ASSERT_EQ(c.size(), 5u);
  expect_4_digits(c[1].depth, 3.0, "curve depth");
  expect_side(c[1].p_e, c[1].y_e, Law{20.0 * 0.6 * 6.7, 0.03}, "3 m");
  expect_side(c[2].p_b, c[2].y_b, Law{20.0 * 0.6 * 9.0, 0.03}, "6 m");
}

TEST(SoftClay, DefaultE50ByStrength) {
  const struct {
    int IUNIT;
    double C, e50;
  } kCases[] = {{1, 3.0, 0.02},  {1, 5.0, 0.01},  {1, 20.0, 0.005},  {1, 30.0, 0.004},
                {2, 20.0, 0.02}, {2, 40.0, 0.01}, {2, 100.0, 0.005}, {2, 200.0, 0.004}};
  for (const auto& c : kCases) {
    const double b = c.IUNIT == 1 ? 12.0 : 0.3;
    PyCase p(c.IUNIT, 80, c.IUNIT == 1 ? 6.0 : 0.15, 0.0, 4 * b, b);
    p.layer(1, 0, c.IUNIT == 1 ? 480 : 12, c.IUNIT == 1 ? 0.04 : 8.0, c.C, c.C, 0.0);
    p.unit_weights();
    ASSERT_EQ(p.run(), Flow::Continue);
    // y(17) = 9.6 y50 = 9.6 x 2.5 E50 b
    expect_4_digits(p.file_curves()[1].y_e[17], 9.6 * 2.5 * c.e50 * b,
                    "C " + std::to_string(c.C) + " unit system " + std::to_string(c.IUNIT));
  }
}

TEST(SoftClay, NoStrengthAndNoWeightUnderCyclicLoadingGiveThePlainAnswer) {
  // Without strength and weight the transition depth would be 0 / 0. A pile resists nothing; a
  // continuous wall keeps its vertical-stress form (the surcharge on the backfill side).
  for (const bool wall : {false, true}) {
    SCOPED_TRACE(wall ? "wall" : "pile");
    PyCase p(1, 80, 6.0, 0.0, wall ? 24.0 : 96.0, 24.0);
    p.layer(1, 0, 480, 0.0, 0.0, 0.0, 0.0);
    p.e.soilin.KCYC = 0;
    p.e.soilin.Q0 = 1.5;
    p.unit_weights();
    ASSERT_EQ(p.run(), Flow::Continue);
    const std::vector<FileCurve> c = p.file_curves();
    ASSERT_EQ(c.size(), 5u);
    for (const FileCurve& f : c) {
      for (std::size_t n = 1; n <= 17; ++n) {
        EXPECT_EQ(f.p_e[n], 0.0);
        EXPECT_TRUE(std::isfinite(f.y_e[n]) && std::isfinite(f.p_b[n]));
      }
    }
    // E50 by the strength 0: 0.02, so the wall's y50 = 2.5 x 0.02 x 12 = 0.6 in; XR is then
    // the width, so at 120 in the cyclic plateau holds.
    const Law backfill{1.5 * 24.0, 0.6, false, 120.0 / 24.0};
    if (wall) {
      expect_side(c[1].p_b, c[1].y_b, backfill, "backfill");
    } else {
      for (std::size_t n = 1; n <= 17; ++n) EXPECT_EQ(c[1].p_b[n], 0.0);
    }
  }
}

TEST(SoftClay, TheExcavationSlopeReducesTheExcavationSideOnly) {
  // 10 degrees: F = 1 / (1 + tan(10 / 57.2958)) = 0.8501 on Np, below the cap at 0.1 in.
  PyCase p = us_pile(1);
  p.e.soilin.SLOPE = 10.0;
  ASSERT_EQ(p.run(), Flow::Continue);
  const FileCurve c = p.file_curves()[0];
  const double F = 1.0 / (1.0 + std::tan(10.0 / double(57.2958f)));
  expect_4_digits(c.p_e[17] / c.p_b[17], F, "slope factor");

  PyCase downward = us_pile(1);
  downward.e.soilin.SLOPE = -10.0;
  ASSERT_EQ(downward.run(), Flow::Continue);
  EXPECT_EQ(downward.file_curves()[0].p_e[17], downward.file_curves()[0].p_b[17]);
}

TEST(SoftClay, ALowerSublayerTakesItsUltimateResistanceAtTheEquivalentDepth) {
  // Above: C = 1 psi from 0 to 120 in, Np = 3 + x (0.02 + 1/24) capped at 9. Below: C = 10 psi.
  PyCase p(1, 80, 6.0, 0.0, 48.0, 12.0);
  p.layer(1, 0, 120, 0.04, 1.0, 1.0, 0.01);
  p.layer(1, 120, 480, 0.04, 10.0, 10.0, 0.01);
  p.unit_weights();
  ASSERT_EQ(p.run(), Flow::Continue);
  const PYCOM& py = p.e.pycom;
  const auto pu_above = [](double x) {
    return 12.0 * std::min(3.0 + x * (0.04 + 1.0 / 24.0), 9.0);
  };
  double F = 0.0;
  for (int k = 2; k <= 5; ++k) F += pu_above(py.XCRV[k]) * (py.XCRV[k] - py.XCRV[k - 1]);
  EXPECT_NEAR(py.SUMPU[1], F, 1e-9 * F);
  // The static soft-clay root with b = 12, C = 10, gamma = 0.04 (F lies below its integral to
  // xr): a x^2 + q x = F.
  const double a = 0.5 * 12.0 * 0.04 + 0.25 * 10.0, q = 3.0 * 12.0 * 10.0;
  const double heqv = 0.5 * (std::sqrt(q * q + 4.0 * F * a) - q) / a;
  EXPECT_NEAR(py.HEQV[2], heqv, 1e-9);
  // The first curve of the lower sublayer, 0.1 in below its top, at x = 0.1 + HEQV.
  const double x = py.XCRV[6] - 120.0 + heqv;
  const double pu = 10.0 * 12.0 * (3.0 + 0.04 * x / 10.0 + 0.5 * x / 12.0);
  const FileCurve c = p.file_curves()[5];
  expect_4_digits(c.p_e[17], pu, "excavation");
  expect_4_digits(c.p_b[17], pu, "backfill");
}

TEST(SoftClay, ASublayerWithoutCurvesAddsNothingToTheEquivalentDepthBelowIt) {
  // A first stage whose middle sublayer has curves of its own, then a second stage on the same
  // engine whose middle sublayer is thinner than the curve margin: the lower sublayer's
  // equivalent depth gathers the first sublayer's resistance alone.
  PyCase p(1, 80, 6.0, 0.0, 48.0, 12.0);
  p.layer(1, 0, 120, 0.04, 1.0, 1.0, 0.01);
  p.layer(1, 120, 240, 0.04, 10.0, 10.0, 0.01);
  p.layer(1, 240, 480, 0.04, 10.0, 10.0, 0.01);
  p.unit_weights();
  ASSERT_EQ(p.run(), Flow::Continue);
  ASSERT_GT(p.e.pycom.SUMPU[2], 0.0);

  p.e.soilin.NL = 0;
  p.layer(1, 0, 120, 0.04, 1.0, 1.0, 0.01);
  p.layer(1, 120, 120.05, 0.04, 10.0, 10.0, 0.01);
  p.layer(1, 120.05, 480, 0.04, 10.0, 10.0, 0.01);
  p.unit_weights();
  ASSERT_EQ(p.run(), Flow::Continue);
  const PYCOM& py = p.e.pycom;
  ASSERT_EQ(py.KFRST[2], 0);
  ASSERT_EQ(py.KFRST[3], 6);
  // Np = 3 + x (0.02 + 1/24) up to 9 in the first sublayer (C = 1 psi), at 0.1, 30, 60, 90 and
  // 119.9 in.
  const double xcrv[] = {0.1, 30.0, 60.0, 90.0, 119.9};
  double F = 0.0;
  for (int k = 1; k <= 4; ++k) {
    F += 12.0 * std::min(3.0 + xcrv[k] * (0.04 + 1.0 / 24.0), 9.0) * (xcrv[k] - xcrv[k - 1]);
  }
  const double a = 0.5 * 12.0 * 0.04 + 0.25 * 10.0, q = 3.0 * 12.0 * 10.0;
  EXPECT_NEAR(py.HEQV[3], 0.5 * (std::sqrt(q * q + 4.0 * F * a) - q) / a, 1e-9);
}

TEST(SoftClay, DeflectionsBelowTheSmallestGetAWarning) {
  // A y-factor of 1e-20 puts every deflection after the first below 1e-14.
  PyCase p = us_pile(1);
  p.e.pymod.NPYM = p.e.pymod.NPYM2 = 2;
  p.e.pymod.KCOMB = 2;
  p.e.pymod.DRF[1] = -1.0;
  p.e.pymod.DRF[2] = 1000.0;
  p.e.pymod.PRF[1] = p.e.pymod.PRF[2] = 1.0;
  p.e.pymod.YRF[1] = p.e.pymod.YRF[2] = 1e-20;
  ASSERT_EQ(p.run(), Flow::Continue);
  const std::vector<std::string> lines = p.lines();
  const std::string kLine = "     DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM";
  // 16 points per pass, two passes per curve, five curves.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), kLine), 16 * 2 * 5);
  EXPECT_TRUE(p.has_block({"", "                             **** WARNING ****", kLine}));
  const auto at = std::find(lines.begin(), lines.end(), kLine);
  EXPECT_EQ((at + 1)->substr(0, 28), "     USED A SOIL MODULUS OF ");
}

}  // namespace
}  // namespace torven
