#pragma once
// Stiff clay above the water table: the p-y curves of a sublayer, with the ultimate resistance,
// the number of load cycles as its logarithm and the quarter-power curve.

#include "common/run_io.h"
#include "pycurves/frame.h"

namespace torven {

// The curves KCRV1..KCRVN of sublayer j on both sides of the wall.
Flow STCLNW(PyRun& run, int IDX, int j);

// Ultimate resistance of a pile at the depth x: the mean-strength formula, times the slope
// factor f, capped at nine times the strength.
double stiff_clay_no_free_water_pile_pu(double c, double cavg, double gamma, double b, double x,
                                        double f);

// log10 of the number of load cycles; static loading counts one cycle, and so does a number of
// cycles of zero or less.
double stiff_clay_cycles_log(int kcyc, double ncyc);

// Whether the cycles' logarithm L leaves the curve a stretch 1 + 0.6 L above zero. At or below
// it (fewer than about 0.0215 cycles) the cyclic law divides by zero or takes the root of a
// negative number, and the last deflection, 20 y50 (1 + 0.6 L), is not beyond the origin.
bool stiff_clay_cycles_stretch(double L);

// The curve by loading (KCYC = 0 cyclic, any other value static), with L the logarithm of the
// number of cycles, which also places the last two deflections.
CurvePoints stiff_clay_no_free_water_curve(int kcyc, double pu, double y50, double L);

}  // namespace torven
