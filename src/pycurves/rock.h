#pragma once
// Rock: a stiff initial line and a softer second line up to a small ultimate deflection
// proportional to the width, where the resistance reaches b su; beyond it a much lower residual
// resistance from the overburden.

#include <array>

#include "common/run_io.h"
#include "pycurves/frame.h"

namespace torven {

inline constexpr int kRockPoints = kCurvePoints;

// The constants of the bilinear law of one curve.
struct RockLaw {
  double su = 0.0;  // half the compressive strength
  double Ki = 0.0;  // slope of the initial line
  double y1 = 0.0;  // end of the initial line
  double yu = 0.0;  // ultimate deflection
  double dy = 0.0;  // spacing of the 17 deflections
};

RockLaw rock_law(double b, double su);
// y(1) = 0 and each next one dy further, accumulated in order.
std::array<double, kRockPoints> rock_deflections(const RockLaw& law);
// The resistance at y: the bilinear law times the p-multiplier pm below yu, `residual` (not
// multiplied) from yu on.
double rock_resistance(const RockLaw& law, double y, double pm, double residual);
// The residual resistance beyond yu at the pass depth d.
double rock_residual(double gamma, double b, double d);

// The curves KCRV1..KCRVN of rock sublayer j on both sides of the wall. Ends the run in order,
// before any of them is written, when the strength is 0 at one of their depths.
Flow ROCKPY(PyRun& run, int IDX, int j);

}  // namespace torven
