#pragma once
// Stiff clay below free water: the p-y curves of a sublayer, with the shape coefficients of the
// static and cyclic curves by depth and the mean strength of a sublayer. Stiff clay above the
// water table shares the mean strength, the default strain and the slope factor.

#include <ostream>

#include "common/blocks_pycurves.h"
#include "common/run_io.h"
#include "common/text_out.h"
#include "common/units.h"
#include "pycurves/frame.h"

namespace torven {

// The curves KCRV1..KCRVN of sublayer j on both sides of the wall.
Flow STCLFW(PyRun& run, int IDX, int j);

// Static (As) and cyclic (Ac) coefficients at a depth, by the ratio of the depth to WIDTH; the
// outer segments of each table continue beyond its ends.
double ASCOEF(const PYCOM& py, double depth);
double ACCOEF(const PYCOM& py, double depth);

// Mean undrained strength of sublayer j from its top down to X. Beyond the last strength point
// it warns in the report and extends the sublayer's straight line.
double CAVGL(const PYCOM& py, double X, int j, TextOut& report, std::ostream& console);

// Default strain at half the ultimate stress and default subgrade modulus, by the strength c,
// for a looked-up value of zero or less.
double stiff_clay_e50_default(int iunit, double c);
double stiff_clay_ks_default(int iunit, double c);

// The factor of the excavation ground's slope (degrees, either sign) on the ultimate resistance.
double stiff_clay_slope_factor(double slope);

// Ultimate resistance of a continuous wall on the pass: (sigma_v + 2C) b times the slope factor
// f, with the effective vertical stress of the pass's side.
double stiff_clay_wall_pu(PyRun& run, const CurvePass& cp, double c, double b, double f);

// A sublayer's integral by trapezoids over its curves: each curve after the first adds the mean of
// its value and the previous curve's, times `factor`, over the depth step between them. Called on
// the excavation pass of every curve.
class CurveTrapezoid {
 public:
  double share(const PYCOM& py, const CurvePass& cp, double value, double factor);

 private:
  double previous_ = 0.0;
};

// The column titles of the points, Y and P with their units, after a stiff-clay header.
void write_stiff_clay_point_titles(TextOut& report, const UNITW& w);

// The mean strength of the successive curves of one sublayer below the first: the strength of the
// first curve, then the trapezoidal mean down from it. The state of one model call.
class CurveMeanStrength {
 public:
  double next(const PYCOM& py, int k, double c);

 private:
  double sum_ = 0.0;
  double c_prev_ = 0.0;
};

// Ultimate resistance of a pile: the wedge near the surface, times the slope factor f, capped by
// the flow around the pile at depth.
double stiff_clay_free_water_pile_pu(double c, double cavg, double gamma, double b, double x,
                                     double f);

// The factor of the ultimate resistance that the sublayer's integral takes, by loading.
double stiff_clay_free_water_sumpu_factor(int kcyc, double as, double ac);

// The curve by loading (KCYC = 1 static, any other value cyclic), every point capped by the
// initial line of slope ks x.
CurvePoints stiff_clay_free_water_curve(int kcyc, double pc, double as, double ac, double y50,
                                        double ksx);

}  // namespace torven
