#include "report/free_format.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "report/field_edit.h"

namespace torven {
namespace {

constexpr std::size_t kLineRoom = 80;
constexpr int kIntegerWidth = 12;
constexpr int kRealWidth = 24;
constexpr int kFixedWidth = 19;   // the fixed form, followed by blanks up to kRealWidth
constexpr int kSignificant = 15;  // digits of the fixed form, and of the choice of form
constexpr int kSciDecimals = 15;  // digits after the point of the scientific form

// Every line starts with one blank; a value that does not fit in what is left of the line
// starts a new one.
void start_value(TextOut& out, int width) {
  if (out.column() == 0) out.put(' ');
  if (out.column() + static_cast<std::size_t>(width) > kLineRoom) {
    out.end_line();
    out.put(' ');
  }
}

// Fixed form of a value whose 15 significant digits have the decimal exponent x, -1 <= x <= 14.
std::size_t fixed_text(char* dst, bool negative, const char* digits, int x) {
  std::size_t n = 0;
  if (negative) dst[n++] = '-';
  const auto int_digits = static_cast<std::size_t>(x + 1);
  if (int_digits == 0) dst[n++] = '0';
  std::memcpy(dst + n, digits, int_digits);
  n += int_digits;
  dst[n++] = '.';
  std::memcpy(dst + n, digits + int_digits, kSignificant - int_digits);
  return n + kSignificant - int_digits;
}

// Scientific form: one digit, the point, 15 digits, E, sign, three exponent digits.
std::size_t scientific_text(char* dst, double a, bool negative) {
  std::array<char, kSciDecimals + 1> digits{};
  int x = 0;
  if (a == 0.0) {
    digits.fill('0');
  } else {
    x = field::round_significant(a, kSciDecimals + 1, digits.data());
  }
  std::size_t n = 0;
  if (negative) dst[n++] = '-';
  dst[n++] = digits[0];
  dst[n++] = '.';
  std::memcpy(dst + n, digits.data() + 1, kSciDecimals);
  n += kSciDecimals;
  dst[n++] = 'E';
  dst[n++] = x < 0 ? '-' : '+';
  const int mag = x < 0 ? -x : x;
  dst[n++] = static_cast<char>('0' + mag / 100);
  dst[n++] = static_cast<char>('0' + mag / 10 % 10);
  dst[n++] = static_cast<char>('0' + mag % 10);
  return n;
}

}  // namespace

FreeRecord& FreeRecord::add(long long value) {
  ended_ = false;
  start_value(out_, kIntegerWidth);
  field::put_integer(out_, kIntegerWidth, -1, value);
  return *this;
}

FreeRecord& FreeRecord::add(double value) {
  ended_ = false;
  start_value(out_, kRealWidth);
  if (const auto special = field::special_text(value); !special.empty()) {
    field::put_text(out_, kRealWidth, special);
    return *this;
  }
  const double a = std::fabs(value);
  const bool negative = value < 0.0;
  std::array<char, 32> text{};
  // The form follows the exponent of the 15-digit rounding; far enough from 0.1 and 10^15 the
  // magnitude alone decides it, and a value plainly of the scientific form is rounded only once.
  const bool scientific = a < 0.05 || a >= 2e15;
  if (!scientific) {
    std::array<char, kSignificant> digits{};
    const int x = field::round_significant(a, kSignificant, digits.data());
    if (x >= -1 && x < kSignificant) {
      const std::size_t n = fixed_text(text.data(), negative, digits.data(), x);
      field::put_text(out_, kFixedWidth, std::string_view(text.data(), n));
      out_.put(' ', kRealWidth - kFixedWidth);
      return *this;
    }
  }
  const std::size_t n = scientific_text(text.data(), a, negative);
  field::put_text(out_, kRealWidth, std::string_view(text.data(), n));
  return *this;
}

void FreeRecord::end() {
  ended_ = true;
  out_.end_line();
}

void write_free(TextOut& out, std::initializer_list<FreeItem> values) {
  FreeRecord record(out);
  for (const auto& v : values) {
    if (v.is_real) {
      record.add(v.d);
    } else {
      record.add(v.i);
    }
  }
  record.end();
}

}  // namespace torven
