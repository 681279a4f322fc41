#include "pycurves/equivalent_depth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "common/codes.h"

namespace torven {
namespace {

constexpr int kSoftClay = static_cast<int>(SoilCode::SoftClay);
constexpr int kStiffClay = static_cast<int>(SoilCode::StiffClayNoFreeWater);
constexpr int kSand = static_cast<int>(SoilCode::Sand);
constexpr int kSilt = static_cast<int>(SoilCode::Silt);

// Sublayer 2 of the given soil code below a sublayer that gathered F, with a pile of width b.
struct Layered {
  PYCOM py;
  SOILIN soil;
  SoilCells cells;

  Layered(int code, double F, int kcyc) {
    py.NSUB = 2;
    py.LSOIL[1] = kSoftClay;
    py.LSOIL[2] = code;
    py.SUMPU[1] = F;
    py.SUMPU[2] = 1e30;  // the sublayer's own sum does not count
    py.HEQV[2] = -7.0;
    py.WIDTH = 12.0;
    py.SRATIO = 2.0;
    soil.KCYC = kcyc;
    cells.FOOT = 12.0;
    cells.KFOOT = 1;
    const double knots[] = {0, 0.5, 1, 1.5, 2, 2.5, 3, 4, 5, 6};
    for (int k = 1; k <= kDepthRatioKnots; ++k) py.XBTAB[k] = knots[k - 1];
  }
  void clay(double b, double C, double gamma) {
    py.PYSOIL.B = b;
    py.PYSOIL.C = C;
    py.PYSOIL.CAVG = C;
    py.PYSOIL.GAMAVG = gamma;
  }
  // Sand or silt of friction angle phi (degrees) as the models store it.
  void frictional(double b, double phi_degrees, double C, double gamma, double depth) {
    const double phi = phi_degrees * std::numbers::pi / 180.0;
    const double beta = std::numbers::pi / 4.0 + phi / 2.0;
    PySoil& s = py.PYSOIL;
    s = PySoil{};
    s.B = b;
    s.C = C;
    s.GAMAVG = gamma;
    s.PHI = phi;
    s.ALPHA = phi / 2.0;
    s.BETA = beta;
    s.K0 = double(0.4f);
    s.KA = std::pow(std::tan(std::numbers::pi / 4.0 - phi / 2.0), 2);
    s.TAN2B = std::pow(std::tan(beta), 2);
    s.XCUR = depth;
  }
  double depth() {
    EXPECT_TRUE(EQDEPTH(py, soil, cells, 2));
    return py.HEQV[2];
  }
};

TEST(EquivalentDepth, SoftClayStaticAndCyclic) {
  struct Case {
    int kcyc;
    double F, expected;
  };
  const std::vector<Case> cases{
      {1, 10000.0, 41.380878},  // within xr = 120.80537, I about 4.349e4: the root
      {1, 50000.0, 132.86105},  // beyond I: xr + (F - I) / 9bC
      {0, 10000.0, 41.380878},  // cyclic, F below I = 18265.772: the static root
      // Cyclic beyond I at 0.72 of 9bC. The 0.72 in single precision lies 4e-8 above 0.72, which
      // moves the depth by -6e-6.
      {0, 30000.0, 150.98600 - 6e-6},
      {2, 50000.0, 132.86105},  // any other loading code is static
  };
  for (const int code : {kSoftClay, 0, 9}) {
    for (const Case& c : cases) {
      Layered l(code, c.F, c.kcyc);
      l.clay(12.0, 5.0, 0.04);
      EXPECT_NEAR(l.depth(), c.expected, 5e-6) << "code " << code << " F " << c.F;
    }
  }
}

TEST(EquivalentDepth, StiffClayOnItsMeanStrengthIsStaticSoftClay) {
  for (const int kcyc : {0, 1}) {
    for (const double F : {10000.0, 50000.0}) {
      Layered stiff(kStiffClay, F, kcyc);
      stiff.clay(12.0, 5.0, 0.04);
      Layered soft(kSoftClay, F, 1);
      soft.clay(12.0, 5.0, 0.04);
      EXPECT_NEAR(stiff.depth(), soft.depth(), 1e-9) << "F " << F << " KCYC " << kcyc;
    }
  }
  // A mean strength above C moves xr up: (9C - 3 CAVG) b / (b gamma + 0.5 C) = 0 for CAVG = 3C,
  // so every F lies beyond it at the rate 9bC.
  Layered l(kStiffClay, 5400.0, 1);
  l.clay(12.0, 5.0, 0.04);
  l.py.PYSOIL.CAVG = 15.0;
  EXPECT_NEAR(l.depth(), 10.0, 1e-12);
}

TEST(EquivalentDepth, NothingAboveGivesZeroInEveryBranch) {
  for (const int code : {kSoftClay, kStiffClay, kSand, kSilt, 9}) {
    for (const double phi : {30.0, 0.0}) {
      Layered l(code, 0.0, 1);
      l.frictional(12.0, phi, 0.0, 0.0, 0.1);  // no strength, no weight: nothing finite to form
      EXPECT_EQ(l.depth(), 0.0) << "code " << code;
    }
  }
  // The first sublayer has nothing above it.
  Layered first(kSilt, 1e6, 1);
  first.frictional(12.0, 30.0, 5.0, 0.04, 0.1);
  EXPECT_TRUE(EQDEPTH(first.py, first.soil, first.cells, 1));
  EXPECT_EQ(first.py.HEQV[1], 0.0);
}

TEST(EquivalentDepth, SoilThatResistsNothingKeepsAFiniteDepth) {
  // Clay of no strength: the pile's resistance is 0 at every depth, so the depth changes none of
  // its curves; xr = 0 (also where 0 / 0 would form it, with no weight either).
  for (const int code : {kSoftClay, kStiffClay}) {
    for (const int kcyc : {0, 1}) {
      for (const double gamma : {0.04, 0.0}) {
        for (const double F : {10000.0, -10000.0}) {
          Layered l(code, F, kcyc);
          l.clay(12.0, 0.0, gamma);
          EXPECT_EQ(l.depth(), 0.0) << "code " << code << " KCYC " << kcyc << " gamma " << gamma;
        }
      }
    }
  }
  // Sand without friction has no wedge and no flow-around resistance.
  Layered frictionless(kSand, 10000.0, 1);
  frictionless.frictional(12.0, 0.0, 0.0, 0.04, 130.0);
  EXPECT_EQ(frictionless.depth(), 0.0);
  // Weightless sand gathers nothing down to xr and nothing beyond: xr = (G3 - G2) b / G1.
  Layered weightless(kSand, 10000.0, 1);
  weightless.frictional(12.0, 30.0, 0.0, 0.0, 130.0);
  EXPECT_NEAR(weightless.depth(), 163.69764, 1e-4);
  // So does silt with neither weight nor cohesion.
  Layered bare_silt(kSilt, 10000.0, 0);
  bare_silt.frictional(12.0, 30.0, 0.0, 0.0, 130.0);
  EXPECT_NEAR(bare_silt.depth(), 163.69764, 1e-4);
}

TEST(EquivalentDepth, SiltWithoutFrictionHasItsCohesivePartAlone) {
  // 3bC + (b gamma + 0.5C) z, uncapped: for (12, 5, 0.04) the soft clay's static root at every F.
  for (const double F : {10000.0, 50000.0}) {
    Layered l(kSilt, F, 1);
    l.frictional(12.0, 0.0, 5.0, 0.04, 130.0);
    const double a = 0.5 * 12 * 0.04 + 0.25 * 5, q = 3 * 12 * 5.0;
    EXPECT_NEAR(l.depth(), 0.5 * (std::sqrt(q * q + 4 * F * a) - q) / a, 1e-9);
  }
  EXPECT_NEAR(
      [] {
        Layered l(kSilt, 10000.0, 0);
        l.frictional(12.0, 0.0, 5.0, 0.04, 130.0);
        return l.depth();
      }(),
      41.380878, 5e-6);
  // No cohesion either: the wedge's 0 and the weight's b gamma z.
  Layered dry(kSilt, 10000.0, 1);
  dry.frictional(12.0, 0.0, 0.0, 0.04, 130.0);
  EXPECT_NEAR(dry.depth(), std::sqrt(10000.0 / 0.24), 1e-9);
  // Nothing at all resists.
  Layered none(kSilt, 10000.0, 1);
  none.frictional(12.0, 0.0, 0.0, 0.0, 130.0);
  EXPECT_EQ(none.depth(), 0.0);
}

// Sand of 30 degrees, b = 12, gamma = 0.04 (lb/in3): G1 = 1.9117046, G2 = 8/3, G3 = 28.745128,
// xr = 163.69764 and h = xr / 100.
TEST(EquivalentDepth, SandBySteps) {
  // Within the first step the sum is linear in F: HEQV = h F / S(1) = F / p(h), with
  // A = 2.83 - 0.7 h/b, p(h) = A b^2 gamma (G2 h/b + G1 (h/b)^2) = 6.2900314.
  Layered first(kSand, 1.0, 1);
  first.frictional(12.0, 30.0, 0.0, 0.04, 130.0);
  EXPECT_NEAR(first.depth(), 1.0 / 6.2900314, 1e-8);

  // Within xr the depth grows with F and never passes xr.
  double previous = 0.0;
  for (const double F : {100.0, 1000.0, 10000.0, 50000.0, 100000.0}) {
    Layered l(kSand, F, 1);
    l.frictional(12.0, 30.0, 0.0, 0.04, 130.0);
    const double depth = l.depth();
    EXPECT_GT(depth, previous);
    EXPECT_LE(depth, 163.69764);
    previous = depth;
  }
  struct Case {
    int kcyc;
    double b, sratio, F, expected;
  };
  const std::vector<Case> cases{
      {1, 12.0, 2.0, 50000.0, 120.73783},   // static table over z / b
      {0, 24.0, 1.0, 50000.0, 113.76551},   // cyclic, a continuous wall: over z / FOOT
      {1, 12.0, 2.0, 500000.0, 406.65324},  // beyond xr at 0.88 G3 b gamma XCUR
  };
  for (const Case& c : cases) {
    Layered l(kSand, c.F, c.kcyc);
    l.py.SRATIO = c.sratio;
    l.frictional(c.b, 30.0, 0.0, 0.04, 130.0);
    EXPECT_NEAR(l.depth(), c.expected, 1e-4) << "F " << c.F;
  }
  // Beyond xr every further F adds F / (0.88 G3 b gamma XCUR).
  Layered a(kSand, 4e5, 1), b(kSand, 5e5, 1);
  a.frictional(12.0, 30.0, 0.0, 0.04, 130.0);
  b.frictional(12.0, 30.0, 0.0, 0.04, 130.0);
  EXPECT_NEAR(b.depth() - a.depth(), 1e5 / (double(0.88f) * 28.745128 * 12 * 0.04 * 130), 1e-5);
}

TEST(EquivalentDepth, SiltBySteps) {
  // With no weight the wedge part is 0 and the resistance 3bC + 0.5C z: the stepped sum reaches
  // F no deeper than the exact root, and less than half a step (h = xr / 50) above it.
  for (const double F : {2000.0, 10000.0, 40000.0}) {
    Layered l(kSilt, F, 1);
    l.frictional(12.0, 30.0, 5.0, 0.0, 130.0);
    const double exact = (std::sqrt(180.0 * 180.0 + 5.0 * F) - 180.0) / 2.5;
    const double depth = l.depth();
    EXPECT_LE(depth, exact);
    EXPECT_GT(depth, exact - 163.69764 / 50 / 2);
  }
  Layered l(kSilt, 20000.0, 0);
  l.frictional(12.0, 30.0, 5.0, 0.04, 130.0);
  EXPECT_NEAR(l.depth(), 53.491555, 1e-5);
}

TEST(EquivalentDepth, NoFiniteDepthLeavesItAsItWas) {
  // Strength above gathered against a sublayer whose law cannot reach it: a negative sum below
  // the clay root's reach, a width of 0 for sand (its depth ratio has no scale).
  Layered negative(kSoftClay, -1e9, 1);
  negative.clay(12.0, 5.0, 0.04);
  EXPECT_FALSE(EQDEPTH(negative.py, negative.soil, negative.cells, 2));
  EXPECT_EQ(negative.py.HEQV[2], -7.0);
  Layered no_width(kSand, 1000.0, 1);
  no_width.frictional(12.0, 30.0, 0.0, 0.04, 130.0);
  no_width.py.WIDTH = 0.0;
  EXPECT_FALSE(EQDEPTH(no_width.py, no_width.soil, no_width.cells, 2));
  EXPECT_EQ(no_width.py.HEQV[2], -7.0);
}

TEST(DepthRatioCoefficient, KnotsAndBeyondTheEnds) {
  Table<double, kDepthRatioKnots> knots;
  const double x[] = {0, 0.5, 1, 1.5, 2, 2.5, 3, 4, 5, 6};
  for (int k = 1; k <= kDepthRatioKnots; ++k) knots[k] = x[k - 1];
  const double a[] = {2.83, 2.48, 2.11, 1.76, 1.48, 1.23, 1.06, 0.90, 0.88, 0.88};
  for (int k = 1; k <= kDepthRatioKnots; ++k) {
    EXPECT_NEAR(depth_ratio_coefficient(knots, a, x[k - 1]), a[k - 1], 1e-15) << k;
  }
  EXPECT_NEAR(depth_ratio_coefficient(knots, a, 0.25), (2.83 + 2.48) / 2, 1e-15);
  EXPECT_NEAR(depth_ratio_coefficient(knots, a, -0.5), 2.83 + 0.35, 1e-14);
  EXPECT_NEAR(depth_ratio_coefficient(knots, a, 60.0), 0.88, 1e-15);
}

}  // namespace
}  // namespace torven
