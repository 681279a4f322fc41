/*
 * Builds the p-y curves of one weak-rock sublayer and writes their headings. WEAKRK checks the
 * strain factor krm at the curve depths, then hands a new model to the shared curve frame, which
 * works through the model's overrides. The excavation pass looks up strength, RQD, krm and modulus
 * and keeps them in the model; the backfill pass reuses them, so it has to come second. The points
 * are computed from the stored law alone, so the law must be set before them.
 */
#include "pycurves/weak_rock.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "common/codes.h"
#include "common/failures.h"
#include "pycurves/lookups.h"
#include "report/layout_writer.h"

namespace torven {

// An RQD of 0 leaves the strength whole, and 100 leaves about a third of it. The constant is a
// single-precision literal widened to double, so the last digits differ from a true division by
// 150.
double rqd_factor(double RQD) {
  return 1.0 - RQD * double(0.0066666668f);  // 1/150
}

// In the first sublayer the strength at de is interpolated between the two rows and averaged with
// the upper row. Strengths of 100 and 200 at depths 0 and 10 give (100 + 100 + 5 * 100 / 10) / 2 =
// 125 at de = 5.
double mean_rock_strength(const PYCOM& py, int j, double de, double qur, double qt) {
  if (j > 1) return (qur + qt) / 2.0;
  const double z1 = py.XSTR[2 * j - 1], z2 = py.XSTR[2 * j];
  const double c1 = py.CSTR[2 * j - 1], c2 = py.CSTR[2 * j];
  const double D = de - z1;
  if (D < double(1e-5f)) return qur;
  // Rows closer together than TOLX are not divided by; the mean becomes 0, and with it pur.
  if (z2 - z1 < py.TOLX) return 0.0;
  return (c1 + c1 + D * (c2 - c1) / (z2 - z1)) / 2.0;
}

// For d = 25 in a sublayer whose top is at 20, above it rock from 10 to 20 and then clay, the
// result is 5 + 10 = 15.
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
  // The two branches meet at xr = 3b, where the modulus is 500 Eir and the resistance factor is 1
  // + 1.4 * 3 = 5.2, so a change to one branch needs the matching change in the other.
  if (xr <= 3.0 * b) {
    law.Kir = (100.0 + 400.0 * xr / (3.0 * b)) * Eir;
    law.pur = ar * qa * (b + double(1.4f) * xr);
  } else {
    law.Kir = 500.0 * Eir;
    law.pur = double(5.2f) * ar * qa * b;
  }
  law.yrm = krm * b;
  // The line meets the curve where Kir y = (pur / 2) (y / yrm)^0.25; solved for y this gives the
  // power 4/3. The division needs yrm above zero.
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
  // The quarter-power curve gives pur / 2 at y = yrm and reaches pur at 16 yrm. The last tabulated
  // deflection, 12 yrm, gives about 0.93 pur.
  return std::min(law.pur, (law.pur / 2.0) * std::pow(y / law.yrm, 0.25));
}

namespace {

// The console warning of a weak-rock sublayer without strength, then the stop without a number.
[[noreturn]] void stop_without_strength(std::ostream& console) {
  static const Layout kWarning{
      "(/,"
      "7X,'--------------------WARNING----------------------',/,"
      "7X,'THE COHESIVE STRENGTH IS 0 FOR ROCK ACCORING TO THE INPUT',/,"
      "7X,'DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.')"};
  TextOut out(console);
  write(out, kWarning);
  out.flush();
  throw NumberedStop{0};
}

// The law on the frame: its own depth into the rock in place of the layered depth, no multiplier
// line, no share of SUMPU.
class WeakRock final : public SoilModel {
 public:
  WeakRock() {
    traits.row = PointRow::Exponent3;
    traits.record = PointRecord::Plain;
    traits.multiplier_line = false;
    traits.layered_depth = false;
  }

  Flow soil_values(PyRun& run, CurvePass& cp) override {
    PYCOM& py = run.py;
    if (cp.excavation()) {
      b_ = py.WIDTH;
      qur_ = CINTP(py, cp.d_e, run.console);
      RQD_ = EINTP(py, py.P5STR, cp.d_e);
      // The small addend puts the lookup just below the sublayer's top, off the depth it shares
      // with the sublayer above.
      const double qt = CINTP(py, py.TOPS[cp.j] + double(1e-8f), run.console);
      gamma_ = GAVGE(run.uwt, run.control.XEXC2, cp.d_e, run.report);
      krm_ = EINTP(py, cp.d_e);
      Eir_ = py.KTOP[cp.j];
      // This has to follow the strength lookup and comes before the law; the first curve is exempt
      // and may have zero strength.
      if (!cp.first && qur_ < double(1e-10f)) stop_without_strength(run.console);
      qa_ = mean_rock_strength(py, cp.j, cp.d_e, qur_, qt);
      py.PYSOIL.B = b_;
      py.PYSOIL.C = qur_;
      py.PYSOIL.CAVG = (qur_ + qt) / 2.0;
    } else {
      gamma_ = GAVGB(run.uwt, cp.d_b, run.report);
    }
    py.PYSOIL.GAMAVG = gamma_;
    // Depths below 1e-6, negative ones included, are stored as exactly 0.
    py.PYSOIL.XCUR = cp.d < double(1e-6f) ? 0.0 : cp.d;
    // The curve-file header takes its depth from the pass depth as stored.
    if (cp.excavation()) cp.z_w = py.PYSOIL.XCUR + run.soil.XEXC;
    return Flow::Continue;
  }

  Flow law(PyRun& run, const CurvePass& cp) override {
    const double xr = depth_into_rock(run.py, cp.j, cp.d);
    law_ = weak_rock_law(xr, b_, Eir_, rqd_factor(RQD_), qa_, krm_);
    return Flow::Continue;
  }

  double sumpu_share(PyRun&, const CurvePass&) override { return 0.0; }

  void points(PyRun&, const CurvePass&, CurvePoints& pts) override {
    const auto y = weak_rock_deflections(law_.yrm);
    // The frame's points count from 1 and the deflections from 0, so element 0 of pts is left
    // untouched here. Both counts are the same constant, which keeps y[i - 1] in range.
    for (int n = 1; n <= kCurvePoints; ++n) {
      const auto i = static_cast<std::size_t>(n);
      pts.y[i] = y[i - 1];
      pts.p[i] = weak_rock_resistance(law_, y[i - 1]);
    }
  }

  void header(PyRun& run, const CurvePass& cp) override {
    static const Layout kTitles{
        "(/,"
        "/,"
        "12X,'DEPTH B GS',3X,'DIAM',7X,'Qu',7X,' Eu ',3X,'GAMMA AVG',6X,'E50',7X,'RQD')"};
    static const Layout kUnits{"(16X,A2,7X,A2,4X,3(A3,A1,A2,A2,A1,1X),16X,'%')"};
    // The scale factor 1P stays in force until changed, so 0P before the last field is needed:
    // without it an RQD of 50 would print as 500.000.
    static const Layout kValues{"(10X,F10.2,F10.3,1PE10.2,1PE10.2,1PE10.2,1PE12.3,0PF9.3)"};
    static const Layout kColumns{
        "(37X,'Y',19X,'P',/,"
        "37X,A2,16X,A3,A1,A2)"};
    const UNITW& w = run.unitw;
    write(run.report, kTitles);
    // Two single units come first, then three groups of five for Qu, Eu and the unit weight, 17
    // items in the order of the layout; the last group ends in UTHREE instead of UTWO.
    write(run.report, kUnits,
          {w.UDEP2, w.ULEN2, w.UFRC3, w.USLASH, w.ULEN2, w.UPOW, w.UTWO, w.UFRC3, w.USLASH, w.ULEN2,
           w.UPOW, w.UTWO, w.UFRC3, w.USLASH, w.ULEN2, w.UPOW, w.UTHREE});
    write(run.report, kValues,
          {cp.shown_depth(run.control.IUNIT), b_, qur_, Eir_, gamma_, krm_, RQD_});
    write(run.report, kColumns, {w.ULEN2, w.UFRC3, w.USLASH, w.ULEN2});
  }

 private:
  // Kept from the excavation pass for the backfill pass.
  double b_ = 0.0;
  double qur_ = 0.0;
  double RQD_ = 0.0;
  double krm_ = 0.0;
  double Eir_ = 0.0;
  double qa_ = 0.0;
  // Of the current pass.
  double gamma_ = 0.0;
  WeakRockLaw law_;
};

}  // namespace

Flow WEAKRK(PyRun& run, int /*IDX*/, int j) {
  if (run.soil.NCYC == 0.0) run.soil.NCYC = 1.0;
  PYCOM& py = run.py;
  if (py.KCRVN < py.KCRV1) return Flow::Continue;
  // yrm = krm b: without krm there is no curve. The check stops at a curve below the strength
  // table, whose own strength lookup stops the run.
  for (int k = py.KCRV1; k <= py.KCRVN && in_strength_table(py, py.XCRV[k]); ++k) {
    const double krm = EINTP(py, py.XCRV[k]);
    // Written as a negated comparison so that a NaN ends the run too.
    if (!(krm > 0.0)) return end_no_curve(run, j, {"E50", krm});
  }
  // A new model for each call keeps the values of one sublayer from reaching the next.
  WeakRock model;
  return run_curve_frame(run, j, model);
}

}  // namespace torven
