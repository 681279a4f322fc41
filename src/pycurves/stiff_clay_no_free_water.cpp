#include "pycurves/stiff_clay_no_free_water.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "pycurves/lookups.h"
#include "pycurves/stiff_clay_free_water.h"
#include "report/layout_writer.h"

namespace torven {
namespace {

class StiffClayNoFreeWater final : public SoilModel {
 public:
  StiffClayNoFreeWater() { traits.row = PointRow::Fixed5; }

  Flow soil_values(PyRun& run, CurvePass& cp) override {
    PYCOM& py = run.py;
    if (cp.excavation()) {
      // For its range check alone: a depth beyond the echo's weight table stops the run.
      static_cast<void>(GAVGX(py, cp.d_e));
      b_ = WIDTHX(py, cp.d_e);
      C_ = CINTP(py, cp.d_e, run.console);
      CAVG_ = CAVGL(py, cp.d_e, cp.j, run.report, run.console);
      E50_ = EINTP(py, cp.d_e);
      if (E50_ <= 0.0) E50_ = stiff_clay_e50_default(run.control.IUNIT, C_);
      gamma_ = GAVGE(run.uwt, run.control.XEXC2, cp.d_e, run.report);
      py.PYSOIL.B = b_;
      py.PYSOIL.C = C_;
      // The equivalent depth takes the first curve's strength as the sublayer's mean.
      if (cp.first) py.PYSOIL.CAVG = C_;
    } else {
      gamma_ = GAVGB(run.uwt, cp.d_b, run.report);
    }
    py.PYSOIL.GAMAVG = gamma_;
    return Flow::Continue;
  }

  Flow law(PyRun& run, const CurvePass& cp) override {
    const PYCOM& py = run.py;
    // The slope of the excavation ground, either way, reduces the excavation side only.
    const double f = cp.excavation() ? stiff_clay_slope_factor(run.soil.SLOPE) : 1.0;
    pu_ = continuous_wall(py) ? stiff_clay_wall_pu(run, cp, C_, b_, f)
                              : stiff_clay_no_free_water_pile_pu(C_, CAVG_, gamma_, b_, cp.x, f);
    y50_ = 2.5 * E50_ * deflection_scale(py, run.cells);
    L_ = stiff_clay_cycles_log(run.soil.KCYC, run.soil.NCYC);
    if (!stiff_clay_cycles_stretch(L_)) return end_no_curve(run, cp.j, {"NCYC", run.soil.NCYC});
    return Flow::Continue;
  }

  // Whatever the loading.
  double sumpu_share(PyRun& run, const CurvePass& cp) override {
    return sumpu_.share(run.py, cp, pu_, 1.0);
  }

  void points(PyRun& run, const CurvePass&, CurvePoints& pts) override {
    pts = stiff_clay_no_free_water_curve(run.soil.KCYC, pu_, y50_, L_);
  }

  void header(PyRun& run, const CurvePass& cp) override {
    static const Layout kTitles{
        "(/,/,"
        "10X,'DEPTH BELOW GS',5X,'DIAM',8X,'C',7X,'CAVG',4X,'GAMMA AVG',5X,'E50',/,"
        "16X,A2,12X,A2,5X,3(A3,A1,A2,A2,A1,1X))"};
    static const Layout kValues{
        "(/,"
        "10X,F10.2,5X,F10.3,1PE10.2,1PE10.2,1PE10.2,1PE12.4)"};
    const UNITW& w = run.unitw;
    write(run.report, kTitles,
          {w.UDEP2, w.ULEN2, w.UFRC3, w.USLASH, w.ULEN2, w.UPOW, w.UTWO, w.UFRC3, w.USLASH, w.ULEN2,
           w.UPOW, w.UTWO, w.UFRC3, w.USLASH, w.ULEN2, w.UPOW, w.UTHREE});
    write(run.report, kValues, {cp.shown_depth(run.control.IUNIT), b_, C_, CAVG_, gamma_, E50_});
    write_stiff_clay_point_titles(run.report, w);
  }

 private:
  CurveTrapezoid sumpu_;
  // Kept from the excavation pass for the backfill pass.
  double b_ = 0.0;
  double C_ = 0.0;
  double CAVG_ = 0.0;
  double E50_ = 0.0;
  // Of the current pass.
  double gamma_ = 0.0;
  double pu_ = 0.0;
  double y50_ = 0.0;
  double L_ = 0.0;
};

}  // namespace

Flow STCLNW(PyRun& run, int /*IDX*/, int j) {
  StiffClayNoFreeWater model;
  return run_curve_frame(run, j, model);
}

double stiff_clay_no_free_water_pile_pu(double c, double cavg, double gamma, double b, double x,
                                        double f) {
  const double pf = (0.5 * x + 3.0 * b) * cavg + x * b * gamma;
  return std::min(f * pf, 9.0 * c * b);
}

double stiff_clay_cycles_log(int kcyc, double ncyc) {
  // No cycles given (zero or a negative number) leaves the logarithm undefined: one cycle.
  if (kcyc == 1 || !(ncyc > 0.0)) return 0.0;
  return std::log10(ncyc);
}

bool stiff_clay_cycles_stretch(double L) {
  return 1.0 + double(0.6f) * L > 0.0;
}

CurvePoints stiff_clay_no_free_water_curve(int kcyc, double pu, double y50, double L) {
  // Deflections of points 1 to 15 as fractions of 16 y50, the deflection at which the static
  // curve reaches pu.
  static constexpr std::array kFraction{0.0,
                                        0.0,
                                        double(0.00001f),
                                        double(0.00005f),
                                        double(0.0001f),
                                        double(0.0005f),
                                        double(0.001f),
                                        double(0.005f),
                                        double(0.01f),
                                        double(0.025f),
                                        double(0.05f),
                                        double(0.075f),
                                        double(0.1f),
                                        double(0.25f),
                                        double(0.5f),
                                        1.0};
  CurvePoints c;
  for (std::size_t n = 1; n <= 15; ++n) c.y[n] = 16.0 * y50 * kFraction[n];
  c.y[17] = 1.25 * y50 * (16.0 + double(9.6f) * L);
  c.y[16] = (16.0 * y50 + c.y[17]) / 2.0;
  for (std::size_t n = 1; n <= std::size_t{kCurvePoints}; ++n) {
    const double y = c.y[n];
    // The law starts from nothing at no deflection, also when y50 is zero.
    if (!(y > 0.0)) continue;
    if (kcyc == 0) {
      c.p[n] = std::min(pu, 0.5 * pu * std::pow(y / ((1.0 + double(0.6f) * L) * y50), 0.25));
    } else {
      c.p[n] = y <= 16.0 * y50 ? 0.5 * pu * std::pow(y / y50, 0.25) : pu;
    }
  }
  return c;
}

}  // namespace torven
