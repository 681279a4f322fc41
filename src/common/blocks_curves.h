#pragma once
// The p-y curve table of a problem: the curves the iteration linearises.

#include <array>

namespace torven {

inline constexpr int kMaxCurves = 200;
inline constexpr int kMaxCurvePoints = 33;

struct CURVES {
  int NCRV = 0;                                  // curves in use
  std::array<int, kMaxCurves + 1> NPCRV{};       // points of curve j (1-based j)
  std::array<int, kMaxCurves + 1> ICONTD{};      // 1: blended into curve j + 1
  std::array<int, kMaxCurves + 1> IFROM{};       // first station of curve j
  std::array<int, kMaxCurves + 1> ITO{};         // last station of curve j
  // Deflection and resistance per station of point k of curve j (1-based j and k).
  std::array<std::array<double, kMaxCurvePoints + 1>, kMaxCurves + 1> CRVY{};
  std::array<std::array<double, kMaxCurvePoints + 1>, kMaxCurves + 1> CRVP{};
};

}  // namespace torven
