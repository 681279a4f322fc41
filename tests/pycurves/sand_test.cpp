#include "pycurves/sand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "pycurves/frictional_case.h"
#include "support/whole_run.h"

namespace torven {
namespace {

constexpr double kDeg = kPi4 / 180.0;  // the model's own degrees-to-radians

// ---- Default subgrade modulus ----

TEST(SandModulus, DefaultsByFrictionAngleAndWetness) {
  const struct {
    double phid, gamma;
    int iunit;
    double k;
  } cases[] = {
      // dry sand of 30 degrees: (0.4168*30 - 8.1254)*30 - 83.664
      {30.0, 0.07, 1, 47.6940039396286},
      // submerged, the cubic ((0.0166*30 - 1.55262)*30 + 58.42955)*30 - 769.18353, 34.54497 with
      // the decimal constants and 34.5449174 with the widened ones (the cubic cancels)
      {30.0, 0.04, 1, 34.544917449355},
      // below 27.6423 degrees the line through the origin
      {20.0, 0.07, 1, 10.206787 * 20.0 / 27.6423},
      {20.0, 0.04, 1, 10.206726 * 20.0 / 27.6423},
      // 45 degrees is still the polynomial, which meets the constant there
      {45.0, 0.07, 1, (0.4168 * 45 - 8.1254) * 45 - 83.664},
      {45.5, 0.07, 1, 394.71298},
      {45.5, 0.04, 1, 228.76556},
      // unit system 2: the same times 271.44714, the wetness limit 12.225 kN/m3
      {30.0, 17.0, 2, 47.6940039396286 * 271.44714},
      {30.0, 12.0, 2, 34.544917449355 * 271.44714},
      {45.5, 17.0, 2, 107143.7109375},
      {45.5, 12.0, 2, 62097.7578125},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(sand_modulus(0.0, c.phid * kDeg, c.gamma, c.iunit), c.k, 2e-6 * c.k)
        << c.phid << " " << c.gamma << " " << c.iunit;
  }
  EXPECT_EQ(sand_modulus(0.0, 45.5 * kDeg, 17.0, 2), 107143.7109375);
  EXPECT_EQ(sand_modulus(0.0, 45.5 * kDeg, 12.0, 2), 62097.7578125);
  // The wetness limits are the single-precision values: 0.045 lb/in3 itself counts as submerged.
  EXPECT_NEAR(sand_modulus(0.0, 30 * kDeg, double(0.045f), 1), 34.5449, 1e-4);
  EXPECT_NEAR(sand_modulus(0.0, 30 * kDeg, 0.0450001, 1), 47.694, 1e-4);
}

TEST(SandModulus, AnInputModulusStays) {
  EXPECT_EQ(sand_modulus(1e-13, 30 * kDeg, 0.07, 1), 1e-13);
  EXPECT_EQ(sand_modulus(250.0, 30 * kDeg, 0.07, 2), 250.0);
  // Below the single-precision 1e-14 the default applies, under unit system 3 the input stays.
  EXPECT_NEAR(sand_modulus(9e-15, 30 * kDeg, 0.07, 1), 47.694, 1e-3);
  EXPECT_EQ(sand_modulus(1e-15, 30 * kDeg, 0.07, 3), 1e-15);
}

// ---- ABCOEF ----

struct AbcoefFixture : ::testing::Test {
  PYCOM py;
  SoilCells cells;
  void SetUp() override {
    cells.FOOT = 12.0;
    store_depth_ratio_knots(py);
    py.WIDTH = 24.0;
    py.SRATIO = 2.0;
  }
  double at(double ratio, const DepthRatioTable& t) { return ABCOEF(py, cells, ratio * 24.0, t); }
};

TEST_F(AbcoefFixture, KnotsHoldTheTableValues) {
  const double knots[] = {0, 0.5, 1, 1.5, 2, 2.5, 3, 4, 5, 6};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(py.XBTAB[i + 1], knots[i]);
    const auto u = static_cast<std::size_t>(i);
    EXPECT_DOUBLE_EQ(at(knots[i], ASTAB), ASTAB[u]) << knots[i];
    EXPECT_DOUBLE_EQ(at(knots[i], BCTAB), BCTAB[u]) << knots[i];
  }
  // The tables are the single-precision values.
  EXPECT_EQ(ASTAB[0], 2.8299999237060547);
  EXPECT_EQ(ASTAB[8], 0.8799999952316284);
}

TEST_F(AbcoefFixture, InterpolatesAndExtrapolates) {
  // Between knots, linearly.
  EXPECT_NEAR(at(0.25, ASTAB), (2.83 + 2.48) / 2, 1e-6);
  EXPECT_NEAR(at(3.5, BCTAB), (0.70 + 0.55) / 2, 1e-6);
  EXPECT_NEAR(at(1.25, ACTAB), (1.07 + 1.11) / 2, 1e-6);
  // Beyond 6 the last segment is flat.
  EXPECT_DOUBLE_EQ(at(7.0, ASTAB), double(0.88f));
  EXPECT_DOUBLE_EQ(at(7.0, BSTAB), double(0.50f));
  // Below 0 the first segment goes on.
  EXPECT_NEAR(at(-0.5, ASTAB), 2.83 + 0.35, 1e-6);
}

TEST_F(AbcoefFixture, ContinuousWallTakesTheRatioOverOneFoot) {
  py.SRATIO = 1.0;
  EXPECT_NEAR(ABCOEF(py, cells, 24.0, ASTAB), 1.48, 1e-6);  // 24/12 = 2
  // Just below the single-precision 1.1 is still a continuous wall.
  py.SRATIO = 1.1;
  EXPECT_NEAR(ABCOEF(py, cells, 24.0, ASTAB), 1.48, 1e-6);
  py.SRATIO = double(1.1f);
  EXPECT_NEAR(ABCOEF(py, cells, 24.0, ASTAB), 2.11, 1e-6);  // 24/24 = 1
}

// ---- Ultimate resistance ----

// A pile of 24 in in sand of 35 degrees and 0.0625 lb/in3; values from the published wedge and
// flow-around forms with the exact pi. The model's 3.1416 moves beta by 1.8e-6 rad and tan^8(beta)
// by 4e-5 of itself.
TEST(SandUltimate, WedgeGovernsShallowAndFlowAroundDeep) {
  const Wedge w = wedge_of(35 * std::acos(-1.0) / 180, kPi4);
  const double g = 0.0625, b = 24.0;
  const struct {
    double x, pct, pcd;
  } cases[] = {
      {24.0, 230.0266726528621, 1936.5643193455235},
      {120.0, 3288.855576145338, 9682.82159672762},
      {480.0, 45236.25549779677, 38731.28638691048},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(wedge_resistance(w, w.ka, g, c.x, b), c.pct, 2e-5 * c.pct) << c.x;
    EXPECT_NEAR(flow_around_resistance(w, w.ka, g, c.x, b), c.pcd, 6e-5 * c.pcd) << c.x;
  }
  EXPECT_NEAR(w.beta, 62.5 * std::acos(-1.0) / 180, 2e-6);
  EXPECT_NEAR(w.ka, 0.27099005412, 5e-6);
  EXPECT_NEAR(w.tan2b, 3.6901723, 5e-5);
}

TEST(SandUltimate, SlopeReductionVanishesOnLevelGround) {
  const Wedge w = wedge_of(35 * kDeg, kPi4);
  const SlopeReduction s = slope_reduction(0.0, std::tan(w.beta));
  EXPECT_EQ(s.F, 1.0);
  EXPECT_EQ(s.D2, 1.0);
  // A slope of 10 degrees reduces the wedge.
  const SlopeReduction t = slope_reduction(10 * kDeg, std::tan(w.beta));
  EXPECT_LT(wedge_resistance(w, w.ka, 0.0625, 120, 24, t),
            wedge_resistance(w, w.ka, 0.0625, 120, 24));
  EXPECT_GT(wedge_resistance(w, w.ka, 0.0625, 120, 24, t), 0.0);
}

TEST(SandUltimate, CoulombPassiveCoefficient) {
  // No wall friction and level ground: the Rankine tan^2(45 + phi/2) = 3 for 30 degrees.
  const double phi = std::acos(-1.0) / 6.0;
  EXPECT_NEAR(*coulomb_kp(phi, 0.0, 1.0, 0.0), 3.0, 1e-12);
  // Wall friction of half the angle, level ground: 4.9765 for 30 degrees (Coulomb).
  EXPECT_NEAR(*coulomb_kp(phi, phi / 2, std::cos(phi / 2), 0.0), 4.97650, 1e-4);
  // Ground falling away more steeply than the friction angle has no passive wedge.
  EXPECT_FALSE(coulomb_kp(phi, phi / 2, std::cos(phi / 2), phi + 0.01).has_value());
  EXPECT_TRUE(coulomb_kp(phi, phi / 2, std::cos(phi / 2), phi).has_value());
}

// ---- The curve ----

CurvePoints points_of(const SandCurve& c) {
  CurvePoints pts;
  sand_points(c, pts);
  return pts;
}

// The pile of 24 in at x = 24 in (z/b = 1, static A = 2.11 and B = 1.54) with k = 300 lb/in3.
struct SandCurveCase : ::testing::Test {
  const double pc = 230.0266726528621;
  const double A = double(2.11f), B = double(1.54f), w = 24.0, kx = 300.0 * 24.0;
  const double pu = A * pc, pm = B * pc;
  SandCurve c = sand_curve(pu, pm, w, kx);
  CurvePoints pts = points_of(c);
};

TEST_F(SandCurveCase, FourPiecesThroughTheCriterionPoints) {
  const double yu = 3 * w / 80, ym = w / 60;  // 0.9 and 0.4
  EXPECT_DOUBLE_EQ(pts.y[16], yu);
  EXPECT_DOUBLE_EQ(pts.y[13], ym);
  EXPECT_NEAR(pts.y[17], 1.2 * yu, 1e-7);
  // pu from yu on, pm at ym, the straight line between them.
  EXPECT_DOUBLE_EQ(pts.p[16], pu);
  EXPECT_DOUBLE_EQ(pts.p[17], pu);
  EXPECT_DOUBLE_EQ(pts.p[13], pm);
  const double m = (pu - pm) / (yu - ym);
  EXPECT_NEAR(pts.p[14], pm + m * (pts.y[14] - ym), 1e-9);
  // The parabola p = pm (y/ym)^(1/n), n = pm/(m ym), tangent to the line at ym.
  const double n = pm / (m * ym);
  EXPECT_NEAR(c.parabola.n, 3.3771932943302794, 1e-5);
  for (int i = 4; i <= 12; ++i) {
    EXPECT_NEAR(pts.p[static_cast<std::size_t>(i)],
                pm * std::pow(pts.y[static_cast<std::size_t>(i)] / ym, 1 / n), 1e-9 * pm)
        << i;
  }
  // The initial line meets the parabola at yk = 0.0203762, below ym/5, so ya = yk.
  EXPECT_NEAR(pts.y[3], 0.020376175255235243, 1e-6);
  EXPECT_DOUBLE_EQ(pts.y[2], pts.y[3] / 2);
  EXPECT_DOUBLE_EQ(pts.p[2], kx * pts.y[2]);
  EXPECT_NEAR(pts.p[3], kx * pts.y[3], 1e-9 * pm);
  EXPECT_EQ(pts.y[1], 0.0);
  EXPECT_EQ(pts.p[1], 0.0);
  // Nine tenths between ya and ym.
  for (int i = 1; i <= 9; ++i) {
    EXPECT_NEAR(pts.y[static_cast<std::size_t>(3 + i)], pts.y[3] + (ym - pts.y[3]) * i / 10, 1e-15);
  }
}

TEST_F(SandCurveCase, SoftInitialLineTakesTenthsOfYm) {
  // k = 30 lb/in3 meets the parabola at 0.537, beyond ym/5: ya = ym/10; every point below the
  // initial line's reach lies on it.
  const SandCurve soft = sand_curve(pu, pm, w, 30.0 * 24);
  const CurvePoints s = points_of(soft);
  EXPECT_NEAR(soft.parabola.yk, 0.5367682493972321, 1e-6);
  EXPECT_DOUBLE_EQ(s.y[3], 0.04);
  for (std::size_t i = 2; i <= 13; ++i) EXPECT_DOUBLE_EQ(s.p[i], 720.0 * s.y[i]) << i;
  EXPECT_DOUBLE_EQ(s.p[16], pu);
}

TEST(SandCurve, MovedConstantsWhenTheInitialLineMeetsBeyondYu) {
  // pu = 100, pm = 60, w = 24: m = 80, n = 1.875, and kx = 50 meets the parabola near 4.2 > yu.
  const SandCurve c = sand_curve(100.0, 60.0, 24.0, 50.0);
  ASSERT_GT(c.parabola.yk, 0.9);
  const CurvePoints p = points_of(c);
  const double ym = (0.4 / 0.9) * (100.0 / 50.0), yk = ym / 10, yu = 100.0 / 50.0;
  EXPECT_DOUBLE_EQ(p.y[16], yu);
  EXPECT_DOUBLE_EQ(p.y[13], ym);
  EXPECT_DOUBLE_EQ(p.y[3], yk);  // yk is below ym/5
  EXPECT_NEAR(p.y[17], 1.2 * 100.0 / 50.0, 1e-7);
  EXPECT_DOUBLE_EQ(p.p[17], 100.0);
  // m, n and C are not recomputed: the line from (ym, pm) still has slope 80, cut by kx*y.
  EXPECT_DOUBLE_EQ(c.parabola.m, 80.0);
  for (std::size_t i = 1; i <= 17; ++i) EXPECT_LE(p.p[i], 50.0 * p.y[i] + 1e-12) << i;
}

TEST(SandCurve, NoResistanceGivesAZeroCurve) {
  // No friction (pc = 0) or no initial stiffness: the curve is zero, its deflections finite.
  for (const auto& [pu, pm, kx] : {std::array{0.0, 0.0, 100.0}, std::array{-1e-9, -1e-9, 100.0},
                                   std::array{100.0, 60.0, 0.0}}) {
    const CurvePoints p = points_of(sand_curve(pu, pm, 24.0, kx));
    for (std::size_t i = 1; i <= 17; ++i) {
      EXPECT_EQ(p.p[i], 0.0);
      EXPECT_TRUE(std::isfinite(p.y[i]));
    }
    EXPECT_DOUBLE_EQ(p.y[16], 0.9);
  }
}

// ---- The header ----

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::vector<std::string> header_lines(const FrictionalHeader& h, bool continuous, int mode) {
  UNITW u;
  SETUNT(u, mode);
  std::ostringstream os;
  TextOut out(os);
  write_sand_header(out, u, h, continuous);
  return lines_of(os.str());
}

TEST(SandHeader, PileFormShowsWedgeAndFlowAround) {
  const FrictionalHeader h{2.0, 24.0, 35.0, 0.0625, 300.0, 2.11, 1.54, 230.03, 1936.6};
  const std::vector<std::string> expected = {
      "",
      "",
      "           DEPTH BELOW GS  DIAM   PHI  GAMMA AVG    KPY        A     B     PCT      PCD",
      "                 FT         IN         LBS/IN**3 LBS/IN**3               LB /IN   LB /IN",
      "                2.00      24.00  35.00  6.25E-02  3.00E+02   2.11  1.54 2.30E+02 1.94E+03",
      "",
      "                                      Y                   P",
      "                                      IN               LBS/IN",
  };
  EXPECT_EQ(header_lines(h, false, 1), expected);
}

TEST(SandHeader, ContinuousWallShowsOnePassiveResistance) {
  const FrictionalHeader h{0.5, 0.3048, 30.0, 18.0, 47000.0, 0.9, 0.55, 123.4, 0.0};
  const std::vector<std::string> lines = header_lines(h, true, -1);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[2],
            "           DEPTH BELOW GS  DIAM   PHI  GAMMA AVG    KPY        A     B     PC ");
  EXPECT_EQ(lines[3],
            "                  M          M          KN/ M**3  KN/ M**3                K / M");
  EXPECT_EQ(lines[4],
            "                0.50       0.30  30.00  1.80E+01  4.70E+04   0.90  0.55 1.23E+02");
}

// ---- Sand sublayers on the frame, run whole ----

using testing::FrictionalCase;
using testing::FrictionalRun;
using testing::SoilLayer;

// Dry sand of 35 degrees and 0.0625 lb/in3 from the wall top to 50 ft; the excavation at 10 ft and
// the sublayer cut at 32 ft below it, so its curves lie 0.1, 96, 192, 288 and 383.9 in below the
// excavation surface and 120 in deeper below the backfill surface. The spacing of four widths
// gives a p-multiplier of 1.
FrictionalCase sand_case() {
  FrictionalCase c;
  c.layers = {SoilLayer{4, 0.0, 600.0, 0.0625, 0.0, 35.0, 0.0}};
  return c;
}

// The values of the published criterion (exact pi) against what the p-y curve file holds with
// four significant digits, and the model's 3.1416 (a few parts in 1e5).
constexpr double kFileDigits = 1e-3;

TEST(SandRun, PileCurvesFollowTheCriterion) {
  const FrictionalRun run(sand_case());
  ASSERT_EQ(run.curves.size(), 5u);
  ASSERT_EQ(run.headers.size(), 10u);
  EXPECT_FALSE(run.any_non_finite());
  const struct {
    std::size_t curve;
    bool backfill;
    double A, B, pc;  // pc: the governing of wedge and flow-around at the pass depth
    bool wedge_governs;
  } cases[] = {
      // 96 in below the excavation (z/b = 4): the wedge governs.
      {1, false, 0.90, 0.53, 2203.340018340065, true},
      // 216 in below the backfill surface (z/b = 9): still the wedge.
      {1, true, 0.88, 0.50, 9769.64002024746, true},
      // 503.9 in below the backfill surface: flow-around governs.
      {4, true, 0.88, 0.50, 40659.78168825872, false},
  };
  for (const auto& c : cases) {
    const auto& f = run.curves[c.curve];
    const auto& p = c.backfill ? f.p_bf : f.p_exc;
    const auto& y = c.backfill ? f.y_bf : f.y_exc;
    const auto& h = run.headers[2 * c.curve + (c.backfill ? 1 : 0)];
    // depth, b, phi, gamma, k, A, B, pct, pcd
    ASSERT_EQ(h.size(), 9u);
    EXPECT_DOUBLE_EQ(h[5], c.A);
    EXPECT_DOUBLE_EQ(h[6], c.B);
    EXPECT_EQ(h[7] < h[8], c.wedge_governs);
    // yu = 3b/80 and ym = b/60; pu from yu on, pm at ym.
    EXPECT_NEAR(y[15], 0.9, 5e-4);
    EXPECT_NEAR(y[12], 0.4, 5e-4);
    EXPECT_NEAR(p[15], c.A * c.pc, kFileDigits * c.A * c.pc) << c.curve;
    EXPECT_NEAR(p[16], c.A * c.pc, kFileDigits * c.A * c.pc) << c.curve;
    EXPECT_NEAR(p[12], c.B * c.pc, kFileDigits * c.B * c.pc) << c.curve;
    EXPECT_NEAR(y[16], 1.2 * 0.9, 5e-4);
  }
  // The default modulus of dry sand of 35 degrees: (0.4168*35 - 8.1254)*35 - 83.664.
  EXPECT_DOUBLE_EQ(run.headers[2][4], 1.43e2);
  // The curve file gives each curve's depth below the wall top.
  EXPECT_NEAR(run.curves[1].z_w, 216.0, 1e-9);
}

TEST(SandRun, CyclicLoadingTakesTheCyclicTables) {
  // b = 48 in puts the curve at 96 in on z/b = 2: static 1.48 and 1.05, cyclic 1.03 and 0.82 (any
  // code but 1 is cyclic).
  const double pct = 2695.7022663753078;
  for (const auto& [kcyc, A, B] :
       {std::tuple{1, 1.48, 1.05}, std::tuple{0, 1.03, 0.82}, std::tuple{2, 1.03, 0.82}}) {
    FrictionalCase c = sand_case();
    c.width = 48.0;
    c.spacing = 192.0;
    c.kcyc = kcyc;
    const FrictionalRun run(c);
    ASSERT_EQ(run.curves.size(), 5u);
    EXPECT_DOUBLE_EQ(run.headers[2][5], A) << kcyc;
    EXPECT_DOUBLE_EQ(run.headers[2][6], B) << kcyc;
    EXPECT_NEAR(run.curves[1].p_exc[15], A * pct, kFileDigits * A * pct) << kcyc;
    EXPECT_NEAR(run.curves[1].y_exc[15], 3 * 48.0 / 80, 5e-4) << kcyc;
  }
}

TEST(SandRun, ContinuousWallTakesTheCoulombPassiveResistance) {
  // Spacing equal to the width: pc = b Kp sigma_v with wall friction phi/2 (Kp = 7.35669 for 35
  // degrees), A and B at d over one foot (96/12 = 8: 0.88 and 0.50), yu and ym from one foot.
  FrictionalCase c = sand_case();
  c.spacing = c.width;
  const FrictionalRun run(c);
  ASSERT_EQ(run.curves.size(), 5u);
  const double pc = 24.0 * 7.356693736930704 * 0.0625 * 96.0;
  const auto& h = run.headers[2];
  ASSERT_EQ(h.size(), 8u);  // the one-column form
  EXPECT_NEAR(h[7], pc, 5e-3 * pc);
  EXPECT_DOUBLE_EQ(h[5], 0.88);
  const auto& f = run.curves[1];
  EXPECT_NEAR(f.y_exc[15], 3 * 12.0 / 80, 5e-4);
  EXPECT_NEAR(f.y_exc[12], 12.0 / 60, 5e-4);
  EXPECT_NEAR(f.p_exc[15], 0.88 * pc, kFileDigits * 0.88 * pc);
  EXPECT_NEAR(f.p_exc[12], 0.50 * pc, kFileDigits * 0.50 * pc);
  EXPECT_TRUE(run.has_line(
      "           DEPTH BELOW GS  DIAM   PHI  GAMMA AVG    KPY        A     B     PC "));
}

TEST(SandRun, SiUnits) {
  // The same sand in SI: 18 kN/m3, b = 0.6 m; the curve 2.4 m below the excavation (z/b = 4) and
  // the default modulus 271.44714 times the US one.
  const FrictionalRun run(FrictionalCase::si(4, 18.0, 0.0, 35.0));
  ASSERT_EQ(run.curves.size(), 5u);
  EXPECT_FALSE(run.any_non_finite());
  const double pct = 396.60120330121174;
  const auto& f = run.curves[1];
  EXPECT_NEAR(f.z_w, 5.4, 1e-9);
  EXPECT_NEAR(f.p_exc[15], 0.90 * pct, kFileDigits * 0.90 * pct);
  EXPECT_NEAR(f.y_exc[15], 3 * 0.6 / 80, 1e-5);
  EXPECT_NEAR(f.y_exc[12], 0.6 / 60, 1e-5);
  EXPECT_DOUBLE_EQ(run.headers[2][4], 3.87e4);
}

TEST(SandRun, ExcavationSlopeActsOnTheExcavationSideWhateverItsSign) {
  FrictionalCase level = sand_case();
  FrictionalCase up = sand_case();
  up.slope = 10.0;
  FrictionalCase down = sand_case();
  down.slope = -10.0;
  const FrictionalRun l(level), u(up), d(down);
  // The wedge of the excavation side is smaller, the flow-around and the backfill side are not.
  EXPECT_LT(u.headers[2][7], l.headers[2][7]);
  EXPECT_EQ(u.headers[2][8], l.headers[2][8]);
  EXPECT_EQ(u.headers[3], l.headers[3]);
  EXPECT_EQ(u.pyc, d.pyc);
}

TEST(SandRun, LowerSublayerOfTheSameSandSitsAtItsOwnDepth) {
  // Two layers of the same sand: the equivalent depth of the lower one is its depth below the
  // excavation surface (96 in), within what the trapezoids of SUMPU and the steps of the
  // equivalent depth lose.
  FrictionalCase c = sand_case();
  c.layers = {SoilLayer{4, 0.0, 216.0, 0.0625, 0.0, 35.0, 0.0},
              SoilLayer{4, 216.0, 600.0, 0.0625, 0.0, 35.0, 0.0}};
  const FrictionalRun run(c);
  const PYCOM& py = run.engine->pycom;
  ASSERT_EQ(py.NSUB, 2);
  EXPECT_DOUBLE_EQ(py.TOPS[2], 96.0);
  EXPECT_NEAR(py.HEQV[2], 96.0, 0.03 * 96.0);
  EXPECT_FALSE(run.any_non_finite());
}

TEST(SandRun, LowerSublayerTakesTheWedgeAtItsLayeredDepthAndAAtItsOwn) {
  // Loose sand of 25 degrees down to 13 ft over sand of 40: the lower sublayer starts 36 in below
  // the excavation, but the loose sand's resistance is gathered by the dense one in less depth.
  // Its first curve takes pct and pcd at x = d - TOPS + HEQV, A and B at d (36.1/24 = 1.504).
  FrictionalCase c = sand_case();
  c.layers = {SoilLayer{4, 0.0, 156.0, 0.0625, 0.0, 25.0, 0.0},
              SoilLayer{4, 156.0, 600.0, 0.0625, 0.0, 40.0, 0.0}};
  const FrictionalRun run(c);
  ASSERT_EQ(run.curves.size(), 10u);
  const PYCOM& py = run.engine->pycom;
  const double x = py.XCRV[6] - py.TOPS[2] + py.HEQV[2];
  ASSERT_LT(x, 0.8 * py.XCRV[6]);
  const Wedge w = wedge_of(40 * kDeg, kPi4);
  const auto& h = run.headers[10];
  EXPECT_NEAR(h[7], wedge_resistance(w, w.ka, 0.0625, x, 24.0), 5e-3 * h[7]);
  EXPECT_NEAR(h[8], flow_around_resistance(w, w.ka, 0.0625, x, 24.0), 5e-3 * h[8]);
  EXPECT_DOUBLE_EQ(h[5], 1.76);  // 1.76 - 0.28 x 0.008, not the 2.2 of x/b
}

TEST(SandRun, NoFrictionResistsNothing) {
  // A sand of 0 degrees over the sand of 35: its curves are zero and give nothing to the
  // equivalent depth of the sand below, which then starts at its own surface.
  FrictionalCase c = sand_case();
  c.layers = {SoilLayer{4, 0.0, 180.0, 0.0625, 0.0, 0.0, 0.0},
              SoilLayer{4, 180.0, 600.0, 0.0625, 0.0, 35.0, 0.0}};
  const FrictionalRun run(c);
  ASSERT_EQ(run.curves.size(), 10u);
  EXPECT_FALSE(run.any_non_finite());
  for (std::size_t k = 0; k < 5; ++k) {
    for (std::size_t i = 0; i < 17; ++i) {
      EXPECT_EQ(run.curves[k].p_exc[i], 0.0);
      EXPECT_EQ(run.curves[k].p_bf[i], 0.0);
    }
  }
  EXPECT_EQ(run.engine->pycom.SUMPU[1], 0.0);
  EXPECT_EQ(run.engine->pycom.HEQV[2], 0.0);
  EXPECT_GT(run.curves[6].p_exc[16], 0.0);
}

TEST(SandRun, SlopeSteeperThanTheFrictionAngleEndsTheRun) {
  // A continuous wall against ground falling at 40 degrees in sand of 35 has no passive wedge.
  FrictionalCase c = sand_case();
  c.spacing = c.width;
  c.slope = 40.0;
  const FrictionalRun run(c);
  EXPECT_TRUE(
      run.ended_after("     ERROR -- EXCAVATION SLOPE OF  40.00 DEGREES IS STEEPER THAN THE "
                      "FRICTION ANGLE OF SUBLAYER  1,  35.00 DEGREES"));
}

// ---- The worked example ----

TEST(SandRun, ExampleSoldierPileWallInSandOverSilt) {
  std::ifstream in(std::string(TORVEN_EXAMPLES) + "/soldier_pile_sand_silt.dat");
  std::ostringstream text;
  text << in.rdbuf();
  const testing::WholeRun run(text.str());
  ASSERT_TRUE(run.has_line("     ***** ANALYSIS COMPLETED *****"));
  // The hand check of examples/README.md: 2 ft below the excavation, b = 12 in, 34 degrees,
  // 0.0694 lb/in3: the wedge 173.79 lb/in governs the flow-around 946.33 lb/in; A = 1.48 at
  // z/b = 2; pu = 257.21 lb/in, times the spacing factor 0.64 (36/12)^0.34 = 0.92982: 239.16.
  const std::string values =
      "                2.00      12.00  34.00  6.94E-02  1.22E+02   1.48  1.05 1.74E+02 9.46E+02";
  const auto at = std::find(run.report.begin(), run.report.end(), values);
  ASSERT_NE(at, run.report.end());
  const auto row = [&](int n) {
    std::istringstream line(*(at + 3 + n));
    double y = 0.0, p = 0.0;
    line >> y >> p;
    return std::pair{y, p};
  };
  // yu = 3b/80 = 0.45 in, where pu begins; 1.2 yu beyond it.
  EXPECT_NEAR(row(16).first, 0.45, 5e-4);
  EXPECT_NEAR(row(16).second, 239.162, 1e-4 * 239.162);
  EXPECT_NEAR(row(17).second, 239.162, 1e-4 * 239.162);
  // pm = B pc = 1.05 x 173.79 at ym = b/60 = 0.2 in.
  EXPECT_NEAR(row(13).first, 0.2, 5e-4);
  EXPECT_NEAR(row(13).second, 169.676, 1e-4 * 169.676);
}

}  // namespace
}  // namespace torven
