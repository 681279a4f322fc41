// Whole runs of walls of a nonlinear cross section, against the elastic section of the same
// stiffness and against beam-on-springs theory with a plastic hinge.

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "support/whole_run.h"

namespace torven {
namespace {

using testing::WholeRun;

// US units: a free wall of L = 2400 in (200 ft) in 100 increments of 24 in, on springs of
// k = 1000 lb/in per inch of wall, loaded by P = 10000 lb at its middle station. The elastic
// section has EI = 1000 in4 x 29e6 psi = 2.9e10 lb-in2.
constexpr int kN = 100;
constexpr double kH = 24.0, kK = 1000.0, kP = 10000.0, kEI = 2.9e10;

// The problem of the wall built of `cross_section`, with its moment-curvature group `sets`: the
// load of the first station list at station 50, springs of k h per station in the second.
std::string problem(const std::string& cross_section, const std::string& sets) {
  return "Nonlinear wall\n1 0 1 1 0 0 0 0 1 0 0 0 0 0 0\n"
         "100 24.0 100.0 1.0E-10 0.0 12.0 2400.0 100 0 0 0\n"
         "0.0 200.0 1\n" +
         cross_section + sets + "1\n1 50 50 10000.0 0 0\n1\n0 100 1 24000.0 0\n0\n";
}

const std::string kElastic =
    "1 1 0 0\n'BEAM'\n12.0 0 0 0 0 0 0 0\n0 0 0 1000.0 0 0 0 0 29.0E6 0 0 0\n"
    "0 0 0 0 0 0 0 0 0\n'NONE'\n";

// A round concrete shaft of 12 in (type 2): records N1 to N13, nothing but its type and size.
const std::string kShaft =
    "1 1 0 1\n'SHAFT'\n12 0 0 0 0 0 0 0 3e6\n2 0 0 12 0 0 0 0 0 0 0\n0 4000 0 0 0 0 0 0 0 0\n"
    "'NONE'\n0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0\n"
    "0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0\n";

// A double as the shortest text that reads back as the same value.
std::string text(double v) {
  std::array<char, 32> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v).ptr;
  return std::string(buffer.data(), end);
}

// One moment-curvature set of the points (moment, curvature) given.
std::string set_of(const std::string& points, int count) {
  return "0 1\n0 0\n0 " + std::to_string(count) + "\n" + points;
}

// M = EI phi through the origin, far beyond the largest curvature of the wall (about 9e-6).
const std::string kLinearSet = set_of("0 0\n29000.0 1.0E-6\n2900000.0 1.0E-4\n", 3);

TEST(NonlinearTheory, LinearMomentCurvatureSetActsAsTheElasticSection) {
  const WholeRun elastic(problem(kElastic, "0 0\n"));
  const WholeRun nonlinear(problem(kShaft, kLinearSet));
  ASSERT_TRUE(elastic.has_line("     ***** ANALYSIS COMPLETED *****"));
  ASSERT_TRUE(nonlinear.has_line("     ***** ANALYSIS COMPLETED *****"));
  // The secant of a straight line is its slope; only the rounding of M / phi differs.
  const double w_mid = elastic.W(kN / 2);
  ASSERT_GT(w_mid, 0.0);
  for (int s = 0; s <= kN; ++s) {
    EXPECT_NEAR(nonlinear.W(s), elastic.W(s), 1e-9 * w_mid) << s;
    EXPECT_NEAR(nonlinear.moment(s), elastic.moment(s), 1e-9 * std::fabs(elastic.moment(kN / 2)))
        << s;
  }
  // Under the load w = P beta / (2 k); the differences err by about (beta h)^2 / 4 = 1.3 %.
  const double beta = std::pow(kK / (4.0 * kEI), 0.25);
  EXPECT_NEAR(w_mid, kP * beta / (2.0 * kK), 0.4 * (beta * kH) * (beta * kH) * w_mid);
}

// Elastic up to My = 150000 lb-in (about 58 % of the elastic peak P / (4 beta) = 259000 lb-in),
// then flat. The wall yields under the load: each half is then a semi-infinite beam carrying
// P / 2 and the end moment My, whose end deflects 2 beta (P / 2 - beta My) / k, 42 % more than
// the elastic wall.
TEST(NonlinearTheory, YieldingSetCapsTheMomentAndDeflectsFurther) {
  constexpr double kMy = 150000.0;
  const double phi_y = kMy / kEI;
  const std::string points =
      "0 0\n" + text(kMy) + " " + text(phi_y) + "\n" + text(kMy) + " 1.0E-2\n";
  const WholeRun elastic(problem(kElastic, "0 0\n"));
  const WholeRun yielding(problem(kShaft, set_of(points, 3)));
  ASSERT_TRUE(yielding.has_line("     ***** ANALYSIS COMPLETED *****"));

  const int mid = kN / 2;
  const double beta = std::pow(kK / (4.0 * kEI), 0.25);
  EXPECT_GT(yielding.W(mid), 1.3 * elastic.W(mid));
  // The hinge is spread over one increment: a few per cent from the concentrated hinge.
  const double hinge = 2.0 * beta * (kP / 2.0 - beta * kMy) / kK;
  EXPECT_NEAR(yielding.W(mid), hinge, 0.03 * hinge);
  // The largest moment is at the load, capped at the yield moment.
  double largest = 0.0;
  int at = -1;
  for (int s = 0; s <= kN; ++s) {
    if (std::fabs(yielding.moment(s)) > largest) {
      largest = std::fabs(yielding.moment(s));
      at = s;
    }
  }
  EXPECT_EQ(at, mid);
  EXPECT_NEAR(largest, kMy, 0.01 * kMy);
  EXPECT_GT(std::fabs(elastic.moment(mid)), 1.6 * kMy);
}

}  // namespace
}  // namespace torven
