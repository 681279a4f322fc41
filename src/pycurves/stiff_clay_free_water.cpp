/*
 * Builds the static or cyclic curves of one stiff clay sublayer, which rise to a peak and then
 * soften to a constant residual, and supplies helpers for mean strength, defaults, slope and
 * summation. On each pass soil_values gathers the soil data, law derives the shape coefficients,
 * ultimate resistance and deflection scale, and points passes them to stiff_clay_free_water_curve.
 * The excavation pass must come first, since the backfill pass reuses its strength, width, strain
 * and modulus. The running mean and the trapezoid sum carry state from curve to curve, so curves
 * must be taken in order, with a new model for each sublayer.
 */
#include "pycurves/stiff_clay_free_water.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "pycurves/lookups.h"
#include "report/layout_writer.h"

namespace torven {
namespace {

// Coefficients over the depth-to-width ratio 0, 1, 2, ...
constexpr std::array kAsTable{double(0.223f), double(0.46f), double(0.55f),
                              double(0.59f),  double(0.6f),  double(0.6f)};
// Both tables end in two equal values, so their extension past the last knot is flat.
constexpr std::array kAcTable{double(0.2f), double(0.29f), double(0.3f), double(0.3f)};

constexpr double kDegrees = double(57.2958f);

// The straight line through the knots i-1 and i, with i the first knot above r (else the last),
// so the first and last segments continue beyond the table.
template <std::size_t N>
double coefficient(const std::array<double, N>& v, double r) {
  // For r = 1.5 in the first table the loop stops at i = 2 and gives 0.46 + 0.09 * 0.5 = 0.505. A
  // negative r keeps i = 1 and can bring the coefficient below zero.
  std::size_t i = 1;
  while (i < N - 1 && !(static_cast<double>(i) > r)) ++i;
  return v[i - 1] + (v[i] - v[i - 1]) * (r - static_cast<double>(i - 1));
}

// Four pieces that meet at a, 6a and 18a. At 6a the offset 0.055 * 5^1.25 is 0.411, the constant
// of the straight piece; over the next 12a that piece loses 0.0625 * 12 * as = 0.75 as, which
// gives the final constant.
double static_resistance(double y, double pc, double as, double y50) {
  const double a = as * y50;
  if (y <= a) return 0.5 * pc * std::sqrt(y / y50);
  if (y <= 6.0 * a) {
    return pc *
           (0.5 * std::sqrt(y / y50) - double(0.055f) * std::pow(std::max(0.0, y / a - 1.0), 1.25));
  }
  if (y <= 18.0 * a) {
    return 0.5 * pc * std::sqrt(6.0 * as) - double(0.411f) * pc - 0.0625 * pc * (y - 6.0 * a) / y50;
  }
  return pc * (0.5 * std::sqrt(6.0 * as) - 0.75 * as - double(0.411f));
}

// Pieces meet here too: at 0.6 yp the bracket is 1 - (1/3)^2.5 = 0.936, and the straight fall over
// 1.2 yp takes off 0.085 * 1.2 = 0.102.
double cyclic_resistance(double y, double pc, double ac, double yp, double y50) {
  const double peak = double(0.45f) * yp;
  // The absolute value is needed because below the peak the base is negative, and a negative base
  // to the power 2.5 is NaN.
  if (y <= double(0.6f) * yp) return ac * pc * (1.0 - std::pow(std::fabs((y - peak) / peak), 2.5));
  const double plateau = double(0.936f) * ac * pc;
  if (y <= double(1.8f) * yp) return plateau - double(0.085f) * pc * (y - double(0.6f) * yp) / y50;
  return plateau - double(0.102f) * pc * yp / y50;
}

class StiffClayFreeWater final : public SoilModel {
 public:
  StiffClayFreeWater() {
    traits.row = PointRow::Fixed3Flush;
    traits.layered_depth = false;
  }

  Flow soil_values(PyRun& run, CurvePass& cp) override {
    PYCOM& py = run.py;
    if (cp.excavation()) {
      b_ = WIDTHX(py, cp.d_e);
      C_ = CINTP(py, cp.d_e, run.console);
      // Sublayer 1 averages along its own strength line; deeper sublayers average over the curves
      // so far. The running mean must advance once per curve, which is why it is called on the
      // excavation pass alone.
      CAVG_ = cp.j == 1 ? CAVGL(py, cp.d_e, 1, run.report, run.console) : mean_.next(py, cp.k, C_);
      gamma_ = GAVGE(run.uwt, run.control.XEXC2, cp.d_e, run.report);
      E50_ = EINTP(py, cp.d_e);
      if (E50_ <= 0.0) E50_ = stiff_clay_e50_default(run.control.IUNIT, C_);
      ks_ = KINTP(py, cp.d_e, run.console);
      if (ks_ <= 0.0) ks_ = stiff_clay_ks_default(run.control.IUNIT, C_);
      py.PYSOIL.B = b_;
      py.PYSOIL.C = C_;
      py.PYSOIL.CAVG = CAVG_;
    } else {
      gamma_ = GAVGB(run.uwt, cp.d_b, run.report);
    }
    py.PYSOIL.GAMAVG = gamma_;
    return Flow::Continue;
  }

  Flow law(PyRun& run, const CurvePass& cp) override {
    const PYCOM& py = run.py;
    // The coefficients follow the depth cp.d, while the pile resistance and the initial slope in
    // points use cp.x.
    As_ = ASCOEF(py, cp.d);
    Ac_ = ACCOEF(py, cp.d);
    // The slope of the excavation ground, either way, reduces the excavation side only.
    const double f = cp.excavation() ? stiff_clay_slope_factor(run.soil.SLOPE) : 1.0;
    pc_ = continuous_wall(py) ? stiff_clay_wall_pu(run, cp, C_, b_, f)
                              : stiff_clay_free_water_pile_pu(C_, CAVG_, gamma_, b_, cp.x, f);
    y50_ = E50_ * deflection_scale(py, run.cells);
    return Flow::Continue;
  }

  double sumpu_share(PyRun& run, const CurvePass& cp) override {
    return sumpu_.share(run.py, cp, pc_,
                        stiff_clay_free_water_sumpu_factor(run.soil.KCYC, As_, Ac_));
  }

  void points(PyRun& run, const CurvePass& cp, CurvePoints& pts) override {
    pts = stiff_clay_free_water_curve(run.soil.KCYC, pc_, As_, Ac_, y50_, ks_ * cp.x);
  }

  void header(PyRun& run, const CurvePass& cp) override {
    static const Layout kTitles{
        "(/,/,"
        "9X,'DEPTH BELOW GS',6X,'DIAM',8X,'C',9X,'CAVG',4X,'GAMMA AVG',6X,'E50',9X,'KPY',/,"
        "15X,A2,13X,A2,5X,2(A3,A1,A2,A2,A1,2X),A3,A1,A2,A2,A1,12X,2X,A3,A1,A2,A2,A1)"};
    static const Layout kValues{
        "(/,"
        "9X,F10.2,5X,F10.3,3(1X,1PE10.2),1PE12.4,1PE12.5)"};
    const UNITW& w = run.unitw;
    // Items fill the format's A fields in order, so the list and the layout must change together.
    // E50 is a pure number and has no unit below its title.
    write(run.report, kTitles,
          {w.UDEP2,  w.ULEN2, w.UFRC3,  w.USLASH, w.ULEN2, w.UPOW,   w.UTWO,  w.UFRC3,
           w.USLASH, w.ULEN2, w.UPOW,   w.UTWO,   w.UFRC3, w.USLASH, w.ULEN2, w.UPOW,
           w.UTHREE, w.UFRC3, w.USLASH, w.ULEN2,  w.UPOW,  w.UTHREE});
    write(run.report, kValues,
          {cp.shown_depth(run.control.IUNIT), b_, C_, CAVG_, gamma_, E50_, ks_});
    write_stiff_clay_point_titles(run.report, w);
  }

 private:
  CurveMeanStrength mean_;
  CurveTrapezoid sumpu_;
  // Kept from the excavation pass for the backfill pass.
  double b_ = 0.0;
  double C_ = 0.0;
  double CAVG_ = 0.0;
  double E50_ = 0.0;
  double ks_ = 0.0;
  // Of the current pass.
  double gamma_ = 0.0;
  double As_ = 0.0;
  double Ac_ = 0.0;
  double pc_ = 0.0;
  double y50_ = 0.0;
};

}  // namespace

Flow STCLFW(PyRun& run, int /*IDX*/, int j) {
  // A new model per call starts the mean and the trapezoid sum afresh for each sublayer.
  StiffClayFreeWater model;
  return run_curve_frame(run, j, model);
}

double ASCOEF(const PYCOM& py, double depth) {
  return coefficient(kAsTable, depth / py.WIDTH);
}
double ACCOEF(const PYCOM& py, double depth) {
  return coefficient(kAcTable, depth / py.WIDTH);
}

double CAVGL(const PYCOM& py, double X, int j, TextOut& report, std::ostream& console) {
  if (X < py.TOPS[1]) return 0.0;
  // Each sublayer owns two strength points, its top at 2j-1 and its bottom at 2j.
  const double xt = py.XSTR[2 * j - 1];
  const double ct = py.CSTR[2 * j - 1];
  const double dx = X - xt;
  // At or above the sublayer's top there is no length to average over, so the strength at X stands
  // for the mean.
  if (dx < double(1e-5f)) return CINTP(py, X, console);
  // The mean of the top strength and the strength at X on the sublayer's straight line.
  const auto along_sublayer = [&] {
    const double span = py.XSTR[2 * j] - xt;
    if (span < py.TOLX) return 0.0;
    // With 10 at the top, 20 at the bottom, a span of 10 and dx = 4, the strength at X is 14 and
    // the mean is 12.
    const double mean = (ct + ct + dx * (py.CSTR[2 * j] - ct) / span) / 2.0;
    if (std::isfinite(mean)) return mean;
    // Depths so large that their product with the strength step overflows: the same line
    // through the fraction of the sublayer.
    return ct + (dx / span) * (py.CSTR[2 * j] - ct) / 2.0;
  };
  if (X < py.XSTR[2 * j]) return along_sublayer();
  if (X <= py.XSTR[py.NSTR]) return 0.0;
  static const Layout kBeyond{
      "(/,"
      "29X,'**** WARNING ****',/,"
      "5X,'THE VALUE OF X =',E9.2,'IS BEYOND THE EXTENT OF THE/',5X,'INPUT CURVE FOR STRENGTH')"};
  write(report, kBeyond, {X});
  return along_sublayer();
}

// Bounds are strict: under unit system 1, c = 10 gives 0.007, and c equal to a bound takes the
// next value. An unknown unit system gets the value of the strongest clay.
double stiff_clay_e50_default(int iunit, double c) {
  if (iunit == 1) {
    if (c < double(6.9444447f)) return double(0.011f);
    if (c < double(13.888889f)) return double(0.007f);
    if (c < double(27.777779f)) return double(0.005f);
  } else if (iunit == 2) {
    if (c < double(47.88026f)) return double(0.011f);
    if (c < double(95.76052f)) return double(0.007f);
    if (c < double(191.52104f)) return double(0.005f);
  }
  return double(0.004f);
}

double stiff_clay_ks_default(int iunit, double c) {
  if (iunit == 1) {
    if (c < double(6.9444447f)) return 250.0;
    if (c < double(13.888889f)) return 500.0;
    if (c < double(27.777779f)) return 1000.0;
  } else if (iunit == 2) {
    if (c < double(47.88026f)) return 67861.78125;
    if (c < double(95.76052f)) return 135723.5625;
    if (c < double(191.52104f)) return 271447.125;
    // Unit system 2 needs its own last value, 2000 times the same factor of about 271.4 that
    // scales its other rows; the final return serves the remaining cases.
    return 542894.25;
  }
  return 2000.0;
}

double stiff_clay_slope_factor(double slope) {
  // A slope of 30 or -30 degrees gives 1 / (1 + 0.577) = 0.634.
  const double t = std::fabs(slope) / kDegrees;
  // Below this angle the factor is 1 to the last digit.
  if (!(t > 1e-20)) return 1.0;
  return 1.0 / (1.0 + std::tan(t));
}

double stiff_clay_wall_pu(PyRun& run, const CurvePass& cp, double c, double b, double f) {
  const double sigma = cp.excavation() ? SIGVE(run.uwt, run.control.XEXC2, cp.d_e, run.report)
                                       : SIGVB(run.uwt, run.soil.Q0, cp.d_b, run.report);
  return (sigma + 2.0 * c) * b * f;
}

double CurveTrapezoid::share(const PYCOM& py, const CurvePass& cp, double value, double factor) {
  const double previous = previous_;
  // Stored before the first-curve return, so that the second curve finds the first one's value.
  // Values 10 and 14 with factor 0.5 over a step of 2 then add 12 * 0.5 * 2 = 12.
  previous_ = value;
  if (cp.first) return 0.0;
  return (previous + value) / 2.0 * factor * (py.XCRV[cp.k] - py.XCRV[cp.k - 1]);
}

void write_stiff_clay_point_titles(TextOut& report, const UNITW& w) {
  static const Layout kTitles{
      "(/,/,"
      "38X,'Y',19X,'P',/,"
      "38X,A2,15X,A3,A1,A2)"};
  write(report, kTitles, {w.ULEN2, w.UFRC3, w.USLASH, w.ULEN2});
}

// Call once per curve in rising k, since each call adds one trapezoid. Strengths 10, 20, 20 at
// depths 0, 2, 4 return 10, then 30 / 2 = 15, then 70 / 4 = 17.5.
double CurveMeanStrength::next(const PYCOM& py, int k, double c) {
  if (k == py.KCRV1) {
    sum_ = 0.0;
    c_prev_ = c;
    return c;
  }
  sum_ += (c_prev_ + c) / 2.0 * (py.XCRV[k] - py.XCRV[k - 1]);
  c_prev_ = c;
  const double span = py.XCRV[k] - py.XCRV[py.KCRV1];
  // Curves of a thin sublayer above can bring a curve back to the first one's depth: the mean
  // over no depth is the strength there.
  if (span == 0.0) return c;
  return sum_ / span;
}

double stiff_clay_free_water_pile_pu(double c, double cavg, double gamma, double b, double x,
                                     double f) {
  const double pct = (double(2.83f) * cavg + gamma * b) * x + 2.0 * cavg * b;
  // The slope factor lowers the wedge term alone. With c = cavg = b = 1, gamma = 0 and f = 1, the
  // wedge governs at x = 3 with 10.49, and the cap of 11 governs at x = 4.
  return std::min(f * pct, 11.0 * c * b);
}

double stiff_clay_free_water_sumpu_factor(int kcyc, double as, double ac) {
  // A curve whose coefficient is not positive resists nothing (its deflections are all zero or
  // below), and adds nothing.
  if (!(as > 0.0)) return 0.0;
  // Both factors are the final constant of the matching curve divided by pc: 1.225 is 0.5 *
  // sqrt(6), and 0.418 is 0.102 * 4.1. For as = 0.6 the static factor is about 0.088.
  if (kcyc == 1) return double(1.225f) * std::sqrt(as) - double(0.411f) - 0.75 * as;
  if (kcyc == 0) return double(0.936f) * ac - double(0.418f) * as;
  return 0.0;
}

CurvePoints stiff_clay_free_water_curve(int kcyc, double pc, double as, double ac, double y50,
                                        double ksx) {
  CurvePoints c;
  const double a = as * y50;
  const double yp = double(4.1f) * as * y50;
  if (kcyc == 1) {
    // Steps of half a end at 6a with point 13, and point 16 falls at 18a, so the points land on
    // the joints of the static law.
    for (std::size_t n = 1; n <= 13; ++n) c.y[n] = 0.5 * a * static_cast<double>(n - 1);
    c.y[14] = 10.0 * a;
    c.y[15] = 14.0 * a;
    c.y[16] = 18.0 * a;
    c.y[17] = 150.0 * a;
  } else {
    // Twelve steps of 0.05 yp reach 0.6 yp, and three of 0.4 yp reach 1.8 yp, the joints of the
    // cyclic law.
    for (std::size_t n = 1; n <= 13; ++n) c.y[n] = double(0.05f) * yp * static_cast<double>(n - 1);
    for (std::size_t n = 14; n <= 16; ++n) c.y[n] = c.y[n - 1] + double(0.4f) * yp;
    c.y[17] = 20.0 * yp;
  }
  for (std::size_t n = 1; n <= std::size_t{kCurvePoints}; ++n) {
    const double y = c.y[n];
    // Both laws start from nothing at no deflection. A curve whose deflections are all zero or
    // below (a zero y50, or a coefficient that is not positive above the ground) resists nothing.
    if (!(y > 0.0)) continue;
    const double p =
        kcyc == 1 ? static_resistance(y, pc, as, y50) : cyclic_resistance(y, pc, ac, yp, y50);
    // The initial line governs wherever it lies lower; at x = 0 its slope is zero and the whole
    // curve is held to zero or below.
    c.p[n] = std::min(p, ksx * y);
  }
  return c;
}

}  // namespace torven
