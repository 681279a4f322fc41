/*
 * Turns the data of one sand sublayer into 17-point p-y curves and their report headers, and
 * supplies the wedge, curve and lookup pieces that the silt model also uses. SANDPY sets the
 * depth-ratio knots and pi, then hands a Sand model to run_curve_frame. In that model soil_values
 * gathers the soil, law turns it into resistances and curve constants, and points and header read
 * what law stored. FrictionalSoil carries width, friction angle and modulus from the excavation
 * pass to the backfill pass, so the excavation pass has to come first.
 */
#include "pycurves/sand.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "pycurves/equivalent_depth.h"
#include "pycurves/lookups.h"
#include "report/layout_writer.h"

namespace torven {

// XBTAB is filled from index 1 while the knot array starts at 0, hence the shift by one. This has
// to happen before the first ABCOEF call.
void store_depth_ratio_knots(PYCOM& py) {
  for (int i = 1; i <= kDepthRatioKnots; ++i) {
    py.XBTAB[i] = kDepthRatioKnotValues[static_cast<std::size_t>(i - 1)];
  }
}

// With a scale of 2 and a depth of 2.5 the ratio is 1.25, halfway between the knots 1.0 and 1.5,
// so ASTAB gives (2.11 + 1.76) / 2 = 1.935.
double ABCOEF(const PYCOM& py, const SoilCells& cells, double depth, const DepthRatioTable& table) {
  return depth_ratio_coefficient(py.XBTAB, table, depth / deflection_scale(py, cells));
}

// For phi = 30 degrees, alpha is 15 and beta 60 degrees, ka is 1/3 and tan2b is 3; ka and tan2b
// are reciprocals of each other.
Wedge wedge_of(double phi, double pi) {
  Wedge w;
  w.phi = phi;
  w.alpha = phi / 2.0;
  w.beta = pi / 4.0 + phi / 2.0;
  const double t = std::tan(pi / 4.0 - phi / 2.0);
  w.ka = t * t;
  const double tb = std::tan(w.beta);
  w.tan2b = tb * tb;
  return w;
}

// D1 and D2 add up to 1. When tan(t) * tan_beta is 1, both are 0.5 and F = 0.5 - 0.75 + 1 = 0.75;
// as the slope goes to 0, F and D2 return to 1.
SlopeReduction slope_reduction(double t, double tan_beta) {
  const double tt = std::tan(t) * tan_beta;
  const double D1 = tt / (1.0 + tt);
  SlopeReduction s;
  s.D2 = 1.0 / (1.0 + tt);
  s.F = 4.0 * D1 * D1 * D1 - 3.0 * D1 * D1 + 1.0;
  return s;
}

// The terms with K0 and the side spread x * tb * ta grow with the square of the depth, those with
// b alone linearly. With phi = 0 on level ground the tangents of beta and beta - phi are both 1
// and ka is 1, so b - ka * b leaves 0 up to rounding.
double wedge_resistance(const Wedge& w, double ka, double gamma, double x, double b,
                        SlopeReduction s) {
  const double tphi = std::tan(w.phi);
  const double sb = std::sin(w.beta);
  const double tb = std::tan(w.beta);
  const double ta = std::tan(w.alpha);
  const double tbp = std::tan(w.beta - w.phi);
  const double K0 = kAtRest;
  return gamma * x *
         (s.F * K0 * x * tphi * sb / (tbp * std::cos(w.alpha)) +
          s.F * K0 * x * tb * (tphi * sb - ta) + tb / tbp * (b * s.D2 + x * tb * ta * s.D2 * s.D2) -
          ka * b);
}

// t4 * t4 is the eighth power of tan(beta). For phi = 30 degrees t2 is 3 and t4 is 9, so the
// bracket is 80/3 + 0.4 * 0.577 * 9, about 28.7; for phi = 0 it vanishes.
double flow_around_resistance(const Wedge& w, double ka, double gamma, double x, double b) {
  const double t2 = w.tan2b;
  const double t4 = t2 * t2;
  return b * gamma * x * (ka * (t4 * t4 - 1.0) + kAtRest * std::tan(w.phi) * t4);
}

double pile_friction_resistance(double pct, double pcd) {
  return std::max(0.0, std::min(pct, pcd));
}

// sin(phi - tw) turns negative once the slope passes the friction angle, and the square root would
// then have no real value. For phi = 30 degrees with delta and tw 0, root is 0.25, q is 0.5 and
// the coefficient is 0.75 / 0.25 = 3.
std::optional<double> coulomb_kp(double phi, double delta, double cos_delta, double tw) {
  const double root = std::sin(delta + phi) * std::sin(phi - tw) / (cos_delta * std::cos(tw));
  if (root < 0.0) return std::nullopt;
  const double c = std::cos(phi);
  const double q = 1.0 - std::sqrt(root);
  return c * c / (cos_delta * (q * q));
}

// The default is worked out in the units of system 1 and scaled by si for system 2. In any other
// unit system k comes back as it was given, even when it is below the limit.
double sand_modulus(double k, double phi, double gamma, int iunit) {
  if (!(k < double(1e-14f))) return k;
  if (iunit != 1 && iunit != 2) return k;
  const double phid = phi * 180.0 / kPi4;
  const bool submerged = iunit == 1 ? gamma <= double(0.045f) : gamma <= double(12.225f);
  const double si = iunit == 2 ? double(271.44714f) : 1.0;
  // Above 45 degrees the modulus stays at the value that the polynomials below reach at 45, so
  // there is no jump.
  if (phid > 45.0) {
    if (iunit == 2) return submerged ? double(62097.758f) : double(107143.71f);
    return submerged ? double(228.76556f) : double(394.71298f);
  }
  double us = 0.0;
  // Below this angle a straight line through zero replaces the polynomials and meets them at about
  // 10.207. As a check of the upper branch, dry sand at 35 degrees gives (14.588 - 8.1254) * 35 -
  // 83.664, about 142.5.
  if (phid < double(27.6423f)) {
    us = (submerged ? double(10.206726f) : double(10.206787f)) * phid / double(27.6423f);
  } else if (submerged) {
    us = ((double(0.0166f) * phid - double(1.55262f)) * phid + double(58.42955f)) * phid -
         double(769.18353f);
  } else {
    us = (double(0.4168f) * phid - double(8.1254f)) * phid - double(83.664f);
  }
  return us * si;
}

// Requires ya <= ym <= yu for rising deflections. With ya = 0.1, ym = 1 and yu = 2.25 the tenths
// run from 0.19 to 0.91, the thirds are 1.417 and 1.833, and the last point, 2.7, shows the flat
// part beyond yu.
void four_piece_deflections(const FourPieceDeflections& d, CurvePoints& pts) {
  auto& y = pts.y;
  y[1] = 0.0;
  y[2] = d.ya / 2.0;
  y[3] = d.ya;
  for (int i = 1; i <= 9; ++i) y[static_cast<std::size_t>(3 + i)] = d.ya + (d.ym - d.ya) * i / 10.0;
  y[13] = d.ym;
  y[14] = (d.yu + 2.0 * d.ym) / 3.0;
  y[15] = (2.0 * d.yu + d.ym) / 3.0;
  y[16] = d.yu;
  y[17] = double(1.2f) * d.yu;
}

// Tested before parabola_through, which divides by kx and takes powers of ratios of these values.
bool soil_resists(double pu, double pm, double kx) {
  return (pu > 0.0 || pm > 0.0) && kx > 0.0;
}

// The slope of C y^(1/n) at ym is pm / (n * ym), and setting it equal to |m| gives n. The absolute
// value keeps n positive when pm exceeds pu and m is negative. With pu = 15, pm = 10, ym = 1, yu =
// 2.25 and kx = 100: m = 4, n = 2.5, C = 10 and yk = 0.1^(5/3), about 0.022.
Parabola parabola_through(double pu, double pm, double yu, double ym, double kx) {
  Parabola q;
  q.m = (pu - pm) / (yu - ym);
  q.n = pm / (std::fabs(q.m) * ym);
  q.C = pm / std::pow(ym, 1.0 / q.n);
  q.yk = std::pow(q.C / kx, q.n / (q.n - 1.0));
  return q;
}

FourPieceDeflections four_piece_of(double ym, double yk, double yu, double pu, double kx) {
  FourPieceDeflections d{ym, yk, yu, 0.0};
  // ym has to be rescaled while yu still holds its old value, since their ratio is what is kept.
  // With ym = 1, yu = 2.25 and pu / kx = 4.5, ym becomes 2, yk 0.2 and yu 4.5.
  if (d.yk > d.yu) {
    d.ym = (d.ym / d.yu) * (pu / kx);
    d.yk = d.ym / 10.0;
    d.yu = pu / kx;
  }
  // A yk beyond a fifth of ym would crowd the tenths towards ym, so ya then falls back to ym / 10.
  d.ya = d.yk <= d.ym / 5.0 ? d.yk : d.ym / 10.0;
  return d;
}

SandCurve sand_curve(double pu, double pm, double w, double kx) {
  SandCurve c;
  c.pu = pu;
  c.pm = pm;
  c.kx = kx;
  const double yu = ultimate_deflection(w);
  const double ym = middle_deflection(w);
  if (!soil_resists(pu, pm, kx)) {
    // The deflections are still set, because the curve keeps its 17 points even when all
    // resistances are 0.
    c.resists = false;
    c.y = {ym, 0.0, yu, ym / 10.0};
    return c;
  }
  c.parabola = parabola_through(pu, pm, yu, ym, kx);
  c.y = four_piece_of(ym, c.parabola.yk, yu, pu, kx);
  return c;
}

namespace {

// The pieces are tested from the far end inwards, so a deflection equal to yu or ym takes the
// outer piece.
double sand_resistance(const SandCurve& c, double y) {
  if (!c.resists) return 0.0;
  const Parabola& q = c.parabola;
  double p = 0.0;
  if (y >= c.y.yu) {
    p = c.pu;
  } else if (y >= c.y.ym) {
    p = c.pm + q.m * (y - c.y.ym);
  } else if (y > c.y.yk) {
    p = q.C * std::pow(y, 1.0 / q.n);
  } else {
    p = c.kx * y;
  }
  // No point may lie above the initial line. This also holds after four_piece_of has moved the
  // deflections, which leaves the constants of the parabola as they were; at yu = pu / kx the
  // limit is pu itself.
  return std::min(p, c.kx * y);
}

}  // namespace

void sand_points(const SandCurve& c, CurvePoints& pts) {
  four_piece_deflections(c.y, pts);
  for (int n = 1; n <= kCurvePoints; ++n) {
    const auto i = static_cast<std::size_t>(n);
    pts.p[i] = sand_resistance(c, pts.y[i]);
  }
}

void write_sand_header(TextOut& report, const UNITW& u, const FrictionalHeader& h,
                       bool continuous) {
  // The scale factor 1P stays in force for later fields, so 0P has to precede the F fields of A
  // and B or they would print ten times too large.
  static const Layout kPile{
      "(/,/,"
      "11X,'DEPTH BELOW GS',2X,'DIAM',3X,'PHI',2X,'GAMMA AVG',4X,'KPY',8X,'A',5X,'B',5X,'PCT',6X,"
      "'PCD',/,"
      "17X,A2,9X,A2,9X,A3,A1,A2,A2,A1,1X,A3,A1,A2,A2,A1,15X,A2,A2,A2,3X,A2,A2,A2,/,"
      "10X,F10.2,4X,F7.2,F7.2,1X,1PE9.2,1X,1PE9.2,2X,0PF5.2,1X,F5.2,1PE9.2,1PE9.2,/,"
      "/,"
      "38X,'Y',19X,'P',/,"
      "38X,A2,15X,A3,A1,A2)"};
  static const Layout kWall{
      "(/,/,"
      "11X,'DEPTH BELOW GS',2X,'DIAM',3X,'PHI',2X,'GAMMA AVG',4X,'KPY',8X,'A',5X,'B',5X,'PC ',/,"
      "17X,A2,9X,A2,9X,A3,A1,A2,A2,A1,1X,A3,A1,A2,A2,A1,15X,A2,A2,A2,/,"
      "10X,F10.2,4X,F7.2,F7.2,1X,1PE9.2,1X,1PE9.2,2X,0PF5.2,1X,F5.2,1PE9.2,/,"
      "/,"
      "38X,'Y',19X,'P',/,"
      "38X,A2,15X,A3,A1,A2)"};
  // The unit line: depth, width, unit weight and modulus (force per length cubed), then the
  // resistances (force per length) in two-character fields.
  const std::array<Value, 15> units{u.UDEP2, u.ULEN2,  u.UFRC3, u.USLASH, u.ULEN2,
                                    u.UPOW,  u.UTHREE, u.UFRC3, u.USLASH, u.ULEN2,
                                    u.UPOW,  u.UTHREE, u.UFRC3, u.USLASH, u.ULEN2};
  // The order has to follow the edit descriptors one for one: 18 units, 9 values and 4 column
  // units for a pile, 15, 8 and 4 for a continuous wall.
  std::vector<Value> values(units.begin(), units.end());
  if (!continuous) values.insert(values.end(), {u.UFRC3, u.USLASH, u.ULEN2});
  values.insert(values.end(), {h.depth, h.b, h.phi_degrees, h.gamma, h.k, h.A, h.B, h.first});
  if (!continuous) values.emplace_back(h.second);
  values.insert(values.end(), {u.ULEN2, u.UFRC3, u.USLASH, u.ULEN2});
  write(report, continuous ? kWall : kPile, values);
}

Flow end_slope_steeper(PyRun& run, int j, double slope_degrees, double phi_degrees) {
  static const Layout kLine{
      "(/,/,'     ERROR -- EXCAVATION SLOPE OF',F7.2,"
      "' DEGREES IS STEEPER THAN THE FRICTION ANGLE OF SUBLAYER',I3,',',F7.2,' DEGREES')"};
  write(run.report, kLine, {slope_degrees, j, phi_degrees});
  return Flow::EndRun;
}

// The backfill pass renews only the unit weight and takes the other soil values from the
// excavation pass. For sand, cohesion is false and PYSOIL.C is left untouched.
void FrictionalSoil::look_up(PyRun& run, const CurvePass& cp, bool cohesion) {
  PYCOM& py = run.py;
  if (cp.excavation()) {
    b_ = WIDTHX(py, cp.d_e);
    (void)GAVGX(py, cp.d_e);  // only its range check
    gamma_ = GAVGE(run.uwt, run.control.XEXC2, cp.d_e, run.report);
    phi_ = PHINTP(py, cp.d_e, run.console);
    if (cohesion) c_ = CINTP(py, cp.d_e, run.console);
    k_ = KINTP(py, cp.d_e, run.console);
  } else {
    gamma_ = GAVGB(run.uwt, cp.d_b, run.report);
  }
  wedge_ = wedge_of(phi_, py.PI);
  PySoil& s = py.PYSOIL;
  s.B = b_;
  if (cohesion) s.C = c_;
  s.GAMAVG = gamma_;
  s.PHI = wedge_.phi;
  s.ALPHA = wedge_.alpha;
  s.BETA = wedge_.beta;
  s.K0 = kAtRest;
  s.KA = wedge_.ka;
  s.TAN2B = wedge_.tan2b;
}

double FrictionalSoil::vertical_stress(PyRun& run, const CurvePass& cp) {
  return cp.excavation() ? SIGVE(run.uwt, run.control.XEXC2, cp.d_e, run.report)
                         : SIGVB(run.uwt, run.soil.Q0, cp.d_b, run.report);
}

// pc_, and for silt pcc_, must be set before the call. Sand never sets pcc_, which stays 0 and
// passes the check.
bool FrictionalSoil::coefficients(PyRun& run, double depth) {
  const bool statics = run.soil.KCYC == 1;
  A_ = ABCOEF(run.py, run.cells, depth, statics ? ASTAB : ACTAB);
  B_ = ABCOEF(run.py, run.cells, depth, statics ? BSTAB : BCTAB);
  pu_ = A_ * pc_;
  for (const double v : {b_, phi_, c_, k_, gamma_, A_, B_, pct_, pcd_, pc_, pcc_}) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

FrictionalHeader FrictionalSoil::header_values(const PyRun& run, const CurvePass& cp, double first,
                                               double second) const {
  return {cp.shown_depth(run.control.IUNIT),
          b_,
          phi_ * 180.0 / run.py.PI,
          gamma_,
          k_,
          A_,
          B_,
          first,
          second};
}

// pu integrated over the sublayer by trapezoids between its curves, and from the last curve down to
// the sublayer bottom at the last curve's pu; the part above the first curve is not counted.
double FrictionalSoil::sumpu_share(PyRun& run, const CurvePass& cp) {
  const PYCOM& py = run.py;
  double share = 0.0;
  // Resistances of 100 and 140 at depths 10 and 15 add 120 * 5 = 600; if the second is the last
  // curve and the sublayer ends at 17, another 2 * 140 = 280 follows. A single curve counts only
  // the part below it.
  if (!cp.first) share = (previous_pu_ + pu_) / 2.0 * (py.XCRV[cp.k] - py.XCRV[cp.k - 1]);
  if (cp.last) share += (py.XBOT[cp.j] - py.XCRV[cp.k]) * pu_;
  previous_pu_ = pu_;
  return share;
}

NamedValue FrictionalSoil::equivalent_depth_fault(const PyRun& run) const {
  return {"PHI", phi_ * 180.0 / run.py.PI};
}

namespace {

constexpr double kSmallSlope = 1e-15;

// law stores continuous_ and curve_, which points and header read, so it has to run before them in
// each pass.
class Sand final : public FrictionalSoil {
 public:
  Sand() {
    traits.row = PointRow::Fixed3Flush;
    traits.record = PointRecord::Spaced;
  }

  Flow soil_values(PyRun& run, CurvePass& cp) override {
    look_up(run, cp, false);
    // The backfill pass reuses the k_ settled here, so a default follows the excavation-side unit
    // weight on both sides.
    if (cp.excavation()) k_ = sand_modulus(k_, phi_, gamma_, run.control.IUNIT);
    return Flow::Continue;
  }

  Flow law(PyRun& run, const CurvePass& cp) override {
    const PYCOM& py = run.py;
    const double x = cp.x;
    // The sign of the slope is not looked at; it reduces the excavation side only.
    const double t = std::fabs(run.soil.SLOPE / kDegreesPerRadian);
    const bool sloped = cp.excavation() && t > kSmallSlope;
    continuous_ = continuous_wall(py);
    if (continuous_) {
      const double tw = sloped ? t : 0.0;
      const std::optional<double> kp = coulomb_kp(phi_, phi_ / 2.0, std::cos(phi_ / 2.0), tw);
      if (!kp) return end_slope_steeper(run, cp.j, run.soil.SLOPE, phi_ * 180.0 / py.PI);
      // Zeroed because coefficients checks both for finiteness, though a continuous wall has
      // neither mechanism.
      pct_ = pcd_ = 0.0;
      pc_ = b_ * *kp * vertical_stress(run, cp);
    } else {
      const SlopeReduction reduction =
          sloped ? slope_reduction(t, std::tan(wedge_.beta)) : SlopeReduction{};
      pct_ = wedge_resistance(wedge_, wedge_.ka, gamma_, x, b_, reduction);
      pcd_ = flow_around_resistance(wedge_, wedge_.ka, gamma_, x, b_);
      pc_ = pile_friction_resistance(pct_, pcd_);
    }
    // A and B at the pass depth, not the layered one.
    if (!coefficients(run, cp.d)) return end_non_finite(run, cp);
    // A and B both scale pc, not each other: with pc = 100, A = 0.88 and B = 0.5, pu is 88 and pm
    // is 50.
    curve_ = sand_curve(pu_, B_ * pc_, deflection_scale(py, run.cells), k_ * x);
    return Flow::Continue;
  }

  void points(PyRun&, const CurvePass&, CurvePoints& pts) override { sand_points(curve_, pts); }

  void header(PyRun& run, const CurvePass& cp) override {
    write_sand_header(run.report, run.unitw, header_values(run, cp, continuous_ ? pc_ : pct_, pcd_),
                      continuous_);
  }

 private:
  bool continuous_ = false;
  SandCurve curve_;
};

}  // namespace

// The knots and pi have to be in PYCOM before the frame runs, since the lookups and the wedge
// angles read them there.
Flow SANDPY(PyRun& run, int /*IDX*/, int j) {
  store_depth_ratio_knots(run.py);
  run.py.PI = kPi4;
  Sand model;
  return run_curve_frame(run, j, model);
}

}  // namespace torven
