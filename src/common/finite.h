#pragma once
// Whether every value of a set is a finite number: the test made before a value reaches a file.

#include <cmath>
#include <initializer_list>
#include <span>

namespace torven {

inline bool all_finite(std::span<const double> values) {
  for (const double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}
inline bool all_finite(std::initializer_list<double> values) {
  return all_finite(std::span<const double>(values.begin(), values.size()));
}

}  // namespace torven
