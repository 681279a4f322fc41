#pragma once
// p- and y-multipliers of closely spaced wall elements at a depth below the wall top, from the
// spacing of the elements (WA over WP) and the table of reduction factors.

#include "common/blocks_soil.h"

namespace torven {

// x is the curve's depth below the wall top and xexc2 the excavation depth below the wall top, so
// that both compare in one datum with the table depths DRF.
double PMULT(const SOILIN& soil, const PYMOD& pymod, double xexc2, double x);
double YMULT(const PYMOD& pymod, double x);

}  // namespace torven
