#pragma once
// A per-station table: stations -3 to 412, station s stored at s + 4. Index it by station number.

#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <optional>

namespace torven {

inline constexpr int kFirstStation = -3;
inline constexpr int kLastStation = 412;
inline constexpr std::size_t kStationRoom = 416;
// The largest NINC the tables hold: stations NINC+1 .. NINC+3 must fit too.
inline constexpr int kMaxIncrements = kLastStation - 3;
// The smallest NINC whose station NINC+1, the first one the back substitution solves, is still in
// the tables.
inline constexpr int kMinIncrements = kFirstStation - 1;

// Whether a problem of NINC increments fits the tables: every station from -3 to NINC+3 that the
// clearing, the boundary codes and the solve touch lies in them.
constexpr bool increments_fit(int NINC) {
  return NINC >= kMinIncrements && NINC <= kMaxIncrements;
}

template <class T>
class StationArray {
 public:
  T& operator[](int station) {
    assert(station >= kFirstStation && station <= kLastStation);
    return values_[static_cast<std::size_t>(station - kFirstStation)];
  }
  const T& operator[](int station) const {
    assert(station >= kFirstStation && station <= kLastStation);
    return values_[static_cast<std::size_t>(station - kFirstStation)];
  }
  static constexpr bool holds(int station) {
    return station >= kFirstStation && station <= kLastStation;
  }
  void fill(T v) { values_.fill(v); }

 private:
  std::array<T, kStationRoom> values_{};
};

using StationTable = StationArray<double>;

// NINT of x (half away from zero, then truncated toward zero) as a station; nothing when it lies
// outside the tables or x is not a number. The test is made on the double, so no value outside
// the tables is ever converted to an integer.
inline std::optional<int> nint_station(double x) {
  const double rounded = std::trunc(x >= 0.0 ? x + 0.5 : x - 0.5);
  if (!(rounded >= kFirstStation && rounded <= kLastStation)) return std::nullopt;
  return static_cast<int>(rounded);
}

}  // namespace torven
