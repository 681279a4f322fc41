#pragma once
// The p-y curve table of a problem: the curves the iteration linearises.

#include "common/table.h"

namespace torven {

inline constexpr int kMaxCurves = 200;
inline constexpr int kMaxCurvePoints = 33;

struct CURVES {
  int NCRV = 0;                     // curves in use
  Table<int, kMaxCurves> NPCRV{};   // points of curve j (1-based j)
  Table<int, kMaxCurves> ICONTD{};  // 1: blended into curve j + 1
  Table<int, kMaxCurves> IFROM{};   // first station of curve j
  Table<int, kMaxCurves> ITO{};     // last station of curve j
  // Deflection and resistance per station of point k of curve j (1-based j and k); large, so
  // without an initializer (common/engine.h).
  Table<Table<double, kMaxCurvePoints>, kMaxCurves> CRVY;
  Table<Table<double, kMaxCurvePoints>, kMaxCurves> CRVP;
};

inline constexpr int kMaxUserCurves = 263;
inline constexpr int kMaxUserCurvePoints = 34;

// The user curves (or the soil-movement curves that replace them) that the p-y generation writes
// ahead of its own curves into the p-y curve file. Their count is CONTROL::NPYU. 1-based c and k.
struct UPYC {
  Table<int, kMaxUserCurves> UPYSTA{};  // station of curve c
  Table<int, kMaxUserCurves> UPYNPT{};  // points of curve c
  // Resistance per unit length times the p-multiplier, deflection times the y-multiplier; large, so
  // without an initializer (common/engine.h).
  Table<Table<double, kMaxUserCurvePoints>, kMaxUserCurves> UPYP;
  Table<Table<double, kMaxUserCurvePoints>, kMaxUserCurves> UPYY;
  // The p- and y-multiplier of the user-curve headers: 1.0 at the start of every problem, then
  // kept from one header to the next when a header leaves them out.
  double pm = 1.0;
  double ym = 1.0;
};

}  // namespace torven
