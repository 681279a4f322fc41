// The digits of the number fields against an exact reference: the whole decimal expansion of the
// double (std::to_chars in fixed form with enough decimals to hold every digit of any double),
// rounded half away from zero by hand.

#include "report/field_edit.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "report/free_format.h"
#include "report/layout_writer.h"

namespace torven {
namespace {

// The exact decimal expansion of a (finite, above zero): its significant digits without leading
// or trailing zeros and the decimal exponent of the first one.
struct Exact {
  std::string digits;
  int exponent = 0;
};

Exact exact_of(double a) {
  std::vector<char> buf(2000);
  const auto res =
      std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::fixed, 1100);
  const std::string text(buf.data(), res.ptr);
  const std::size_t point = text.find('.');
  const std::string all = text.substr(0, point) + text.substr(point + 1);
  const std::size_t first = all.find_first_not_of('0');
  const std::size_t last = all.find_last_not_of('0');
  Exact e;
  e.digits = all.substr(first, last - first + 1);
  e.exponent = static_cast<int>(point) - 1 - static_cast<int>(first);
  return e;
}

// The first n digits of a digit string, rounded half away from zero at digit n (digits beyond the
// string are zeros). Returns true when the rounding carried into a new leading digit.
bool round_digits(const std::string& all, std::size_t n, std::string& out) {
  out = all.substr(0, n);
  out.resize(n, '0');
  if (all.size() <= n || all[n] < '5') return false;
  for (std::size_t i = n; i-- > 0;) {
    if (out[i] != '9') {
      ++out[i];
      return false;
    }
    out[i] = '0';
  }
  out.insert(out.begin(), '1');
  return true;
}

// The reference of round_significant.
std::string reference_significant(double a, int sig, int& exponent) {
  const Exact e = exact_of(a);
  std::string out;
  exponent = e.exponent;
  if (round_digits(e.digits, static_cast<std::size_t>(sig), out)) {
    out.pop_back();
    ++exponent;
  }
  return out;
}

std::string significant(double a, int sig, int& exponent) {
  std::array<char, 300> digits{};
  exponent = field::round_significant(a, sig, digits.data());
  return std::string(digits.data(), static_cast<std::size_t>(sig));
}

// The reference of an F field's digits: round(a * 10^p) without leading zeros ("" for 0).
std::string reference_scaled(double a, int p) {
  const Exact e = exact_of(a);
  const int keep = e.exponent + 1 + p;  // digits of the expansion left of the rounding point
  if (keep < 0) return "";
  std::string out;
  round_digits(e.digits, static_cast<std::size_t>(keep), out);
  const std::size_t first = out.find_first_not_of('0');
  return first == std::string::npos ? "" : out.substr(first);
}

// The F field w.d of a as the reference gives it (a positive, w wide enough).
std::string reference_fixed(double a, int w, int d) {
  std::string digits = reference_scaled(a, d);
  if (digits.size() <= static_cast<std::size_t>(d)) {
    digits.insert(0, static_cast<std::size_t>(d) + 1 - digits.size(), '0');
  }
  digits.insert(digits.size() - static_cast<std::size_t>(d), ".");
  return std::string(static_cast<std::size_t>(w) - digits.size(), ' ') + digits;
}

std::string fixed(double value, int w, int d) {
  std::ostringstream os;
  TextOut out(os);
  field::put_fixed(out, w, d, 0, value);
  out.flush();
  return os.str();
}

// Halfway values at every digit count n from 1 to 17: m / 2^t is exact in binary and its
// expansion is the digits of m * 5^t, ending in 5; with n + 1 of them it is a tie at n digits.
// Integers ending in 5 are ties too.
std::vector<double> ties_at(int n, std::mt19937_64& rng) {
  std::vector<double> out;
  for (int t = 0; t <= 40 && out.size() < 200; ++t) {
    // m * 5^t with n + 1 digits: m from 10^n / 5^t up to 10^(n + 1) / 5^t, odd, below 2^53.
    const long double five = std::pow(5.0L, t);
    const long double lo = std::pow(10.0L, n) / five;
    const long double hi = std::min(std::pow(10.0L, n + 1) / five, 9007199254740992.0L);
    if (hi <= lo + 2) continue;
    std::uniform_int_distribution<std::uint64_t> pick(static_cast<std::uint64_t>(lo) + 1,
                                                      static_cast<std::uint64_t>(hi) - 1);
    for (int k = 0; k < 10; ++k) {
      std::uint64_t m = pick(rng) | 1;
      if (t == 0) m = m / 10 * 10 + 5;
      const double a = std::ldexp(static_cast<double>(m), -t);
      if (exact_of(a).digits.size() == static_cast<std::size_t>(n) + 1) out.push_back(a);
    }
  }
  return out;
}

TEST(FieldDigits, HalfwayValuesRoundAwayFromZeroAtEveryDigitCount) {
  std::mt19937_64 rng(22);
  for (int n = 1; n <= 17; ++n) {
    const std::vector<double> ties = ties_at(n, rng);
    ASSERT_GE(ties.size(), 20U) << n;
    for (const double a : ties) {
      const Exact e = exact_of(a);
      ASSERT_EQ(e.digits.back(), '5');
      int x = 0;
      int expected_x = 0;
      EXPECT_EQ(significant(a, n, x), reference_significant(a, n, expected_x)) << n << " " << a;
      EXPECT_EQ(x, expected_x);
      // The same tie in an F field: the decimals that end just before the 5.
      const int d = static_cast<int>(e.digits.size()) - 2 - e.exponent;
      if (d >= 0 && d < 40) {
        EXPECT_EQ(fixed(a, 60, d), reference_fixed(a, 60, d)) << a;
      }
    }
  }
}

TEST(FieldDigits, TheTieOfTheSixteenDigitFreeFormat) {
  // 16385 / 2^18 = 0.062503814697265625 at 16 digits, and at 17 decimals.
  const double a = 16385.0 / 262144.0;
  std::ostringstream os;
  TextOut out(os);
  write_free(out, {a, -a});
  write(out, Layout("(F22.17,F22.17)"), {a, -a});
  EXPECT_EQ(os.str(),
            "   6.250381469726563E-002 -6.250381469726563E-002\n"
            "   0.06250381469726563  -0.06250381469726563\n");
}

TEST(FieldDigits, SignificantDigitsMatchTheExactReference) {
  std::vector<double> values;
  std::mt19937_64 rng(7);
  // Random doubles over the whole range, and values of the size a report holds.
  std::uniform_int_distribution<std::uint64_t> bits(1, 0x7fefffffffffffffULL);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> decade(-30, 30);
  for (int i = 0; i < 20000; ++i) {
    values.push_back(std::bit_cast<double>(bits(rng)));
    values.push_back(mantissa(rng) * std::pow(10.0, decade(rng)));
  }
  // Powers of ten and their neighbours, subnormals, the largest double, values that carry into a
  // new digit when rounded.
  for (int p = -320; p <= 308; ++p) {
    const double ten = std::pow(10.0, p);
    values.insert(values.end(), {ten, std::nextafter(ten, 0.0),
                                 std::nextafter(ten, std::numeric_limits<double>::infinity())});
    values.push_back(9.9999999999999999 * ten);
    values.push_back(0.95 * ten);
  }
  values.insert(values.end(),
                {std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                 std::numeric_limits<double>::max(), 9.5, 99.5, 999999.5, 0.5});
  for (const double a : values) {
    if (!(a > 0.0) || std::isinf(a)) continue;
    for (int sig = 1; sig <= 17; ++sig) {
      int x = 0;
      int expected_x = 0;
      const std::string expected = reference_significant(a, sig, expected_x);
      ASSERT_EQ(significant(a, sig, x), expected) << a << " at " << sig;
      ASSERT_EQ(x, expected_x) << a << " at " << sig;
    }
  }
}

TEST(FieldDigits, FixedDigitsMatchTheExactReference) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> decade(-25, 22);
  std::vector<double> values = {0.5,    0.05,   0.005,    9.5,  0.95,
                                99.995, 1e-300, 4.9e-324, 1e22, 123456789012345678.0};
  for (int i = 0; i < 20000; ++i) values.push_back(mantissa(rng) * std::pow(10.0, decade(rng)));
  for (const double a : values) {
    for (const int d : {0, 1, 3, 5, 9, 17, 20, 30, 40, 50}) {
      ASSERT_EQ(fixed(a, 80, d), reference_fixed(a, 80, d)) << a << " F80." << d;
    }
  }
}

// The E field w.d under scale factor k as the edit rules give it, from the reference digits.
std::string reference_exponent(double value, int w, int d, int k) {
  const double a = std::fabs(value);
  const int sig = k > 0 ? d + 1 : d + k;
  std::string digits(static_cast<std::size_t>(sig), '0');
  int exponent = 0;
  if (a != 0.0) {
    int x = 0;
    digits = reference_significant(a, sig, x);
    exponent = x + 1 - k;
  }
  std::string text = value < 0.0 ? "-" : "";
  if (k > 0) {
    text += digits.substr(0, static_cast<std::size_t>(k)) + "." +
            digits.substr(static_cast<std::size_t>(k));
  } else {
    text += "." + std::string(static_cast<std::size_t>(-k), '0') + digits;
  }
  const int mag = std::abs(exponent);
  const std::string mag_text = std::to_string(mag);
  if (mag > 999) return std::string(static_cast<std::size_t>(w), '*');
  text += mag <= 99
              ? std::string("E") + (exponent < 0 ? "-" : "+") + (mag < 10 ? "0" : "") + mag_text
              : std::string(exponent < 0 ? "-" : "+") + mag_text;
  if (k <= 0 && text.size() < static_cast<std::size_t>(w)) {
    text.insert(value < 0.0 ? 1 : 0, "0");  // the optional zero before the point
  }
  if (text.size() > static_cast<std::size_t>(w))
    return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text;
}

TEST(FieldDigits, ExponentFieldsMatchTheExactReference) {
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> decade(-40, 40);
  std::uniform_int_distribution<std::uint64_t> bits(1, 0x7fefffffffffffffULL);
  std::vector<double> values = {0.0, 9.9995, 0.99995e-9, 9.99995e99, 1e100, 1e-99, 1e-100};
  for (int i = 0; i < 4000; ++i) {
    values.push_back(mantissa(rng) * std::pow(10.0, decade(rng)));
    values.push_back(-std::bit_cast<double>(bits(rng)));
  }
  struct Shape {
    int w, d, k;
  };
  // The result tables' fields, plain and scaled ones, wide and narrow ones.
  const Shape shapes[] = {{10, 3, 1}, {12, 3, 1},  {15, 4, 1}, {12, 5, 0},  {13, 4, 1}, {9, 3, 1},
                          {10, 4, 2}, {12, 4, -2}, {8, 3, 0},  {24, 15, 1}, {30, 18, 1}};
  for (const double v : values) {
    for (const Shape& s : shapes) {
      std::ostringstream os;
      TextOut out(os);
      field::put_exponent(out, s.w, s.d, s.k, 'E', v);
      out.flush();
      ASSERT_EQ(os.str(), reference_exponent(v, s.w, s.d, s.k))
          << v << " " << s.k << "PE" << s.w << "." << s.d;
    }
  }
}

TEST(FieldDigits, IntegerFieldsAreTheirDecimalTextRightAligned) {
  std::mt19937_64 rng(3);
  std::vector<long long> values = {0,
                                   -1,
                                   9,
                                   -9,
                                   10,
                                   999999999,
                                   -999999999,
                                   1000000000,
                                   -1000000000,
                                   std::numeric_limits<long long>::min(),
                                   std::numeric_limits<long long>::max()};
  for (int i = 0; i < 3000; ++i) {
    const auto magnitude = static_cast<long long>(rng() >> (rng() % 64));
    values.push_back((i % 2) != 0 ? -magnitude : magnitude);
  }
  for (const long long v : values) {
    const std::string text = std::to_string(v);
    for (int w = 1; w <= 22; ++w) {
      std::ostringstream os;
      TextOut out(os);
      field::put_integer(out, w, -1, v);
      out.flush();
      const auto width = static_cast<std::size_t>(w);
      const std::string expected = text.size() > width
                                       ? std::string(width, '*')
                                       : std::string(width - text.size(), ' ') + text;
      ASSERT_EQ(os.str(), expected) << v << " I" << w;
    }
  }
}

TEST(FieldDigits, FieldsTooNarrowFillWithAsterisks) {
  std::ostringstream os;
  TextOut out(os);
  // 9.9996 rounds to 10.000 (6 characters) in F.3; 99999.5 carries to 1.000E+05 in 1PE10.3;
  // 0.5 in E.3 needs 8 characters without its leading zero.
  write(out, Layout("(F5.3,F7.3,1PE10.3,0P,E7.3,E8.3,I3,I4)"),
        {9.9996, 9.9996, 99999.5, 0.5, 0.5, -100, -100});
  EXPECT_EQ(os.str(), "***** 10.000 1.000E+05*******.500E+00***-100\n");
}

}  // namespace
}  // namespace torven
