#include "pycurves/multipliers.h"

#include <algorithm>
#include <cmath>

#include "common/blocks_pycurves.h"

namespace torven {
namespace {

constexpr double kSpacingCoefficient = double(0.64f);
constexpr double kSpacingExponent = double(0.34f);
constexpr double kWideSpacing = 3.75;  // spacing over width from which they act alone

using FactorColumn = Table<double, kMaxPyModRows>;

// The p-multiplier of the spacing of the elements at depth x below the wall top: 1 above the
// excavation level and where the elements touch or stand far apart (also when the ratio of the
// widths is undefined).
double spacing_factor(const SOILIN& soil, double xexc2, double x) {
  const double R = soil.WA / soil.WP;
  if (!(R >= kContinuousWall) || R >= kWideSpacing || x < xexc2) return 1.0;
  return kSpacingCoefficient * std::pow(R, kSpacingExponent);
}

// The reduction factor of column v of the table at depth x: linear between rows, 1 outside the
// table; at a depth held by two inner rows the lower row holds, at the last depth the first row
// at that depth.
double table_factor(const PYMOD& pymod, const FactorColumn& v, double x) {
  const FactorColumn& D = pymod.DRF;
  const int n = std::min(pymod.NPYM, kMaxPyModRows);
  if (n < 2 || x < D[1]) return 1.0;
  int i = 2;
  while (i <= n && !(D[i] >= x)) ++i;
  if (i > n) return 1.0;
  if (x == D[n]) return v[i];
  if (x == D[i]) return D[i + 1] == D[i] ? v[i + 1] : v[i];
  return v[i - 1] + ((v[i] - v[i - 1]) / (D[i] - D[i - 1])) * (x - D[i - 1]);
}

}  // namespace

double PMULT(const SOILIN& soil, const PYMOD& pymod, double xexc2, double x) {
  const double f = spacing_factor(soil, xexc2, x);
  if (pymod.NPYM == 0) return f;
  const double t = table_factor(pymod, pymod.PRF, x);
  return pymod.KCOMB == 1 ? f * t : t;
}

double YMULT(const PYMOD& pymod, double x) {
  if (pymod.NPYM == 0) return 1.0;
  return table_factor(pymod, pymod.YRF, x);
}

}  // namespace torven
