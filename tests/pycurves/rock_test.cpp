// The rock law: the bilinear curve to yu and the residual resistance beyond it.

#include "pycurves/rock.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace torven
