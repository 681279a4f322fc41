/*
 * Checks the two reduction factors applied to p-y curves: PMULT for the resistance and YMULT for
 * the deflection. Both take a depth below the wall top and read the reduction-factor table, and
 * PMULT also takes the widths and the excavation level. With KCOMB 1 the spacing factor multiplies
 * the table's p-factor; with KCOMB 2 the table stands alone. An empty table leaves the spacing
 * factor by itself.
 */
#include "pycurves/multipliers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <tuple>
#include <vector>

namespace torven {
namespace {

constexpr double kExcavation = 120.0;

// A ratio of 2 gives WA 24 over WP 12, the first case of the spacing test, whose factor is
// 0.8100842.
SOILIN spacing(double ratio) {
  SOILIN soil;
  soil.WP = 12.0;
  soil.WA = ratio * 12.0;
  return soil;
}

// Reduction-factor rows (depth, p-factor, y-factor).
PYMOD factor_table(const std::vector<std::tuple<double, double, double>>& rows, int kcomb) {
  PYMOD pymod;
  pymod.NPYM = static_cast<int>(rows.size());
  pymod.NPYM2 = pymod.NPYM;
  pymod.KCOMB = kcomb;
  // The table arrays are 1-based, the rows 0-based.
  for (int k = 1; k <= pymod.NPYM; ++k) {
    std::tie(pymod.DRF[k], pymod.PRF[k], pymod.YRF[k]) = rows[static_cast<std::size_t>(k - 1)];
  }
  return pymod;
}

TEST(SpacingFactor, ByRatioOfSpacingToWidthBelowTheExcavation) {
  const PYMOD none;
  struct Case {
    double wa, wp, expected;
  };
  // The formula is not capped at 1: it gives 1.0022 at a ratio of 3.74. From 3.75 on, where it
  // would give about 1.0031, the factor is exactly 1.
  const std::vector<Case>
      cases{
          {24.0, 12.0, 0.8100842}, {36.0, 12.0, 0.9298249}, {3.74, 1.0, 1.0022044},
          {3.75, 1.0, 1.0},        {10.0, 1.0, 1.0},        {1.05, 1.0, 1.0},
          {1.1, 1.0, 1.0},  // 1.1 as a double lies below the single-precision 1.1
          {0.0, 0.0, 1.0},  // no widths: no spacing to reduce by
          {5.0, 0.0, 1.0},
      };
  for (const Case& c : cases) {
    SOILIN soil;
    soil.WA = c.wa;
    soil.WP = c.wp;
    const double p = PMULT(soil, none, kExcavation, 200.0);
    EXPECT_NEAR(p, c.expected, 5e-8) << c.wa << " / " << c.wp;
    EXPECT_EQ(YMULT(none, 200.0), 1.0);
    // Above the excavation level nothing is reduced.
    EXPECT_EQ(PMULT(soil, none, kExcavation, 119.9), 1.0);
  }
  // The formula just above 1.1 in single precision.
  SOILIN just_above;
  just_above.WA = 1.1000001;
  just_above.WP = 1.0;
  EXPECT_NEAR(PMULT(just_above, none, kExcavation, kExcavation),
              double(0.64f) * std::pow(1.1000001, double(0.34f)), 1e-15);
}

TEST(ReductionTable, LinearBetweenRowsAndOneOutside) {
  const PYMOD table = factor_table({{120, 0.8, 0.9}, {240, 0.5, 0.6}}, 2);
  const SOILIN soil = spacing(2.0);
  // Depth 180 is half way between the rows, so p is (0.8 + 0.5) / 2 = 0.65. The spacing ratio of 2
  // plays no part under KCOMB 2.
  EXPECT_NEAR(PMULT(soil, table, kExcavation, 180.0), 0.65, 1e-15);
  EXPECT_NEAR(YMULT(table, 180.0), 0.75, 1e-15);
  EXPECT_EQ(PMULT(soil, table, kExcavation, 100.0), 1.0);
  EXPECT_EQ(PMULT(soil, table, kExcavation, 250.0), 1.0);
  EXPECT_EQ(YMULT(table, 250.0), 1.0);
  EXPECT_EQ(PMULT(soil, table, kExcavation, 240.0), 0.5);
  EXPECT_EQ(PMULT(soil, table, kExcavation, 120.0), 0.8);

  // Combined with the spacing factor.
  const PYMOD combined = factor_table({{120, 0.8, 0.9}, {240, 0.5, 0.6}}, 1);
  // 0.65 from the table times 0.8100842 from the spacing.
  EXPECT_NEAR(PMULT(soil, combined, kExcavation, 180.0), 0.5265547, 5e-8);
  EXPECT_NEAR(YMULT(combined, 180.0), 0.75, 1e-15);  // the spacing never enters y
}

TEST(ReductionTable, RepeatedDepthsOneRowAndNegativeCount) {
  const SOILIN soil = spacing(2.0);
  EXPECT_EQ(
      PMULT(soil, factor_table({{120, 0.8, 1}, {240, 0.5, 1}, {240, 0.3, 1}, {360, 0.2, 1}}, 2),
            kExcavation, 240.0),
      0.3);  // an inner repeated depth: the lower row
  EXPECT_EQ(PMULT(soil, factor_table({{120, 0.8, 1}, {240, 0.5, 1}, {240, 0.3, 1}}, 2), kExcavation,
                  240.0),
            0.5);  // the last depth repeated: the first row at it

  // One row spans no interval, so the factor is 1 even at the row's own depth.
  const PYMOD one = factor_table({{120, 0.5, 0.5}}, 2);
  EXPECT_EQ(PMULT(soil, one, kExcavation, 120.0), 1.0);
  EXPECT_EQ(YMULT(one, 120.0), 1.0);
  PYMOD negative = factor_table({{120, 0.8, 0.9}, {240, 0.5, 0.6}}, 1);
  // A negative count acts as an empty table although the rows are still stored: KCOMB 1 falls back
  // to the spacing factor, KCOMB 2 to 1.
  negative.NPYM = -3;
  EXPECT_NEAR(PMULT(soil, negative, kExcavation, 180.0), 0.8100842, 5e-8);
  EXPECT_EQ(YMULT(negative, 180.0), 1.0);
  negative.KCOMB = 2;
  EXPECT_EQ(PMULT(soil, negative, kExcavation, 180.0), 1.0);
}

}  // namespace
}  // namespace torven
