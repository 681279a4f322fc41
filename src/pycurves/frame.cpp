/*
 * Builds the p-y curves of one sublayer by driving a soil model through fixed steps, twice per
 * curve: excavation side first, then backfill side. The steps share state through the common
 * block: the soil values feed the equivalent depth, and the resistance gathered here is what the
 * equivalent depth of a deeper sublayer sums, so sublayers have to be run from the top down.
 * Points are computed and tested for finiteness before any of them is written. Each early end
 * writes its line to the report and returns Flow::EndRun, which the callers pass up unchanged.
 */
#include "pycurves/frame.h"

#include <cmath>
#include <string>

#include "pycurves/equivalent_depth.h"
#include "pycurves/multipliers.h"
#include "report/early_end.h"
#include "report/free_format.h"
#include "report/layout_writer.h"

namespace torven {
namespace {

// Points of a generated curve in the p-y curve file: both sides.
constexpr int kFilePoints = 2 * kCurvePoints;

// The report row takes y before p, the reverse of the curve-file record.
void write_point_row(TextOut& report, PointRow row, double y, double p) {
  static const Layout kFixed3{"(1X,20X,2F20.3)"};
  static const Layout kFixed3Flush{"(21X,2F20.3)"};
  static const Layout kFixed5{"(1X,20X,2F20.5)"};
  static const Layout kExponent3{"(21X,2E20.3)"};
  static const Layout kDouble3{"(1X,20X,2D20.3)"};
  switch (row) {
    case PointRow::Fixed3:
      return write(report, kFixed3, {y, p});
    case PointRow::Fixed3Flush:
      return write(report, kFixed3Flush, {y, p});
    case PointRow::Fixed5:
      return write(report, kFixed5, {y, p});
    case PointRow::Exponent3:
      return write(report, kExponent3, {y, p});
    case PointRow::Double3:
      return write(report, kDouble3, {y, p});
  }
}

void write_point_record(TextOut& file, PointRecord record, int n, double p, double y) {
  static const Layout kSpaced{"(I5,1X,1PE10.3,1X,1PE10.3)"};
  static const Layout kPlain{"(I5,2X,E10.3,2X,E10.3)"};
  switch (record) {
    case PointRecord::Spaced:
      return write(file, kSpaced, {n, p, y});
    case PointRecord::Plain:
      return write(file, kPlain, {n, p, y});
  }
}

void write_pass_heading(TextOut& report, Pass pass) {
  static const Layout kExcavation{"(/,/,9X,'AT THE EXCAVATION SIDE')"};
  static const Layout kBackfill{"(/,/,9X,'AT THE BACKFILL SIDE')"};
  write(report, pass == Pass::Excavation ? kExcavation : kBackfill);
}

void write_multiplier_line(TextOut& report, double pm, double ym) {
  static const Layout kLine{"(/,21X,' P-Multiplier = ',1PE10.3,' Y-Multiplier = ',1PE10.3)"};
  write(report, kLine, {pm, ym});
}

// The header record of a generated curve: its depth below the wall top and its point count.
void write_curve_header(TextOut& file, double z_w) {
  // One header announces 34 points, 17 for each side, which is why it is written on the excavation
  // pass only.
  write_free(file, {z_w, kFilePoints});
}

Flow no_equivalent_depth(TextOut& report, int j, NamedValue fault) {
  static const Layout kLine{
      "(/,/,'     ERROR -- NO FINITE EQUIVALENT DEPTH FOR SUBLAYER',I3,', ',A,' =',1PE11.3)"};
  write(report, kLine, {j, fault.name, fault.value});
  return Flow::EndRun;
}

// Keeps the p-multiplier from being applied twice: with p = 100 and pm = 0.5 this gives 50, but a
// model that multiplies inside its law gets its p back unchanged.
double p_written(const ModelTraits& traits, double p, double pm) {
  return traits.multiplies_p ? p : p * pm;
}

// The points as written, the multipliers and the soil values that the curve's header shows.
bool all_finite(const ModelTraits& traits, const CurvePass& cp, const CurvePoints& pts,
                const PySoil& soil) {
  if (!std::isfinite(cp.pm) || !std::isfinite(cp.ym)) return false;
  for (const double v : {soil.B, soil.C, soil.CAVG, soil.GAMAVG, soil.PHI}) {
    if (!std::isfinite(v)) return false;
  }
  for (int n = 1; n <= kCurvePoints; ++n) {
    const auto i = static_cast<std::size_t>(n);
    // The products are tested, not the factors alone, because two finite numbers can overflow when
    // multiplied.
    if (!std::isfinite(pts.y[i] * cp.ym) || !std::isfinite(p_written(traits, pts.p[i], cp.pm))) {
      return false;
    }
  }
  return true;
}

// One pass of curve cp.k: the model's steps in the frame's order, then the output.
Flow run_pass(PyRun& run, SoilModel& model, CurvePass& cp) {
  PYCOM& py = run.py;
  const ModelTraits& traits = model.traits;
  const int j = cp.j;
  // Both multipliers are taken before the model's lookups, so a z_w that soil_values changes
  // reaches a later curve header but not pm or ym.
  cp.pm = PMULT(run.soil, run.pymod, run.control.XEXC2, cp.z_w);
  cp.ym = YMULT(run.pymod, cp.z_w);
  py.PYSOIL.XCUR = cp.d;
  if (traits.header_record_first && cp.excavation()) write_curve_header(run.file, cp.z_w);

  if (model.soil_values(run, cp) == Flow::EndRun) return Flow::EndRun;
  cp.x = cp.d;
  if (traits.layered_depth && (j > 1 || traits.first_sublayer_eqdepth)) {
    py.SOILTYPE = py.LSOIL[j];
    // Needs the PYSOIL values just looked up. It runs once per sublayer; the backfill pass and the
    // later curves reuse the stored HEQV[j].
    if (cp.excavation() && cp.first && !EQDEPTH(py, run.soil, run.cells, j)) {
      return no_equivalent_depth(run.report, j, model.equivalent_depth_fault(run));
    }
    // Swaps the real depth of the sublayer top for its equivalent one: d = 6, TOPS = 4 and HEQV =
    // 2.5 give x = 4.5.
    cp.x = cp.d - py.TOPS[j] + py.HEQV[j];
  }
  if (model.law(run, cp) == Flow::EndRun) return Flow::EndRun;
  // Only one side is counted, otherwise each curve would enter the sum twice.
  if (cp.excavation()) py.SUMPU[j] += model.sumpu_share(run, cp);

  CurvePoints pts;
  model.points(run, cp, pts);
  if (!all_finite(traits, cp, pts, py.PYSOIL)) return end_non_finite(run, cp);

  if (!traits.header_record_first && cp.excavation()) write_curve_header(run.file, cp.z_w);
  if (traits.pass_heading) write_pass_heading(run.report, cp.pass);
  model.header(run, cp);
  for (int n = 1; n <= kCurvePoints; ++n) {
    const auto i = static_cast<std::size_t>(n);
    const double y = pts.y[i] * cp.ym;
    const double p = p_written(traits, pts.p[i], cp.pm);
    write_point_row(run.report, traits.row, y, p);
    if (n == kCurvePoints && traits.multiplier_line) {
      write_multiplier_line(run.report, cp.pm, cp.ym);
    }
    write_point_record(run.file, traits.record, n, p, y);
    model.after_point(run, cp, n, y, p);
  }
  return Flow::Continue;
}

}  // namespace

NamedValue SoilModel::equivalent_depth_fault(const PyRun& run) const {
  return {"C", run.py.PYSOIL.C};
}

Flow end_no_curve(PyRun& run, int j, NamedValue fault) {
  static const Layout kLine{
      "(/,/,'     ERROR -- NO P-Y CURVE FOR SUBLAYER',I3,', ',A,' =',1PE11.3)"};
  write(run.report, kLine, {j, fault.name, fault.value});
  return Flow::EndRun;
}

Flow run_curve_frame(PyRun& run, int j, SoilModel& model) {
  PYCOM& py = run.py;
  const int first = py.KCRV1;
  const int last = py.KCRVN;
  // An empty curve range leaves SUMPU[j] and HEQV[j] as they were.
  if (last < first) return Flow::Continue;
  // The backfill surface lies at the depth of the first layer's top.
  const double xtop = run.soil.TOPD[1];
  for (int k = first; k <= last; ++k) {
    // The sum is cleared before the first curve adds its share, so nothing from an earlier call is
    // carried in.
    if (k == first) py.SUMPU[j] = 0.0;
    const double xcrv = py.XCRV[k];
    for (const Pass pass : {Pass::Excavation, Pass::Backfill}) {
      CurvePass cp;
      cp.pass = pass;
      cp.j = j;
      cp.k = k;
      cp.first = k == first;
      cp.last = k == last;
      cp.d_e = xcrv;
      // With XCRV = 2, XEXC = 5 and a first layer top at 1, d_e is 2, d_b is 6 and z_w is 7.
      cp.d_b = xcrv + run.soil.XEXC - xtop;
      cp.d = pass == Pass::Excavation ? cp.d_e : cp.d_b;
      cp.z_w = xcrv + run.soil.XEXC;
      // A depth beyond the range of the numbers (surfaces or layers far outside the wall) would
      // reach the p-y curve file and the report: the run ends on it.
      if (!std::isfinite(cp.d) || !std::isfinite(cp.z_w)) {
        return not_finite(run.report, "THE DEPTH OF P-Y CURVE " + std::to_string(k));
      }
      if (run_pass(run, model, cp) == Flow::EndRun) return Flow::EndRun;
    }
  }
  return Flow::Continue;
}

double WIDTHX(const PYCOM& py, double /*depth*/) {
  return py.WIDTH;
}

bool continuous_wall(const PYCOM& py) {
  return py.SRATIO < kContinuousWall;
}

// The ratio test is strict, so a wall exactly at the limit takes its width.
double deflection_scale(const PYCOM& py, const SoilCells& cells) {
  return continuous_wall(py) ? cells.FOOT : py.WIDTH;
}

Flow end_non_finite(PyRun& run, const CurvePass& cp) {
  static const Layout kLine{
      "(/,/,'     ERROR -- NO FINITE P-Y CURVE FOR SUBLAYER',I3,' AT DEPTH',F10.2,A3)"};
  // The depth shown is that of the failing pass, measured from that side's own surface and not
  // from the wall top.
  write(run.report, kLine, {cp.j, cp.shown_depth(run.control.IUNIT), run.unitw.UDEP3});
  return Flow::EndRun;
}

}  // namespace torven
