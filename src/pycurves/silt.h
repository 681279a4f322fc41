#pragma once
// Silt: the p-y law of a sublayer of soil with both cohesion and friction. The frictional part is
// the sand form (wedge or flow-around, or the Coulomb passive form of a continuous wall) scaled by
// A; the cohesive part is of the soft-clay form. The curve takes one of three shapes by where the
// initial line k*x*y meets the rest of it.

#include <optional>

#include "pycurves/sand.h"

namespace torven {

// The curves KCRV1..KCRVN of silt sublayer j on both sides of the wall.
Flow SILTPY(PyRun& run, int IDX, int j);

// Wall friction of the continuous-wall form, 10 degrees, and its cosine.
inline constexpr double kSiltWallFriction = double(0.17453332f);
inline constexpr double kCosSiltWallFriction = 0.9848076840296858;

// The modulus of subgrade reaction of silt: an input k of 0 or less is replaced by a cohesion part
// plus a friction part (phi in radians), in the units of unit system 1 or 2; 2000 under any other.
double silt_modulus(double k, double c, double phi, double gamma, int iunit);

// The active coefficient of ground sloping at t0 radians (t0 = |slope|); ka0 on level ground; none
// when the slope is steeper than the friction angle.
std::optional<double> sloped_active_coefficient(double t0, double phi, double ka0);

// The cohesive resistance per unit length at depth x: c*b*Np, Np growing with depth up to 9, times
// fprime, the slope factor of the bearing factor (1 on level ground); for a continuous wall
// 2*c*b*sqrt(kp)*fprime. No cohesion gives no cohesive resistance.
double cohesive_resistance(double c, double gamma, double x, double b, double fprime);
double wall_cohesive_resistance(double c, double b, double kp, double fprime);

// The silt curve with pu, pm, deflection scale w and initial slope kx, in one of three shapes:
// 1 the four-piece curve of sand, 2 the initial line up to ya and a straight line of slope m to yu,
// 3 the initial line up to y3 = pu/kx, then pu.
struct SiltCurve {
  double pu = 0.0;
  double pm = 0.0;
  double kx = 0.0;
  Parabola parabola;
  FourPieceDeflections y;  // shape 1
  double ya = 0.0;         // shape 2
  double y3 = 0.0;         // shape 3
  double yu = 0.0;
  int shape = 0;  // 0: the soil resists nothing and p is 0 at every point
};
SiltCurve silt_curve(double pu, double pm, double w, double kx);
void silt_points(const SiltCurve& c, CurvePoints& pts);

// The silt header; the two resistances are the cohesive and the frictional one.
void write_silt_header(TextOut& report, const UNITW& u, const FrictionalHeader& h);

}  // namespace torven
