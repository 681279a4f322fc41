#include "pycurves/stiff_clay_free_water.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "pycurves/lookups.h"
#include "report/layout_writer.h"

namespace torven {
namespace {

// Coefficients over the depth-to-width ratio 0, 1, 2, ...
constexpr std::array kAsTable{double(0.223f), double(0.46f), double(0.55f),
                              double(0.59f),  double(0.6f),  double(0.6f)};
constexpr std::array kAcTable{double(0.2f), double(0.29f), double(0.3f), double(0.3f)};

// The straight line through the knots i-1 and i, with i the first knot above r (else the last),
// so the first and last segments continue beyond the table.
template <std::size_t N>
double coefficient(const std::array<double, N>& v, double r) {
  std::size_t i = 1;
  while (i < N - 1 && !(static_cast<double>(i) > r)) ++i;
  const double r0 = static_cast<double>(i - 1);
  return v[i - 1] + (v[i] - v[i - 1]) * (r - r0);
}

}  // namespace

double ASCOEF(const PYCOM& py, double depth) {
  return coefficient(kAsTable, depth / py.WIDTH);
}
double ACCOEF(const PYCOM& py, double depth) {
  return coefficient(kAcTable, depth / py.WIDTH);
}

double CAVGL(const PYCOM& py, double X, int j, TextOut& report, std::ostream& console) {
  if (X < py.TOPS[1]) return 0.0;
  const double xt = py.XSTR[2 * j - 1];
  const double ct = py.CSTR[2 * j - 1];
  const double dx = X - xt;
  if (dx < double(1e-5f)) return CINTP(py, X, console);
  // The mean of the top strength and the strength at X on the sublayer's straight line.
  const auto along_sublayer = [&] {
    const double span = py.XSTR[2 * j] - xt;
    if (span < py.TOLX) return 0.0;
    return (ct + ct + dx * (py.CSTR[2 * j] - ct) / span) / 2.0;
  };
  if (X < py.XSTR[2 * j]) return along_sublayer();
  if (X <= py.XSTR[py.NSTR]) return 0.0;
  static const Layout kBeyond{
      "(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF X =',E9.2,"
      "'IS BEYOND THE EXTENT OF THE/',5X,'INPUT CURVE FOR STRENGTH')"};
  write(report, kBeyond, {X});
  return along_sublayer();
}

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
    return 542894.25;
  }
  return 2000.0;
}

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
  return std::min(f * pct, 11.0 * c * b);
}

double stiff_clay_free_water_sumpu_factor(int kcyc, double as, double ac) {
  // A curve whose coefficient is not positive resists nothing (its deflections are all zero or
  // below), and adds nothing.
  if (as <= 0.0) return 0.0;
  if (kcyc == 1) return 1.225 * std::sqrt(as) - double(0.411f) - 0.75 * as;
  if (kcyc == 0) return double(0.936f) * ac - double(0.418f) * as;
  return 0.0;
}

namespace {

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

double cyclic_resistance(double y, double pc, double ac, double yp, double y50) {
  const double peak = double(0.45f) * yp;
  if (y <= double(0.6f) * yp) return ac * pc * (1.0 - std::pow(std::fabs((y - peak) / peak), 2.5));
  const double plateau = double(0.936f) * ac * pc;
  if (y <= double(1.8f) * yp) return plateau - double(0.085f) * pc * (y - double(0.6f) * yp) / y50;
  return plateau - double(0.102f) * pc * yp / y50;
}

}  // namespace

StiffClayCurve stiff_clay_free_water_curve(int kcyc, double pc, double as, double ac, double y50,
                                           double ksx) {
  StiffClayCurve c;
  const double a = as * y50;
  const double yp = double(4.1f) * as * y50;
  if (kcyc == 1) {
    for (int n = 1; n <= 13; ++n) c.y[n] = 0.5 * a * (n - 1);
    c.y[14] = 10.0 * a;
    c.y[15] = 14.0 * a;
    c.y[16] = 18.0 * a;
    c.y[17] = 150.0 * a;
  } else {
    for (int n = 1; n <= 13; ++n) c.y[n] = double(0.05f) * yp * (n - 1);
    for (int n = 14; n <= 16; ++n) c.y[n] = c.y[n - 1] + double(0.4f) * yp;
    c.y[17] = 20.0 * yp;
  }
  for (int n = 1; n <= kStiffClayPoints; ++n) {
    const double y = c.y[n];
    // Both laws start from nothing at no deflection. A curve whose deflections are all zero or
    // below (a zero y50, or a coefficient that is not positive above the ground) resists nothing.
    if (y <= 0.0) continue;
    const double p =
        kcyc == 1 ? static_resistance(y, pc, as, y50) : cyclic_resistance(y, pc, ac, yp, y50);
    c.p[n] = std::min(p, ksx * y);
  }
  return c;
}

}  // namespace torven
