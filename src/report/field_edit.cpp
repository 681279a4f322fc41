#include "report/field_edit.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace torven::field {
namespace {

// Fixed-point text of a double can reach 309 integer digits plus the point and the decimals.
constexpr std::size_t kFixedRoom = 310 + 2 * kMaxField + 16;
// Scientific text: digit, point, up to kMaxField digits, "e-324".
constexpr std::size_t kSciRoom = kMaxField + 16;

// True when a * 10^p lies exactly halfway between two integers (a finite, above zero). The double
// is m * 2^e with m odd; for p >= 0 that needs e = -(p + 1), and for p = -q < 0 it needs
// a = (2n + 1) * 5^q * 2^(q - 1).
bool is_tie(double a, int p) {
  int exp2 = 0;
  const double fraction = std::frexp(a, &exp2);
  auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  int e = exp2 - 53;
  const int zeros = std::countr_zero(m);
  m >>= zeros;
  e += zeros;
  if (p >= 0) return e == -(p + 1);
  const int q = -p;
  if (e != q - 1 || q > 22) return false;  // 5^23 exceeds every 53-bit mantissa
  std::uint64_t five = 1;
  for (int i = 0; i < q; ++i) five *= 5;
  return m % five == 0;
}

// Widths and digit counts outside 1..kMaxField (0..kMaxField for digits) are programming errors.
void check_field(int w, int d) {
  if (w < 1 || w > kMaxField || d < 0 || d > kMaxField) {
    throw std::logic_error("field width or digit count out of range");
  }
}

// One field of width w being built: the leading blanks, then the text of `length` characters,
// written with a single put; asterisks instead when the text is wider than the field.
class Field {
 public:
  Field(int w, std::size_t length) : width_(static_cast<std::size_t>(w)), length_(length) {
    if (fits()) {
      n_ = width_ - length_;
      std::memset(buf_.data(), ' ', n_);
    }
  }
  bool fits() const { return length_ <= width_; }
  void add(char c) { buf_[n_++] = c; }
  void add(char c, std::size_t count) {
    std::memset(buf_.data() + n_, c, count);
    n_ += count;
  }
  void add(const char* text, std::size_t count) {
    std::memcpy(buf_.data() + n_, text, count);
    n_ += count;
  }
  void put(TextOut& out) const { out.put(std::string_view(buf_.data(), n_)); }
  void stars(TextOut& out) const { out.put('*', width_); }

 private:
  std::array<char, kMaxField> buf_;
  std::size_t width_;
  std::size_t length_;
  std::size_t n_ = 0;
};

// The right-aligned field: blanks, then the text; asterisks when the text is wider than w.
void put_right(TextOut& out, int w, std::string_view text) {
  Field f(w, text.size());
  if (!f.fits()) return f.stars(out);
  f.add(text.data(), text.size());
  f.put(out);
}

// Exponent part of an E or D field: letter, sign, two digits; or sign and three digits.
// Returns the length written into `dst`, or 0 when the exponent has more than three digits.
std::size_t exponent_text(char* dst, char letter, int exponent) {
  const int mag = exponent < 0 ? -exponent : exponent;
  std::size_t n = 0;
  if (mag <= 99) {
    dst[n++] = letter;
  } else if (mag > 999) {
    return 0;
  }
  dst[n++] = exponent < 0 ? '-' : '+';
  if (mag > 99) dst[n++] = static_cast<char>('0' + mag / 100);
  dst[n++] = static_cast<char>('0' + mag / 10 % 10);
  dst[n++] = static_cast<char>('0' + mag % 10);
  return n;
}

}  // namespace

std::string_view special_text(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  return {};
}

int round_significant(double a, int sig, char* digits) {
  if (sig < 1 || sig > kMaxField + 1) throw std::logic_error("significant digits out of range");
  std::array<char, kSciRoom> buf;
  int exponent = 0;
  for (int pass = 0; pass < 2; ++pass) {
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), a,
                                   std::chars_format::scientific, sig - 1);
    const char* e = res.ptr - 1;  // the exponent is at the end: e, sign, digits
    while (*e != 'e') --e;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), res.ptr, exponent);
    // to_chars rounds an exact tie to even; step one unit up to round it away from zero instead.
    if (pass == 1 || !is_tie(a, sig - 1 - exponent)) break;
    a = std::nextafter(a, std::numeric_limits<double>::infinity());
  }
  digits[0] = buf[0];
  if (sig > 1) std::memcpy(digits + 1, buf.data() + 2, static_cast<std::size_t>(sig - 1));
  return exponent;
}

void put_integer(TextOut& out, int w, int min_digits, long long value) {
  check_field(w, min_digits < 0 ? 0 : min_digits);
  std::array<char, 24> digits;
  const std::uint64_t mag =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::size_t n = 0;
  if (!(mag == 0 && min_digits == 0)) {  // Iw.0 writes no digit for 0
    n = static_cast<std::size_t>(
        std::to_chars(digits.data(), digits.data() + digits.size(), mag).ptr - digits.data());
  }
  const auto min_n = static_cast<std::size_t>(min_digits > 0 ? min_digits : 0);
  const std::size_t zeros = min_n > n ? min_n - n : 0;
  Field f(w, (value < 0 ? 1 : 0) + zeros + n);
  if (!f.fits()) return f.stars(out);
  if (value < 0) f.add('-');
  f.add('0', zeros);
  f.add(digits.data(), n);
  f.put(out);
}

void put_fixed(TextOut& out, int w, int d, int scale, double value) {
  check_field(w, d);
  if (const auto special = special_text(value); !special.empty()) {
    put_right(out, w, special);
    return;
  }
  const int p = d + scale;
  if (p < 0 || scale > kMaxField) {
    throw std::logic_error("F field with a scale factor below minus its decimals");
  }
  // The digits of round(|value| * 10^p), without leading zeros (none at all when it is zero).
  std::array<char, kFixedRoom> buf;
  double a = std::fabs(value);
  std::size_t len = 0;
  for (int pass = 0; pass < 2; ++pass) {
    const auto res =
        std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::fixed, p);
    len = static_cast<std::size_t>(res.ptr - buf.data());
    // to_chars rounds an exact tie to even; step one unit up to round it away from zero instead.
    if (pass == 1 || a == 0.0 || !is_tie(a, p)) break;
    a = std::nextafter(a, std::numeric_limits<double>::infinity());
  }
  std::size_t n = 0;
  for (std::size_t i = 0; i < len; ++i) {
    if (buf[i] == '.' || (n == 0 && buf[i] == '0')) continue;
    buf[n++] = buf[i];
  }
  const auto decimals = static_cast<std::size_t>(d);
  const std::size_t int_digits = n > decimals ? n - decimals : 0;
  const std::size_t frac_digits = n - int_digits;
  const bool negative = std::signbit(value) && n > 0;
  // Sign, integer digits, point, decimals; without integer digits the "0" before the point goes
  // in when the width allows it, or when it is the only digit.
  const std::size_t bare = (negative ? 1 : 0) + int_digits + 1 + decimals;
  const bool zero_lead = int_digits == 0 && (bare < static_cast<std::size_t>(w) || decimals == 0);
  Field f(w, bare + (zero_lead ? 1 : 0));
  if (!f.fits()) return f.stars(out);
  if (negative) f.add('-');
  if (zero_lead) f.add('0');
  f.add(buf.data(), int_digits);
  f.add('.');
  f.add('0', decimals - frac_digits);
  f.add(buf.data() + int_digits, frac_digits);
  f.put(out);
}

void put_exponent(TextOut& out, int w, int d, int scale, char letter, double value) {
  check_field(w, d);
  if (const auto special = special_text(value); !special.empty()) {
    put_right(out, w, special);
    return;
  }
  if (scale <= -d || scale >= d + 2) {
    throw std::logic_error("E or D field with a scale factor outside -d < k < d + 2");
  }
  // Significant digits: d + 1 with a positive scale factor (k of them before the point), else
  // d + k (after the point, behind -k zeros).
  const int sig = scale > 0 ? d + 1 : d + scale;
  std::array<char, kMaxField + 2> digits;
  const double a = std::fabs(value);
  int exponent = 0;
  if (a == 0.0) {
    std::memset(digits.data(), '0', static_cast<std::size_t>(sig));
  } else {
    exponent = round_significant(a, sig, digits.data()) + 1 - scale;
  }
  std::array<char, 8> exp_text;
  const std::size_t exp_len = exponent_text(exp_text.data(), letter, exponent);
  const bool negative = std::signbit(value) && a != 0.0;
  const auto sig_n = static_cast<std::size_t>(sig);
  const std::size_t before = scale > 0 ? static_cast<std::size_t>(scale) : 0;
  const std::size_t lead_zeros = scale < 0 ? static_cast<std::size_t>(-scale) : 0;
  const std::size_t bare =
      (negative ? 1 : 0) + before + 1 + lead_zeros + (sig_n - before) + exp_len;
  const bool zero_lead = before == 0 && bare < static_cast<std::size_t>(w);
  Field f(w, bare + (zero_lead ? 1 : 0));
  if (exp_len == 0 || !f.fits()) return f.stars(out);
  if (negative) f.add('-');
  if (zero_lead) f.add('0');
  f.add(digits.data(), before);
  f.add('.');
  f.add('0', lead_zeros);
  f.add(digits.data() + before, sig_n - before);
  f.add(exp_text.data(), exp_len);
  f.put(out);
}

void put_text(TextOut& out, int w, std::string_view text) {
  if (w < 0) {
    out.put(text);
    return;
  }
  check_field(w, 0);
  if (text.size() >= static_cast<std::size_t>(w)) {
    out.put(text.substr(0, static_cast<std::size_t>(w)));
  } else {
    put_right(out, w, text);
  }
}

void put_logical(TextOut& out, int w, bool value) {
  check_field(w, 0);
  put_right(out, w, value ? "T" : "F");
}

}  // namespace torven::field
