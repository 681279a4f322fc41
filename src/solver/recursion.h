#pragma once
// The station equations of the wall and their solution by forward recursion and back substitution.
//
// Each station s from -1 to NINC+1 has one five-term difference equation
//   a w(s-2) + b w(s-1) + c w(s) + d w(s+1) + e w(s+2) = f
// built from EI, P, R, T, Q and S. The forward recursion reduces it to
//   w(s) = AREC(s) + BREC(s) w(s+1) + CREC(s) w(s+2),
// replacing or correcting single rows where the boundary code KBC asks for a specified deflection
// or slope; the back substitution then gives W from station NINC+1 up to -1.

#include "common/blocks.h"
#include "common/blocks_specified.h"

namespace torven {

// What a solve hands to the iteration, counted over the wall stations 0..NINC only.
struct SolveResult {
  int NEXC = 0;       // stations whose deflection changed by more than TOLDEF
  double DMAX = 0.0;  // largest change of deflection (0 when none changed)
  int NBIG = 0;       // stations whose new deflection exceeds DEFALW in magnitude
};

// Clears the base station tables of a new problem: EI, QBASE, SBASE, T, R and P over stations -3
// to NINC+3, the recursion rows -3 and -2, and W at stations NINC+2 and NINC+3. Stations outside
// the tables are left alone.
void clear_base_tables(STATIONS& stations, int NINC);

// One linear solve of the wall on the current Q and S: writes AREC, BREC, CREC at stations -1 to
// NINC+1 and W at stations NINC+1 down to -1, comparing the new W(0..NINC) with the values W held
// before (the previous iterate). Reads NINC, DELX, DEFALW and TOLDEF from the control block and
// consumes the specified points in station order, never beyond the points read. A single pass down
// and up; nothing is allocated. A NINC that does not fit the tables (see increments_fit; the input
// steps end the run before that can happen) solves nothing and returns zero counts.
SolveResult solve_wall(STATIONS& stations, const SpecifiedPoints& points, const CONTROL& control);

}  // namespace torven
