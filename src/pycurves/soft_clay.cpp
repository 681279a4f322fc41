/*
 * Builds the 17-point static or cyclic resistance curves of one soft clay sublayer, rising with
 * the cube root of deflection to a limit. SOFTCL sets the smallest deflection and hands a fresh
 * model to run_curve_frame, which works through the SoilModel overrides. soil_values gathers
 * strength, strain, width and unit weight; law turns them into ultimate resistance, deflection
 * scale and transition depth; points and sumpu_share read those results. Strength, strain and
 * width are looked up on the excavation pass and reused on the backfill pass, so the excavation
 * pass must come first.
 */
#include "pycurves/soft_clay.h"

#include <algorithm>
#include <cmath>

#include "pycurves/lookups.h"
#include "report/layout_writer.h"

namespace torven {
namespace {

// Deflections of the 17 points in units of 8 y50.
constexpr std::array<double, kCurvePoints + 1> kDeflectionFactors{0.0,
                                                                  0.0,
                                                                  double(0.00025f),
                                                                  double(0.0025f),
                                                                  double(0.0075f),
                                                                  double(0.02f),
                                                                  double(0.04f),
                                                                  double(0.06f),
                                                                  double(0.1f),
                                                                  double(0.15f),
                                                                  double(0.225f),
                                                                  double(0.3f),
                                                                  double(0.4f),
                                                                  double(0.5f),
                                                                  double(0.65f),
                                                                  double(0.8f),
                                                                  1.0,
                                                                  double(1.2f)};
// Share of pu left under cyclic loading from 3 y50 on. The cube-root curve gives 0.5 * 3^(1/3) =
// 0.721 there, so the two pieces meet almost exactly.
constexpr double kCyclic = double(0.72f);
constexpr double kOneThird = double(1.0f / 3.0f);
constexpr double kTwoThirds = double(2.0f / 3.0f);
constexpr double kDegrees = double(57.2958f);
constexpr double kSmallSlope = 1e-20;

// E50 when none is given, by the strength: (upper bound of C under unit system 1, under unit
// system 2, E50).
struct E50Default {
  double us;
  double si;
  double e50;
};
// Rows must stay in rising order of strength, because default_e50 takes the first bound above C.
constexpr std::array<E50Default, 3> kE50Defaults{{
    {double(3.4722223f), double(23.94013f), double(0.02f)},
    {double(6.9444447f), double(47.88026f), double(0.01f)},
    {double(27.777779f), double(191.52104f), double(0.005f)},
}};
constexpr double kE50Stiff = double(0.004f);

// A strength equal to a bound belongs to the next row: under unit system 1, C = 5 passes 3.47,
// lies below 6.94 and gives 0.01. Strengths from the last bound up, and other unit systems, give
// 0.004.
double default_e50(double C, int IUNIT) {
  if (IUNIT != 1 && IUNIT != 2) return kE50Stiff;
  for (const E50Default& row : kE50Defaults) {
    if (C < (IUNIT == 1 ? row.us : row.si)) return row.e50;
  }
  return kE50Stiff;
}

class SoftClay final : public SoilModel {
 public:
  Flow soil_values(PyRun& run, CurvePass& cp) override {
    PYCOM& py = run.py;
    if (cp.excavation()) {
      C_ = CINTP(py, cp.d_e, run.console);
      E50_ = EINTP(py, cp.d_e);
      if (E50_ <= 0.0) E50_ = default_e50(C_, run.control.IUNIT);
      gamma_ = GAVGE(run.uwt, run.control.XEXC2, cp.d_e, run.report);
      b_ = WIDTHX(py, cp.d_e);
      py.PYSOIL.B = b_;
      py.PYSOIL.C = C_;
    } else {
      gamma_ = GAVGB(run.uwt, cp.d_b, run.report);
    }
    py.PYSOIL.GAMAVG = gamma_;
    return Flow::Continue;
  }

  Flow law(PyRun& run, const CurvePass& cp) override {
    const PYCOM& py = run.py;
    // A NaN or infinite input would carry through to the points, so it is caught before the
    // formulas use it.
    if (!std::isfinite(C_) || !std::isfinite(gamma_) || !std::isfinite(E50_)) {
      return end_non_finite(run, cp);
    }
    const double x = cp.x;
    // Zero strength is split off because C_ is a divisor. With C = 10, gamma = 0.5, x = 4 and b =
    // 2, Np is 3 + 0.2 + 1 = 4.2.
    double Np = C_ <= 0.0 ? 0.0 : 3.0 + gamma_ * x / C_ + 0.5 * x / b_;
    // The slope of the excavation ground reduces the excavation side only.
    const double t = run.soil.SLOPE / kDegrees;
    const bool sloped = cp.excavation() && t > 0.0;
    const double F = sloped ? 1.0 / (1.0 + std::tan(t)) : 1.0;
    if (sloped && t > kSmallSlope) Np = F * Np;
    if (continuous_wall(py)) {
      const double sigma = cp.excavation() ? SIGVE(run.uwt, run.control.XEXC2, cp.d_e, run.report)
                                           : SIGVB(run.uwt, run.soil.Q0, cp.d_b, run.report);
      pu_ = (sigma + 2.0 * C_) * b_;
      if (sloped) pu_ *= F;
    } else {
      // The cap follows the slope factor, so a slope changes nothing where the reduced Np still
      // exceeds 9.
      pu_ = C_ * b_ * std::min(Np, 9.0);
    }
    y50_ = 2.5 * E50_ * deflection_scale(py, run.cells);
    // Slope of the line from the origin to the cube-root curve at YMIN. The two meet there, and
    // the line replaces a curve that is infinitely steep at zero deflection.
    kinit_ = 0.5 * pu_ * std::pow(y50_ / py.YMIN, kTwoThirds) / y50_;
    // Depth at which the unreduced Np reaches 9. With C = 10, gamma = 0.5 and b = 2 it is 120 / 6
    // = 20, where Np = 3 + 1 + 5.
    XR_ = 6.0 * b_ * C_ / (0.5 * C_ + gamma_ * b_);
    // No strength and no unit weight give 0/0: the transition depth is then the width, as for
    // any clay without strength.
    if (XR_ < py.TOLX || std::isnan(XR_)) XR_ = b_;
    x_ = x;
    return Flow::Continue;
  }

  // Adds this curve's resistance times the depth step from the previous curve, so the first curve
  // adds nothing. Under cyclic loading a curve at half the transition depth counts with 0.36 pu.
  double sumpu_share(PyRun& run, const CurvePass& cp) override {
    if (cp.first) return 0.0;
    const double dz = run.py.XCRV[cp.k] - run.py.XCRV[cp.k - 1];
    const int kcyc = run.soil.KCYC;
    if (kcyc == 1) return pu_ * dz;
    if (kcyc != 0) return 0.0;
    return x_ >= XR_ ? kCyclic * pu_ * dz : kCyclic * pu_ * (x_ / XR_) * dz;
  }

  void points(PyRun& run, const CurvePass&, CurvePoints& pts) override {
    const bool statics = run.soil.KCYC == 1;
    for (int n = 1; n <= kCurvePoints; ++n) {
      const auto i = static_cast<std::size_t>(n);
      // Point 16 falls at 8 y50, where 0.5 * 8^(1/3) = 1 brings the static curve to pu; point 17,
      // at 9.6 y50, lies on the flat part.
      const double y = 8.0 * y50_ * kDeflectionFactors[i];
      pts.y[i] = y;
      pts.p[i] = resistance(y, statics, run.py.YMIN);
    }
  }

  void header(PyRun& run, const CurvePass& cp) override {
    static const Layout kTitles{
        "(/,"
        "9X,'DEPTH BELOW GS',7X,'DIAM',8X,'C',7X,'GAMMA AVG',6X,'E50',/,"
        "15X,A2,13X,A2,5X,A3,A1,A2,A2,A1,2X,A3,A1,A2,A2,A1)"};
    static const Layout kValues{"(8X,F10.2,6X,F10.3,1X,1PE11.4,1X,1PE11.4,1X,1PE12.4)"};
    static const Layout kColumns{
        "(/,"
        "37X,'Y,',A2,13X,'P,',A3,A1,A2)"};
    const UNITW& w = run.unitw;
    write(run.report, kTitles,
          {w.UDEP2, w.ULEN2, w.UFRC3, w.USLASH, w.ULEN2, w.UPOW, w.UTWO, w.UFRC3, w.USLASH, w.ULEN2,
           w.UPOW, w.UTHREE});
    write(run.report, kValues, {cp.shown_depth(run.control.IUNIT), b_, C_, gamma_, E50_});
    write(run.report, kColumns, {w.ULEN2, w.UFRC3, w.USLASH, w.ULEN2});
  }

  void after_point(PyRun& run, const CurvePass&, int n, double y, double) override {
    static const Layout kWarning{
        "(/,"
        "29X,'**** WARNING ****',/,"
        "5X,'DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM',/,"
        "5X,'USED A SOIL MODULUS OF ',D12.4)"};
    // Point 1 has zero deflection by design, so the check starts at point 2.
    if (n >= 2 && y < run.py.YMIN) write(run.report, kWarning, {kinit_});
  }

 private:
  double resistance(double y, bool statics, double ymin) const {
    const double cube_root = 0.5 * pu_ * std::pow(y / y50_, kOneThird);
    if (y < ymin) return kinit_ * y;
    if (y <= 3.0 * y50_) return cube_root;
    if (statics) return y <= 8.0 * y50_ ? cube_root : pu_;
    const double plateau = kCyclic * pu_;
    if (x_ >= XR_) return plateau;
    const double surface = kCyclic * pu_ * x_ / XR_;
    // Falls in a straight line from 0.72 pu at 3 y50 to the surface value at 15 y50. At half the
    // transition depth that value is 0.36 pu, and at 8 y50 the result is 0.72 pu - 5/12 * 0.36 pu
    // = 0.57 pu.
    if (y <= 15.0 * y50_) return plateau + (y - 3.0 * y50_) * (surface - plateau) / (12.0 * y50_);
    return surface;
  }

  // Kept from the excavation pass for the backfill pass.
  double C_ = 0.0;
  double E50_ = 0.0;
  double b_ = 0.0;
  // Of the current pass.
  double gamma_ = 0.0;
  double x_ = 0.0;
  double pu_ = 0.0;
  double y50_ = 0.0;
  double kinit_ = 0.0;
  double XR_ = 0.0;
};

}  // namespace

Flow SOFTCL(PyRun& run, int /*IDX*/, int j) {
  // Must be set before the frame runs: law divides by it, and points and after_point compare
  // deflections with it.
  run.py.YMIN = double(1e-14f);
  SoftClay model;
  return run_curve_frame(run, j, model);
}

}  // namespace torven
