#include "report/report_helpers.h"

#include <cmath>

#include "report/field_edit.h"

namespace torven {

void WRREAL(TextOut& out, int width, int digits, double value) {
  // Zero, and magnitudes too small to matter, print as +0 in the fixed form.
  constexpr double kTiny = 1e-50;
  if (value == 0.0 || std::fabs(value) < kTiny) {
    field::put_fixed(out, width, digits, 0, 0.0);
    return;
  }
  // The limits of the fixed form are powers of ten taken in single precision.
  const double a = std::fabs(value);
  const auto lower = static_cast<double>(std::pow(10.0f, static_cast<float>(1 - digits)));
  const auto upper = static_cast<double>(std::pow(10.0f, static_cast<float>(digits)));
  if (std::isnan(a) || a <= lower || a >= upper) {
    field::put_exponent(out, width, digits, 1, 'E', value);
    return;
  }
  auto k = static_cast<int>(std::log10(a));  // truncated toward zero
  if (k < 0) k -= 1;
  const int decimals = digits - k;
  if (decimals > digits + 2) {
    field::put_exponent(out, width, digits, 1, 'E', value);
  } else {
    field::put_fixed(out, width, decimals, 0, value);
  }
}

void WRINT(TextOut& out, int width, long long value) {
  field::put_integer(out, width, -1, value);
}

void WRBLNK(TextOut& out, int count) {
  if (count > 0) out.put(' ', static_cast<std::size_t>(count));
}

void WRCHR1(TextOut& out, std::string_view text) {
  field::put_text(out, 1, text);
}
void WRCHR2(TextOut& out, std::string_view text) {
  field::put_text(out, 2, text);
}
void WRCHR3(TextOut& out, std::string_view text) {
  field::put_text(out, 3, text);
}

void WREOL(TextOut& out) {
  out.put(' ');
  out.end_line();
}

}  // namespace torven
