#pragma once
// The p-y curve table of a problem: the curves the iteration linearises.

#include <array>

namespace torven {

inline constexpr int kMaxCurves = 200;
inline constexpr int kMaxCurvePoints = 33;

struct CURVES {
  int NCRV = 0;                              // curves in use
  std::array<int, kMaxCurves + 1> NPCRV{};   // points of curve j (1-based j)
  std::array<int, kMaxCurves + 1> ICONTD{};  // 1: blended into curve j + 1
  std::array<int, kMaxCurves + 1> IFROM{};   // first station of curve j
  std::array<int, kMaxCurves + 1> ITO{};     // last station of curve j
  // Deflection and resistance per station of point k of curve j (1-based j and k).
  std::array<std::array<double, kMaxCurvePoints + 1>, kMaxCurves + 1> CRVY{};
  std::array<std::array<double, kMaxCurvePoints + 1>, kMaxCurves + 1> CRVP{};
};

inline constexpr int kMaxUserCurves = 263;
inline constexpr int kMaxUserCurvePoints = 34;

// The user curves (or the soil-movement curves that replace them) that the p-y generation writes
// ahead of its own curves into the p-y curve file. Their count is CONTROL::NPYU. 1-based c and k.
struct UPYC {
  std::array<int, kMaxUserCurves + 1> UPYSTA{};  // station of curve c
  std::array<int, kMaxUserCurves + 1> UPYNPT{};  // points of curve c
  // Resistance per unit length times the p-multiplier, deflection times the y-multiplier.
  std::array<std::array<double, kMaxUserCurvePoints + 1>, kMaxUserCurves + 1> UPYP{};
  std::array<std::array<double, kMaxUserCurvePoints + 1>, kMaxUserCurves + 1> UPYY{};
  // The p- and y-multiplier of the user-curve headers: 1.0 at the start of every problem, then
  // kept from one header to the next when a header leaves them out.
  double pm = 1.0;
  double ym = 1.0;
};

}  // namespace torven
