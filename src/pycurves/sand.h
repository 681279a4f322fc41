#pragma once
// Sand: the p-y curves of a sublayer of sand, and the pieces of its law that silt shares. The
// ultimate resistance is the smaller of a wedge and a flow-around mechanism (for a continuous wall
// a Coulomb passive resistance), scaled by the empirical coefficients A and B of the
// depth-to-width ratio; the curve has four pieces: the initial line k*x*y, a parabola, a straight
// line and pu.

#include <array>
#include <optional>

#include "common/blocks_pycurves.h"
#include "common/run_io.h"
#include "common/text_out.h"
#include "common/units.h"
#include "pycurves/frame.h"

namespace torven {

// The curves KCRV1..KCRVN of sand sublayer j on both sides of the wall.
Flow SANDPY(PyRun& run, int IDX, int j);

// Knots of the depth-to-width ratio and the coefficient tables over them.
using DepthRatioTable = std::array<double, kDepthRatioKnots>;
inline constexpr DepthRatioTable kDepthRatioKnotValues{0.0, 0.5, 1.0, 1.5, 2.0,
                                                       2.5, 3.0, 4.0, 5.0, 6.0};
inline constexpr DepthRatioTable ASTAB{double(2.83f), double(2.48f), double(2.11f), double(1.76f),
                                       double(1.48f), double(1.23f), double(1.06f), double(0.90f),
                                       double(0.88f), double(0.88f)};
inline constexpr DepthRatioTable BSTAB{double(2.14f), double(1.83f), double(1.54f), double(1.27f),
                                       double(1.05f), double(0.86f), double(0.71f), double(0.53f),
                                       double(0.50f), double(0.50f)};
inline constexpr DepthRatioTable ACTAB{double(0.75f), double(0.93f), double(1.07f), double(1.11f),
                                       double(1.03f), double(0.98f), double(0.94f), double(0.90f),
                                       double(0.88f), double(0.88f)};
inline constexpr DepthRatioTable BCTAB{double(0.53f), double(0.72f), double(0.83f), double(0.86f),
                                       double(0.82f), double(0.77f), double(0.70f), double(0.55f),
                                       double(0.55f), double(0.55f)};

// The at-rest coefficient of the sand and silt wedges.
inline constexpr double kAtRest = double(0.4f);
// Degrees per radian of the ground slope.
inline constexpr double kDegreesPerRadian = double(57.2958f);

// Stores the knots in PYCOM.XBTAB, where ABCOEF and the equivalent depth read them.
void store_depth_ratio_knots(PYCOM& py);

// The coefficient of `table` at the ratio depth / w, w the deflection scale (FOOT for a continuous
// wall, else WIDTH), linear between the knots of XBTAB and extrapolated beyond either end.
double ABCOEF(const PYCOM& py, const SoilCells& cells, double depth, const DepthRatioTable& table);

// The angles of the passive wedge for the friction angle phi (radians), with the given pi.
struct Wedge {
  double phi = 0.0;
  double alpha = 0.0;  // phi / 2
  double beta = 0.0;   // pi / 4 + phi / 2
  double ka = 0.0;     // tan^2(pi / 4 - phi / 2), the level-ground active coefficient
  double tan2b = 0.0;  // tan^2(beta)
};
Wedge wedge_of(double phi, double pi);

// Reduction of the wedge by a sloping excavation surface of t radians (t > 0); F = D2 = 1 on level
// ground.
struct SlopeReduction {
  double F = 1.0;
  double D2 = 1.0;
};
SlopeReduction slope_reduction(double t, double tan_beta);

// Wedge resistance per unit length at depth x for width b, with the active coefficient ka.
double wedge_resistance(const Wedge& w, double ka, double gamma, double x, double b,
                        SlopeReduction s = {});
// Flow-around resistance per unit length with the active coefficient ka.
double flow_around_resistance(const Wedge& w, double ka, double gamma, double x, double b);
// The frictional resistance of a pile: the smaller of the two, never below 0 (a negative value is
// the rounding of a wedge without friction).
double pile_friction_resistance(double pct, double pcd);
// The Coulomb passive coefficient of a wall with friction delta against ground sloping at tw
// radians; none when the slope is steeper than the friction angle.
std::optional<double> coulomb_kp(double phi, double delta, double cos_delta, double tw);

// The modulus of subgrade reaction of sand: an input k below 1e-14 is replaced by the default by
// friction angle (radians) and wetness, in the units of unit system 1 or 2.
double sand_modulus(double k, double phi, double gamma, int iunit);

// Whether soil of these resistances and initial slope resists at all: a curve with no positive
// ultimate or middle resistance, or with no initial stiffness, is zero at every deflection.
bool soil_resists(double pu, double pm, double kx);

// yu and ym of the sand and silt curves for the deflection scale w.
inline double ultimate_deflection(double w) {
  return 3.0 * w / 80.0;
}
inline double middle_deflection(double w) {
  return w / 60.0;
}

// The constants of the parabola p = C y^(1/n) through (ym, pm) with slope m there, m the slope of
// the line from (ym, pm) to (yu, pu), and yk where the initial line kx*y meets the parabola.
struct Parabola {
  double m = 0.0;
  double n = 0.0;
  double C = 0.0;
  double yk = 0.0;
};
Parabola parabola_through(double pu, double pm, double yu, double ym, double kx);

// The deflections ym, yk and yu of a four-piece curve, moved when the initial line meets the
// parabola beyond yu (the curve is then rebuilt on the deflection at which the initial line reaches
// pu), and ya, the end of the first tenths.
struct FourPieceDeflections {
  double ym = 0.0;
  double yk = 0.0;
  double yu = 0.0;
  double ya = 0.0;
};
FourPieceDeflections four_piece_of(double ym, double yk, double yu, double pu, double kx);
// The 17 deflections of the four-piece curve: 0, ya/2, ya, nine tenths between ya and ym, ym, two
// thirds between ym and yu, yu and 1.2 yu.
void four_piece_deflections(const FourPieceDeflections& d, CurvePoints& pts);

// The four-piece sand curve with pu, pm, deflection scale w and initial slope kx.
struct SandCurve {
  double pu = 0.0;
  double pm = 0.0;
  double kx = 0.0;
  Parabola parabola;
  FourPieceDeflections y;
  bool resists = true;  // false: the soil resists nothing and p is 0 at every point
};
SandCurve sand_curve(double pu, double pm, double w, double kx);
void sand_points(const SandCurve& c, CurvePoints& pts);

// The values of a sand or silt header of one curve and pass: the depth in report units, the
// width, the friction angle in degrees, the mean unit weight, the modulus, A and B, and two
// resistances: sand's wedge and flow-around (a continuous wall shows its passive resistance alone,
// in the first), silt's cohesive and frictional.
struct FrictionalHeader {
  double depth = 0.0;
  double b = 0.0;
  double phi_degrees = 0.0;
  double gamma = 0.0;
  double k = 0.0;
  double A = 0.0;
  double B = 0.0;
  double first = 0.0;
  double second = 0.0;
};
void write_sand_header(TextOut& report, const UNITW& u, const FrictionalHeader& h, bool continuous);

// The line that ends the run when the excavation slope is steeper than the friction angle of
// sublayer j, whose active or passive wedge then has no solution; returns Flow::EndRun.
Flow end_slope_steeper(PyRun& run, int j, double slope_degrees, double phi_degrees);

// What sand and silt share on the frame: the lookups of the excavation pass (silt's cohesion
// among them), the wedge angles stored for the equivalent depth, the trapezoidal SUMPU rule over
// pu, and the friction angle named when the sublayer has no finite equivalent depth.
class FrictionalSoil : public SoilModel {
 public:
  double sumpu_share(PyRun& run, const CurvePass& cp) override;
  NamedValue equivalent_depth_fault(const PyRun& run) const override;

 protected:
  // WIDTHX, GAVGX, GAVGE, PHINTP, (CINTP,) KINTP on the excavation pass, GAVGB on the backfill
  // pass; then the wedge angles with the shared PI, all stored in PYSOIL with the level-ground Ka.
  void look_up(PyRun& run, const CurvePass& cp, bool cohesion);
  // The effective vertical stress of the continuous-wall form: SIGVE(d_e) or SIGVB(d_b).
  static double vertical_stress(PyRun& run, const CurvePass& cp);
  // A and B at `depth` (static tables when KCYC is 1, cyclic for any other value) and pu = A pc;
  // false when a value the header shows is not finite.
  bool coefficients(PyRun& run, double depth);
  FrictionalHeader header_values(const PyRun& run, const CurvePass& cp, double first,
                                 double second) const;

  // Kept from the excavation pass for the backfill pass.
  double b_ = 0.0;
  double phi_ = 0.0;
  double c_ = 0.0;
  double k_ = 0.0;
  // Of the current pass.
  double gamma_ = 0.0;
  Wedge wedge_;
  double A_ = 0.0;
  double B_ = 0.0;
  double pct_ = 0.0;
  double pcd_ = 0.0;
  double pc_ = 0.0;   // the frictional resistance
  double pcc_ = 0.0;  // silt's cohesive resistance
  double pu_ = 0.0;
  // The previous curve's excavation-side pu.
  double previous_pu_ = 0.0;
};

}  // namespace torven
