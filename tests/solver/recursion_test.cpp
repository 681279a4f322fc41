#include "solver/recursion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <vector>

#include "input/specified_points.h"
#include "solver/case_name.h"

namespace torven {
namespace {

// A small wall: NINC increments of length h, every station ordinary, the deflections at 0, and
// limits that count nothing unless a test sets them.
struct Wall {
  std::unique_ptr<STATIONS> st = std::make_unique<STATIONS>();
  SpecifiedPoints points;
  CONTROL control;

  Wall(int NINC, double h) {
    control.NINC = NINC;
    control.DELX = h;
    control.DEFALW = 1e30;
    control.TOLDEF = 1e30;
    for (int s = kFirstStation; s <= NINC + 3; ++s) st->KBC[s] = kOrdinaryStation;
  }
  void uniform_EI(double ei) {
    for (int s = 0; s <= control.NINC; ++s) st->EI[s] = ei;
  }
  // Adds the next specified point and its codes, as the input step does.
  void add_point(int CASE, int station, double deflection, double slope) {
    const int k = ++points.points_read;
    points.CASE[k] = CASE;
    points.STASP[k] = station;
    points.DEFSP[k] = deflection;
    points.SLPSP[k] = slope;
    code_point(st->KBC, CASE, station);
  }
  SolveResult solve() { return solve_wall(*st, points, control); }
  double W(int s) const { return st->W[s]; }
  double slope_at(int s) const { return (W(s + 1) - W(s - 1)) / (2.0 * control.DELX); }
};

// With EI = 0, h = 1 and S = 2 every row is w(s) = Q(s) / 2, exactly: the springs alone carry the
// loads, which gives hand-set deflections.
Wall springs_only(int NINC) {
  Wall wall(NINC, 1.0);
  for (int s = -1; s <= NINC + 1; ++s) wall.st->S[s] = 2.0;
  return wall;
}

TEST(Recursion, ZeroPivotGivesAZeroRow) {
  Wall wall = springs_only(6);
  for (int s = -1; s <= 7; ++s) wall.st->Q[s] = 2.0 * (s + 1);
  wall.st->S[3] = 0.0;  // row 3: EI = 0 and no spring, so its pivot D is exactly 0
  wall.solve();
  EXPECT_EQ(wall.st->AREC[3], 0.0);
  EXPECT_EQ(wall.st->BREC[3], 0.0);
  EXPECT_EQ(wall.st->CREC[3], 0.0);
  EXPECT_EQ(wall.W(3), 0.0);
  for (int s : {-1, 0, 1, 2, 4, 5, 6, 7}) EXPECT_EQ(wall.W(s), s + 1.0) << "station " << s;
}

// A beam on springs under a varying load, with specified points: each point's conditions must
// hold after the back substitution, a deflection exactly, a slope (w(s+1) - w(s-1)) / 2h to
// rounding.
struct PointCase {
  const char* name;
  struct Point {
    int CASE, station;
    double deflection, slope;
  };
  std::vector<Point> points;
};
void PrintTo(const PointCase& c, std::ostream* os) {
  *os << c.name;
}

class SpecifiedPointsHold : public testing::TestWithParam<PointCase> {};

TEST_P(SpecifiedPointsHold, AfterTheSolve) {
  constexpr int kNINC = 12;
  Wall wall(kNINC, 6.0);
  wall.uniform_EI(4.0e7);
  for (int s = 0; s <= kNINC; ++s) {
    wall.st->S[s] = 50.0 + 10.0 * s;
    wall.st->Q[s] = 100.0 - 15.0 * s;
  }
  for (const auto& p : GetParam().points) wall.add_point(p.CASE, p.station, p.deflection, p.slope);
  wall.solve();

  for (const auto& p : GetParam().points) {
    if (p.CASE != 2) {
      EXPECT_EQ(wall.W(p.station), p.deflection) << "station " << p.station;
    }
    if (p.CASE >= 2) {
      EXPECT_NEAR(wall.slope_at(p.station), p.slope, 1e-12 * (1.0 + std::fabs(p.slope)))
          << "station " << p.station;
    }
  }
  for (int s = -1; s <= kNINC + 1; ++s) EXPECT_TRUE(std::isfinite(wall.W(s)));
}

INSTANTIATE_TEST_SUITE_P(
    Recursion, SpecifiedPointsHold,
    testing::Values(PointCase{"DeflectionAtTop", {{1, 0, 0.0, 0.0}}},
                    PointCase{"SlopeOnly", {{2, 5, 99.0, 0.004}}},
                    PointCase{"Both", {{3, 5, -0.75, 0.002}}},
                    // consumed in order: DEFSP(1) at station 3, DEFSP(2) at station 8
                    PointCase{"TwoDeflections", {{1, 3, 0.25, 0.0}, {1, 8, -0.5, 0.0}}},
                    PointCase{"Mixed", {{0, 0, 0.1, 0.0}, {2, 4, 0.0, -0.003}, {3, 9, 0.0, 0.0}}}),
    case_name<PointCase>);

// A wall on springs loaded at its top, with the points and codes that `add` gives it; returns its
// deflections at stations -1..NINC+1.
std::vector<double> sprung_wall(const std::function<void(Wall&)>& add) {
  Wall wall(10, 6.0);
  wall.uniform_EI(4.0e7);
  for (int s = 0; s <= 10; ++s) wall.st->S[s] = 80.0;
  wall.st->Q[0] = 500.0;
  add(wall);
  wall.solve();
  std::vector<double> w;
  for (int s = -1; s <= 11; ++s) w.push_back(wall.W(s));
  return w;
}

TEST(Recursion, CodesBeyondThePointsReadKeepTheOrdinaryRow) {
  // One point read; codes at stations 6 to 9 ask for points 2 and 3, whose entries hold what an
  // earlier problem left. Their rows stay ordinary: the wall solves as if the codes were 1.
  const auto one_point = [](Wall& wall) { wall.add_point(1, 2, 0.5, 0.0); };
  const auto reference = sprung_wall(one_point);
  const auto coded = sprung_wall([&](Wall& wall) {
    one_point(wall);
    for (int k = 2; k <= kMaxSpecified; ++k) {
      wall.points.DEFSP[k] = std::numeric_limits<double>::quiet_NaN();
      wall.points.SLPSP[k] = std::numeric_limits<double>::quiet_NaN();
    }
    wall.st->KBC[6] = kDeflectionFixed;
    wall.st->KBC[7] = kAboveSlope;
    wall.st->KBC[8] = kBothFixed;
    wall.st->KBC[9] = kBelowSlope;
  });
  EXPECT_EQ(coded, reference);
  EXPECT_EQ(reference[3], 0.5);  // station 2
}

TEST(Recursion, SlopePointAtStationMinusOneHasNoSavedRow) {
  // Its code 3 lies at station -2, which the recursion does not visit: the code 5 at station 0
  // finds no saved row and keeps the ordinary one, and the point is used up there.
  const auto reference = sprung_wall([](Wall& wall) { wall.add_point(1, 2, 0.5, 0.0); });
  const auto with_slope = sprung_wall([](Wall& wall) {
    wall.add_point(2, -1, 0.0, 0.01);
    wall.add_point(1, 2, 0.5, 0.0);
  });
  EXPECT_EQ(with_slope, reference);
}

TEST(Recursion, CountsCoverTheWallStationsOnly) {
  Wall wall = springs_only(5);
  wall.control.TOLDEF = 0.25;
  wall.control.DEFALW = 0.5;
  const double target[] = {-0.75, 0.25, 0.1, 0.0, 0.3, 0.5};
  for (int s = 0; s <= 5; ++s) wall.st->Q[s] = 2.0 * target[s];
  wall.st->Q[-1] = 2.0e6;  // huge changes beyond the ends must not count
  wall.st->Q[6] = -2.0e6;

  // First solve from W = 0: changes above 0.25 are 0.75, 0.3 and 0.5 (0.25 itself is not
  // above), the largest at station 0; only -0.75 exceeds 0.5 in magnitude (0.5 itself does not).
  SolveResult first = wall.solve();
  EXPECT_EQ(first.NEXC, 3);
  EXPECT_EQ(first.DMAX, 0.75);
  EXPECT_EQ(first.NBIG, 1);
  EXPECT_EQ(wall.W(-1), 1.0e6);
  EXPECT_EQ(wall.W(6), -1.0e6);

  // The same system again: the previous iterate is the old value, nothing changes.
  SolveResult second = wall.solve();
  EXPECT_EQ(second.NEXC, 0);
  EXPECT_EQ(second.DMAX, 0.0);
  EXPECT_EQ(second.NBIG, 1);
}

TEST(Recursion, NonFiniteDeflectionsCountAsChangedNotAsBig) {
  Wall wall = springs_only(5);
  wall.control.TOLDEF = 1.0;
  wall.control.DEFALW = 0.0;
  wall.st->Q[2] = std::numeric_limits<double>::quiet_NaN();  // reaches every row through 0 * NaN
  SolveResult result = wall.solve();
  for (int s = 0; s <= 5; ++s) EXPECT_TRUE(std::isnan(wall.W(s))) << "station " << s;
  EXPECT_EQ(result.NEXC, 6);
  EXPECT_EQ(result.NBIG, 0);
  EXPECT_EQ(result.DMAX, 0.0);
}

// Beam theory. A uniform wall of length L = NINC h, free at the top (EI = 0 above station 0).

// Cantilever: deflection and slope fixed at the lowest station, P at the top station. The top is
// exact (M(s) = P s h on the wall), but the fixed-end couple enters the two rows beside station
// NINC by central differences, so the station carries half the fixed-end moment. Worked by hand,
// with c = P h^3 / EI, the difference equations give
//   W(0) = c (NINC^3 / 3 - NINC^2 / 4 + NINC / 6),
// against P L^3 / (3 EI) = c NINC^3 / 3: an error of -(P L^3 / EI) (1 / (4 NINC) - 1 / (6 NINC^2)),
// which falls as h, halving when NINC doubles.
double cantilever_top(int NINC) {
  constexpr double kL = 120.0, kEI = 2.0e8, kP = 1500.0;
  Wall wall(NINC, kL / NINC);
  wall.uniform_EI(kEI);
  wall.st->Q[0] = kP;
  wall.add_point(3, NINC, 0.0, 0.0);
  wall.solve();
  EXPECT_EQ(wall.W(NINC), 0.0);
  EXPECT_NEAR(wall.slope_at(NINC), 0.0, 1e-15);

  const double h = kL / NINC, n = NINC;
  const double c = kP * h * h * h / kEI;
  EXPECT_NEAR(wall.W(0), c * (n * n * n / 3.0 - n * n / 4.0 + n / 6.0), 1e-12 * wall.W(0));
  return wall.W(0) - kP * kL * kL * kL / (3.0 * kEI);
}

TEST(BeamTheory, CantileverConvergesToPL3Over3EI) {
  const double e10 = cantilever_top(10), e20 = cantilever_top(20), e40 = cantilever_top(40);
  // Ratios (6 n - 4) / (3 n - 1): 56/29 and 116/59, tending to 2.
  EXPECT_NEAR(e10 / e20, 56.0 / 29.0, 1e-9);
  EXPECT_NEAR(e20 / e40, 116.0 / 59.0, 1e-9);
  // About 3 / (4 NINC) of P L^3 / (3 EI) = 4.32.
  EXPECT_LT(std::fabs(e40) / 4.32, 0.019);
}

// A simple span of L = 240 and EI = 3e8 in NINC increments: deflection 0 at both ends, EI = 0
// beyond them (so zero end moments). `load` sets its loads and adds any points between the
// supports. Returns W at stations 0..NINC.
constexpr double kSpan = 240.0, kSpanEI = 3.0e8;

std::vector<double> simple_span(int NINC, const std::function<void(Wall&)>& load) {
  Wall wall(NINC, kSpan / NINC);
  wall.uniform_EI(kSpanEI);
  wall.add_point(1, 0, 0.0, 0.0);
  load(wall);
  wall.add_point(1, NINC, 0.0, 0.0);
  wall.solve();
  std::vector<double> w;
  for (int s = 0; s <= NINC; ++s) w.push_back(wall.W(s));
  return w;
}

// A uniform load q = 12 on the span, with an axial tension N (as P = N, or as R = N h).
enum class Axial { None, AsP, AsR };

double midspan_under_uniform_load(int NINC, double N, Axial axial) {
  const double h = kSpan / NINC;
  return simple_span(NINC, [&](Wall& wall) {
    for (int s = 1; s < NINC; ++s) wall.st->Q[s] = 12.0 * h;
    for (int s = 0; s <= NINC; ++s) {
      if (axial == Axial::AsP) wall.st->P[s] = N;
      if (axial == Axial::AsR) wall.st->R[s] = N * h;
    }
  })[static_cast<std::size_t>(NINC / 2)];
}

// The moments are exact at the stations (quadratic), and the second difference of the quartic
// deflection errs by h^2/12 w'''' = h^2 q / (12 EI): the midspan error is q L^2 h^2 / (96 EI),
// exactly proportional to h^2.
TEST(BeamTheory, SimpleSpanErrorFallsAsHSquared) {
  const double exact = 5.0 * 12.0 * std::pow(kSpan, 4) / (384.0 * kSpanEI);
  double error[3];
  for (int i = 0; i < 3; ++i) {
    const int NINC = 10 << i;
    const double h = kSpan / NINC;
    error[i] = midspan_under_uniform_load(NINC, 0.0, Axial::None) - exact;
    EXPECT_NEAR(error[i], 12.0 * kSpan * kSpan * h * h / (96.0 * kSpanEI), 1e-9 * exact);
  }
  EXPECT_NEAR(error[0] / error[1], 4.0, 1e-6);
  EXPECT_NEAR(error[1] / error[2], 4.0, 1e-6);
}

// Under an axial tension N: EI w'''' - N w'' = q, whose midspan deflection is
// q L^2 / (8 N) + q / (N lambda^2) (1 / cosh(lambda L / 2) - 1) with lambda^2 = N / EI. The axial
// terms reach over two increments, which makes the error near the supports first order in h.
TEST(BeamTheory, AxialTensionStiffensTheSimpleSpan) {
  constexpr double kN = 2.0e4, kq = 12.0;
  const double lambda = std::sqrt(kN / kSpanEI);
  const double exact = kq * kSpan * kSpan / (8.0 * kN) +
                       kq / (kN * lambda * lambda) * (1.0 / std::cosh(lambda * kSpan / 2.0) - 1.0);
  const double e10 = midspan_under_uniform_load(10, kN, Axial::AsP) - exact;
  const double e20 = midspan_under_uniform_load(20, kN, Axial::AsP) - exact;
  const double e40 = midspan_under_uniform_load(40, kN, Axial::AsP) - exact;
  EXPECT_LT(std::fabs(e20), std::fabs(e10));
  EXPECT_LT(std::fabs(e40), std::fabs(e20));
  EXPECT_LT(std::fabs(e40), 0.015 * exact);  // without the tension the span would sag 39 % more

  // R enters the rows as h P does: R = N h gives the very same deflections as P = N.
  EXPECT_EQ(midspan_under_uniform_load(20, kN, Axial::AsR),
            midspan_under_uniform_load(20, kN, Axial::AsP));
}

TEST(Recursion, TorqueActsAsAForcePair) {
  // A couple T at station j enters rows j-1 and j+1 as the loads +T / 2h and -T / 2h.
  constexpr double kT = 4.0e5, kh = kSpan / 20;
  const auto couple = simple_span(20, [](Wall& wall) { wall.st->T[8] = kT; });
  const auto forces = simple_span(20, [](Wall& wall) {
    wall.st->Q[7] = kT / (2.0 * kh);
    wall.st->Q[9] = -kT / (2.0 * kh);
  });
  ASSERT_GT(std::fabs(couple[5]), 0.1);
  for (std::size_t s = 0; s < couple.size(); ++s) {
    EXPECT_NEAR(couple[s], forces[s], 1e-12 * std::fabs(couple[5])) << "station " << s;
  }
}

TEST(Recursion, ZeroSlopeAtASymmetryPointChangesNothing) {
  // A slope of 0 at midspan of the symmetric span needs no couple: the corrected rows give the
  // same deflections as the unconstrained span.
  const auto free = simple_span(20, [](Wall& wall) { wall.st->Q[10] = 900.0; });
  const auto held = simple_span(20, [](Wall& wall) {
    wall.st->Q[10] = 900.0;
    wall.add_point(2, 10, 0.0, 0.0);
  });
  for (std::size_t s = 0; s < free.size(); ++s) {
    EXPECT_NEAR(held[s], free[s], 1e-12 * free[10]) << "station " << s;
  }
}

TEST(Recursion, ClearBaseTables) {
  auto st = std::make_unique<STATIONS>();
  for (StationTable* t : {&st->EI, &st->QBASE, &st->SBASE, &st->T, &st->R, &st->P, &st->AREC,
                          &st->BREC, &st->CREC, &st->W, &st->Q, &st->S})
    t->fill(7.0);
  clear_base_tables(*st, 5);
  for (const StationTable* t : {&st->EI, &st->QBASE, &st->SBASE, &st->T, &st->R, &st->P}) {
    for (int s = -3; s <= 8; ++s) EXPECT_EQ((*t)[s], 0.0);
    EXPECT_EQ((*t)[9], 7.0);
  }
  for (const StationTable* t : {&st->AREC, &st->BREC, &st->CREC}) {
    EXPECT_EQ((*t)[-3], 0.0);
    EXPECT_EQ((*t)[-2], 0.0);
    EXPECT_EQ((*t)[-1], 7.0);
  }
  EXPECT_EQ(st->W[6], 7.0);
  EXPECT_EQ(st->W[7], 0.0);
  EXPECT_EQ(st->W[8], 0.0);
  EXPECT_EQ(st->Q[0], 7.0);
  EXPECT_EQ(st->S[0], 7.0);

  // The largest wall the tables hold clears up to their last station.
  clear_base_tables(*st, kMaxIncrements);
  EXPECT_EQ(st->EI[kLastStation], 0.0);
  EXPECT_EQ(st->W[kLastStation], 0.0);
}

}  // namespace
}  // namespace torven
