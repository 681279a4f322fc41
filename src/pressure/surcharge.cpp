#include "pressure/surcharge.h"

#include <cmath>

#include "common/units.h"
#include "report/layout_writer.h"

namespace torven {
namespace {

constexpr double kSplit = double(0.4f);  // m above this: the far-load form
constexpr double kPoint = double(1.77f);
constexpr double kPointNear = double(0.28f);
constexpr double kNear = double(0.16f);
constexpr double kLineNear = double(0.203f);
constexpr double kTiny = double(1e-6f);
constexpr int kLadder = 200;

enum SurchargeType : int { kPointLoad = 1, kLineLoad = 2, kStripLoad = 3 };

// Pressure at ladder depth z (ratio n = z / h) of one load of magnitude p at distance x.
double load_pressure(int type, double p, double x, double strip_width, double h, double z) {
  const double m = x / h;
  const double n = z / h;
  switch (type) {
    case kLineLoad:
      if (m > kSplit) {
        const double d = n * n + m * m;
        return ((n * (4.0 * p)) * (m * m)) / (h * kPi4) / (d * d);
      } else {
        const double d = n * n + kNear;
        return (n * (kLineNear * p)) / h / (d * d);
      }
    case kStripLoad: {
      const double b = strip_width * 0.5;
      const double w = n * h;
      const double a1 = std::atan((x + b) / w);
      const double a2 = std::atan((x - b) / w);
      const double beta = a1 - a2;
      return ((beta - std::sin(beta) * std::cos(a1 + a2)) * (2.0 * p)) / kPi4;
    }
    default:  // a point load, and any code other than a line or strip load
      if (m > kSplit) {
        const double d = m * m + n * n;
        return ((n * n) * (kPoint * p * (m * m))) / (h * h) / ((d * d) * d);
      } else {
        const double d = kNear + n * n;
        return ((n * n) * (kPointNear * p)) / (h * h) / ((d * d) * d);
      }
  }
}

}  // namespace

SurchargeOutcome SURCHG(const SURTAB& surtab, const SOILIN& soilin, double WLEN, EPCOM& epcom,
                        double depth) {
  epcom.SURPR = 0.0;
  if (surtab.NSUR == 0) return SurchargeOutcome::Computed;
  if (epcom.HFREE < kTiny) epcom.HFREE = epcom.HFREE0;
  if (surtab.NSUR < 0) return SurchargeOutcome::Computed;

  // A zero free height would divide every ratio by zero: the excavation depth of the soil input
  // is the free height the generation would have set; without it the loads give nothing.
  double h = epcom.HFREE;
  if (h < kTiny) {
    if (!(soilin.XEXC >= kTiny)) return SurchargeOutcome::NoFreeHeight;
    h = soilin.XEXC;
  }

  const double dz = WLEN / kLadder;
  // A wall without length has no ladder depth inside it.
  if (!(dz > 0.0)) return SurchargeOutcome::Computed;

  const int count = surtab.NSUR < kMaxSurcharges ? surtab.NSUR : kMaxSurcharges;
  double sum = 0.0;
  for (int i = 1; i <= count; ++i) {
    const double z0 = surtab.SURZ[i] + depth;
    // The deepest ladder depth strictly above z0; none when z0 <= dz.
    int j_star = 0;
    for (int j = 1; j <= kLadder; ++j) {
      if (static_cast<double>(j) * dz < z0) j_star = j;
    }
    if (j_star == 0) continue;
    const double p = surtab.SURMAG[i] * surtab.SURFAC[i];
    sum += load_pressure(surtab.SURTYP[i], p, surtab.SURX[i], surtab.SURB[i], h,
                         static_cast<double>(j_star) * dz);
  }
  epcom.SURPR = sum;
  return SurchargeOutcome::Computed;
}

void warn_surcharge_without_free_height(TextOut& report) {
  static const Layout kWarning{
      "(/,/,'**** WARNING ****',/,"
      "'THE SURCHARGE LOADS GIVE NO PRESSURE: THE EXCAVATION DEPTH (FREE HEIGHT) IS ZERO.')"};
  write(report, kWarning);
}

}  // namespace torven
