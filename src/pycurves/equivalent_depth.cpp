#include "pycurves/equivalent_depth.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "common/codes.h"

namespace torven {
namespace {

constexpr double kCyclicPlateau = double(0.72f);  // cyclic soft clay: 0.72 of the static pu
constexpr double kDeepSandA = double(0.88f);      // A far below the surface
constexpr int kSandSteps = 100;
constexpr int kSiltSteps = 50;

// A over the depth-to-width knots, static and cyclic.
constexpr std::array<double, kDepthRatioKnots> kStaticA{2.83, 2.48, 2.11, 1.76, 1.48,
                                                        1.23, 1.06, 0.90, 0.88, 0.88};
constexpr std::array<double, kDepthRatioKnots> kCyclicA{0.75, 0.93, 1.07, 1.11, 1.03,
                                                        0.98, 0.94, 0.90, 0.88, 0.88};

// The resistance a sublayer's own soil gathers from its surface down to xr, and the rate at which
// it gathers more below xr.
struct Gathered {
  double xr = 0.0;
  double integral = 0.0;
  double rate = 0.0;
};

// The depth that gathers F when F lies beyond the integral to xr. Where nothing more is gathered
// below xr the soil resists nothing there, so the depth changes none of its curves: xr.
double beyond(const Gathered& g, double F) {
  if (g.rate == 0.0) return std::isfinite(g.xr) ? g.xr : 0.0;
  return g.xr + (F - g.integral) / g.rate;
}

// The root of a x^2 + q x = F: the depth that gathers F where the resistance is q + 2 a z.
double clay_root(double a, double q, double F) {
  if (a == 0.0) return q == 0.0 ? 0.0 : F / q;
  return 0.5 * (std::sqrt(q * q + 4.0 * F * a) - q) / a;
}

// Soft clay: pu = 3bC + (b gamma + 0.5C) z up to 9bC. The cyclic integral is the plateau's, but
// the root below it stays the static one.
double soft_clay(const PySoil& s, int kcyc, double F) {
  const double b = s.B, C = s.C, gamma = s.GAMAVG;
  // With no strength the bearing factor is 0: the pile resists nothing at any depth and a
  // continuous wall's form does not read the depth.
  if (C <= 0.0) return 0.0;
  const double a = 0.5 * b * gamma + 0.25 * C;
  const double q = 3.0 * b * C;
  Gathered g;
  g.xr = 6.0 * b * C / (b * gamma + 0.5 * C);
  if (kcyc != 0) {
    g.integral = (a * g.xr + q) * g.xr;
    g.rate = 9.0 * b * C;
  } else {
    g.integral = kCyclicPlateau *
                 (b * gamma * g.xr * g.xr / 3.0 + 1.5 * g.xr * b * C + g.xr * g.xr * C / 6.0);
    g.rate = kCyclicPlateau * 9.0 * b * C;
  }
  return F <= g.integral ? clay_root(a, q, F) : beyond(g, F);
}

// Stiff clay without free water: the formula resistance on the mean strength up to 9bC.
double stiff_clay(const PySoil& s, double F) {
  const double b = s.B, C = s.C, gamma = s.GAMAVG;
  const double a = 0.5 * b * gamma + 0.25 * C;
  const double q = 3.0 * b * C;
  // With no strength the cap 9bC is 0: the pile resists nothing at any depth, and xr is 0 (the
  // mean strength is the curve's own).
  if (C == 0.0) return 0.0;
  Gathered g;
  g.rate = 9.0 * b * C;
  g.xr = (9.0 * C - 3.0 * s.CAVG) * b / (b * gamma + 0.5 * C);
  g.integral = (a * g.xr + q) * g.xr;
  return F <= g.integral ? clay_root(a, q, F) : beyond(g, F);
}

// Sand and silt: the wedge resistance (with silt's cohesive part) summed by steps down to xr, where
// the flow-around resistance takes over.
double sand_or_silt(const PYCOM& py, const SoilCells& cells, int kcyc, bool silt, double F) {
  const PySoil& s = py.PYSOIL;
  const double b = s.B, C = silt ? s.C : 0.0, gamma = s.GAMAVG;
  if (s.PHI == 0.0) {
    // No friction, no wedge: sand resists nothing at any depth; silt keeps its cohesive part
    // alone, uncapped.
    if (!silt) return 0.0;
    return clay_root(0.5 * b * gamma + 0.25 * C, 3.0 * b * C, F);
  }
  const double ta = std::tan(s.ALPHA), tp = std::tan(s.PHI), tb = std::tan(s.BETA);
  const double sb = std::sin(s.BETA), ca = std::cos(s.ALPHA);
  const double K0 = s.K0, Ka = s.KA, T = s.TAN2B;
  const double G1 = tb * (T * ta + K0 * (sb * (1.0 + 1.0 / ca) * tp - ta));
  const double G2 = T - Ka;
  const double G3 = T * T * (T + K0 * tp) - Ka;

  Gathered g;
  g.xr = (G3 - G2) * b / G1;
  g.rate = kDeepSandA * G3 * b * gamma * s.XCUR + (silt ? 9.0 * b * C : 0.0);
  const int steps = silt ? kSiltSteps : kSandSteps;
  const double h = g.xr / steps;
  const double w = py.SRATIO < kContinuousWall && cells.KFOOT == 1 ? cells.FOOT : py.WIDTH;
  const std::array<double, kDepthRatioKnots>& table = kcyc == 1 ? kStaticA : kCyclicA;
  double sum = 0.0;
  for (int i = 1; i <= steps; ++i) {
    const double z = i * h;
    const double A = depth_ratio_coefficient(py.XBTAB, table, z / w);
    double p = A * b * b * gamma * (G2 * (z / b) + G1 * (z / b) * (z / b));
    if (silt) p += 3.0 * b * C + (b * gamma + 0.5 * C) * z;
    const double previous = sum;
    sum += p * h;
    if (sum > F) return z - h * (sum - F) / (sum - previous);
  }
  g.integral = sum;
  return beyond(g, F);
}

}  // namespace

double depth_ratio_coefficient(const Table<double, kDepthRatioKnots>& knots,
                               std::span<const double, kDepthRatioKnots> values, double r) {
  int k = 2;
  while (k < kDepthRatioKnots && !(knots[k] > r)) ++k;
  const double lo = values[static_cast<std::size_t>(k - 2)];
  const double hi = values[static_cast<std::size_t>(k - 1)];
  return lo + (hi - lo) * (r - knots[k - 1]) / (knots[k] - knots[k - 1]);
}

bool EQDEPTH(PYCOM& py, const SOILIN& soil, const SoilCells& cells, int j) {
  if (!Table<double, kMaxSublayers>::holds(j)) return false;
  double F = 0.0;
  for (int m = 1; m < j; ++m) F += py.SUMPU[m];
  double depth = 0.0;
  if (F != 0.0) {
    switch (soil_code(py.LSOIL[j])) {
      case SoilCode::StiffClayNoFreeWater:
        depth = stiff_clay(py.PYSOIL, F);
        break;
      case SoilCode::Sand:
        depth = sand_or_silt(py, cells, soil.KCYC, false, F);
        break;
      case SoilCode::Silt:
        depth = sand_or_silt(py, cells, soil.KCYC, true, F);
        break;
      default:
        depth = soft_clay(py.PYSOIL, soil.KCYC, F);
        break;
    }
  }
  if (!std::isfinite(depth)) return false;
  py.HEQV[j] = depth;
  return true;
}

}  // namespace torven
