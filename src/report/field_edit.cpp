#include "report/field_edit.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "common/powers_of_ten.h"

namespace torven::field {
namespace {

// Fixed-point text of a double can reach 309 integer digits plus the point and the decimals.
constexpr std::size_t kFixedRoom = 310 + 2 * kMaxField + 16;
// Scientific text: digit, point, up to kMaxField digits, "e-324".
constexpr std::size_t kSciRoom = kMaxField + 16;

// The exact digits of a field come from integer arithmetic on the double's own bits: a value is
// m * 2^e, and round(a * 10^k) is m * 5^k shifted by k + e bits, or m divided by 5^-k * 2^(-k-e),
// with the rounding read from the bits shifted out or from the remainder. No approximation is
// involved, so halfway values are seen exactly. Values whose scaling falls outside 128 bits take
// the slow path through std::to_chars.
__extension__ typedef unsigned __int128 Uint128;

// base^0 ... base^(N - 1).
template <std::size_t N, typename T = std::uint64_t>
constexpr std::array<T, N> powers_of(T base) {
  std::array<T, N> t{};
  t[0] = 1;
  for (std::size_t i = 1; i < N; ++i) t[i] = t[i - 1] * base;
  return t;
}
// Largest power of five below 2^64.
constexpr int kMaxPow5 = 27;
constexpr auto kPow5 = powers_of<kMaxPow5 + 1>(std::uint64_t{5});
// Largest power of five whose product with a 53-bit significand stays below 2^128.
constexpr int kMaxWidePow5 = 32;
// Largest power of five below 2^128; from 5^33 on, the product with a significand takes three
// 64-bit words.
constexpr int kMaxLongPow5 = 55;
constexpr auto kWidePow5 = powers_of<kMaxLongPow5 + 1>(Uint128{5});
// Largest digit count of the fast path: 10^18 stays below 2^63.
constexpr int kMaxFastDigits = 18;
constexpr auto kPow10 = powers_of<kMaxFastDigits + 2>(std::uint64_t{10});
constexpr std::uint64_t kFastLimit = kPow10[kMaxFastDigits + 1];  // 10^19, below 2^64

// "00" "01" ... "99".
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> t{};
  for (std::size_t i = 0; i < 100; ++i) {
    t[2 * i] = static_cast<char>('0' + i / 10);
    t[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return t;
}();

// Writes the n decimal digits of v below 10^n (leading zeros included) to dst, two at a time from
// the end in 32-bit arithmetic.
void write_short_digits(char* dst, std::uint32_t v, std::size_t n) {
  while (n >= 2) {
    const std::size_t pair = static_cast<std::size_t>(v % 100) * 2;
    v /= 100;
    n -= 2;
    dst[n] = kDigitPairs[pair];
    dst[n + 1] = kDigitPairs[pair + 1];
  }
  if (n == 1) dst[0] = static_cast<char>('0' + v);
}

// Writes the four decimal digits of v below 10^4 to dst in one store: v / 100 and v % 100 in the
// two 16-bit halves of a word, each of those split into its tens and ones bytes.
void write_four_digits(char* dst, std::uint32_t v) {
  const std::uint32_t hundreds = (v * 10486) >> 20;  // v / 100, exact below 10^4
  const std::uint32_t pairs = hundreds | ((v - hundreds * 100) << 16);
  const std::uint32_t tens = ((pairs * 103) >> 10) & 0x000F000F;  // each half / 10, exact below 100
  const std::uint32_t digits = tens | ((pairs - tens * 10) << 8);
  const std::uint32_t text = digits + 0x30303030;
  std::memcpy(dst, &text, sizeof text);
}

// Writes the eight decimal digits of v below 10^8 to dst in one store: the two halves of four
// digits in the two 32-bit halves of a word, then as write_four_digits in each of them at once.
// The digits go to memory in the order of their bytes, the first digit in the lowest.
void write_eight_digits(char* dst, std::uint32_t v) {
  static_assert(std::endian::native == std::endian::little);
  const std::uint64_t halves = (v / 10000) | (static_cast<std::uint64_t>(v % 10000) << 32);
  const std::uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007F0000007F;
  const std::uint64_t pairs = hundreds | ((halves - hundreds * 100) << 16);
  const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000F;
  const std::uint64_t digits = tens | ((pairs - tens * 10) << 8);
  const std::uint64_t text = digits + 0x3030303030303030;
  std::memcpy(dst, &text, sizeof text);
}

// Writes the n decimal digits of v (leading zeros included) to dst: eight at a time from the end,
// so that the long digit strings of the fields split into independent halves.
void write_digits(char* dst, std::uint64_t v, std::size_t n) {
  constexpr std::uint64_t kEight = 100000000;
  while (n > 8) {
    n -= 8;
    write_eight_digits(dst + n, static_cast<std::uint32_t>(v % kEight));
    v /= kEight;
  }
  if (n == 8) {
    write_eight_digits(dst, static_cast<std::uint32_t>(v));
  } else {
    write_short_digits(dst, static_cast<std::uint32_t>(v), n);
  }
}

// Number of decimal digits of v (0 for 0).
std::size_t digit_count(std::uint64_t v) {
  std::size_t n = 0;
  while (n < kPow10.size() && v >= kPow10[n]) ++n;
  return n;
}

// The double a (finite, above zero) as m * 2^e, m below 2^53.
struct Binary {
  std::uint64_t m;
  int e;
};
Binary binary_of(double a) {
  const auto bits = std::bit_cast<std::uint64_t>(a);
  const auto biased = static_cast<int>(bits >> 52);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0) return {fraction, -1074};
  return {fraction | (std::uint64_t{1} << 52), biased - 1075};
}

// The scaling of `scaled` for 5^k beyond 2^74 (k from 33 to 55), the very small values a
// free-format record writes at 16 digits: m * 5^k takes up to 181 bits, kept as a 128-bit top
// and a 64-bit bottom word, and shifted right by at least 64 bits. False outside that.
template <bool Round>
bool scaled_long(Binary b, int k, std::uint64_t& n) {
  const int shift = -(k + b.e);
  if (k > kMaxLongPow5 || shift < 64 || shift >= 64 + 128) return false;
  const Uint128 five = kWidePow5[static_cast<std::size_t>(k)];
  const Uint128 low = static_cast<Uint128>(b.m) * static_cast<std::uint64_t>(five);
  const Uint128 top =
      static_cast<Uint128>(b.m) * static_cast<std::uint64_t>(five >> 64) + (low >> 64);
  const auto bottom = static_cast<std::uint64_t>(low);
  // The product is top * 2^64 + bottom; the quotient is top >> (shift - 64), and half away from
  // zero rounds up exactly when the bit below it is set.
  const int top_shift = shift - 64;
  Uint128 q = top_shift >= 128 ? 0 : top >> top_shift;
  if (Round) {
    const int below = shift - 1;
    const bool half = below >= 64 ? ((top >> (below - 64)) & 1) != 0 : ((bottom >> below) & 1) != 0;
    if (half) ++q;
  }
  if (q >= kFastLimit) return false;
  n = static_cast<std::uint64_t>(q);
  return true;
}

// round(a * 10^k), half away from zero (or floor(a * 10^k) when `Round` is false), into n; false
// when the exact arithmetic does not fit in 128 bits or the result reaches 10^19 (the caller then
// takes the slow path).
template <bool Round>
bool scaled(double a, int k, std::uint64_t& n) {
  const Binary b = binary_of(a);
  Uint128 q = 0;
  if (k >= 0) {
    if (k > kMaxWidePow5) return scaled_long<Round>(b, k, n);
    // a * 10^k = m * 5^k * 2^(k + e)
    const auto ki = static_cast<std::size_t>(k);
    const Uint128 p = k <= kMaxPow5 ? static_cast<Uint128>(b.m) * kPow5[ki] : b.m * kWidePow5[ki];
    const int shift = -(k + b.e);
    if (shift <= 0) {
      if (-shift >= 64 || p >= (static_cast<Uint128>(kFastLimit) >> -shift)) return false;
      q = p << -shift;
    } else if (shift >= 128) {
      q = 0;  // below 2^(117 - 128): rounds to 0
    } else {
      const Uint128 half = static_cast<Uint128>(1) << (shift - 1);
      const Uint128 rest = p & ((half << 1) - 1);
      q = (p >> shift) + (Round && rest >= half ? 1 : 0);
    }
  } else {
    const int k5 = -k;
    if (k5 > kMaxPow5) return false;
    // a * 10^k = m * 2^(e - k5) / 5^k5
    const int t = b.e - k5;
    const std::uint64_t five = kPow5[static_cast<std::size_t>(k5)];
    if (t >= 0) {
      if (t > 127 - 53) return false;
      const Uint128 num = static_cast<Uint128>(b.m) << t;
      q = num / five;
      const Uint128 rest = num % five;
      if (Round && 2 * rest >= five) ++q;
    } else if (-t > 127 - 64) {
      q = 0;  // the divisor exceeds 2^64, more than twice m: rounds to 0
    } else if (const Uint128 div = static_cast<Uint128>(five) << -t; (div >> 63) == 0) {
      // The usual case: the divisor and twice the remainder fit in 64 bits.
      const auto div64 = static_cast<std::uint64_t>(div);
      q = b.m / div64;
      if (Round && 2 * (b.m % div64) >= div64) ++q;
    } else {
      q = 0;  // the divisor is at least 2^63, more than twice m: rounds to 0
    }
  }
  if (q >= kFastLimit) return false;
  n = static_cast<std::uint64_t>(q);
  return true;
}

bool scaled_round(double a, int k, std::uint64_t& n) {
  return scaled<true>(a, k, n);
}
bool scaled_floor(double a, int k, std::uint64_t& n) {
  return scaled<false>(a, k, n);
}

// floor(log10(2^e2)), exact for |e2| up to 1650.
int floor_log10_pow2(int e2) {
  return (e2 * 78913) >> 18;  // an arithmetic shift: the floor below zero too
}

// The scalings 10^-22 ... 10^22: exact from 10^0 up, the nearest double below.
constexpr auto kScalePow10 = [] {
  std::array<double, 2 * kMaxExactPowerOfTen + 1> t{};
  for (std::size_t i = 0; i <= kMaxExactPowerOfTen; ++i) {
    t[kMaxExactPowerOfTen + i] = kExactPowersOfTen[i];
    t[kMaxExactPowerOfTen - i] = 1.0 / kExactPowersOfTen[i];
  }
  return t;
}();
// Estimates of 10^-23 ... 10^38 for choosing a value's decimal exponent; a wrong choice is caught
// afterwards, so they need not be exact.
constexpr int kLowPow10 = -23;
constexpr int kHighPow10 = 38;
constexpr auto kPow10Estimate = [] {
  std::array<double, kHighPow10 - kLowPow10 + 1> t{};
  for (int x = kLowPow10; x <= kHighPow10; ++x) {
    double v = 1.0;
    for (int i = 0; i < (x < 0 ? -x : x); ++i) v *= 10.0;
    t[static_cast<std::size_t>(x - kLowPow10)] = x < 0 ? 1.0 / v : v;
  }
  return t;
}();
// Largest digit count of the floating-point path: 10^15 stays below 2^50, so adding a half and
// taking the fraction are exact.
constexpr int kMaxDoubleDigits = 15;

// The quickest path of round_significant, for sig up to kMaxDoubleDigits: the value is scaled by
// an exact power of ten in one correctly rounded multiplication or division, so the scaled double
// is within half a unit in its last place of the exact product. That error is far below the
// rounding unit, and it can only change the rounding when the exact product lies within it of a
// halfway point; such values (exact ties among them) are left to the integer path. False when the
// path does not apply.
inline bool significant_double(double a, int sig, std::uint64_t& digits, int& exponent) {
  const auto bits = std::bit_cast<std::uint64_t>(a);
  const auto biased = static_cast<int>(bits >> 52);
  if (biased == 0) return false;            // subnormal
  int x = floor_log10_pow2(biased - 1023);  // floor(log10(a)) is x or x + 1
  const int at = x + 1 - kLowPow10;
  if (at < 0 || at >= static_cast<int>(kPow10Estimate.size())) return false;
  if (a >= kPow10Estimate[static_cast<std::size_t>(at)]) ++x;
  const int k = sig - 1 - x;
  if (k > kMaxExactPowerOfTen || k < -kMaxExactPowerOfTen) return false;
  const int scaling = k + kMaxExactPowerOfTen;  // the index of 10^k
  const double y = a * kScalePow10[static_cast<std::size_t>(scaling)];
  const auto s = static_cast<std::size_t>(sig);
  // Outside [10^(sig - 1), 10^sig) the exponent was misjudged; near the top the rounding may carry.
  if (!(y >= kExactPowersOfTen[s - 1] && y < kExactPowersOfTen[s])) return false;
  // y is below 2^50: the signed conversion is one instruction, the unsigned one a branch more.
  const auto whole = static_cast<std::int64_t>(y);
  const double fraction = y - static_cast<double>(whole);
  if (std::fabs(fraction - 0.5) <= y * 0x1p-51) return false;  // too near a halfway point
  auto n = static_cast<std::uint64_t>(whole + (fraction > 0.5 ? 1 : 0));
  if (n == kPow10[s]) {  // 9.99..96 rounded to 10.00..0
    n = kPow10[s - 1];
    ++x;
  }
  digits = n;
  exponent = x;
  return true;
}

// The integer path of round_significant (sig up to kMaxFastDigits); false when it does not apply.
bool significant_integer(double a, int sig, std::uint64_t& digits, int& exponent) {
  const Binary b = binary_of(a);
  const int e2 = b.e + 63 - std::countl_zero(b.m);  // a lies in [2^e2, 2^(e2 + 1))
  int x = floor_log10_pow2(e2);                     // floor(log10(a)) is x or x + 1
  const auto top = kPow10[static_cast<std::size_t>(sig)];
  std::uint64_t n = 0;
  std::uint64_t t = 0;
  if (sig < kMaxFastDigits && scaled_floor(a, sig - x, t)) {
    // t = floor(a * 10^(sig - x)) has one digit more than wanted, or two when a has one digit more
    // than x says; floor(t / 10) is then the floor one digit higher. Half away from zero rounds up
    // exactly when the first digit dropped is 5 or more, so the digit below decides the rounding
    // and one pass serves both guesses.
    if (t >= kPow10[static_cast<std::size_t>(sig + 1)]) {
      t /= 10;
      ++x;
    }
    n = t / 10 + (t % 10 >= 5 ? 1 : 0);
    if (n >= top) {  // the rounding carried into a new digit
      n /= 10;
      ++x;
    }
  } else if (!scaled_round(a, sig - 1 - x, n)) {
    return false;
  } else if (n >= top) {
    // Either a has one digit more than x says, or rounding carried into a new digit; both ways
    // the rounding one digit higher gives the digits.
    ++x;
    if (!scaled_round(a, sig - 1 - x, n)) return false;
    if (n >= top) {
      n /= 10;
      ++x;
    }
  }
  if (n < kPow10[static_cast<std::size_t>(sig - 1)]) return false;  // not reached
  digits = n;
  exponent = x;
  return true;
}

// round_significant for sig up to kMaxFastDigits, the digits as an integer of exactly sig
// digits; false when only the general conversion can give them.
bool significant_fast(double a, int sig, std::uint64_t& digits, int& exponent) {
  if (sig <= kMaxDoubleDigits && significant_double(a, sig, digits, exponent)) return true;
  return sig <= kMaxFastDigits && significant_integer(a, sig, digits, exponent);
}

// Adds one unit in the last place of the digits (the point, if any, is stepped over); true when
// the carry runs out of the first digit, which is then the caller's to add.
bool add_one_ulp(char* digits, std::size_t n) {
  for (std::size_t i = n; i-- > 0;) {
    if (digits[i] == '.') continue;
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  return true;
}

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

// The digits of round(a * 10^p) through std::to_chars, without leading zeros; for the values
// outside the fast path. A tie is converted with one decimal more, which is then exact, and
// rounded away from zero by hand.
std::size_t fixed_digits_slow(double a, int p, char* buf, std::size_t room) {
  const bool tie = is_tie(a, p);
  char* text = buf + 1;  // room for a carry out of the first digit
  const auto res = std::to_chars(text, buf + room, a, std::chars_format::fixed, p + (tie ? 1 : 0));
  auto len = static_cast<std::size_t>(res.ptr - text);
  if (tie) {
    --len;  // the exact 5
    if (add_one_ulp(text, len)) {
      *--text = '1';
      ++len;
    }
  }
  std::size_t n = 0;
  for (std::size_t i = 0; i < len; ++i) {
    if (text[i] == '.' || (n == 0 && text[i] == '0')) continue;
    buf[n++] = text[i];
  }
  return n;
}

// Widths and digit counts outside 1..kMaxField (0..kMaxField for digits) are programming errors.
void check_field(int w, int d) {
  if (w < 1 || w > kMaxField || d < 0 || d > kMaxField) {
    throw std::logic_error("field width or digit count out of range");
  }
}

constexpr std::array<char, 16> kBlanks = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                          ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

// One field of width w being built in place at the end of the line: the leading blanks, then
// the text of `length` characters; asterisks instead when the text is wider than the field.
class Field {
 public:
  Field(TextOut& out, int w, std::size_t length)
      : out_(out),
        width_(static_cast<std::size_t>(w)),
        length_(length),
        p_(out.room(width_ > kBlanks.size() ? width_ : kBlanks.size())) {
    if (fits()) {
      n_ = width_ - length_;
      // Most fields are narrow: blank a fixed 16 columns (within the room asked for), which
      // compiles to two stores, and the rest only for a wider field.
      std::memcpy(p_, kBlanks.data(), kBlanks.size());
      if (n_ > kBlanks.size()) std::memset(p_, ' ', n_);
    }
  }
  bool fits() const { return length_ <= width_; }
  void add(char c) { p_[n_++] = c; }
  void add(char c, std::size_t count) {
    std::memset(p_ + n_, c, count);
    n_ += count;
  }
  void add(const char* text, std::size_t count) {
    std::memcpy(p_ + n_, text, count);
    n_ += count;
  }
  void put() const { out_.commit(n_); }
  void stars() const {
    std::memset(p_, '*', width_);
    out_.commit(width_);
  }

 private:
  TextOut& out_;
  std::size_t width_;
  std::size_t length_;
  char* p_;
  std::size_t n_ = 0;
};

// The right-aligned field: blanks, then the text; asterisks when the text is wider than w.
void put_right(TextOut& out, int w, std::string_view text) {
  Field f(out, w, text.size());
  if (!f.fits()) return f.stars();
  f.add(text.data(), text.size());
  f.put();
}

}  // namespace

std::string_view special_text(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  return {};
}

int round_significant(double a, int sig, char* digits) {
  if (sig < 1 || sig > kMaxField + 1) throw std::logic_error("significant digits out of range");
  int exponent = 0;
  if (std::uint64_t n = 0; significant_fast(a, sig, n, exponent)) {
    write_digits(digits, n, static_cast<std::size_t>(sig));
    return exponent;
  }
  std::array<char, kSciRoom> buf;
  const auto scientific = [&](int precision) {
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), a,
                                   std::chars_format::scientific, precision);
    const char* e = res.ptr - 1;  // the exponent is at the end: e, sign, digits
    while (*e != 'e') --e;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), res.ptr, exponent);
  };
  scientific(sig - 1);
  // to_chars rounds an exact tie to even. A tie has one digit more, a 5, and no more: convert
  // with that digit, which is then exact, and round it away from zero by hand.
  const bool tie = is_tie(a, sig - 1 - exponent);
  if (tie) scientific(sig);
  digits[0] = buf[0];
  if (sig > 1) std::memcpy(digits + 1, buf.data() + 2, static_cast<std::size_t>(sig - 1));
  if (tie && add_one_ulp(digits, static_cast<std::size_t>(sig))) {
    digits[0] = '1';  // 9.99..95 became 10.00..0: one digit more, the last one dropped
    ++exponent;
  }
  return exponent;
}

void put_integer(TextOut& out, int w, int min_digits, long long value) {
  // The usual field: Iw of at most 16 columns and a value below 10^9 whose digits fit, written
  // from the right end of the blank field.
  constexpr long long kQuickLimit = 1000000000;
  if (min_digits < 0 && w >= 1 && w <= static_cast<int>(kBlanks.size()) && value > -kQuickLimit &&
      value < kQuickLimit) {
    const auto mag = static_cast<std::uint32_t>(value < 0 ? -value : value);
    const std::size_t n = mag == 0 ? 1 : digit_count(mag);
    const auto width = static_cast<std::size_t>(w);
    if (n + (value < 0 ? 1 : 0) <= width) {
      char* p = out.room(kBlanks.size());
      std::memcpy(p, kBlanks.data(), kBlanks.size());
      char* q = p + width - n;
      write_short_digits(q, mag, n);
      if (value < 0) q[-1] = '-';
      out.commit(width);
      return;
    }
  }
  check_field(w, min_digits < 0 ? 0 : min_digits);
  std::array<char, 24> digits;
  const std::uint64_t mag =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::size_t n = 0;
  if (!(mag == 0 && min_digits == 0)) {  // Iw.0 writes no digit for 0
    n = mag == 0 ? 1 : digit_count(mag);
    write_digits(digits.data(), mag, n);
  }
  const auto min_n = static_cast<std::size_t>(min_digits > 0 ? min_digits : 0);
  const std::size_t zeros = min_n > n ? min_n - n : 0;
  Field f(out, w, (value < 0 ? 1 : 0) + zeros + n);
  if (!f.fits()) return f.stars();
  if (value < 0) f.add('-');
  if (zeros > 0) f.add('0', zeros);
  f.add(digits.data(), n);
  f.put();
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
  const double a = std::fabs(value);
  std::size_t n = 0;
  std::uint64_t scaled = 0;
  if (a == 0.0) {
    n = 0;
  } else if (scaled_round(a, p, scaled)) {
    n = scaled == 0 ? 0 : digit_count(scaled);
    write_digits(buf.data(), scaled, n);
  } else {
    n = fixed_digits_slow(a, p, buf.data(), buf.size());
  }
  const auto decimals = static_cast<std::size_t>(d);
  const std::size_t int_digits = n > decimals ? n - decimals : 0;
  const std::size_t frac_digits = n - int_digits;
  const bool negative = std::signbit(value) && n > 0;
  // Sign, integer digits, point, decimals; without integer digits the "0" before the point goes
  // in when the width allows it, or when it is the only digit.
  const std::size_t bare = (negative ? 1 : 0) + int_digits + 1 + decimals;
  const bool zero_lead = int_digits == 0 && (bare < static_cast<std::size_t>(w) || decimals == 0);
  Field f(out, w, bare + (zero_lead ? 1 : 0));
  if (!f.fits()) return f.stars();
  if (negative) f.add('-');
  if (zero_lead) f.add('0');
  f.add(buf.data(), int_digits);
  f.add('.');
  f.add('0', decimals - frac_digits);
  f.add(buf.data() + int_digits, frac_digits);
  f.put();
}

namespace {

// Where an E or D field of d decimals under scale factor k puts its digits: d + 1 significant
// digits with a positive k (k of them before the point), else d + k (after the point, behind -k
// zeros).
struct ExponentShape {
  ExponentShape(int d, int scale)
      : sig(static_cast<std::size_t>(scale > 0 ? d + 1 : d + scale)),
        before(scale > 0 ? static_cast<std::size_t>(scale) : 0),
        lead_zeros(scale < 0 ? static_cast<std::size_t>(-scale) : 0) {}
  std::size_t sig;
  std::size_t before;
  std::size_t lead_zeros;
};

// Fills an E or D field of `width` at p (room for at least 16 characters) from its right end:
// an exponent of four characters (the letter, a sign and two digits, or a sign and three
// digits), the digits (put_digits writes them at the place it is given), the point, the zeros,
// the sign. False, with nothing written, when the field cannot hold it.
template <typename PutDigits>
bool fill_exponent_field(char* p, std::size_t width, const ExponentShape& shape, bool negative,
                         char letter, int exponent, PutDigits put_digits) {
  constexpr std::size_t kExponentLength = 4;
  const std::size_t bare = (negative ? 1 : 0) + shape.before + 1 + shape.lead_zeros +
                           (shape.sig - shape.before) + kExponentLength;
  const bool zero_lead = shape.before == 0 && bare < width;
  const int mag = exponent < 0 ? -exponent : exponent;
  if (mag > 999 || bare + (zero_lead ? 1 : 0) > width) return false;
  std::memcpy(p, kBlanks.data(), kBlanks.size());
  if (width > kBlanks.size()) std::memset(p, ' ', width);
  char* e = p + width - kExponentLength;
  const char sign = exponent < 0 ? '-' : '+';
  if (mag <= 99) {
    e[0] = letter;
    e[1] = sign;
  } else {
    e[0] = sign;
    e[1] = static_cast<char>('0' + mag / 100);
  }
  const auto pair = static_cast<std::size_t>(mag % 100) * 2;
  e[2] = kDigitPairs[pair];
  e[3] = kDigitPairs[pair + 1];
  char* q = e - shape.sig;
  put_digits(q);
  if (shape.before > 0) {
    // The digits before the point move one place left; mostly there is one.
    if (shape.before == 1) {
      q[-1] = q[0];
    } else {
      std::memmove(q - 1, q, shape.before);
    }
    q[shape.before - 1] = '.';
    --q;
  } else {
    for (std::size_t i = 0; i < shape.lead_zeros; ++i) *--q = '0';
    *--q = '.';
    if (zero_lead) *--q = '0';
  }
  // The place before the text is a blank of the field unless the text fills it: the sign goes
  // there without a branch on it, as the signs of a table's values follow no pattern.
  if (q != p) q[-1] = negative ? '-' : ' ';
  return true;
}

// Every E or D field: any width, digit count and value.
[[gnu::noinline]] void put_exponent_general(TextOut& out, int w, int d, int scale, char letter,
                                            double value) {
  check_field(w, d);
  const double a = std::fabs(value);
  if (!(a <= std::numeric_limits<double>::max())) {  // NaN or infinite
    put_right(out, w, special_text(value));
    return;
  }
  if (scale <= -d || scale >= d + 2) {
    throw std::logic_error("E or D field with a scale factor outside -d < k < d + 2");
  }
  const ExponentShape shape(d, scale);
  std::uint64_t n = 0;                   // the digits as an integer, when they fit in one
  std::array<char, kMaxField + 2> text;  // the digits as text otherwise
  int exponent = 0;
  bool in_integer = shape.sig <= kMaxFastDigits;
  if (a != 0.0) {
    if (in_integer) in_integer = significant_fast(a, static_cast<int>(shape.sig), n, exponent);
    if (!in_integer) exponent = round_significant(a, static_cast<int>(shape.sig), text.data());
    exponent += 1 - scale;
  } else if (!in_integer) {
    std::memset(text.data(), '0', shape.sig);
  }
  const auto width = static_cast<std::size_t>(w);
  char* p = out.room(width > kBlanks.size() ? width : kBlanks.size());
  const bool negative = std::signbit(value) && a != 0.0;
  if (!fill_exponent_field(p, width, shape, negative, letter, exponent, [&](char* q) {
        if (in_integer) {
          write_digits(q, n, shape.sig);
        } else {
          std::memcpy(q, text.data(), shape.sig);
        }
      })) {
    std::memset(p, '*', width);
  }
  out.commit(width);
}

}  // namespace

void put_exponent(TextOut& out, int w, int d, int scale, char letter, double value) {
  // The usual field, at most 16 wide with up to 15 digits, whose value the floating-point path
  // rounds; everything else, and a field that does not fit, takes the general path.
  // 1 <= w <= 16, 0 <= d <= 15 and -d < k < d + 2, each as one unsigned comparison.
  if (static_cast<unsigned>(w - 1) < kBlanks.size() &&
      static_cast<unsigned>(d) <= static_cast<unsigned>(kMaxDoubleDigits) &&
      static_cast<unsigned>(scale + d - 1) <= static_cast<unsigned>(2 * d)) {
    const ExponentShape shape(d, scale);
    std::uint64_t n = 0;
    int x = 0;
    // A zero has zero digits and the exponent 0.
    const double a = std::fabs(value);
    const bool zero = a == 0.0;
    if (zero) x = scale - 1;
    if (zero || significant_double(a, static_cast<int>(shape.sig), n, x)) {
      char* p = out.room(kBlanks.size());
      if (fill_exponent_field(p, static_cast<std::size_t>(w), shape, std::signbit(value) && !zero,
                              letter, x + 1 - scale, [&](char* q) {
                                // Four digits (E10.3 and E12.3 under 1P, the usual fields of
                                // the tables) in one store; nine or fewer in 32-bit arithmetic,
                                // whose division is quicker.
                                if (shape.sig == 4) {
                                  write_four_digits(q, static_cast<std::uint32_t>(n));
                                } else if (shape.sig <= 9) {
                                  write_short_digits(q, static_cast<std::uint32_t>(n), shape.sig);
                                } else {
                                  write_digits(q, n, shape.sig);
                                }
                              })) {
        out.commit(static_cast<std::size_t>(w));
        return;
      }
    }
  }
  put_exponent_general(out, w, d, scale, letter, value);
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
