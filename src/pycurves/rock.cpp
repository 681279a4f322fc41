#include "pycurves/rock.h"

#include <cstddef>

#include "pycurves/lookups.h"
#include "report/layout_writer.h"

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

namespace {

// The law on the frame: its own header in place of the pass heading, no multiplier line, no
// layered depth, the p-multiplier inside the law, no share of SUMPU.
class Rock final : public SoilModel {
 public:
  Rock() {
    traits.row = PointRow::Double3;
    traits.record = PointRecord::Spaced;
    traits.pass_heading = false;
    traits.multiplier_line = false;
    traits.layered_depth = false;
    traits.header_record_first = true;
    traits.multiplies_p = true;
  }

  Flow soil_values(PyRun& run, CurvePass& cp) override {
    PYCOM& py = run.py;
    if (cp.excavation()) {
      b_ = py.WIDTH;
      su_ = CINTP(py, cp.d_e, run.console) / 2.0;
      gamma_ = GAVGE(run.uwt, run.control.XEXC2, cp.d_e, run.report);
      py.PYSOIL.B = b_;
      py.PYSOIL.C = su_;
    } else {
      gamma_ = GAVGB(run.uwt, cp.d_b, run.report);
    }
    py.PYSOIL.GAMAVG = gamma_;
    return Flow::Continue;
  }

  Flow law(PyRun&, const CurvePass& cp) override {
    law_ = rock_law(b_, su_);
    residual_ = rock_residual(gamma_, b_, cp.d);
    return Flow::Continue;
  }

  double sumpu_share(PyRun&, const CurvePass&) override { return 0.0; }

  void points(PyRun&, const CurvePass& cp, CurvePoints& pts) override {
    const auto y = rock_deflections(law_);
    for (int n = 1; n <= kCurvePoints; ++n) {
      const auto i = static_cast<std::size_t>(n);
      pts.y[i] = y[i - 1];
      pts.p[i] = rock_resistance(law_, y[i - 1], cp.pm, residual_);
    }
  }

  // The depth in internal units, as its unit word says.
  void header(PyRun& run, const CurvePass& cp) override {
    static const Layout kTitles{
        "(/,"
        "/,"
        "17X,A,5X,'DIAM',8X,'C',7X)"};
    static const Layout kUnits{"(30X,A2,12X,A2,5X,A3,A1,A2,A2,A1,1X)"};
    static const Layout kValues{"(24X,F10.2,5X,F10.3,1PE10.1)"};
    static const Layout kColumns{
        "(38X,'Y',19X,'P',/,"
        "38X,A2,15X,A3,A1,A2)"};
    const UNITW& w = run.unitw;
    write(run.report, kTitles,
          {cp.excavation() ? "DEPTH-EXCAVATION SIDE" : "DEPTH-BACKFILL SIDE  "});
    write(run.report, kUnits, {w.ULEN2, w.ULEN2, w.UFRC3, w.USLASH, w.ULEN2, w.UPOW, w.UTWO});
    write(run.report, kValues, {cp.d, b_, su_});
    write(run.report, kColumns, {w.ULEN2, w.UFRC3, w.USLASH, w.ULEN2});
  }

 private:
  // Kept from the excavation pass for the backfill pass.
  double b_ = 0.0;
  double su_ = 0.0;
  // Of the current pass.
  double gamma_ = 0.0;
  RockLaw law_;
  double residual_ = 0.0;
};

}  // namespace

Flow ROCKPY(PyRun& run, int /*IDX*/, int j) {
  PYCOM& py = run.py;
  if (py.KCRVN < py.KCRV1) return Flow::Continue;
  // yu divides by the strength. The check stops at a curve below the strength table: that curve
  // writes its header record and then its own lookup stops the run.
  for (int k = py.KCRV1; k <= py.KCRVN && in_strength_table(py, py.XCRV[k]); ++k) {
    const double c = CINTP(py, py.XCRV[k], run.console);
    if (c == 0.0) return end_no_curve(run, j, {"C", c});
  }
  Rock model;
  return run_curve_frame(run, j, model);
}

}  // namespace torven
