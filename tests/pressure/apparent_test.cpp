#include "pressure/apparent.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "pressure/generation_case.h"

namespace torven {
namespace {

using testing::GenerationCase;
using testing::kAngleTol;
using testing::kKa30;
using testing::SoilLayer;

using Row = std::array<double, 13>;
// Items of a pressure-file row, 0-based.
constexpr std::size_t kDepth = 0, kNetActive = 1, kActivePart = 6, kWaterPart = 7, kUniformPart = 8,
                      kSecond = 10, kLoading = 11;
// Five significant digits in the file, and the single-precision degrees per radian.
constexpr double kTol = 5e-5 + kAngleTol;

TEST(Trapezoid, TheThreeTestsInOrder) {
  const Trapezoid t{10.0, 4.0, 6.0, 5.0};  // rises to 4, constant to 10, falls to 15
  EXPECT_EQ(t.at(0.0), 0.0);
  EXPECT_EQ(t.at(2.0), 5.0);
  EXPECT_EQ(t.at(4.0), 10.0);  // a row at z1 takes the peak
  EXPECT_EQ(t.at(10.0), 10.0);
  EXPECT_EQ(t.at(12.5), 5.0);
  EXPECT_EQ(t.at(15.0), 0.0);
  // No falling part: the peak holds past z2; no rising part: nothing above z1.
  EXPECT_EQ((Trapezoid{10.0, 4.0, 6.0, 0.0}.at(10.000001)), 10.0);
  EXPECT_EQ((Trapezoid{10.0, 0.0, 6.0, 2.0}.at(-1.0)), 0.0);
  // z2 above z1: the falling test, made last, wins below z2.
  EXPECT_EQ((Trapezoid{10.0, 4.0, -2.0, 5.0}.at(3.0)), 10.0 - 10.0 * 1.0 / 5.0);
}

// The rows of a run of option `iep` with the supports given; the count and rows of the file.
struct Apparent {
  GenerationCase g;
  std::vector<Row> rows;
  Apparent(int iunit, double length, int iep, double xexc, const std::vector<SoilLayer>& layers,
           int ntot, double zsup1, double zsupn)
      : g(iunit, length, iunit == 1 ? 6.0 : 0.1, iep, xexc, layers) {
    g.engine->lists.NTOT = ntot;
    g.engine->lists.ZSUP1 = zsup1;
    g.engine->lists.ZSUPN = zsupn;
    EXPECT_EQ(g.run(), Flow::Continue);
    rows = g.rows();
  }
  // The row of depth z above the excavation (the first of that depth).
  const Row& at(double z) const {
    for (const Row& r : rows) {
      if (std::fabs(r[kDepth] - z) < 1e-9) return r;
    }
    ADD_FAILURE() << "no row at " << z;
    return rows.front();
  }
  // The area of an item's diagram from the top down to depth h.
  double area(std::size_t item, double h) const {
    double sum = 0.0;
    for (std::size_t k = 1; k < rows.size() && rows[k][kDepth] <= h + 1e-9; ++k) {
      sum += (rows[k][kDepth] - rows[k - 1][kDepth]) * (rows[k][item] + rows[k - 1][item]) / 2.0;
    }
    return sum;
  }
};

void expect_value(const Row& row, std::size_t item, double expected) {
  EXPECT_NEAR(row[item], expected, kTol * std::fabs(expected) + 1e-9)
      << "item " << item + 1 << " at " << row[kDepth];
}

const std::vector<SoilLayer> kSandUS = {{4, 0, 360, 0.06, 0, 30}};

TEST(Fhwa, OneAndTwoLevelsOfSupportsInSand) {
  // Dry sand, H = 20 ft: the active thrust Ka gamma H^2 / 2 = 576 lb/in per inch of wall.
  const double thrust = kKa30 * 0.06 * 240.0 * 240.0 / 2.0;
  {
    // One tie back at 6 ft: rise to 4 ft, constant to 10.67 ft, fall to the excavation; peak
    // 1.3 x 3 / 2 x thrust / H.
    const Apparent a(1, 360.0, 3, 240.0, kSandUS, 1, 72.0, 72.0);
    const double p = 1.95 * thrust / 240.0;
    expect_value(a.at(24.0), kNetActive, p / 2.0);
    expect_value(a.at(100.0), kNetActive, p);
    expect_value(a.at(184.0), kNetActive, p / 2.0);
    // The second diagram from the effective pressure, which is the same in dry sand, loads the
    // wall.
    expect_value(a.at(184.0), kSecond, p / 2.0);
    expect_value(a.at(184.0), kLoading, p / 2.0);
    EXPECT_NEAR(a.area(kNetActive, 240.0), 1.3 * thrust, kTol * thrust);
    // Below the excavation the grid pass: the active pressure at the excavation level.
    expect_value(a.rows.back(), kLoading, kKa30 * 0.06 * 240.0);
    expect_value(a.rows.back(), kSecond, 0.0);
  }
  {
    // Tie backs at 4 and 14 ft: peak 1.3 x thrust / (H - (H - 168) / 3 - 48 / 3).
    const Apparent a(1, 360.0, 3, 240.0, kSandUS, 2, 48.0, 168.0);
    const double p = 1.3 * thrust / 200.0;
    expect_value(a.at(16.0), kNetActive, p / 2.0);
    expect_value(a.at(32.0), kNetActive, p);
    expect_value(a.at(192.0), kNetActive, p);
    expect_value(a.at(216.0), kNetActive, p / 2.0);
    EXPECT_NEAR(a.area(kNetActive, 240.0), 1.3 * thrust, kTol * thrust);
    // The excavation row comes twice, the count leaves the repeat out.
    EXPECT_EQ(a.g.count(), 361);
    EXPECT_EQ(a.rows.size(), 362u);
    EXPECT_EQ(a.rows[240][kDepth], 240.0);
    EXPECT_EQ(a.rows[241][kDepth], 240.0);
  }
  {
    // SI, sand of 18 kN/m3, H = 6 m, supports at 1.5 and 4.5 m: thrust 108 kN/m per metre.
    const Apparent a(2, 9.0, 3, 6.0, {{4, 0, 9, 18.0, 0, 30}}, 2, 1.5, 4.5);
    const double p = 1.3 * 108.0 / 5.0;
    expect_value(a.at(0.5), kNetActive, p / 2.0);
    expect_value(a.at(3.0), kNetActive, p);
    expect_value(a.at(5.5), kNetActive, p / 2.0);
    EXPECT_NEAR(a.area(kNetActive, 6.0), 1.3 * 108.0, kTol * 108.0);
  }
  {
    // No supports: no trapezoid.
    const Apparent a(1, 360.0, 3, 240.0, kSandUS, 0, 0.0, 0.0);
    expect_value(a.at(120.0), kNetActive, 0.0);
  }
}

TEST(TerzaghiPeck, SandAndClayByStabilityNumber) {
  {
    // Sand: 0.65 Ka gamma H from the top to the excavation.
    const Apparent a(1, 360.0, 6, 240.0, kSandUS, 1, 72.0, 72.0);
    const double p2 = 0.65 * kKa30 * 0.06 * 240.0;
    for (const double z : {1.0, 120.0, 240.0}) {
      expect_value(a.at(z), kSecond, p2);
      expect_value(a.at(z), kLoading, p2);
      expect_value(a.at(z), kActivePart, p2);
      expect_value(a.at(z), kWaterPart, 0.0);
      expect_value(a.at(z), kNetActive, 1.95 * (kKa30 * 0.06 * 240.0 * 120.0) / 240.0);
    }
  }
  struct Clay {
    double c;
    std::array<double, 4> at30_120_180_210;  // item 11 at 30, 120, 180 and 210 in
  };
  // gamma H = 16.8 psi. c = 2: N = 8.4, peak 16.8 - 4 over 1/4 .. H. c = 3.5: N = 4.8, peak
  // 16.8 - 7 from H/4 to 3H/4, then falling to 0 at H. c = 12: the peak would be negative.
  const std::vector<Clay> clays = {
      {2.0, {6.4, 12.8, 12.8, 12.8}}, {3.5, {4.9, 9.8, 9.8, 4.9}}, {12.0, {0.0, 0.0, 0.0, 0.0}}};
  for (const Clay& c : clays) {
    SCOPED_TRACE(c.c);
    const Apparent a(1, 360.0, 6, 240.0, {{1, 0, 360, 0.07, c.c, 0}}, 1, 72.0, 72.0);
    const std::array<double, 4> z{30.0, 120.0, 180.0, 210.0};
    for (std::size_t k = 0; k < z.size(); ++k)
      expect_value(a.at(z[k]), kSecond, c.at30_120_180_210[k]);
  }
}

TEST(UniformClay, TheActivePressureAtTheExcavationAsSecondPeak) {
  {
    // Soft clay with the optional coefficient 1 that option 5 takes as KA: rising over the top
    // quarter, constant to the excavation; the second peak is the active pressure at the
    // excavation depth, KA gamma H.
    const Apparent a(1, 360.0, 5, 240.0, {{1, 0, 360, 0.07, 2.0, 0, 1.0}}, 1, 72.0, 72.0);
    expect_value(a.at(30.0), kSecond, 8.4);
    expect_value(a.at(120.0), kSecond, 16.8);
    expect_value(a.at(240.0), kSecond, 16.8);
    expect_value(a.at(120.0), kActivePart, 16.8);  // no top share: SIGVP(1) = 0
    expect_value(a.at(120.0), kUniformPart, 0.0);
  }
  {
    // With water at 10 ft the peak is the effective pressure, 16.8 - 0.036 x 120; below the
    // excavation the water of the grid pass moves into the active part.
    GenerationCase g(1, 360.0, 6.0, 5, 240.0, {{1, 0, 360, 0.07, 2.0, 0, 1.0}});
    g.engine->soilin.XWB = 120.0;
    g.engine->lists.NTOT = 1;
    g.engine->lists.ZSUP1 = g.engine->lists.ZSUPN = 72.0;
    ASSERT_EQ(g.run(), Flow::Continue);
    const std::vector<Row> rows = g.rows();
    const double pv = 16.8 - testing::kWaterUS * 120.0;
    expect_value(rows[120], kSecond, pv);
    expect_value(rows[120], kWaterPart, 0.0);
    const Row& last = rows.back();
    EXPECT_EQ(last[kDepth], 360.0);
    expect_value(last, kActivePart, pv + testing::kWaterUS * 240.0);
    expect_value(last, kWaterPart, 0.0);
    expect_value(last, kSecond, 0.0);
    expect_value(last, kLoading, pv + testing::kWaterUS * 240.0);
  }
  {
    // Stiff clay: the support shape of the FHWA trapezoid.
    const Apparent a(1, 360.0, 5, 240.0, {{3, 0, 360, 0.07, 2.0, 0, 1.0}}, 1, 72.0, 72.0);
    expect_value(a.at(24.0), kSecond, 8.4);
    expect_value(a.at(100.0), kSecond, 16.8);
    expect_value(a.at(184.0), kSecond, 8.4);
  }
}

TEST(ApparentDiagram, NoFreeHeightAndNoRowAboveTheExcavation) {
  {
    GenerationCase g(1, 240.0, 6.0, 3, 0.0, kSandUS);
    g.engine->lists.NTOT = 1;
    EXPECT_EQ(g.run(), Flow::EndRun);
    EXPECT_TRUE(g.has_line("     AN APPARENT PRESSURE DIAGRAM NEEDS AN EXCAVATION DEPTH"));
  }
  {
    // The soil surface and the excavation at 2 ft: the rows continue the grid from row 2.
    GenerationCase g(1, 240.0, 6.0, 3, 24.0, {{4, 24, 240, 0.06, 0, 30}});
    g.engine->lists.NTOT = 1;
    ASSERT_EQ(g.run(), Flow::Continue);
    const std::vector<Row> rows = g.rows();
    ASSERT_EQ(rows.size(), 217u);
    EXPECT_EQ(g.count(), 217);
    for (std::size_t k = 1; k < rows.size(); ++k)
      EXPECT_EQ(rows[k][kDepth], 24.0 + static_cast<double>(k));
  }
}

}  // namespace
}  // namespace torven
