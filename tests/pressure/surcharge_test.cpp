#include "pressure/surcharge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace torven {
namespace {

// The single-precision constants of the forms, widened.
constexpr double k04 = 0.4000000059604645;
constexpr double k177 = 1.7699999809265137;
constexpr double k028 = 0.2800000011920929;
constexpr double k016 = 0.1599999964237213;
constexpr double k0203 = 0.2029999941587448;
constexpr double kPi = 3.1415998935699463;

// Modified Boussinesq pressure on a rigid wall of free height h from a point load q at x = m h,
// at depth z = n h.
double point_load(double q, double h, double x, double z) {
  const double m = x / h, n = z / h;
  if (m > k04) return k177 * q / (h * h) * (m * m * n * n) / std::pow(m * m + n * n, 3);
  return k028 * q / (h * h) * (n * n) / std::pow(k016 + n * n, 3);
}

// The same for a line load q per length.
double line_load(double q, double h, double x, double z) {
  const double m = x / h, n = z / h;
  if (m > k04) return 4.0 * q / (kPi * h) * (m * m * n) / std::pow(m * m + n * n, 2);
  return k0203 * q / h * n / std::pow(k016 + n * n, 2);
}

// Elastic strip of pressure q and width b centred at x: (2q/pi)(beta - sin(beta) cos(2 alpha)).
double strip_load(double q, double x, double b, double z) {
  const double a1 = std::atan((x + b / 2.0) / z);
  const double a2 = std::atan((x - b / 2.0) / z);
  const double beta = a1 - a2;
  const double alpha = (a1 + a2) / 2.0;
  return 2.0 * q / kPi * (beta - std::sin(beta) * std::cos(2.0 * alpha));
}

struct Load {
  int type = 1;
  double magnitude = 0.0, x = 0.0, width = 0.0, z = 0.0, factor = 1.0;
};

// A wall of length 200 (ladder step 1) with free height 100 and the given loads.
struct Surcharges {
  SURTAB surtab;
  SOILIN soilin;
  EPCOM epcom;
  double wlen = 200.0;

  explicit Surcharges(const std::vector<Load>& loads) {
    surtab.NSUR = static_cast<int>(loads.size());
    int k = 0;
    for (const Load& load : loads) {
      ++k;
      surtab.SURTYP[k] = load.type;
      surtab.SURMAG[k] = load.magnitude;
      surtab.SURX[k] = load.x;
      surtab.SURB[k] = load.width;
      surtab.SURZ[k] = load.z;
      surtab.SURFAC[k] = load.factor;
    }
    epcom.HFREE = 100.0;
  }
  double at(double depth) {
    EXPECT_EQ(SURCHG(surtab, soilin, wlen, epcom, depth), SurchargeOutcome::Computed);
    return epcom.SURPR;
  }
};

void expect_close(double actual, double expected) {
  EXPECT_NEAR(actual, expected, 1e-13 * std::fabs(expected)) << expected;
}

TEST(Surcharge, EachFormAgainstItsClosedForm) {
  struct Case {
    const char* name;
    Load load;
    double expected;  // at depth 50.5: the ladder depth 50
  };
  const std::vector<Case> cases = {
      {"point, m = 0.6", {1, 500, 60, 0, 0, 2}, point_load(1000, 100, 60, 50)},
      {"point, m = 0.2", {1, 500, 20, 0, 0, 2}, point_load(1000, 100, 20, 50)},
      {"line, m = 0.6", {2, 250, 60, 0, 0, 2}, line_load(500, 100, 60, 50)},
      {"line, m = 0.2", {2, 250, 20, 0, 0, 2}, line_load(500, 100, 20, 50)},
      {"strip of width 20 centred at 60", {3, 100, 60, 20, 0, 2}, strip_load(200, 60, 20, 50)},
      {"strip over the wall", {3, 100, 5, 30, 0, 2}, strip_load(200, 5, 30, 50)},
      {"unknown type 7 acts as a point load", {7, 500, 60, 0, 0, 2}, point_load(1000, 100, 60, 50)},
      {"unknown type 0 acts as a point load", {0, 500, 20, 0, 0, 2}, point_load(1000, 100, 20, 50)},
      {"a negative factor gives a negative pressure",
       {2, 250, 60, 0, 0, -2},
       -line_load(500, 100, 60, 50)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surcharges s({c.load});
    expect_close(s.at(50.5), c.expected);
    EXPECT_EQ(s.epcom.HFREE, 100.0);
  }
  // One value worked by hand: point load 1000 at m = 0.6, n = 0.5:
  // 1.77 * 1000 / 100^2 * 0.36 * 0.25 / 0.61^3 = 0.0699889...
  Surcharges s({{1, 1000, 60, 0, 0, 1}});
  EXPECT_NEAR(s.at(50.5), 0.177 * 0.09 / (0.61 * 0.61 * 0.61), 1e-8);
}

TEST(Surcharge, TheLadderTakesTheDeepestDepthStrictlyAbove) {
  Surcharges s({{1, 1000, 20, 0, 0, 1}});
  const auto at_ladder = [](double z) { return point_load(1000, 100, 20, z); };
  EXPECT_EQ(s.at(0.5), 0.0);  // no ladder depth above
  EXPECT_EQ(s.at(1.0), 0.0);  // z0 on the first ladder depth: none strictly above
  expect_close(s.at(1.25), at_ladder(1.0));
  expect_close(s.at(51.0), at_ladder(50.0));  // exactly on a ladder depth: the one above it
  expect_close(s.at(50.0), at_ladder(49.0));
  expect_close(s.at(200.0), at_ladder(199.0));
  expect_close(s.at(200.5), at_ladder(200.0));  // below the wall: the wall length
  expect_close(s.at(5000.0), at_ladder(200.0));

  // The depth below the load is the depth plus its vertical distance.
  Surcharges deep({{1, 1000, 20, 0, 10, 1}});
  expect_close(deep.at(40.5), at_ladder(50.0));
  EXPECT_EQ(deep.at(-9.25), 0.0);
}

TEST(Surcharge, SplitOfTheFormsAtMExactlyPointFour) {
  const double above = std::nextafter(k04, 1.0);
  for (const int type : {1, 2}) {
    SCOPED_TRACE(type);
    const auto near_form = [type](double x, double h, double z) {
      const double n = z / h;
      return type == 1 ? k028 * 1000 / (h * h) * (n * n) / std::pow(k016 + n * n, 3)
                       : k0203 * 1000 / h * n / std::pow(k016 + n * n, 2);
      (void)x;
    };
    const auto far_form = [type](double x, double h, double z) {
      const double m = x / h, n = z / h;
      return type == 1 ? k177 * 1000 / (h * h) * (m * m * n * n) / std::pow(m * m + n * n, 3)
                       : 4.0 * 1000 / (kPi * h) * (m * m * n) / std::pow(m * m + n * n, 2);
    };
    {
      Surcharges s({{type, 1000, 40, 0, 0, 1}});  // m = 0.4 in double
      expect_close(s.at(50.5), near_form(40, 100, 50));
    }
    {
      Surcharges s({{type, 1000, k04, 0, 0, 1}});  // m = 0.4 in single precision
      s.epcom.HFREE = 1.0;
      expect_close(s.at(50.5), near_form(k04, 1, 50));
    }
    {
      Surcharges s({{type, 1000, above, 0, 0, 1}});
      s.epcom.HFREE = 1.0;
      expect_close(s.at(50.5), far_form(above, 1, 50));
      EXPECT_GT(std::fabs(far_form(above, 1, 50) - near_form(above, 1, 50)),
                1e-3 * near_form(above, 1, 50));
    }
  }
}

TEST(Surcharge, LoadsAddInAnyOrder) {
  const Load a{1, 1000, 60, 0, 0, 1};
  const Load b{3, 100, 60, 20, 5, 1};
  Surcharges one({a}), other({b}), both({a, b}), reversed({b, a});
  const double sum = one.at(70.5) + other.at(70.5);
  EXPECT_EQ(both.at(70.5), sum);
  EXPECT_EQ(reversed.at(70.5), sum);
  Surcharges twice({a, a});
  EXPECT_EQ(twice.at(70.5), 2.0 * one.at(70.5));
}

TEST(Surcharge, EmptyTableNegativeCountAndTheFreeHeight) {
  {
    // An empty table gives 0 and does not look at the free height.
    Surcharges s({});
    s.epcom.HFREE = 5e-7;
    s.epcom.SURPR = 9.0;
    EXPECT_EQ(s.at(50.5), 0.0);
    EXPECT_EQ(s.epcom.HFREE, 5e-7);
  }
  {
    // A negative count gives 0 after the free height has fallen back to zero.
    Surcharges s({});
    s.surtab.NSUR = -1;
    s.epcom.HFREE = 5e-7;
    EXPECT_EQ(s.at(50.5), 0.0);
    EXPECT_EQ(s.epcom.HFREE, 0.0);
  }
  {
    // A free height below 1e-6 falls back to zero; the excavation depth of the soil input then
    // stands in for it, and the free height stays zero.
    Surcharges s({{1, 1000, 60, 0, 0, 1}});
    s.epcom.HFREE = 5e-7;
    s.soilin.XEXC = 100.0;
    expect_close(s.at(50.5), point_load(1000, 100, 60, 50));
    EXPECT_EQ(s.epcom.HFREE, 0.0);
  }
  {
    // Neither: the loads give no pressure and the caller is told.
    Surcharges s({{1, 1000, 60, 0, 0, 1}});
    s.epcom.HFREE = 0.0;
    s.epcom.SURPR = 9.0;
    EXPECT_EQ(SURCHG(s.surtab, s.soilin, s.wlen, s.epcom, 50.5), SurchargeOutcome::NoFreeHeight);
    EXPECT_EQ(s.epcom.SURPR, 0.0);
  }
  {
    // A wall without length has no ladder depth.
    Surcharges s({{3, 100, 0, 20, 0, 1}});
    s.wlen = 0.0;
    EXPECT_EQ(s.at(50.5), 0.0);
  }
}

}  // namespace
}  // namespace torven
