#include "pycurves/rock.h"

#include <cstddef>

namespace torven {

RockLaw rock_law(double b, double su) {
  RockLaw law;
  law.su = su;
  law.Ki = 2000.0 * su;
  law.y1 = double(0.0004f) * b;
  law.yu = (b * su - law.Ki * law.y1) / (100.0 * su) + law.y1;
  law.dy = law.yu / 15.0;
  return law;
}

std::array<double, kRockPoints> rock_deflections(const RockLaw& law) {
  std::array<double, kRockPoints> y{};
  for (std::size_t n = 1; n < y.size(); ++n) y[n] = y[n - 1] + law.dy;
  return y;
}

double rock_resistance(const RockLaw& law, double y, double pm, double residual) {
  if (y < law.y1) return law.Ki * y * pm;
  if (y < law.yu) return (100.0 * law.su * (y - law.y1) + law.Ki * law.y1) * pm;
  return residual;
}

double rock_residual(double gamma, double b, double d) {
  return 0.5 * gamma * b * d;
}

}  // namespace torven
