#include "pycurves/stiff_clay_no_free_water.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace torven {

double stiff_clay_no_free_water_pile_pu(double c, double cavg, double gamma, double b, double x,
                                        double f) {
  const double pf = (0.5 * x + 3.0 * b) * cavg + x * b * gamma;
  return std::min(f * pf, 9.0 * c * b);
}

double stiff_clay_cycles_log(int kcyc, double ncyc) {
  // A number of cycles below one (zero or negative included) would shrink the curve below the
  // static one or leave the logarithm undefined.
  if (kcyc == 1 || !(ncyc > 1.0)) return 0.0;
  return std::log10(ncyc);
}

StiffClayCurve stiff_clay_no_free_water_curve(int kcyc, double pu, double y50, double L) {
  // Fractions of 16 y50, the deflection at which the static curve reaches pu.
  static constexpr std::array kFraction{0.0,
                                        double(0.00001f),
                                        double(0.00005f),
                                        double(0.0001f),
                                        double(0.0005f),
                                        double(0.001f),
                                        double(0.005f),
                                        double(0.01f),
                                        double(0.025f),
                                        double(0.05f),
                                        double(0.075f),
                                        double(0.1f),
                                        double(0.25f),
                                        double(0.5f),
                                        1.0};
  StiffClayCurve c;
  for (int n = 1; n <= 15; ++n) c.y[n] = 16.0 * y50 * kFraction[static_cast<std::size_t>(n - 1)];
  c.y[17] = 1.25 * y50 * (16.0 + double(9.6f) * L);
  c.y[16] = (16.0 * y50 + c.y[17]) / 2.0;
  for (int n = 1; n <= kStiffClayPoints; ++n) {
    const double y = c.y[n];
    // The law starts from nothing at no deflection, also when y50 is zero.
    if (y <= 0.0) continue;
    if (kcyc == 0) {
      c.p[n] = std::min(pu, 0.5 * pu * std::pow(y / ((1.0 + double(0.6f) * L) * y50), 0.25));
    } else {
      c.p[n] = y <= 16.0 * y50 ? 0.5 * pu * std::pow(y / y50, 0.25) : pu;
    }
  }
  return c;
}

}  // namespace torven
