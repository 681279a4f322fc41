#include "pressure/forces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pressure/generation_case.h"

namespace torven {
namespace {

using testing::GenerationCase;
using testing::kAngleTol;
using testing::kKa30;
using testing::kWaterUS;
using testing::SoilLayer;

bool any_not_a_number(const GenerationCase& g) {
  return g.report_text.str().find("NaN") != std::string::npos ||
         g.report_text.str().find("Inf") != std::string::npos;
}

TEST(LayerForces, DrySandUnderAUniformSurcharge) {
  // Two sands above the excavation at 15 ft under 0.5 psi.
  GenerationCase g(1, 360.0, 6.0, 2, 180.0,
                   {{4, 0, 120, 0.065, 0, 30}, {4, 120, 360, 0.07, 0, 30}});
  g.engine->soilin.Q0 = 0.5;
  ASSERT_EQ(g.run(), Flow::Continue);
  const EPCOM& ep = g.ep();
  ASSERT_EQ(ep.LP, 3);
  EXPECT_NEAR(ep.PA1[1], 120.0 * kKa30 * 0.5, kAngleTol * 20.0);
  EXPECT_NEAR(ep.PA2[1], 0.5 * kKa30 * 120.0 * 120.0 * 0.065, kAngleTol * 156.0);
  EXPECT_EQ(ep.PA3[1], 0.0);
  EXPECT_EQ(ep.PA4[1], 0.0);
  EXPECT_EQ(ep.Z3[1], -9.999999747378752e-06);
  EXPECT_NEAR(ep.PA1[2], 60.0 * kKa30 * (0.5 + 0.065 * 120.0), kAngleTol * 166.0);
  EXPECT_NEAR(ep.PA2[2], 0.5 * kKa30 * 60.0 * 60.0 * 0.07, kAngleTol * 42.0);
  EXPECT_EQ(ep.Z1[2], 150.0);
  EXPECT_EQ(ep.Z2[2], 160.0);
  EXPECT_TRUE(
      g.has_line("       LAYER     PA1     Z1        PA2     Z2        PA3     Z3        PA4"));
  EXPECT_TRUE(
      g.has_line("        NO     LBS/IN    FT      LBS/IN    FT      LBS/IN    FT      LBS/IN"));
  EXPECT_TRUE(
      g.has_line("         1      20.00   5.00     156.00   6.67       0.00   0.00       0.00"));
  // Dry: the water heading comes (no layer top at the water table) with no rows.
  EXPECT_EQ(ep.IWATC, 1);
  EXPECT_TRUE(g.console_text.str().empty());
}

TEST(LayerForces, ClayInTensionAndATensionZoneWithoutGrowth) {
  {
    // Clay at the surface, c = 2 psi: tension down to 2c / gamma = 57.14 in.
    GenerationCase g(1, 360.0, 6.0, 2, 120.0,
                     {{1, 0, 120, 0.07, 2.0, 0}, {1, 120, 360, 0.07, 2.0, 0}});
    ASSERT_EQ(g.run(), Flow::Continue);
    const EPCOM& ep = g.ep();
    const double zc = 120.0 - 4.0 / 0.07;
    EXPECT_NEAR(ep.ZC[1], zc, kAngleTol * zc);
    EXPECT_NEAR(ep.PA4[1], 0.5 * zc * (0.07 * 120.0 - 4.0), kAngleTol * 140.0);
    EXPECT_NEAR(ep.Z3[1], 120.0 - zc / 3.0, kAngleTol * zc);
    EXPECT_EQ(ep.PA1[1], 0.0);
    EXPECT_EQ(ep.PA3[1], 0.0);
  }
  {
    // No effective weight (a weightless clay), and option 5 without optional coefficients
    // (KA = 0): the pressure never rises above zero, so the whole layer is in tension.
    for (const int iep : {2, 5}) {
      SCOPED_TRACE(iep);
      const double gam = iep == 2 ? 0.0 : 0.07;
      GenerationCase g(1, 360.0, 6.0, iep, 120.0,
                       {{1, 0, 120, gam, 2.0, 0}, {1, 120, 360, 0.07, 2.0, 0}});
      g.run();
      const EPCOM& ep = g.ep();
      EXPECT_EQ(ep.ZC[1], 0.0);
      EXPECT_EQ(ep.PA4[1], 0.0);
      EXPECT_EQ(ep.Z3[1], 120.0);
      EXPECT_FALSE(any_not_a_number(g));
      EXPECT_EQ(g.console_text.str(), "\n\n     Net active pressure is negative.\n\n");
    }
  }
}

TEST(LayerForces, WaterResultantsAndTheWaterSwitch) {
  {
    // Water at the top of layer 2 of three drained layers above the excavation.
    GenerationCase g(
        1, 480.0, 6.0, 2, 360.0,
        {{4, 0, 120, 0.065, 0, 30}, {4, 120, 240, 0.07, 0, 30}, {4, 240, 480, 0.07, 0, 30}});
    g.engine->soilin.XWB = 120.0;
    ASSERT_EQ(g.run(), Flow::Continue);
    const EPCOM& ep = g.ep();
    EXPECT_EQ(ep.LW, 2);
    EXPECT_EQ(ep.IWATC, 1);
    EXPECT_EQ(ep.PW1[1], 0.0);
    EXPECT_EQ(ep.PW1[2], 0.0);
    EXPECT_DOUBLE_EQ(ep.PW2[2], -0.5 * kWaterUS * 120.0 * 120.0);
    EXPECT_DOUBLE_EQ(ep.PW1[3], -120.0 * kWaterUS * 120.0);
    EXPECT_TRUE(g.has_line("       2       0.00  15.00     259.20  16.67"));
    EXPECT_TRUE(g.has_line("       3     518.40  25.00     259.20  26.67"));
  }
  {
    // Water below the excavation level, inside the profile: the switch keeps the input value.
    GenerationCase g(1, 480.0, 6.0, 2, 120.0, {{4, 0, 480, 0.065, 0, 30}});
    g.engine->soilin.XWB = 240.0;
    ASSERT_EQ(g.run(), Flow::Continue);
    EXPECT_EQ(g.ep().IWATC, 0);
    EXPECT_FALSE(g.has_line("      *      ACTIVE WATER PRESSURE OF EACH LAYER       *"));
  }
}

TEST(LayerForces, SurchargeSlicesOfEachLoadForm) {
  // One layer of 10 ft above the excavation at 10 ft, H = 120: the ten slices at their lower
  // ends. Modified Boussinesq forms for a point and a line load, elastic strip.
  const double h = 120.0;
  const auto slices = [&](auto sigma) {
    double sum = 0.0;
    for (int i = 1; i <= 10; ++i) sum += 12.0 * sigma(12.0 * i / h);
    return sum;
  };
  struct Case {
    const char* name;
    double point, line, strip, x, width, expected;
  };
  const double m3 = 0.3, m5 = 0.5, e = 24.0 / (2.0 * h);
  const std::vector<Case> cases = {
      {"point m = 0.3", 1000.0, 0, 0, m3 * h, 0, slices([&](double n) {
         return 0.2800000011920929 * 1000.0 * n * n /
                (h * h * std::pow(0.1599999964237213 + n * n, 3));
       })},
      {"point m = 0.5", 1000.0, 0, 0, m5 * h, 0, slices([&](double n) {
         return 1.7699999809265137 * 1000.0 * m5 * m5 * n * n /
                (h * h * std::pow(m5 * m5 + n * n, 3));
       })},
      {"line m = 0.5", 0, 100.0, 0, m5 * h, 0, slices([&](double n) {
         return 1.2730000019073486 * 100.0 * m5 * m5 * n / (h * std::pow(m5 * m5 + n * n, 2));
       })},
      {"strip with its near edge at the wall", 0, 0, 2.0, e * h, 24.0, slices([&](double n) {
         const double a1 = std::atan(2.0 * e / n);
         return 0.6366000175476074 * 2.0 * (a1 - std::sin(a1) * std::cos(a1));
       })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GenerationCase g(1, 360.0, 6.0, 2, h, {{4, 0, 360, 0.0, 0, 30}});
    SOILIN& s = g.engine->soilin;
    s.QPNT0 = c.point;
    s.QLIN0 = c.line;
    s.QSTR0 = c.strip;
    s.SURX0 = c.x;
    s.BSTR0 = c.width;
    ASSERT_EQ(g.run(), Flow::Continue);
    EXPECT_NEAR(g.ep().PA1[1], c.expected, 1e-12 * c.expected);
    EXPECT_GT(c.expected, 0.0);
  }
}

}  // namespace
}  // namespace torven
