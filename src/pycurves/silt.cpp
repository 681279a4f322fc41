#include "pycurves/silt.h"

#include <algorithm>
#include <cmath>

#include "report/layout_writer.h"

namespace torven {

double silt_modulus(double k, double c, double phi, double gamma, int iunit) {
  if (k > 0.0) return k;
  if (iunit != 1 && iunit != 2) return 2000.0;
  const bool us = iunit == 1;
  double kc = 0.0;
  if (us) {
    kc = c < double(6.9444447f)   ? 250.0
         : c < double(13.888889f) ? 500.0
         : c < double(27.777779f) ? 1000.0
                                  : 2000.0;
  } else {
    kc = c < double(47.88026f)    ? double(67861.78f)
         : c < double(95.76052f)  ? double(135723.56f)
         : c < double(191.52104f) ? double(271447.12f)
                                  : 542894.25;
  }
  const double phid = phi * 180.0 / kPi4;
  const bool submerged = us ? gamma <= double(0.04507112f) : gamma <= double(12.225f);
  const int row = phid <= 30.0 ? 0 : phid <= 36.0 ? 1 : 2;
  static constexpr double kDryUs[] = {25.0, 90.0, 225.0};
  static constexpr double kWetUs[] = {20.0, 60.0, 125.0};
  static constexpr double kDrySi[] = {double(6786.18f), double(24430.24f), double(61075.6f)};
  static constexpr double kWetSi[] = {double(5428.94f), double(16286.83f), double(33930.9f)};
  const double* kphi = us ? (submerged ? kWetUs : kDryUs) : (submerged ? kWetSi : kDrySi);
  return kc + kphi[row];
}

std::optional<double> sloped_active_coefficient(double t0, double phi, double ka0) {
  if (!(t0 > double(1e-10f))) return ka0;
  const double ct = std::cos(t0);
  const double cp = std::cos(phi);
  const double root = ct * ct - cp * cp;
  if (root < 0.0) return std::nullopt;
  return ct * (ct - std::sqrt(root)) / (ct + std::sqrt(root));
}

double cohesive_resistance(double c, double gamma, double x, double b, double fprime) {
  if (!(c > 0.0)) return 0.0;
  const double Np = (gamma * x / c + 3.0 + 0.5 * x / b) * fprime;
  return Np < 9.0 ? c * b * Np : 9.0 * c * b;
}

double wall_cohesive_resistance(double c, double b, double kp, double fprime) {
  if (!(c > 0.0)) return 0.0;
  return 2.0 * c * b * std::sqrt(kp) * fprime;
}

SiltCurve silt_curve(double pu, double pm, double w, double kx) {
  SiltCurve s;
  s.pu = pu;
  s.pm = pm;
  s.kx = kx;
  s.yu = ultimate_deflection(w);
  const double ym = middle_deflection(w);
  if (!soil_resists(pu, pm, kx)) {
    s.y = {ym, 0.0, s.yu, ym / 10.0};
    return s;
  }
  s.parabola = parabola_through(pu, pm, s.yu, ym, kx);
  const Parabola& q = s.parabola;
  if (q.yk >= 0.0 && q.yk < ym) {
    s.shape = 1;
  } else {
    // Where the initial line meets the line of slope m through (ym, pm).
    s.ya = (pm - q.m * ym) / (kx - q.m);
    if (s.ya >= ym && s.ya < s.yu) {
      s.shape = 2;
    } else {
      // Where the initial line reaches pu.
      s.y3 = pu / kx;
      s.shape = s.y3 >= s.yu ? 3 : 1;
    }
  }
  if (s.shape == 1) s.y = four_piece_of(ym, q.yk, s.yu, pu, kx);
  return s;
}

namespace {

double shape1_resistance(const SiltCurve& s, double y) {
  const Parabola& q = s.parabola;
  if (y <= s.y.yk) return s.kx * y;
  if (y <= s.y.ym) return q.C * std::pow(y, 1.0 / q.n);
  if (y <= s.y.yu) return s.pm + q.m * (y - s.y.ym);
  return s.pu;
}

}  // namespace

CurvePoints silt_points(const SiltCurve& s) {
  CurvePoints pts;
  switch (s.shape) {
    case 0:
      pts.y = four_piece_deflections(s.y.ya, s.y.ym, s.y.yu);
      return pts;
    case 1:
      pts.y = four_piece_deflections(s.y.ya, s.y.ym, s.y.yu);
      for (std::size_t i = 0; i < 17; ++i) pts.p[i] = shape1_resistance(s, pts.y[i]);
      break;
    case 2: {
      // Eighths of ya without the sixth, ya twice, sixths from ya to yu, then 1.1 and 1.2 yu.
      static constexpr int kEighths[] = {0, 1, 2, 3, 4, 5, 7, 8, 8};
      for (std::size_t i = 0; i < 9; ++i) pts.y[i] = kEighths[i] * s.ya / 8.0;
      for (int i = 1; i <= 5; ++i)
        pts.y[static_cast<std::size_t>(8 + i)] = s.ya + (s.yu - s.ya) * i / 6.0;
      pts.y[14] = s.yu;
      pts.y[15] = double(1.1f) * s.yu;
      pts.y[16] = double(1.2f) * s.yu;
      for (std::size_t i = 0; i < 17; ++i) {
        const double y = pts.y[i];
        pts.p[i] = y <= s.ya   ? s.kx * y
                   : y <= s.yu ? s.kx * s.ya + s.parabola.m * (y - s.ya)
                               : s.pu;
      }
      break;
    }
    default: {
      for (std::size_t i = 0; i <= 12; ++i) pts.y[i] = s.y3 * static_cast<double>(i) / 12.0;
      pts.y[13] = double(1.05f) * s.y3;
      pts.y[14] = double(1.1f) * s.y3;
      pts.y[15] = double(1.15f) * s.y3;
      pts.y[16] = double(1.2f) * s.y3;
      for (std::size_t i = 0; i < 17; ++i) pts.p[i] = pts.y[i] <= s.y3 ? s.kx * pts.y[i] : s.pu;
      break;
    }
  }
  for (std::size_t i = 0; i < 17; ++i) pts.p[i] = std::min(pts.p[i], s.kx * pts.y[i]);
  return pts;
}

void write_silt_header(TextOut& report, const UNITW& u, const SiltHeader& h) {
  // The title of the frictional resistance ends in the phi of code page 437, byte 0xED.
  static const Layout kHeader{
      "(/,/,3X,'DEPTH B GS',3X,'DIAM',6X,'PHI',2X,'GAMMA AVG',4X,'KPY',12X,'A',9X,'B',5X,'Puc',"
      "7X,'Pu\xED',/,7X,A2,8X,A2,12X,A3,A1,A2,A2,A1,2X,A3,A1,A2,A2,A1,23X,A3,A1,A2,4X,A3,A1,A2,/,"
      "F10.2,F10.2,F10.1,1PE10.3,1X,1PE10.3,0PF10.2,F10.2,1PE10.3,1PE10.3,/,/,37X,'Y',19X,'P',/,"
      "37X,A2,16X,A3,A1,A2)"};
  write(report, kHeader,
        {u.UDEP2,  u.ULEN2, u.UFRC3, u.USLASH, u.ULEN2,       u.UPOW,   u.UTHREE, u.UFRC3,
         u.USLASH, u.ULEN2, u.UPOW,  u.UTHREE, u.UFRC3,       u.USLASH, u.ULEN2,  u.UFRC3,
         u.USLASH, u.ULEN2, h.depth, h.b,      h.phi_degrees, h.gamma,  h.k,      h.A,
         h.B,      h.pcc,   h.pc,    u.ULEN2,  u.UFRC3,       u.USLASH, u.ULEN2});
}

}  // namespace torven
