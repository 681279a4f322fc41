#pragma once
// The points of the wall with a specified deflection and/or slope, in input order (which is
// station order). Point k is at index k (1-based); entries beyond the points read keep the values
// of an earlier problem.

#include "common/table.h"

namespace torven {

inline constexpr int kMaxSpecified = 20;

// Boundary codes KBC of the stations, through which the recursion imposes the points.
inline constexpr int kOrdinaryStation = 1;  // the ordinary row
inline constexpr int kDeflectionFixed = 2;  // deflection only: w(s) fixed; the point is used up
inline constexpr int kAboveSlope = 3;       // just above a slope point: slope condition, row saved
inline constexpr int kBothFixed = 4;        // deflection and slope: w(s) fixed; point not used up
inline constexpr int kBelowSlope = 5;       // just below a slope point: corrected; point used up

struct SpecifiedPoints {
  Table<int, kMaxSpecified> CASE{};      // 2 slope only, 3 or more both, else deflection
  Table<int, kMaxSpecified> STASP{};     // station of the point
  Table<double, kMaxSpecified> DEFSP{};  // specified deflection
  Table<double, kMaxSpecified> SLPSP{};  // specified slope (radians)
  // Points read and coded in this problem: the recursion consumes no point beyond them.
  int points_read = 0;
  // The station item of the last point record read (in this or an earlier problem): a record
  // that leaves its station out repeats it.
  int station = 0;
};

}  // namespace torven
