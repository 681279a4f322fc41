#pragma once
// What the steps of the earth-pressure generation share: the degrees per radian, the rounding of a
// grid count, and the early end for a value that is not a finite number.

#include <cmath>
#include <initializer_list>
#include <span>
#include <string_view>

#include "common/run_io.h"

namespace torven {

inline constexpr double kDegrees = double(57.2958f);  // degrees per radian

// NINT(x) as a double (half away from zero, then truncated toward zero), so that a count of grid
// points is formed without an integer overflow whatever the thickness.
inline double nint(double x) {
  return std::trunc(x >= 0.0 ? x + 0.5 : x - 0.5);
}

inline bool all_finite(std::span<const double> values) {
  for (const double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}
inline bool all_finite(std::initializer_list<double> values) {
  return all_finite(std::span<const double>(values.begin(), values.size()));
}

// Ends the run in order with one report line naming the value that is not a finite number.
Flow not_finite(TextOut& report, std::string_view what);

}  // namespace torven
