/*
 * Builds the p-y curves of a silt sublayer from a frictional and a cohesive resistance, on the
 * same frame and base class as sand. SILTPY fills the shared constants and runs a Silt model,
 * whose law combines the two resistances and passes them to silt_curve. That function picks a
 * curve shape by where the initial line meets the rest of the curve, and silt_points spaces the 17
 * deflections to suit the shape. The slope test and the soil values of the excavation pass are
 * reused on the backfill pass, so the order of the passes matters.
 */
#include "pycurves/silt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "report/layout_writer.h"

namespace torven {

// The default is the sum of a cohesion part and a friction part. In unit system 1, c = 10, phi =
// 35 degrees and gamma = 0.06 give 500 + 90 = 590. Other unit systems get a flat 2000.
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
  // Angles of exactly 30 and 36 degrees belong to the lower row, whereas a cohesion equal to a
  // limit above takes the higher step.
  const int row = phid <= 30.0 ? 0 : phid <= 36.0 ? 1 : 2;
  static constexpr double kDryUs[] = {25.0, 90.0, 225.0};
  static constexpr double kWetUs[] = {20.0, 60.0, 125.0};
  static constexpr double kDrySi[] = {double(6786.18f), double(24430.24f), double(61075.6f)};
  static constexpr double kWetSi[] = {double(5428.94f), double(16286.83f), double(33930.9f)};
  const double* kphi = us ? (submerged ? kWetUs : kDryUs) : (submerged ? kWetSi : kDrySi);
  return kc + kphi[row];
}

// A slope steeper than phi makes root negative and leaves no solution. With phi = 30 degrees the
// level value is 1/3; at a slope of 30 degrees root is 0 and the coefficient rises to cos(30),
// about 0.866.
std::optional<double> sloped_active_coefficient(double t0, double phi, double ka0) {
  if (!(t0 > double(1e-10f))) return ka0;
  const double ct = std::cos(t0);
  const double cp = std::cos(phi);
  const double root = ct * ct - cp * cp;
  if (root < 0.0) return std::nullopt;
  return ct * (ct - std::sqrt(root)) / (ct + std::sqrt(root));
}

// c is a divisor, so zero cohesion returns first. The slope factor acts before the limit of 9.
// With c = 10, gamma = 0.06, b = 20 and fprime = 1, a depth of 100 gives Np = 6.1 and a resistance
// of 1220; at 200 Np would be 9.2, so 9 applies and gives 1800.
double cohesive_resistance(double c, double gamma, double x, double b, double fprime) {
  if (c == 0.0) return 0.0;
  const double Np = (gamma * x / c + 3.0 + 0.5 * x / b) * fprime;
  return Np < 9.0 ? c * b * Np : 9.0 * c * b;
}

// Does not grow with depth: c = 5, b = 12, kp = 4 and fprime = 1 give 240 everywhere.
double wall_cohesive_resistance(double c, double b, double kp, double fprime) {
  if (c == 0.0) return 0.0;
  return 2.0 * c * b * std::sqrt(kp) * fprime;
}

SiltCurve silt_curve(double pu, double pm, double w, double kx) {
  SiltCurve s;
  s.pu = pu;
  s.pm = pm;
  s.kx = kx;
  s.yu = ultimate_deflection(w);
  const double ym = middle_deflection(w);
  // This return leaves shape at its initial value and sets only the deflections that a zero curve
  // needs.
  if (!soil_resists(pu, pm, kx)) {
    s.y = {ym, 0.0, s.yu, ym / 10.0};
    return s;
  }
  s.parabola = parabola_through(pu, pm, s.yu, ym, kx);
  const Parabola& q = s.parabola;
  // Shape 1 has the parabola between the initial line and the second line, which needs the
  // crossing yk to come before ym.
  if (q.yk >= 0.0 && q.yk < ym) {
    s.shape = 1;
  } else {
    // Where the initial line meets the line of slope m through (ym, pm).
    s.ya = (pm - q.m * ym) / (kx - q.m);
    // With pm = 15, pu = 20, ym = 1, yu = 2.25, m = 4 and kx = 10, ya is 11 / 6, about 1.83. That
    // lies between ym and yu, so the curve skips the parabola.
    if (s.ya >= ym && s.ya < s.yu) {
      s.shape = 2;
    } else {
      // Where the initial line reaches pu.
      s.y3 = pu / kx;
      // With the same values but kx = 5, ya is 11, beyond yu, and y3 is 4, so the initial line
      // runs straight to pu. If y3 falls short of yu, shape 1 is the fallback.
      s.shape = s.y3 >= s.yu ? 3 : 1;
    }
  }
  if (s.shape == 1) s.y = four_piece_of(ym, q.yk, s.yu, pu, kx);
  return s;
}

namespace {

// Reads the deflections in s.y, which four_piece_of may have moved, and not s.yu.
double shape1_resistance(const SiltCurve& s, double y) {
  const Parabola& q = s.parabola;
  if (y <= s.y.yk) return s.kx * y;
  if (y <= s.y.ym) return q.C * std::pow(y, 1.0 / q.n);
  if (y <= s.y.yu) return s.pm + q.m * (y - s.y.ym);
  return s.pu;
}

// The second line has slope m and passes through (yu, pu), so it ends at pu: in the example of
// silt_curve, 18.33 + 4 * 0.417 = 20.
double shape2_resistance(const SiltCurve& s, double y) {
  if (y <= s.ya) return s.kx * y;
  if (y <= s.yu) return s.kx * s.ya + s.parabola.m * (y - s.ya);
  return s.pu;
}

double shape3_resistance(const SiltCurve& s, double y) {
  return y <= s.y3 ? s.kx * y : s.pu;
}

}  // namespace

// Each shape has to fill all of y[1] to y[17] before the common loop at the end reads them.
void silt_points(const SiltCurve& s, CurvePoints& pts) {
  auto& y = pts.y;
  double (*resistance)(const SiltCurve&, double) = nullptr;
  switch (s.shape) {
    case 0:
      four_piece_deflections(s.y, pts);
      pts.p.fill(0.0);
      return;
    case 1:
      four_piece_deflections(s.y, pts);
      resistance = shape1_resistance;
      break;
    case 2: {
      // Eighths of ya without the sixth, ya twice, sixths from ya to yu, then 1.1 and 1.2 yu.
      static constexpr std::array<int, 9> kEighths{0, 1, 2, 3, 4, 5, 7, 8, 8};
      // Fills y[1] to y[9]; the five sixths and the three points from yu on bring the total to 17.
      for (std::size_t i = 0; i < kEighths.size(); ++i) y[i + 1] = kEighths[i] * s.ya / 8.0;
      for (int i = 1; i <= 5; ++i)
        y[static_cast<std::size_t>(9 + i)] = s.ya + (s.yu - s.ya) * i / 6.0;
      y[15] = s.yu;
      y[16] = double(1.1f) * s.yu;
      y[17] = double(1.2f) * s.yu;
      resistance = shape2_resistance;
      break;
    }
    default:
      // Thirteen points from 0 to y3 inclusive, then four on the flat part.
      for (int i = 0; i <= 12; ++i) y[static_cast<std::size_t>(1 + i)] = s.y3 * i / 12.0;
      y[14] = double(1.05f) * s.y3;
      y[15] = double(1.1f) * s.y3;
      y[16] = double(1.15f) * s.y3;
      y[17] = double(1.2f) * s.y3;
      resistance = shape3_resistance;
      break;
  }
  for (int n = 1; n <= kCurvePoints; ++n) {
    const auto i = static_cast<std::size_t>(n);
    // As for sand, no point may rise above the initial line.
    pts.p[i] = std::min(resistance(s, y[i]), s.kx * y[i]);
  }
}

void write_silt_header(TextOut& report, const UNITW& u, const FrictionalHeader& h) {
  // The title of the frictional resistance ends in the phi of code page 437, byte 0xED.
  static const Layout kHeader{
      "(/,/,"
      "3X,'DEPTH B GS',3X,'DIAM',6X,'PHI',2X,'GAMMA AVG',4X,'KPY',12X,'A',9X,'B',5X,'Puc',7X,"
      "'Pu\xED',/,"
      "7X,A2,8X,A2,12X,A3,A1,A2,A2,A1,2X,A3,A1,A2,A2,A1,23X,A3,A1,A2,4X,A3,A1,A2,/,"
      "F10.2,F10.2,F10.1,1PE10.3,1X,1PE10.3,0PF10.2,F10.2,1PE10.3,1PE10.3,/,"
      "/,"
      "37X,'Y',19X,'P',/,"
      "37X,A2,16X,A3,A1,A2)"};
  // 18 units, 9 values and 4 column units, in the order of the edit descriptors.
  write(report, kHeader,
        {// depth, width, unit weight, modulus, the two resistances
         u.UDEP2, u.ULEN2, u.UFRC3, u.USLASH, u.ULEN2, u.UPOW, u.UTHREE, u.UFRC3, u.USLASH, u.ULEN2,
         u.UPOW, u.UTHREE, u.UFRC3, u.USLASH, u.ULEN2, u.UFRC3, u.USLASH, u.ULEN2,
         // the values
         h.depth, h.b, h.phi_degrees, h.gamma, h.k, h.A, h.B, h.first, h.second,
         // the point columns
         u.ULEN2, u.UFRC3, u.USLASH, u.ULEN2});
}

namespace {

// Three separate limits: the first gates the slope reduction of the wedge, the second that of the
// cohesive part, and the third decides whether the slope test in law applies.
constexpr double kSmallSlope = 1e-15;
constexpr double kTinySlope = 1e-20;
constexpr double kSlopeTest = double(1e-10f);

// law needs the ka_ of soil_values, and points and header need what law stored.
class Silt final : public FrictionalSoil {
 public:
  Silt() {
    traits.row = PointRow::Exponent3;
    traits.record = PointRecord::Plain;
    traits.first_sublayer_eqdepth = true;
  }

  Flow soil_values(PyRun& run, CurvePass& cp) override {
    look_up(run, cp, true);
    if (cp.excavation()) k_ = silt_modulus(k_, c_, phi_, gamma_, run.control.IUNIT);
    // The active coefficient of the sloping surface, on both passes; the equivalent depth sees it.
    const double t0 = std::fabs(run.soil.SLOPE / kDegreesPerRadian);
    const std::optional<double> ka = sloped_active_coefficient(t0, phi_, wedge_.ka);
    if (!ka) return end_slope_steeper(run, cp.j, run.soil.SLOPE, phi_ * 180.0 / run.py.PI);
    ka_ = *ka;
    // Replaces the level-ground value that look_up has just stored.
    run.py.PYSOIL.KA = ka_;
    return Flow::Continue;
  }

  Flow law(PyRun& run, const CurvePass& cp) override {
    PYCOM& py = run.py;
    const double x = cp.x;
    const double t = run.soil.SLOPE / kDegreesPerRadian;
    const double t0 = std::fabs(t);
    const double tan_beta = std::tan(wedge_.beta);
    // A positive slope reduces the wedge of the excavation side; either sign reduces its cohesive
    // part.
    SlopeReduction reduction;
    if (cp.excavation() && t0 > kSmallSlope) {
      // Stays 0 on level ground, which is why the test below also asks for a real slope. The
      // backfill pass does not recompute it.
      S_ = 1.0 + std::tan(t0) * tan_beta;
      if (t > py.YMIN) reduction = slope_reduction(t0, tan_beta);
    }
    pct_ = wedge_resistance(wedge_, ka_, gamma_, x, b_, reduction);
    // The sloping coefficient serves the wedge only; the flow-around resistance and PYSOIL go back
    // to the level-ground one.
    py.PYSOIL.KA = wedge_.ka;
    pcd_ = flow_around_resistance(wedge_, wedge_.ka, gamma_, x, b_);
    // Ground sloping beyond a right angle leaves no wedge.
    if (S_ <= kSlopeTest && t0 > kSlopeTest) pct_ = pcd_;
    pc_ = pile_friction_resistance(pct_, pcd_);
    // A slope of 45 degrees halves the cohesive part; the backfill side is not reduced.
    const double fprime = cp.excavation() && t0 > kTinySlope ? 1.0 / (1.0 + std::tan(t0)) : 1.0;
    if (continuous_wall(py)) {
      const double tw = cp.excavation() ? t0 : 0.0;
      const std::optional<double> kp =
          coulomb_kp(phi_, kSiltWallFriction, kCosSiltWallFriction, tw);
      if (!kp) return end_slope_steeper(run, cp.j, run.soil.SLOPE, phi_ * 180.0 / py.PI);
      // Replaces the pile value from above; pct_ and pcd_ keep theirs and are still checked for
      // finiteness.
      pc_ = b_ * *kp * vertical_stress(run, cp);
      pcc_ = wall_cohesive_resistance(c_, b_, *kp, fprime);
    } else {
      pcc_ = cohesive_resistance(c_, gamma_, x, b_, fprime);
    }
    // A and B at the layered depth; B is only shown, the middle resistance takes 1.5 pc.
    if (!coefficients(run, x)) return end_non_finite(run, cp);
    // With pc = 100 and pcc = 30 the middle resistance is 180.
    curve_ = silt_curve(pu_, 1.5 * pc_ + pcc_, deflection_scale(py, run.cells), k_ * x);
    return Flow::Continue;
  }

  void points(PyRun&, const CurvePass&, CurvePoints& pts) override { silt_points(curve_, pts); }

  void header(PyRun& run, const CurvePass& cp) override {
    write_silt_header(run.report, run.unitw, header_values(run, cp, pcc_, pc_));
  }

 private:
  double ka_ = 0.0;  // the active coefficient of the sloping surface
  double S_ = 0.0;   // the slope test of the excavation pass, kept for the backfill pass
  SiltCurve curve_;
};

}  // namespace

// law compares the signed slope with YMIN, and the wedge angles use PI, so both have to be set
// before the frame runs.
Flow SILTPY(PyRun& run, int /*IDX*/, int j) {
  store_depth_ratio_knots(run.py);
  run.py.YMIN = 1e-14;
  run.py.PI = std::numbers::pi;
  Silt model;
  return run_curve_frame(run, j, model);
}

}  // namespace torven
