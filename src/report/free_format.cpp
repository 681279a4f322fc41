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

// The significant digits of a (finite, above zero, or zero) as text, and the decimal exponent of
// the first.
int significant_text(double a, int sig, char* digits) {
  if (a == 0.0) {
    std::memset(digits, '0', static_cast<std::size_t>(sig));
    return 0;
  }
  return field::round_significant(a, sig, digits);
}

// Writes `count` digits ending before `end` with a point after the first `before` of them: the
// digits are written in place, then the first `before` move one place left.
char* digits_with_point(char* end, const char* digits, std::size_t count, std::size_t before) {
  char* q = end - count;
  std::memcpy(q, digits, count);
  char* left = q - 1;
  for (std::size_t i = 0; i < before; ++i) left[i] = q[i];
  q[before - 1] = '.';
  return q - 1;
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
  // The value is written in place, from the right end of its blank columns.
  char* p = out_.room(kRealWidth);
  std::memset(p, ' ', kRealWidth);
  std::array<char, kSciDecimals + 1> digits;
  // The form follows the exponent of the 15-digit rounding; far enough from 0.1 and 10^15 the
  // magnitude alone decides it, and a value plainly of the scientific form is rounded only once.
  const bool scientific = a < 0.05 || a >= 2e15;
  if (!scientific) {
    // Fixed form: the 15 digits with the point after the integer ones (a "0" before the point
    // when there are none), in 19 columns, then blanks.
    const int x = significant_text(a, kSignificant, digits.data());
    if (x >= -1 && x < kSignificant) {
      char* end = p + kFixedWidth;
      char* q = nullptr;
      if (x >= 0) {
        q = digits_with_point(end, digits.data(), kSignificant, static_cast<std::size_t>(x) + 1);
      } else {
        q = end - kSignificant;
        std::memcpy(q, digits.data(), kSignificant);
        *--q = '.';
        *--q = '0';
      }
      if (negative) q[-1] = '-';
      out_.commit(kRealWidth);
      return *this;
    }
  }
  // Scientific form: one digit, the point, 15 digits, E, sign, three exponent digits.
  const int x = significant_text(a, kSciDecimals + 1, digits.data());
  char* e = p + kRealWidth - 5;
  const int mag = x < 0 ? -x : x;
  e[0] = 'E';
  e[1] = x < 0 ? '-' : '+';
  e[2] = static_cast<char>('0' + mag / 100);
  e[3] = static_cast<char>('0' + mag / 10 % 10);
  e[4] = static_cast<char>('0' + mag % 10);
  char* q = digits_with_point(e, digits.data(), kSciDecimals + 1, 1);
  if (negative) q[-1] = '-';
  out_.commit(kRealWidth);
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
