#include "pycurves/silt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "pycurves/frictional_case.h"

namespace torven {
namespace {

const double kPi = std::acos(-1.0);
constexpr double kDeg = kPi4 / 180.0;  // the model's own degrees-to-radians

// ---- Default subgrade modulus: a cohesion part plus a friction part ----

TEST(SiltModulus, CohesionPartPlusFrictionPart) {
  const struct {
    double c, phid, gamma;
    int iunit;
    double k;
  } cases[] = {
      {10.0, 33.0, 0.05, 1, 500.0 + 90.0},  // dry
      {10.0, 33.0, 0.04, 1, 500.0 + 60.0},  // submerged
      {5.0, 30.0, 0.05, 1, 250.0 + 25.0},   // 30 degrees is still the first row
      {20.0, 40.0, 0.04, 1, 1000.0 + 125.0},
      {30.0, 40.0, 0.05, 1, 2000.0 + 225.0},
      {50.0, 40.0, 17.0, 2, 135723.5625 + 61075.6015625},
      {200.0, 20.0, 12.0, 2, 542894.25 + 5428.93994140625},
      {10.0, 33.0, 0.05, 3, 2000.0},  // any other unit system
  };
  for (const auto& c : cases) {
    EXPECT_EQ(silt_modulus(0.0, c.c, c.phid * kDeg, c.gamma, c.iunit), c.k)
        << c.c << " " << c.phid << " " << c.iunit;
  }
  // The cohesion limits are single-precision values.
  EXPECT_EQ(silt_modulus(0.0, double(6.9444447f), 0.0, 0.05, 1), 500.0 + 25.0);
  // An input modulus above 0 stays, however small; a negative one is replaced.
  EXPECT_EQ(silt_modulus(1e-30, 10.0, 0.5, 0.05, 1), 1e-30);
  EXPECT_EQ(silt_modulus(-5.0, 10.0, 0.0, 0.05, 1), 525.0);
}

// ---- The frictional and cohesive parts ----

TEST(SiltResistance, ActiveCoefficientOfSlopingGround) {
  const double phi = 30 * kPi / 180;
  // Rankine's active coefficient for ground sloping at 10 degrees, 30 degrees of friction.
  EXPECT_NEAR(*sloped_active_coefficient(10 * kPi / 180, phi, 0.0), 0.349519833813974, 1e-12);
  // Level ground keeps the level coefficient.
  EXPECT_EQ(*sloped_active_coefficient(0.0, phi, 0.333), 0.333);
  EXPECT_EQ(*sloped_active_coefficient(1e-11, phi, 0.333), 0.333);
  // A slope steeper than the friction angle has none.
  EXPECT_FALSE(sloped_active_coefficient(phi + 0.01, phi, 0.333).has_value());
  EXPECT_FALSE(sloped_active_coefficient(0.1, 0.0, 1.0).has_value());
}

TEST(SiltResistance, CohesivePartOfTheSoftClayForm) {
  // Np = gamma x / c + 3 + 0.5 x / b: 0.04*24/10 + 3 + 0.5 = 3.596 at 24 in below a pile of 24 in.
  EXPECT_NEAR(cohesive_resistance(10.0, 0.04, 24.0, 24.0, 1.0), 10 * 24 * 3.596, 1e-9);
  // Deep down Np stops at 9.
  EXPECT_DOUBLE_EQ(cohesive_resistance(10.0, 0.04, 600.0, 24.0, 1.0), 9 * 10 * 24.0);
  // The slope factor scales Np before the cap.
  EXPECT_NEAR(cohesive_resistance(10.0, 0.04, 24.0, 24.0, 0.5), 10 * 24 * 3.596 * 0.5, 1e-9);
  // No cohesion, no cohesive resistance (and no division by it).
  EXPECT_EQ(cohesive_resistance(0.0, 0.04, 24.0, 24.0, 1.0), 0.0);
  EXPECT_EQ(wall_cohesive_resistance(0.0, 12.0, 3.0, 1.0), 0.0);
  // The wall: 2 c b sqrt(Kp).
  EXPECT_DOUBLE_EQ(wall_cohesive_resistance(10.0, 12.0, 4.0, 1.0), 2 * 10 * 12 * 2.0);
  // A negative cohesion is not validated: it takes the same forms, Np = 0.05*96/(-1) + 3 + 2 = 0.2.
  EXPECT_NEAR(cohesive_resistance(-1.0, 0.05, 96.0, 24.0, 1.0), -1 * 24 * 0.2, 1e-12);
  EXPECT_DOUBLE_EQ(wall_cohesive_resistance(-1.0, 12.0, 4.0, 1.0), -2 * 12 * 2.0);
}

TEST(SiltResistance, ContinuousWallFrictionIsTenDegrees) {
  EXPECT_EQ(kSiltWallFriction, 0.17453332245349884);
  EXPECT_EQ(std::cos(kSiltWallFriction), kCosSiltWallFriction);
  // Coulomb's passive coefficient with 10 degrees of wall friction, 30 degrees of soil: 4.1433.
  const double phi = 30 * kPi / 180;
  EXPECT_NEAR(*coulomb_kp(phi, kSiltWallFriction, kCosSiltWallFriction, 0.0), 4.1433, 1e-3);
}

// ---- The three shapes ----

CurvePoints points_of(const SiltCurve& c) {
  CurvePoints pts;
  silt_points(c, pts);
  return pts;
}

// pu = 100, pm = 60 and w = 24 (yu = 0.9, ym = 0.4): m = 80, n = 1.875, and where the initial line
// kx*y meets the curve chooses the shape.
struct SiltShape : ::testing::Test {
  static constexpr double pu = 100.0, pm = 60.0, w = 24.0, yu = 0.9, ym = 0.4;
};

TEST_F(SiltShape, StiffInitialLineGivesTheFourPieceCurve) {
  const double kx = 1000.0;
  const SiltCurve c = silt_curve(pu, pm, w, kx);
  ASSERT_EQ(c.shape, 1);
  const CurvePoints p = points_of(c);
  const double yk = 0.006863430822642475;  // (C/kx)^(n/(n-1)), below ym/5
  EXPECT_NEAR(p.y[3], yk, 1e-12);
  EXPECT_DOUBLE_EQ(p.y[13], ym);
  EXPECT_DOUBLE_EQ(p.y[16], yu);
  EXPECT_NEAR(p.p[13], pm, 1e-9);
  EXPECT_NEAR(p.p[16], pu, 1e-9);
  EXPECT_DOUBLE_EQ(p.p[17], pu);
  for (int i = 4; i <= 12; ++i) {
    const auto u = static_cast<std::size_t>(i);
    EXPECT_NEAR(p.p[u], pm * std::pow(p.y[u] / ym, 1 / 1.875), 1e-9) << i;
  }
}

TEST_F(SiltShape, InitialLineMeetingTheStraightLineGivesShapeTwo) {
  // kx = 130 meets the line of slope 80 through (ym, pm) at ya = 28/50 = 0.56.
  const double kx = 130.0;
  const SiltCurve c = silt_curve(pu, pm, w, kx);
  ASSERT_EQ(c.shape, 2);
  const CurvePoints p = points_of(c);
  const double ya = 0.56;
  const double y[] = {0,
                      ya / 8,
                      2 * ya / 8,
                      3 * ya / 8,
                      4 * ya / 8,
                      5 * ya / 8,
                      7 * ya / 8,
                      ya,
                      ya,
                      ya + (yu - ya) / 6,
                      ya + 2 * (yu - ya) / 6,
                      ya + 3 * (yu - ya) / 6,
                      ya + 4 * (yu - ya) / 6,
                      ya + 5 * (yu - ya) / 6,
                      yu,
                      1.1 * yu,
                      1.2 * yu};
  for (std::size_t i = 0; i < 17; ++i) {
    EXPECT_NEAR(p.y[i + 1], y[i], 1e-7) << i;
    const double expected = y[i] <= ya ? kx * y[i] : y[i] <= yu ? kx * ya + 80 * (y[i] - ya) : pu;
    EXPECT_NEAR(p.p[i + 1], expected, 1e-5) << i;
  }
}

TEST_F(SiltShape, InitialLineReachingPuBeyondYuGivesShapeThree) {
  // kx = 100 reaches pu at y3 = 1.0, beyond yu.
  const SiltCurve c = silt_curve(pu, pm, w, 100.0);
  ASSERT_EQ(c.shape, 3);
  const CurvePoints p = points_of(c);
  for (std::size_t i = 0; i <= 12; ++i) {
    EXPECT_DOUBLE_EQ(p.y[i + 1], static_cast<double>(i) / 12.0);
    EXPECT_DOUBLE_EQ(p.p[i + 1], 100.0 * p.y[i + 1]);
  }
  const double beyond[] = {1.05, 1.1, 1.15, 1.2};
  for (std::size_t i = 13; i < 17; ++i) {
    EXPECT_NEAR(p.y[i + 1], beyond[i - 13], 1e-7);
    EXPECT_EQ(p.p[i + 1], pu);
  }
}

TEST_F(SiltShape, MiddleResistanceAboveTheUltimateFalls) {
  // With no friction pu = 0 and the curve falls from pm at ym to 0 at yu.
  const SiltCurve c = silt_curve(0.0, pm, w, 1000.0);
  ASSERT_EQ(c.shape, 1);
  const CurvePoints p = points_of(c);
  EXPECT_NEAR(p.p[13], pm, 1e-9);
  EXPECT_NEAR(p.p[15], pm * (yu - p.y[15]) / (yu - ym), 1e-9);
  EXPECT_NEAR(p.p[16], 0.0, 1e-9);
  EXPECT_EQ(p.p[17], 0.0);
}

TEST_F(SiltShape, NothingToResistGivesAZeroCurve) {
  // No cohesion and no friction: zero at every point, the deflections finite.
  const CurvePoints p = points_of(silt_curve(0.0, 0.0, w, 1000.0));
  for (std::size_t i = 1; i <= 17; ++i) {
    EXPECT_EQ(p.p[i], 0.0);
    EXPECT_TRUE(std::isfinite(p.y[i]));
  }
  EXPECT_DOUBLE_EQ(p.y[16], yu);
}

// ---- The header ----

TEST(SiltHeader, ColumnsWithThePhiOfCodePage437) {
  UNITW u;
  SETUNT(u, 1);
  std::ostringstream os;
  TextOut out(os);
  write_silt_header(out, u, {2.0, 24.0, 33.0, 0.05, 590.0, 2.11, 1.54, 863.04, 230.03});
  const std::string expected =
      "\n\n"
      "   DEPTH B GS   DIAM      PHI  GAMMA AVG    KPY            A         B     Puc       "
      "Pu\xED\n"
      "       FT        IN            LBS/IN**3  LBS/IN**3                       LBS/IN    LBS/IN\n"
      "      2.00     24.00      33.0 5.000E-02  5.900E+02      2.11      1.54 8.630E+02 "
      "2.300E+02\n"
      "\n"
      "                                     Y                   P\n"
      "                                     IN                LBS/IN\n";
  EXPECT_EQ(os.str(), expected);
}

// ---- Silt sublayers on the frame, run whole ----

using testing::FrictionalCase;
using testing::FrictionalRun;
using testing::SoilLayer;

// One layer from the wall top to 50 ft, the excavation at 10 ft, piles of 24 in at four widths
// (p-multiplier 1): the curves lie 0.1, 96, 192, 288 and 383.9 in below the excavation surface.
FrictionalCase one_layer(int code, double c, double phi, double k, double gamma = 0.0625) {
  FrictionalCase fc;
  fc.layers = {SoilLayer{code, 0.0, 600.0, gamma, c, phi, k}};
  return fc;
}

// The silt file records hold three significant digits.
constexpr double kSiltDigits = 5e-3;

TEST(SiltRun, WithoutCohesionSiltHasTheSandUltimateResistance) {
  // 35 degrees, k = 300 lb/in3 given: at 96 in (z/b = 4, A = 0.90) both take pu = A pct with
  // pct = 2203.34 lb/in; silt's middle point is 1.5 pc where sand's is B pc.
  const FrictionalRun silt(one_layer(5, 0.0, 35.0, 300.0));
  const FrictionalRun sand(one_layer(4, 0.0, 35.0, 300.0));
  ASSERT_EQ(silt.curves.size(), 5u);
  ASSERT_EQ(sand.curves.size(), 5u);
  EXPECT_FALSE(silt.any_non_finite());
  const double pct = 2203.340018340065;
  const auto& f = silt.curves[1];
  EXPECT_NEAR(f.p_exc[15], sand.curves[1].p_exc[15], kSiltDigits * f.p_exc[15]);
  EXPECT_NEAR(f.p_exc[16], 0.90 * pct, kSiltDigits * 0.90 * pct);
  EXPECT_NEAR(f.y_exc[12], 0.4, 5e-4);
  EXPECT_NEAR(f.p_exc[12], 1.5 * pct, kSiltDigits * 1.5 * pct);
  EXPECT_NEAR(sand.curves[1].p_exc[12], 0.53 * pct, 1e-3 * 0.53 * pct);
  // depth, b, phi, gamma, k, A, B, pcc, pc: no cohesion, no cohesive resistance.
  const auto& h = silt.headers[2];
  ASSERT_EQ(h.size(), 9u);
  EXPECT_EQ(h[7], 0.0);
  EXPECT_NEAR(h[8], pct, 1e-3 * pct);
  EXPECT_DOUBLE_EQ(h[5], 0.90);
  EXPECT_DOUBLE_EQ(h[6], 0.53);  // B is shown, not used
}

TEST(SiltRun, DefaultModulusAndTheCohesivePart) {
  // c = 10 psi, 33 degrees: k = 500 + 90 dry, 500 + 60 submerged (0.04 lb/in3). At 96 in the
  // bearing factor gamma x / c + 3 + 0.5 x / b = 0.05*96/10 + 3 + 2 = 5.48, pcc = c b Np.
  const FrictionalRun dry(one_layer(5, 10.0, 33.0, 0.0, 0.05));
  const FrictionalRun wet(one_layer(5, 10.0, 33.0, 0.0, 0.04));
  EXPECT_DOUBLE_EQ(dry.headers[2][4], 590.0);
  EXPECT_DOUBLE_EQ(wet.headers[2][4], 560.0);
  EXPECT_NEAR(dry.headers[2][7], 10 * 24 * 5.48, 1e-3 * 10 * 24 * 5.48);
  // Deep down the bearing factor stops at 9: 9 c b below the backfill surface at 503.9 in.
  EXPECT_NEAR(dry.headers[9][7], 9 * 10 * 24.0, 1e-9);
  EXPECT_FALSE(dry.any_non_finite());
}

TEST(SiltRun, ContinuousWallTakesTheCoulombFormsWithTenDegreesOfWallFriction) {
  // Spacing equal to the width, c = 10 psi, 33 degrees, 0.05 lb/in3: at 96 in Kp = 4.7971305
  // (Coulomb, 10 degrees of wall friction, level ground), pc = b Kp sigma_v = 24 Kp 4.8 and pcc = 2
  // c b sqrt(Kp); A at 96/12 = 8 (0.88); pu = A pc from yu = 3 FOOT/80 and pm = 1.5 pc + pcc at ym
  // = FOOT/60.
  FrictionalCase c = one_layer(5, 10.0, 33.0, 0.0, 0.05);
  c.spacing = c.width;
  const FrictionalRun run(c);
  ASSERT_EQ(run.curves.size(), 5u);
  const double kp = 4.797130538099045;
  const double pc = 24 * kp * 0.05 * 96, pcc = 2 * 10 * 24 * std::sqrt(kp);
  const auto& h = run.headers[2];
  EXPECT_DOUBLE_EQ(h[5], 0.88);
  EXPECT_NEAR(h[7], pcc, 1e-3 * pcc);
  EXPECT_NEAR(h[8], pc, 1e-3 * pc);
  const auto& f = run.curves[1];
  EXPECT_NEAR(f.y_exc[15], 3 * 12.0 / 80, 5e-4);
  EXPECT_NEAR(f.p_exc[15], 0.88 * pc, kSiltDigits * 0.88 * pc);
  EXPECT_NEAR(f.y_exc[12], 12.0 / 60, 5e-4);
  EXPECT_NEAR(f.p_exc[12], 1.5 * pc + pcc, kSiltDigits * (1.5 * pc + pcc));
}

TEST(SiltRun, SiUnits) {
  // c = 50 kPa, 40 degrees, dry (17 kN/m3): k = 135723.5625 + 61075.6015625; yu = 3b/80.
  const FrictionalRun run(FrictionalCase::si(5, 17.0, 50.0, 40.0));
  ASSERT_EQ(run.curves.size(), 5u);
  EXPECT_FALSE(run.any_non_finite());
  EXPECT_DOUBLE_EQ(run.headers[2][4], 1.968e5);
  EXPECT_NEAR(run.curves[1].y_exc[16], double(1.2f) * 3 * 0.6 / 80, 1e-5);
}

TEST(SiltRun, LowerSublayerTakesAAtItsLayeredDepth) {
  // Silt below sand: the equivalent depth of its top comes from the sand's SUMPU by steps, and A
  // is taken at the layered depth x = d - TOPS + HEQV.
  FrictionalCase c = one_layer(4, 0.0, 35.0, 0.0);
  c.layers.push_back(c.layers[0]);
  c.layers[0].bottom = 180.0;
  c.layers[1] = SoilLayer{5, 180.0, 600.0, 0.0625, 5.0, 30.0, 0.0};
  const FrictionalRun run(c);
  ASSERT_EQ(run.curves.size(), 10u);
  EXPECT_FALSE(run.any_non_finite());
  const Engine& e = *run.engine;
  const PYCOM& py = e.pycom;
  EXPECT_GT(py.HEQV[2], 0.0);
  const double x = py.XCRV[7] - py.TOPS[2] + py.HEQV[2];
  EXPECT_NEAR(run.headers[2 * 6][5], ABCOEF(py, e.soilcells, x, ASTAB), 0.005);
}

TEST(SiltRun, NoFrictionKeepsTheCohesivePart) {
  // Silt of 0 degrees over sand: finite curves that rise to the cohesive resistance and fall to
  // pu = 0. Below sand its equivalent depth is the root of the clay part's integral,
  // 0.5 (sqrt(q^2 + 4 F a) - q) / a with q = 3bC and a = 0.5 b gamma + 0.25 C.
  FrictionalCase top = one_layer(5, 5.0, 0.0, 0.0);
  const FrictionalRun alone(top);
  ASSERT_EQ(alone.curves.size(), 5u);
  EXPECT_FALSE(alone.any_non_finite());
  EXPECT_EQ(alone.curves[1].p_exc[16], 0.0);
  EXPECT_GT(alone.curves[1].p_exc[12], 0.0);

  FrictionalCase below = one_layer(4, 0.0, 35.0, 0.0);
  below.layers.push_back(SoilLayer{5, 180.0, 600.0, 0.0625, 5.0, 0.0, 0.0});
  below.layers[0].bottom = 180.0;
  const FrictionalRun run(below);
  ASSERT_EQ(run.curves.size(), 10u);
  EXPECT_FALSE(run.any_non_finite());
  const PYCOM& py = run.engine->pycom;
  const double b = 24.0, C = 5.0, gamma = 0.0625, F = py.SUMPU[1];
  const double q = 3 * b * C, a = 0.5 * b * gamma + 0.25 * C;
  EXPECT_NEAR(py.HEQV[2], 0.5 * (std::sqrt(q * q + 4 * F * a) - q) / a, 1e-9 * py.HEQV[2]);
}

TEST(SiltRun, ExcavationSlope) {
  // Ground sloping at 10 degrees either way: the bearing factor of the excavation side takes
  // 1 / (1 + tan 10) = 0.85010, the backfill side's does not. The sloping active coefficient
  // enters the wedge on both passes for either sign; a positive slope also reduces the excavation
  // side's wedge.
  FrictionalCase level = one_layer(5, 10.0, 33.0, 0.0, 0.05);
  FrictionalCase down = level;
  down.slope = -10.0;
  FrictionalCase up = level;
  up.slope = 10.0;
  const FrictionalRun l(level), d(down), u(up);
  const double f = 1.0 / (1.0 + std::tan(10 * kPi / 180));
  // header of curve 2: [7] the cohesive resistance, [8] the frictional one
  EXPECT_NEAR(d.headers[2][7], f * l.headers[2][7], 1e-3 * l.headers[2][7]);
  EXPECT_EQ(d.headers[3][7], l.headers[3][7]);
  EXPECT_EQ(u.headers[2][7], d.headers[2][7]);
  EXPECT_LT(d.headers[2][8], l.headers[2][8]);
  EXPECT_LT(d.headers[3][8], l.headers[3][8]);
  EXPECT_EQ(u.headers[3][8], d.headers[3][8]);
  EXPECT_LT(u.headers[2][8], d.headers[2][8]);
}

TEST(SiltRun, SlopeSteeperThanTheFrictionAngleEndsTheRun) {
  // The active coefficient of ground sloping at 40 degrees (either sign) in silt of 30 has no
  // solution, on a pile as on a wall.
  FrictionalCase c = one_layer(5, 5.0, 30.0, 0.0);
  c.slope = -40.0;
  const FrictionalRun run(c);
  EXPECT_TRUE(
      run.ended_after("     ERROR -- EXCAVATION SLOPE OF -40.00 DEGREES IS STEEPER THAN THE "
                      "FRICTION ANGLE OF SUBLAYER  1,  30.00 DEGREES"));
}

}  // namespace
}  // namespace torven
