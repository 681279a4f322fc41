#include "pycurves/sand.h"

#include <algorithm>
#include <cmath>

#include "pycurves/equivalent_depth.h"
#include "report/layout_writer.h"

namespace torven {

namespace {

// Spacing over width below which a wall counts as continuous.
constexpr double kContinuousRatio = double(1.1f);

}  // namespace

void store_depth_ratio_knots(PYCOM& py) {
  for (int i = 1; i <= kDepthRatioKnots; ++i) {
    py.XBTAB[i] = kDepthRatioKnotValues[static_cast<std::size_t>(i - 1)];
  }
}

double deflection_scale(const PYCOM& py, double foot) {
  return py.SRATIO < kContinuousRatio ? foot : py.WIDTH;
}

double ABCOEF(const PYCOM& py, double foot, double depth, const DepthRatioTable& table) {
  return depth_ratio_coefficient(py.XBTAB, table, depth / deflection_scale(py, foot));
}

Wedge wedge_of(double phi, double pi) {
  Wedge w;
  w.phi = phi;
  w.alpha = phi / 2.0;
  w.beta = pi / 4.0 + phi / 2.0;
  const double t = std::tan(pi / 4.0 - phi / 2.0);
  w.ka = t * t;
  const double tb = std::tan(w.beta);
  w.tan2b = tb * tb;
  return w;
}

SlopeReduction slope_reduction(double t, double tan_beta) {
  const double tt = std::tan(t) * tan_beta;
  const double D1 = tt / (1.0 + tt);
  SlopeReduction s;
  s.D2 = 1.0 / (1.0 + tt);
  s.F = 4.0 * D1 * D1 * D1 - 3.0 * D1 * D1 + 1.0;
  return s;
}

double wedge_resistance(const Wedge& w, double ka, double gamma, double x, double b,
                        SlopeReduction s) {
  const double tphi = std::tan(w.phi);
  const double sb = std::sin(w.beta);
  const double tb = std::tan(w.beta);
  const double ta = std::tan(w.alpha);
  const double tbp = std::tan(w.beta - w.phi);
  const double K0 = kAtRest;
  return gamma * x *
         (s.F * K0 * x * tphi * sb / (tbp * std::cos(w.alpha)) +
          s.F * K0 * x * tb * (tphi * sb - ta) + tb / tbp * (b * s.D2 + x * tb * ta * s.D2 * s.D2) -
          ka * b);
}

double flow_around_resistance(const Wedge& w, double ka, double gamma, double x, double b) {
  const double t2 = w.tan2b;
  const double t4 = t2 * t2;
  return b * gamma * x * (ka * (t4 * t4 - 1.0) + kAtRest * std::tan(w.phi) * t4);
}

std::optional<double> coulomb_kp(double phi, double delta, double cos_delta, double tw) {
  const double root = std::sin(delta + phi) * std::sin(phi - tw) / (cos_delta * std::cos(tw));
  if (root < 0.0) return std::nullopt;
  const double c = std::cos(phi);
  const double q = 1.0 - std::sqrt(root);
  return c * c / (cos_delta * (q * q));
}

double sand_modulus(double k, double phi, double gamma, int iunit) {
  if (!(k < double(1e-14f))) return k;
  if (iunit != 1 && iunit != 2) return k;
  const double phid = phi * 180.0 / kPi4;
  const bool submerged = iunit == 1 ? gamma <= double(0.045f) : gamma <= double(12.225f);
  const double si = iunit == 2 ? double(271.44714f) : 1.0;
  if (phid > 45.0) {
    if (iunit == 2) return submerged ? double(62097.758f) : double(107143.71f);
    return submerged ? double(228.76556f) : double(394.71298f);
  }
  double us = 0.0;
  if (phid < double(27.6423f)) {
    us = (submerged ? double(10.206726f) : double(10.206787f)) * phid / double(27.6423f);
  } else if (submerged) {
    us = ((double(0.0166f) * phid - double(1.55262f)) * phid + double(58.42955f)) * phid -
         double(769.18353f);
  } else {
    us = (double(0.4168f) * phid - double(8.1254f)) * phid - double(83.664f);
  }
  return us * si;
}

std::array<double, 17> four_piece_deflections(double ya, double ym, double yu) {
  std::array<double, 17> y{};
  y[0] = 0.0;
  y[1] = ya / 2.0;
  y[2] = ya;
  for (int i = 1; i <= 9; ++i) y[static_cast<std::size_t>(2 + i)] = ya + (ym - ya) * i / 10.0;
  y[12] = ym;
  y[13] = (yu + 2.0 * ym) / 3.0;
  y[14] = (2.0 * yu + ym) / 3.0;
  y[15] = yu;
  y[16] = double(1.2f) * yu;
  return y;
}

bool soil_resists(double pu, double pm, double kx) {
  return (pu > 0.0 || pm > 0.0) && kx > 0.0;
}

Parabola parabola_through(double pu, double pm, double yu, double ym, double kx) {
  Parabola q;
  q.m = (pu - pm) / (yu - ym);
  q.n = pm / (std::fabs(q.m) * ym);
  q.C = pm / std::pow(ym, 1.0 / q.n);
  q.yk = std::pow(q.C / kx, q.n / (q.n - 1.0));
  return q;
}

FourPieceDeflections four_piece_of(double ym, double yk, double yu, double pu, double kx) {
  FourPieceDeflections d{ym, yk, yu, 0.0};
  if (d.yk > d.yu) {
    d.ym = (d.ym / d.yu) * (pu / kx);
    d.yk = d.ym / 10.0;
    d.yu = pu / kx;
  }
  d.ya = d.yk <= d.ym / 5.0 ? d.yk : d.ym / 10.0;
  return d;
}

SandCurve sand_curve(double pu, double pm, double w, double kx) {
  SandCurve c;
  c.pu = pu;
  c.pm = pm;
  c.kx = kx;
  const double yu = ultimate_deflection(w);
  const double ym = middle_deflection(w);
  if (!soil_resists(pu, pm, kx)) {
    c.resists = false;
    c.y = {ym, 0.0, yu, ym / 10.0};
    return c;
  }
  c.parabola = parabola_through(pu, pm, yu, ym, kx);
  c.y = four_piece_of(ym, c.parabola.yk, yu, pu, kx);
  return c;
}

double sand_resistance(const SandCurve& c, double y) {
  if (!c.resists) return 0.0;
  const Parabola& q = c.parabola;
  double p = 0.0;
  if (y >= c.y.yu) {
    p = c.pu;
  } else if (y >= c.y.ym) {
    p = c.pm + q.m * (y - c.y.ym);
  } else if (y > c.y.yk) {
    p = q.C * std::pow(y, 1.0 / q.n);
  } else {
    p = c.kx * y;
  }
  return std::min(p, c.kx * y);
}

CurvePoints sand_points(const SandCurve& c) {
  CurvePoints pts;
  pts.y = four_piece_deflections(c.y.ya, c.y.ym, c.y.yu);
  for (std::size_t i = 0; i < pts.y.size(); ++i) pts.p[i] = sand_resistance(c, pts.y[i]);
  return pts;
}

void write_sand_header(TextOut& report, const UNITW& u, const SandHeader& h) {
  static const Layout kPile{
      "(/,/,11X,'DEPTH BELOW GS',2X,'DIAM',3X,'PHI',2X,'GAMMA AVG',4X,'KPY',8X,'A',5X,'B',5X,"
      "'PCT',6X,'PCD',/,17X,A2,9X,A2,9X,A3,A1,A2,A2,A1,1X,A3,A1,A2,A2,A1,15X,A2,A2,A2,3X,A2,A2,"
      "A2,/,10X,F10.2,4X,F7.2,F7.2,1X,1PE9.2,1X,1PE9.2,2X,0PF5.2,1X,F5.2,1PE9.2,1PE9.2,/,/,38X,"
      "'Y',19X,'P',/,38X,A2,15X,A3,A1,A2)"};
  static const Layout kWall{
      "(/,/,11X,'DEPTH BELOW GS',2X,'DIAM',3X,'PHI',2X,'GAMMA AVG',4X,'KPY',8X,'A',5X,'B',5X,"
      "'PC ',/,17X,A2,9X,A2,9X,A3,A1,A2,A2,A1,1X,A3,A1,A2,A2,A1,15X,A2,A2,A2,/,10X,F10.2,4X,"
      "F7.2,F7.2,1X,1PE9.2,1X,1PE9.2,2X,0PF5.2,1X,F5.2,1PE9.2,/,/,38X,'Y',19X,'P',/,38X,A2,15X,"
      "A3,A1,A2)"};
  if (h.continuous) {
    write(report, kWall, {u.UDEP2, u.ULEN2,  u.UFRC3, u.USLASH,      u.ULEN2,  u.UPOW,  u.UTHREE,
                          u.UFRC3, u.USLASH, u.ULEN2, u.UPOW,        u.UTHREE, u.UFRC3, u.USLASH,
                          u.ULEN2, h.depth,  h.b,     h.phi_degrees, h.gamma,  h.k,     h.A,
                          h.B,     h.pct,    u.ULEN2, u.UFRC3,       u.USLASH, u.ULEN2});
  } else {
    write(report, kPile,
          {u.UDEP2,  u.ULEN2, u.UFRC3, u.USLASH, u.ULEN2,       u.UPOW,   u.UTHREE, u.UFRC3,
           u.USLASH, u.ULEN2, u.UPOW,  u.UTHREE, u.UFRC3,       u.USLASH, u.ULEN2,  u.UFRC3,
           u.USLASH, u.ULEN2, h.depth, h.b,      h.phi_degrees, h.gamma,  h.k,      h.A,
           h.B,      h.pct,   h.pcd,   u.ULEN2,  u.UFRC3,       u.USLASH, u.ULEN2});
  }
}

}  // namespace torven
