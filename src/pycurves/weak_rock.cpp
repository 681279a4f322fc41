#include "pycurves/weak_rock.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "common/codes.h"

namespace torven {

double rqd_factor(double RQD) {
  return 1.0 - RQD * double(1.0f / 150.0f);
}

double mean_rock_strength(const PYCOM& py, int j, double de, double qur, double qt) {
  if (j > 1) return (qur + qt) / 2.0;
  const double z1 = py.XSTR[2 * j - 1], z2 = py.XSTR[2 * j];
  const double c1 = py.CSTR[2 * j - 1], c2 = py.CSTR[2 * j];
  const double D = de - z1;
  if (D < double(1e-5f)) return qur;
  if (z2 - z1 < py.TOLX) return 0.0;
  return (c1 + c1 + D * (c2 - c1) / (z2 - z1)) / 2.0;
}

double depth_into_rock(const PYCOM& py, int j, double d) {
  double xr = d + double(1e-8f) - py.TOPS[j];
  for (int i = j - 1; i >= 1; --i) {
    const SoilCode code = soil_code(py.LSOIL[i]);
    if (code != SoilCode::Rock && code != SoilCode::WeakRock) break;
    xr += py.XBOT[i] - py.TOPS[i];
  }
  return xr;
}

WeakRockLaw weak_rock_law(double xr, double b, double Eir, double ar, double qa, double krm) {
  WeakRockLaw law;
  if (xr <= 3.0 * b) {
    law.Kir = (100.0 + 400.0 * xr / (3.0 * b)) * Eir;
    law.pur = ar * qa * (b + double(1.4f) * xr);
  } else {
    law.Kir = 500.0 * Eir;
    law.pur = double(5.2f) * ar * qa * b;
  }
  law.yrm = krm * b;
  law.yA = std::pow(law.pur / (2.0 * std::pow(law.yrm, 0.25) * law.Kir), 4.0 / 3.0);
  return law;
}

std::array<double, kWeakRockPoints> weak_rock_deflections(double yrm) {
  static constexpr std::array<double, kWeakRockPoints> kFactors = {double(0.0005f),
                                                                   double(0.001f),
                                                                   double(0.003f),
                                                                   double(0.006f),
                                                                   double(0.009f),
                                                                   double(0.02f),
                                                                   double(0.04f),
                                                                   double(0.06f),
                                                                   double(0.08f),
                                                                   double(0.1f),
                                                                   0.25,
                                                                   0.5,
                                                                   0.75,
                                                                   1.0,
                                                                   4.0,
                                                                   8.0,
                                                                   12.0};
  std::array<double, kWeakRockPoints> y{};
  for (std::size_t n = 0; n < y.size(); ++n) y[n] = yrm * kFactors[n];
  return y;
}

double weak_rock_resistance(const WeakRockLaw& law, double y) {
  if (y < law.yA) return law.Kir * y;
  return std::min(law.pur, (law.pur / 2.0) * std::pow(y / law.yrm, 0.25));
}

}  // namespace torven
