#pragma once
// What the steps of the earth-pressure generation share: the degrees per radian, the rounding of a
// grid count, and the finiteness test with its early end.

#include <cmath>

#include "common/finite.h"
#include "report/early_end.h"

namespace torven {

inline constexpr double kDegrees = double(57.2958f);  // degrees per radian

// NINT(x) as a double (half away from zero, then truncated toward zero), so that a count of grid
// points is formed without an integer overflow whatever the thickness.
inline double nint(double x) {
  return std::trunc(x >= 0.0 ? x + 0.5 : x - 0.5);
}

}  // namespace torven
