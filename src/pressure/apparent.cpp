#include "pressure/apparent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "common/codes.h"
#include "pressure/generation_checks.h"
#include "report/layout_writer.h"

namespace torven {
namespace {

constexpr double kEnvelope = double(1.3f);         // the apparent load over the active thrust
constexpr double kSingle = double(1.3f * 3.0f);    // 1.3 x 3, over 2 H for a single support
constexpr double kSandPeak = double(0.65f);        // Terzaghi and Peck: 0.65 Ka gamma H
constexpr double kQuarterPi = double(0.7853979f);  // 45 degrees in radians
constexpr double kNoFriction = double(1e-10f);     // a layer with less is a clay
constexpr double kStabilityLimit = 6.0;            // gamma H / c from which clay is soft

// The items of the rows the apparent diagrams write, as work columns.
constexpr std::array<int, 13> kApparentItems{
    kDepthApparent, kNetActive,       kSoilActive,    kSurchargeUniform, kPassivePlusS,
    kAtRestPlusS,   kEffectiveBeyond, kWaterAbsorbed, kEffectiveUniform, kSurchargePressure,
    kSecondDiagram, kLoadingPressure, kCohesionTerm};

// The shape of options 3 and 5 by the supports: the rise to two thirds of the first support, the
// fall from two thirds below the last support (the first for a single one).
Trapezoid support_shape(const Supports& s, double h) {
  Trapezoid t;
  t.z1 = (2.0 * s.ZSUP1) / 3.0;
  if (s.NTOT <= 1) {
    t.m = h / 3.0;
    t.b = (2.0 * (h - s.ZSUP1)) / 3.0;
  } else {
    t.b = (2.0 * (h - s.ZSUPN)) / 3.0;
    t.m = (h - t.z1) - t.b;
  }
  return t;
}

// The peak for a single support: 1.3 times the total over two thirds of the free height.
double single_support_peak(double total, double h) {
  return (kSingle * total) / (2.0 * h);
}

// Option 5: the active pressure at the excavation depth, the effective stress interpolated between
// the two layer tops around it.
double excavation_pressure(const EPCOM& ep, double h) {
  for (int l = 1; l <= ep.NLAY; ++l) {
    const int i = l;
    if (!(ep.ZTOP[i] >= h)) continue;
    if (ep.ZTOP[i] == h || l == 1) return (ep.SIGVP[i] * ep.KA[i]) * ep.MODF[i];
    const int j = i - 1;
    const double gradient = (ep.SIGVP[i] - ep.SIGVP[j]) / (ep.ZTOP[i] - ep.ZTOP[j]);
    return ((gradient * (h - ep.ZTOP[j]) + ep.SIGVP[j]) * ep.KA[i]) * ep.MODF[i];
  }
  return 0.0;
}

// Option 6: the averages over the layers above the excavation and the second diagram of Terzaghi
// and Peck, for clay by its stability number, for sand 0.65 Ka gamma H.
Trapezoid terzaghi_peck(const EPCOM& ep, double h) {
  double weight = 0.0;  // SG, the running weight
  double sand = 0.0;
  double strength = 0.0;
  double angle = 0.0;
  for (int l = 1; l < ep.LP; ++l) {
    const int i = l;
    const double t = ep.THK[i];
    weight += ep.GAM[i] * t;
    if (ep.PHI[i] < kNoFriction) {
      strength += t * ep.COH[i];
      angle += t * std::atan((ep.COH[i] / t) / weight);
    } else {
      const double phi = ep.PHI[i] / kDegrees;
      sand += t;
      strength += (t * weight) * std::tan(phi);
      angle += phi * t;
    }
  }
  const double gamma = weight / h;
  const double c = strength / h;
  Trapezoid second;
  if (sand / h < 0.5) {
    const double n = (gamma * h) / c;  // stability number; not a number when both are 0
    second.z1 = 0.25 * h;
    if (!(n < kStabilityLimit)) {
      second.m = 0.75 * h;
      second.b = 0.0;
    } else {
      second.m = 0.5 * h;
      second.b = 0.25 * h;
    }
    second.p = (((gamma * h) - c) - c) * ep.MODF[1];
  } else {
    const double t = std::tan(kQuarterPi - 0.5 * (angle / h));
    second.z1 = 0.0;
    second.b = 0.0;
    second.m = h;
    second.p = ((((kSandPeak * gamma) * h) * t) * t) * ep.MODF[1];
  }
  return second;
}

Flow write_row(const VTAB& vtab, int r, TextOut& file, TextOut& report) {
  for (const int c : kApparentItems) {
    if (!std::isfinite(vtab(c, r))) {
      return not_finite(report, "THE APPARENT EARTH PRESSURE AT ROW " + std::to_string(r));
    }
  }
  write_pressure_row(file, vtab, r, kApparentItems);
  return Flow::Continue;
}

}  // namespace

double Trapezoid::at(double z) const {
  const double z2 = z1 + m;
  double v = 0.0;
  if (z < z1) v = z1 != 0.0 ? (p * z) / z1 : 0.0;
  if (z1 <= z && z <= z2) v = p;
  if (z > z2) v = b != 0.0 ? p - ((z - z2) * p) / b : p;
  return v;
}

Flow apparent_diagram(int iep, const Supports& supports, const SOILIN& soilin, const EPCOM& ep,
                      const BulkRows& rows, VTAB& vtab, TextOut& file, TextOut& report) {
  static const Layout kNoHeight{
      "(/,/,"
      "'     AN APPARENT PRESSURE DIAGRAM NEEDS AN EXCAVATION DEPTH')"};
  const double h = ep.HFREE;
  if (!(h > 0.0)) {
    write(report, kNoHeight);
    return Flow::EndRun;
  }
  const bool fhwa = iep == static_cast<int>(EarthPressure::Fhwa);
  Trapezoid net;     // of the net active pressure, item 2
  Trapezoid second;  // the second diagram, item 11
  if (fhwa) {
    net = support_shape(supports, h);
    second = net;
    if (supports.NTOT == 1) {
      net.p = single_support_peak(rows.Fa, h);
      second.p = single_support_peak(rows.Fc, h);
    } else if (supports.NTOT > 1) {
      const double d = h - ((h - supports.ZSUPN) + supports.ZSUP1) / 3.0;
      net.p = (kEnvelope * rows.Fa) / d;
      second.p = (kEnvelope * rows.Fc) / d;
    }
  } else if (iep == static_cast<int>(EarthPressure::UniformClay)) {
    net = support_shape(supports, h);
    if (soilin.LTYPE[1] == static_cast<int>(SoilCode::SoftClay)) {
      net.z1 = 0.25 * h;
      net.m = h - net.z1;
      net.b = 0.0;
    }
    second = net;
    if (supports.NTOT == 1) {
      net.p = single_support_peak(rows.Fa, h);
    } else if (supports.NTOT > 1) {
      net.p = (kEnvelope * rows.Fa) / (h - ((supports.ZSUP1 - supports.ZSUPN) + h) / 3.0);
    }
    second.p = excavation_pressure(ep, h);
  } else {
    second = terzaghi_peck(ep, h);
    net = second;
    net.p = single_support_peak(rows.Fa, h);
  }
  // An apparent diagram never pulls on the wall.
  net.p = std::max(0.0, net.p);
  second.p = std::max(0.0, second.p);
  const double top_share = (ep.SIGVP[1] * ep.KA[1]) * ep.MODF[1];

  // Above the excavation: the trapezoids.
  for (int r = 2; r <= rows.LASTA; ++r) {
    const double z = vtab(kDepthApparent, r);
    vtab(kNetActive, r) = net.at(z);
    const double v = second.at(z);
    vtab(kSecondDiagram, r) = v;
    if (fhwa) {
      vtab(kLoadingPressure, r) = (v + vtab(kSurchargePressure, r)) + vtab(kWaterAbsorbed, r);
    } else {
      // The second diagram loads the wall; its uniform share follows the top pressure.
      vtab(kLoadingPressure, r) = v + vtab(kSurchargePressure, r);
      const double u = second.p != 0.0 ? (top_share * v) / second.p : 0.0;
      vtab(kEffectiveUniform, r) = u;
      vtab(kEffectiveBeyond, r) = v - u;
      vtab(kWaterAbsorbed, r) = 0.0;
    }
    if (write_row(vtab, r, file, report) == Flow::EndRun) return Flow::EndRun;
  }
  // From the excavation down (the excavation row once more): the grid pass.
  for (int r = std::max(rows.LASTA, 2); r <= rows.R; ++r) {
    if (!fhwa) {
      vtab(kEffectiveBeyond, r) += vtab(kWaterAbsorbed, r);
      vtab(kWaterAbsorbed, r) = 0.0;
      vtab(kSecondDiagram, r) = 0.0;
    }
    if (write_row(vtab, r, file, report) == Flow::EndRun) return Flow::EndRun;
  }
  return Flow::Continue;
}

}  // namespace torven
