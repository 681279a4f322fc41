// Whole runs of input files against closed-form beam theory.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/whole_run.h"

namespace torven {
namespace {

using testing::WholeRun;

// US units throughout: one uniform elastic section (I = 1000 in4, E = 29e6 psi, so EI = 2.9e10
// lb-in2 exactly) from the top to `bottom_ft`.
constexpr double kEI = 2.9e10;

std::string wall_section(int bottom_ft) {
  return "0.0 " + std::to_string(bottom_ft) +
         " 1\n"
         "1 1 0 0\n"
         "'BEAM'\n"
         "12.0 0 0 0 0 0 0 0\n"
         "0 0 0 1000.0 0 0 0 0 29.0E6 0 0 0\n"
         "0 0 0 0 0 0 0 0 0\n"
         "'NONE'\n"
         "0 0\n";
}

// Control records of a problem of `points` specified points and `n` increments of h inches.
std::string control(int points, int n, double h) {
  return "Theory\n1 " + std::to_string(points) + " 1 1 0 0 0 0 1 0 0 0 0 0 0\n" +
         std::to_string(n) + " " + std::to_string(h) + " 10.0 1.0E-9 0.0 12.0 " +
         std::to_string(n * h) + " 10 0 0 0\n";
}

// A cantilever of L = 240 in clamped at its toe (deflection and slope 0 at station NINC), loaded
// by P = 1000 lb at its top.
constexpr double kL = 240.0, kP = 1000.0;

std::string cantilever(int n) {
  return control(1, n, kL / n) + "3 " + std::to_string(n) + " 0.0 0.0\n" + wall_section(20) +
         "1\n1 0 0 1000.0 0 0\n"  // the load at the top
         "0\n"                    // no springs
         "0\n";
}

// Above the toe every row holds M(s-1) - 2 M(s) + M(s+1) = Q(s) h with M(0) = 0 (the free top),
// so M(s) = P s h exactly and the shear is P. The clamp keeps the sum of the rows just above and
// below it, which makes the printed toe moment the mean of P L above and 0 below, and the
// deflection just above the toe P L h^2 / (4 EI) instead of P L h^2 / (2 EI): summing the second
// differences up the wall gives the top deflection
//   P L^3 / (3 EI) - P L^2 h / (4 EI) + P L h^2 / (6 EI),
// first order in h: the error halves as NINC doubles.
TEST(Theory, CantileverLoadedAtItsTop) {
  const double exact = kP * kL * kL * kL / (3.0 * kEI);
  double error[3];
  for (int i = 0; i < 3; ++i) {
    const int n = 10 << i;
    const double h = kL / n;
    const WholeRun run(cantilever(n));
    ASSERT_TRUE(run.has_line("     ***** ANALYSIS COMPLETED *****")) << n;
    const double discrete = exact - kP * kL * kL * h / (4.0 * kEI) + kP * kL * h * h / (6.0 * kEI);
    EXPECT_NEAR(run.W(0), discrete, 1e-12 * exact) << n;
    error[i] = exact - run.W(0);
    for (int s = 0; s < n; ++s) EXPECT_NEAR(run.moment(s), kP * s * h, 1e-9 * kP * kL) << s;
    EXPECT_NEAR(run.moment(n), kP * kL / 2.0, 1e-9 * kP * kL);
    for (int s = 0; s < n - 1; ++s) EXPECT_NEAR(run.shear(s), kP, 1e-9 * kP) << s;
    EXPECT_NEAR(run.net(n), -kP, 1e-9 * kP);  // the node reaction of the toe holds the load
  }
  EXPECT_LT(error[2], 0.02 * exact);
  // (L h / 4 - h^2 / 6) for h = 24, 12, 6.
  EXPECT_NEAR(error[0] / error[1], (60.0 * 24 - 96.0) / (60.0 * 12 - 24.0), 1e-9);
  EXPECT_NEAR(error[1] / error[2], (60.0 * 12 - 24.0) / (60.0 * 6 - 6.0), 1e-9);
}

// A free wall of 200 ft on springs of k = 1000 lb/in per inch (beta = 9.64e-3 / in, beta L / 2 =
// 11.6), loaded by P = 10000 lb in the middle: under the load w = P beta / (2 k) and
// M = -P / (4 beta) (the wall bends toward the load). The finite differences err by O(h^2).
TEST(Theory, LongWallOnUniformSpringsLoadedInTheMiddle) {
  constexpr double L = 2400.0, k = 1000.0, P = 10000.0;
  const double beta = std::pow(k / (4.0 * kEI), 0.25);
  const double w_exact = P * beta / (2.0 * k);
  const double m_exact = -P / (4.0 * beta);
  double w_error[3], m_error[3];
  for (int i = 0; i < 3; ++i) {
    const int n = 100 << i;
    const double h = L / n;
    const std::string mid = std::to_string(n / 2);
    const WholeRun run(control(0, n, h) + wall_section(200) + "1\n1 " + mid + " " + mid +
                       " 10000.0 0 0\n1\n0 " + std::to_string(n) + " 1 " + std::to_string(k * h) +
                       " 0\n0\n");
    ASSERT_TRUE(run.has_line("     ***** ANALYSIS COMPLETED *****")) << n;
    w_error[i] = run.W(n / 2) - w_exact;
    m_error[i] = run.moment(n / 2) - m_exact;
  }
  EXPECT_LT(std::fabs(w_error[2]), 1e-3 * w_exact);
  EXPECT_LT(std::fabs(m_error[2]), 1e-3 * std::fabs(m_exact));
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(w_error[i] / w_error[i + 1], 4.0, 0.1) << i;
    EXPECT_NEAR(m_error[i] / m_error[i + 1], 4.0, 0.1) << i;
  }
}

}  // namespace
}  // namespace torven
