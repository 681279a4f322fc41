/*
 * Turns the stress and coefficient of each layer above the excavation level into resultant forces
 * and prints them. FORCES walks layers 1 to LP - 1, adds the current load in ten slices through
 * current_load_pressure, and falls back to one triangular force, sized by positive_height, where
 * cohesion outweighs the push. A second pass forms the water forces and a last one sums them all.
 * KA, SQKA, SIGVP, BELOWW and the reset resultants must already stand in EPCOM, because the
 * branches do not write every resultant.
 */
#include "pressure/forces.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "pressure/generation_checks.h"
#include "report/layout_writer.h"

namespace torven {
namespace {

constexpr double kLoadThreshold = double(1e-4f);
constexpr int kSlices = 10;
constexpr double kSplit = double(0.4f);  // load distance ratio m above this: the far-load form
constexpr double kNear = double(0.16f);
constexpr double kPointFar = double(1.77f);
constexpr double kPointNear = double(0.28f);
constexpr double kLineFar = double(1.273f);
constexpr double kLineNear = double(0.203f);
constexpr double kStrip = double(0.6366f);

// Step 2.7: the height of the positive-pressure part of a layer of thickness t whose net pressure
// runs from top to p1 at its bottom, with `rise` the growth KA (SIGVP(L+1) - SIGVP(L)). Without
// growth the pressure is p1 throughout: all of the layer pushes when p1 is positive, none when not.
double positive_height(double t, double p0, double c2, double p1, double rise) {
  // On paper below equals rise, but rounding can leave a tiny remainder when rise is 0, so both
  // are tested before the division. With t = 10, p0 - c2 = -2 and p1 = 3, below is 5 and the
  // positive part is 10 * 3 / 5 = 6 high.
  const double below = (c2 - p0) + p1;
  if (rise == 0.0 || below == 0.0) return p1 > 0.0 ? t : 0.0;
  return t * p1 / below;
}

}  // namespace

double current_load_pressure(const EPCOM& ep, double n) {
  const double h = ep.HFREE;
  const double m = ep.SURXC / h;
  double sigma = 0.0;
  if (ep.QPNTC > kLoadThreshold) {
    const double p = ep.QPNTC;
    if (m <= kSplit) {
      const double d = kNear + n * n;
      sigma += kPointNear * p * n * n / (h * h * (d * d * d));
    } else {
      const double d = m * m + n * n;
      sigma += kPointFar * p * m * m * n * n / (h * h * (d * d * d));
    }
  }
  if (ep.QLINC > kLoadThreshold) {
    const double q = ep.QLINC;
    if (m <= kSplit) {
      const double d = kNear + n * n;
      sigma += kLineNear * q * n / (h * (d * d));
    } else {
      const double d = m * m + n * n;
      sigma += kLineFar * q * m * m * n / (h * (d * d));
    }
  }
  if (ep.QSTRC > kLoadThreshold) {
    const double e = ep.BSTRC / (2.0 * h);
    // a1 and a2 are the angles from the vertical to the far and near edge of the strip, so beta is
    // the angle it spans and a1 + a2 is twice the direction of its middle. Both divide by n, so n
    // must not be 0.
    const double a1 = std::atan((m + e) / n);
    const double a2 = std::atan((m - e) / n);
    const double beta = a1 - a2;
    sigma += kStrip * ep.QSTRC * (beta - std::sin(beta) * std::cos(a1 + a2));
  }
  return sigma;
}

Flow FORCES(const CONTROL& control, const UNITW& u, EPCOM& ep, TextOut& report,
            std::ostream& console) {
  static const Layout kHeading{
      "(/,/,"
      "6X,'**************************************************',/,"
      "6X,'*      ACTIVE EARTH PRESSURE OF EACH LAYER       *',/,"
      "6X,'**************************************************',/,/,"
      "6X,' LAYER     PA1     Z1        PA2     Z2        PA3     Z3','        PA4')"};
  static const Layout kUnits{
      "(6X,'  NO',4X,A4,A1,A2,1X,3X,A3,4X,A4,A1,A2,1X,3X,A3,4X,A4,A1,A2,1X,3X,A3,4X,A4,A1,A2)"};
  static const Layout kRow{"(6X,I4,3(1X,F10.2,1X,F6.2),1X,F10.2)"};
  static const Layout kWaterHeading{
      "(/,/,"
      "6X,'**************************************************',/,"
      "6X,'*      ACTIVE WATER PRESSURE OF EACH LAYER       *',/,"
      "6X,'**************************************************',/,/,"
      "6X,' LAYER    PW1     Z1       PW2      Z2                ',/,"
      "6X,'  NO',4X,A4,A1,A2,1X,1X,A3,5X,A4,A1,A2,1X,2X,A3,/)"};
  static const Layout kWaterRow{"(6X,I2,2(1X,F10.2,1X,F6.2))"};
  static const Layout kNegative{
      "(/,/,"
      "5X,'Net active pressure is negative.',/)"};

  const double scale = control.IUNIT == 1 ? 12.0 : 1.0;
  write(report, kHeading);
  write(report, kUnits,
        {u.UFRC4, u.USLASH, u.ULEN2, u.UDEP2, u.UFRC4, u.USLASH, u.ULEN2, u.UDEP2, u.UFRC4,
         u.USLASH, u.ULEN2, u.UDEP2, u.UFRC4, u.USLASH, u.ULEN2});

  const double h = ep.HFREE;
  for (int l = 1; l < ep.LP; ++l) {
    const int i = l;
    const double t = ep.THK[i];
    const double z0 = ep.ZTOP[i];
    const double f = ep.MODF[i];
    const double p0 = ep.KA[i] * ep.SIGVP[i];
    double force = t * p0 * f;
    // Each slice is sampled at its lower end, k = 1 to 10, so a layer that starts at depth 0 does
    // not ask for the pressure at n = 0.
    for (int k = 1; k <= kSlices; ++k) {
      const double n = (z0 + static_cast<double>(k) * t / kSlices) / h;
      force += t / kSlices * current_load_pressure(ep, n);
    }
    // A drained layer below the water table pushes with its buoyant weight, since its water is
    // counted apart in PW1 and PW2.
    const double g = ep.BELOWW[i] && ep.DRAINED[i] ? ep.GAM[i] - ep.GAMW : ep.GAM[i];
    ep.Z1[i] = z0 + t / 2.0;
    ep.Z2[i] = z0 + 2.0 * t / 3.0;
    const double a2 = 0.5 * ep.KA[i] * f * t * t * g;
    const double c2 = 2.0 * ep.COH[i] * ep.SQKA[i];
    const double a3 = -t * c2 * f;
    // The triangular part a2 is left out of this test: it is zero at the layer top and would mask
    // tension there.
    if (force + a3 >= 0.0) {
      ep.PA1[i] = force;
      ep.PA2[i] = a2;
      ep.PA3[i] = a3;
    } else {
      // Tension at the top of the layer: only the part below the tension zone pushes.
      const double p1 = ep.KA[i] * ep.SIGVP[i + 1] - c2;
      ep.ZC[i] = positive_height(t, p0, c2, p1, ep.KA[i] * (ep.SIGVP[i + 1] - ep.SIGVP[i]));
      ep.PA1[i] = ep.PA2[i] = ep.PA3[i] = 0.0;
      // What remains is a triangle of height ZC with p1 at the layer bottom, so its resultant acts
      // ZC / 3 above that bottom.
      ep.PA4[i] = p1 > 0.0 ? 0.5 * f * ep.ZC[i] * p1 : 0.0;
      ep.Z3[i] = ep.ZTOP[i + 1] - ep.ZC[i] / 3.0;
    }
    if (!all_finite({ep.PA1[i], ep.PA2[i], ep.PA3[i], ep.PA4[i], ep.Z1[i], ep.Z2[i], ep.Z3[i]})) {
      return not_finite(report, "THE ACTIVE FORCE OF LAYER " + std::to_string(l));
    }
    write(report, kRow,
          {l, ep.PA1[i], ep.Z1[i] / scale, ep.PA2[i], ep.Z2[i] / scale, ep.PA3[i], ep.Z3[i] / scale,
           ep.PA4[i]});
  }

  if (ep.LW < ep.LP) {
    ep.IWATC = 1;
    write(report, kWaterHeading,
          {u.UFRC4, u.USLASH, u.ULEN2, u.UDEP2, u.UFRC4, u.USLASH, u.ULEN2, u.UDEP2});
    // LW is 0 when no layer top matches the water table; the loop then starts at layer 1 and the
    // ZTOP test drops the layers above the water.
    for (int l = ep.LW > 1 ? ep.LW : 1; l < ep.LP; ++l) {
      const int i = l;
      if (!(ep.DRAINED[i] && ep.ZTOP[i] >= ep.XWB)) continue;
      const double t = ep.THK[i];
      // Water forces are stored negative and printed positive. With XWB = 2, ZTOP = 3, t = 4, GAMW
      // = 9.81 and MODF = 1, the rectangle PW1 is -39.24 and the triangle PW2 is -78.48.
      ep.PW1[i] = -(ep.ZTOP[i] - ep.XWB) * ep.GAMW * t * ep.MODF[i];
      ep.PW2[i] = -0.5 * ep.GAMW * t * t * ep.MODF[i];
      if (!all_finite({ep.PW1[i], ep.PW2[i]})) {
        return not_finite(report, "THE WATER FORCE OF LAYER " + std::to_string(l));
      }
      write(report, kWaterRow, {l, -ep.PW1[i], ep.Z1[i] / scale, -ep.PW2[i], ep.Z2[i] / scale});
    }
  }

  double net = 0.0;
  for (int l = 1; l < ep.LP; ++l) {
    const int i = l;
    // Subtracting the negative water forces adds their push to the soil's.
    net += ep.PA1[i] + ep.PA2[i] + ep.PA3[i] + ep.PA4[i] - ep.PW1[i] - ep.PW2[i];
  }
  if (net < ep.TOL) {
    TextOut console_out(console);
    write(console_out, kNegative);
    write(report, kNegative);
  }
  return Flow::Continue;
}

}  // namespace torven
