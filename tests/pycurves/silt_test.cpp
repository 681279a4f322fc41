#include "pycurves/silt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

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

}  // namespace
}  // namespace torven
