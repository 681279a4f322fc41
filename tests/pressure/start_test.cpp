#include "pressure/start.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/failures.h"
#include "pressure/generation_case.h"

namespace torven {
namespace {

using testing::GenerationCase;
using testing::kAngleTol;
using testing::kKa30;
using testing::kWaterUS;
using testing::SoilLayer;

double deg(double d) {
  return d * std::numbers::pi / 180.0;
}

TEST(Coefficients, RankineSlopingBackfillAndAtRest) {
  struct Case {
    double phi, beta, ka, kp, k0;
    bool fallback;
  };
  const double t30 = std::tan(deg(30.0)), t275 = std::tan(deg(27.5)), t625 = std::tan(deg(62.5));
  // Sloping backfill: cos b (cos b - s) / (cos b + s), s = sqrt(cos^2 b - cos^2 phi).
  const double cb = std::cos(deg(20.0)), cp = std::cos(deg(30.0));
  const double s = std::sqrt(cb * cb - cp * cp);
  const std::vector<Case> cases = {
      {30.0, 0.0, 1.0 / 3.0, 3.0, 0.5, false},
      {35.0, 0.0, t275 * t275, t625 * t625, 1.0 - std::sin(deg(35.0)), false},
      {30.0, 20.0, cb * (cb - s) / (cb + s), 3.0, 0.5, false},
      {30.0, 35.0, t30 * t30, 3.0, 0.5, true},  // slope steeper than phi: the level value
      {0.0, 0.0, 1.0, 1.0, 1.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.phi) + " " + std::to_string(c.beta));
    const Coefficients k = earth_pressure_coefficients(c.phi, c.beta);
    EXPECT_NEAR(k.KA, c.ka, kAngleTol * c.ka);
    EXPECT_NEAR(k.SQKA, std::sqrt(c.ka), kAngleTol);
    EXPECT_NEAR(k.KP, c.kp, kAngleTol * c.kp);
    EXPECT_NEAR(k.SQKP, std::sqrt(c.kp), kAngleTol);
    EXPECT_NEAR(k.K0, c.k0, kAngleTol);
    EXPECT_EQ(k.level_fallback, c.fallback);
  }
  EXPECT_NEAR(earth_pressure_coefficients(30.0, 20.0).KA, 0.4142, 5e-5);
}

// Three input layers of 10 ft, the second a clay.
std::vector<SoilLayer> three_layers(double top = 0.0) {
  return {{4, top, top + 120.0, 0.065, 0.0, 30.0},
          {1, top + 120.0, top + 240.0, 0.07, 3.0, 0.0},
          {4, top + 240.0, top + 360.0, 0.066, 0.0, 34.0}};
}

TEST(LayerSplit, CutsAtTheExcavationAndTheWaterTable) {
  struct Case {
    const char* name;
    double xexc, xwb;
    std::vector<double> tops;  // ZTOP(1..NLAY+1)
    int lp, lw;
  };
  const std::vector<Case> cases = {
      {"both inside layer 2", 150.0, 200.0, {0, 120, 150, 200, 240, 360}, 3, 4},
      {"excavation within TOL of a bottom", 120.000005, 1e6, {0, 120, 240, 360}, 2, 0},
      {"the two within TOL", 150.0, 150.000005, {0, 120, 150, 240, 360}, 3, 3},
      {"excavation at the surface", 0.0, 1e6, {0, 120, 240, 360}, 1, 0},
      // Water standing above the backfill surface: the soil is taken as submerged from its top.
      {"water above the surface", 150.0, -50.0, {0, 120, 150, 240, 360}, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GenerationCase g(1, 360.0, 6.0, 2, c.xexc, three_layers());
    g.engine->soilin.XWB = c.xwb;
    ASSERT_EQ(split_layers(g.engine->control, g.engine->soilin, g.ep(), g.report), Flow::Continue);
    const EPCOM& ep = g.ep();
    ASSERT_EQ(ep.NLAY + 1, static_cast<int>(c.tops.size()));
    for (int l = 1; l <= ep.NLAY + 1; ++l) {
      EXPECT_NEAR(ep.ZTOP[l], c.tops[static_cast<std::size_t>(l - 1)],
                  1e-4)
          << l;
      if (l <= ep.NLAY) {
        EXPECT_GT(ep.THK[l], 0.0) << l;
      }
    }
    EXPECT_EQ(ep.LP, c.lp);
    EXPECT_EQ(ep.LW, c.lw);
    EXPECT_FALSE(ep.LOVFL);
  }
  // The two parts cut from the clay keep its properties.
  GenerationCase g(1, 360.0, 6.0, 2, 150.0, three_layers());
  g.engine->soilin.XWB = 200.0;
  ASSERT_EQ(split_layers(g.engine->control, g.engine->soilin, g.ep(), g.report), Flow::Continue);
  for (int l = 2; l <= 4; ++l) {
    EXPECT_EQ(g.ep().COH[l], 3.0);
    EXPECT_EQ(g.ep().LCODE[l], 1);
    EXPECT_FALSE(g.ep().DRAINED[l]);
  }
}

TEST(LayerSplit, ExcavationAboveTheBackfillSurfaceEndsTheRun) {
  GenerationCase g(1, 400.0, 6.0, 2, 12.0, three_layers(24.0));
  EXPECT_EQ(g.run(), Flow::EndRun);
  EXPECT_TRUE(g.has_line("     THE EXCAVATION LEVEL LIES ABOVE THE BACKFILL SURFACE"));
  EXPECT_TRUE(g.file_text.str().empty());
}

TEST(LayerSplit, TheTwoNumberedStopsFollowTheEcho) {
  {
    // The excavation at the bottom of the last layer: no layer top there.
    GenerationCase g(1, 400.0, 6.0, 2, 360.0, three_layers());
    try {
      g.run();
      ADD_FAILURE() << "no stop";
    } catch (const NumberedStop& stop) {
      EXPECT_EQ(stop.code, 1);
    }
    EXPECT_EQ(g.lines().back(), "         3     10.0       0.0      34.0    0.066     T     20.00");
  }
  {
    // 21 layers of 12 in, both split depths on existing boundaries: the 21st overflows.
    std::vector<SoilLayer> layers;
    for (int k = 0; k < 21; ++k) layers.push_back({4, 12.0 * k, 12.0 * (k + 1), 0.065, 0, 30});
    GenerationCase g(1, 300.0, 6.0, 2, 24.0, layers);
    g.engine->soilin.XWB = 36.0;
    try {
      g.run();
      ADD_FAILURE() << "no stop";
    } catch (const NumberedStop& stop) {
      EXPECT_EQ(stop.code, 2);
    }
    EXPECT_EQ(g.ep().NLAY, 21);
    EXPECT_TRUE(g.ep().LOVFL);
    EXPECT_EQ(g.lines().back(), "        21      1.0       0.0      30.0    0.065     T     20.00");
  }
}

TEST(Overburden, TwoLayersAndAWaterTable) {
  // Sand 0-10 ft over clay, water at 5 ft, excavation at 15 ft.
  GenerationCase g(1, 300.0, 6.0, 2, 180.0,
                   {{4, 0, 120, 0.065, 0, 30}, {1, 120, 300, 0.07, 5.0, 0}});
  g.engine->soilin.XWB = 60.0;
  ASSERT_EQ(g.run(), Flow::Continue);
  const EPCOM& ep = g.ep();
  ASSERT_EQ(ep.NLAY, 4);
  // Total stress less the water pressure below the water table.
  EXPECT_EQ(ep.SIGVP[1], 0.0);
  EXPECT_NEAR(ep.SIGVP[2], 0.065 * 60, 1e-12);
  EXPECT_NEAR(ep.SIGVP[3], 0.065 * 120 - kWaterUS * 60, 1e-12);
  EXPECT_NEAR(ep.SIGVP[4], 0.065 * 120 + 0.07 * 60 - kWaterUS * 120, 1e-12);
  EXPECT_FALSE(ep.BELOWW[1]);
  EXPECT_TRUE(ep.BELOWW[2]);
  EXPECT_TRUE(g.has_line("                FT                        LBS/IN**2"));
  EXPECT_TRUE(g.has_line("             1.500E+01                  7.680E+00"));
}

TEST(Coefficients, WarningOptionalCoefficientsAndOptionFive) {
  {
    // A slope of 35 degrees over sand of 30 above the excavation.
    GenerationCase g(1, 240.0, 6.0, 2, 120.0, {{4, 0, 240, 0.065, 0, 30}});
    g.engine->soilin.BETA = 35.0;
    ASSERT_EQ(g.run(), Flow::Continue);
    const std::string text =
        "THE BACKFILL SLOPE ANGLE SHOULD BE LESS THAN THE 'INTERNAL FRICTION ANGLE OF SAND.";
    EXPECT_EQ(g.log_text.str(), "\n\n**** WARNING ******\n" + text + "\n");
    const std::vector<std::string> lines = g.lines();
    bool found = false;
    for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
      if (lines[i] != "**** WARNING ******") continue;
      found = true;
      EXPECT_EQ(lines[i - 1], "");
      EXPECT_EQ(lines[i + 1], text);
      EXPECT_EQ(lines[i + 2].substr(0, 21), "           1         ");
    }
    EXPECT_TRUE(found);
    EXPECT_NEAR(g.ep().KA[1], 1.0 / 3.0, 1e-5);
  }
  {
    // A clay with an optional coefficient of 0.5 and a rock with a rock quality of 80.
    GenerationCase g(1, 240.0, 6.0, 2, 120.0,
                     {{1, 0, 120, 0.07, 3.0, 0, 0.5}, {6, 120, 240, 0.08, 100.0, 0, 80.0}});
    ASSERT_EQ(g.run(), Flow::Continue);
    EXPECT_TRUE(g.has_line("           1          1.000E+00         1.000E+00         5.000E-01"));
    EXPECT_TRUE(g.has_line("           2          1.000E+00         1.000E+00         0.000E+00"));
    EXPECT_EQ(g.ep().KA[1], 0.5);
    EXPECT_EQ(g.ep().SQKA[1], 0.0);
    EXPECT_TRUE(g.ep().DRAINED[1]);
    EXPECT_EQ(g.ep().KOPT[2], 0.0);
    EXPECT_TRUE(g.ep().DRAINED[2]);
  }
  {
    // Option 5 without optional coefficients: every used KA is 0.
    GenerationCase g(1, 240.0, 6.0, 5, 120.0, {{4, 0, 240, 0.065, 0, 30}});
    EXPECT_EQ(g.run(), Flow::Continue);
    for (int l = 1; l <= g.ep().NLAY; ++l) EXPECT_EQ(g.ep().KA[l], 0.0);
  }
}

TEST(SlopingBackfill, EquivalentSurfacePressureAndTheSlopeTooSteep) {
  {
    GenerationCase g(1, 360.0, 6.0, 2, 120.0, {{4, 0, 360, 0.07, 0, 30}});
    g.engine->soilin.BETA = 10.0;
    ASSERT_EQ(g.run(), Flow::Continue);
    EXPECT_NEAR(g.ep().QSLOPE, 0.96675, 5e-6);
    EXPECT_TRUE(g.has_line("      EQUIVALENT SURFACE PRESSURE  = 9.667E-01 LBS/IN**2"));
    // It acts from the excavation line down.
    EXPECT_EQ(g.ep().QSUR[1], 0.0);
    EXPECT_EQ(g.ep().QSUR[2], g.ep().QSLOPE);
    EXPECT_NEAR(g.ep().SIGVP[2], 0.07 * 120 + g.ep().QSLOPE, 1e-12);
  }
  {
    // 45 - 60 + 30/2 = 0: the equivalent pressure has no finite value.
    GenerationCase g(1, 360.0, 6.0, 2, 120.0, {{4, 0, 360, 0.07, 0, 30}});
    g.engine->soilin.BETA = 60.0;
    EXPECT_EQ(g.run(), Flow::EndRun);
    EXPECT_TRUE(
        g.has_line("     THE BACKFILL SLOPE IS TOO STEEP FOR THE FRICTION ANGLE OF ITS TOP LAYER"));
  }
}

TEST(Generation, StorageAndValuesThatAreNotFinite) {
  {
    GenerationCase g(1, 360.0, 6.0, 2, 120.0, {{4, 0, 3.0e6, 0.07, 0, 30}});
    EXPECT_EQ(g.run(), Flow::EndRun);
    EXPECT_TRUE(g.has_line("     TOO MUCH DATA FOR AVAILABLE STORAGE"));
  }
  {
    // A friction angle of 175 degrees under a slope has no active coefficient.
    GenerationCase g(1, 360.0, 6.0, 2, 120.0, {{4, 0, 360, 0.07, 0, 175}});
    g.engine->soilin.BETA = 10.0;
    EXPECT_EQ(g.run(), Flow::EndRun);
    EXPECT_TRUE(
        g.has_line("     THE EARTH PRESSURE COEFFICIENT OF LAYER 1 IS NOT A FINITE NUMBER"));
  }
  {
    // Unit weights so large that the overburden overflows.
    GenerationCase g(1, 360.0, 6.0, 2, 120.0,
                     {{4, 0, 120, 1e307, 0, 30}, {4, 120, 360, 1e307, 0, 30}});
    EXPECT_EQ(g.run(), Flow::EndRun);
    EXPECT_TRUE(
        g.has_line("     THE EFFECTIVE OVERBURDEN STRESS OF LAYER 2 IS NOT A FINITE NUMBER"));
  }
}

}  // namespace
}  // namespace torven
