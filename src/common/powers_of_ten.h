#pragma once
// The powers of ten that a double holds exactly, 10^0 ... 10^22: a product or quotient with one of
// them is the value correctly rounded, which the number reading and writing rely on.

#include <array>
#include <cstddef>

namespace torven {

inline constexpr int kMaxExactPowerOfTen = 22;

inline constexpr std::array<double, kMaxExactPowerOfTen + 1> kExactPowersOfTen = [] {
  std::array<double, kMaxExactPowerOfTen + 1> t{};
  t[0] = 1.0;
  for (std::size_t k = 1; k < t.size(); ++k) t[k] = t[k - 1] * 10.0;
  return t;
}();

}  // namespace torven
