#include "pycurves/lookups.h"

#include <algorithm>
#include <optional>

#include "common/failures.h"
#include "report/layout_writer.h"

namespace torven {
namespace {

// Below this a strength-table value counts as missing at a repeated depth.
constexpr double kMissing = 1e-20;

using StrengthColumn = Table<double, kMaxStrengthRows>;

// What a lookup takes at a depth held by two rows (a sublayer boundary): a the upper sublayer's
// bottom value, b the lower sublayer's top value.
enum class Boundary {
  LowerUnlessMissing,  // the strength: b, unless it is missing
  MeanOfGiven,         // the mean of the two, or the one given when the other is missing
};

double boundary_value(Boundary rule, double a, double b) {
  if (rule == Boundary::LowerUnlessMissing) return b >= kMissing ? b : a;
  if (b < kMissing) return a;
  if (a < kMissing) return b;
  return (a + b) / 2.0;
}

// The step rule of the strength-table lookups: the value of column v at x, none when x lies below
// the last row (or the table has fewer than two rows). A depth above the first row
// extrapolates the line through the first two rows.
std::optional<double> strength_at(const PYCOM& py, const StrengthColumn& v, Boundary rule,
                                  double x) {
  const StrengthColumn& X = py.XSTR;
  const int n = std::min(py.NSTR, kMaxStrengthRows);
  int i = 2;
  while (i <= n && !(X[i] >= x)) ++i;
  if (i > n) return std::nullopt;
  if (x == X[n]) return v[i];
  if (x == X[i]) return X[i + 1] == X[i] ? boundary_value(rule, v[i], v[i + 1]) : v[i];
  // Only above a table whose first two rows share a depth: no line to extrapolate, so the first
  // row's value holds up there.
  if (X[i] == X[i - 1]) return v[i - 1];
  return v[i - 1] + ((v[i] - v[i - 1]) / (X[i] - X[i - 1])) * (x - X[i - 1]);
}

// The console warning of a strength-table lookup beyond the table, written twice, and its stop.
[[noreturn]] void beyond_strength_table(const Layout& warning, double x, std::ostream& console,
                                        int code) {
  TextOut out(console);
  write(out, warning, {x});
  write(out, warning, {x});
  out.flush();
  throw NumberedStop{code};
}

const Layout& phi_curve_warning() {
  static const Layout kWarning{
      "(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF X =',D9.1,' IS BEYOND THE EXTENT OF',/,5X,"
      "'THE INPUT PHI CURVE')"};
  return kWarning;
}

// Sums over the first rows of a unit-weight table down to z (below the wall top), from the
// surface at depth o: the weight times thickness and the thickness.
struct WeightSums {
  double S = 0.0;
  double D = 0.0;
};

using WeightRows = Table<UnitWeightRow, kMaxUnitWeightRows>;

WeightSums weight_walk(const WeightRows& rows, int n, double o, double z, double start) {
  WeightSums sums{start, 0.0};
  for (int r = 1; r <= n; ++r) {
    const UnitWeightRow& w = rows[r];
    if (w.ZB <= o) continue;
    const double h = w.ZB - w.ZT;
    if (w.ZB <= z) {
      sums.S += ((w.GT + w.GB) - (w.WT + w.WB)) * h / 2.0;
      sums.D += h;
      continue;
    }
    // The row that holds z counts from its own top down to z. A row that starts at or below z
    // (a gap in the rows) holds nothing above z.
    const double e = z - w.ZT;
    if (e > 0.0) {
      const double g = w.GT + (w.GB - w.GT) * e / h;
      const double wat = w.WT + (w.WB - w.WT) * e / h;
      sums.S += ((w.GT + g) - (w.WT + wat)) * e / 2.0;
      sums.D += e;
    }
    break;
  }
  return sums;
}

enum class Integral { MeanWeight, Stress };

// One unit-weight integral: x below the surface at depth o below the wall top. The excavation
// side has no soil above its surface; q0 is the pressure on the surface (the backfill's
// surcharge). Beyond the last row the report gets the warning and the run stops with code 4.
double weight_integral(const WeightRows& rows, int count, double o, double x, double q0,
                       bool none_above_surface, Integral kind, TextOut& report) {
  const double z = x + o;
  const int n = std::clamp(count, 0, kMaxUnitWeightRows);
  const double first_top = n > 0 ? rows[1].ZT : 0.0;
  if (z <= first_top) return 0.0;
  if (none_above_surface && z <= o) return 0.0;
  if (!(z <= (n > 0 ? rows[n].ZB : 0.0))) {
    static const Layout kWarning{
        "(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF X =',E9.2,'IS BEYOND THE EXTENT OF/',5X,"
        "'THE INPUT CURVE FOR UNIT WEIGHT')"};
    write(report, kWarning, {z});
    report.flush();
    throw NumberedStop{4};
  }
  const WeightSums sums = weight_walk(rows, n, o, z, q0);
  if (kind == Integral::Stress) return sums.S;
  return sums.D > 0.0 ? sums.S / sums.D : 0.0;
}

}  // namespace

bool in_strength_table(const PYCOM& py, double x) {
  const int n = std::min(py.NSTR, kMaxStrengthRows);
  for (int i = 2; i <= n; ++i) {
    if (py.XSTR[i] >= x) return true;
  }
  return false;
}

double CINTP(const PYCOM& py, double x, std::ostream& console) {
  if (const auto value = strength_at(py, py.CSTR, Boundary::LowerUnlessMissing, x)) return *value;
  static const Layout kWarning{
      "(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF X =',D9.1,'IS BEYOND THE EXTENT OF',/,5X,"
      "'THE INPUT STRENGTH CURVE')"};
  beyond_strength_table(kWarning, x, console, 1);
}

double KINTP(const PYCOM& py, double x, std::ostream& console) {
  if (const auto value = strength_at(py, py.KPYSTR, Boundary::MeanOfGiven, x)) return *value;
  beyond_strength_table(phi_curve_warning(), x, console, 0);
}

// Beyond the table E50 is not given: 0, so the caller takes its default by strength.
double EINTP(const PYCOM& py, double x) {
  return EINTP(py, py.E50STR, x);
}

double EINTP(const PYCOM& py, const StrengthColumn& column, double x) {
  if (const auto value = strength_at(py, column, Boundary::MeanOfGiven, x)) return *value;
  return 0.0;
}

double PHINTP(const PYCOM& py, double x, std::ostream& console) {
  if (const auto value = strength_at(py, py.PHISTR, Boundary::MeanOfGiven, x)) return *value;
  beyond_strength_table(phi_curve_warning(), x, console, 0);
}

double GAVGX(const PYCOM& py, double x) {
  const auto& X = py.XGAM;
  const auto& G = py.GAMS;
  const int n = std::min(py.NGAM, kMaxEchoWeightRows);
  const double d = x - py.TOPS[1];
  if (d < 0.0 || n < 2) return 0.0;
  if (d < py.TOLX || d == 0.0) {
    for (int k = 1; k <= n; ++k) {
      if (G[k] > 0.0) return G[k];
    }
    return G[n];
  }
  double sum = 0.0;
  for (int i = 2; i <= n; ++i) {
    if (X[i] <= x) {
      sum += (G[i - 1] + G[i]) / 2.0 * (X[i] - X[i - 1]) / d;
      continue;
    }
    const double dx = X[i] - X[i - 1];
    if (dx >= py.TOLX && dx > 0.0) {
      const double g = G[i - 1] + (G[i] - G[i - 1]) * (x - X[i - 1]) / dx;
      sum += (G[i - 1] + g) / 2.0 * (x - X[i - 1]) / d;
    }
    return sum;
  }
  if (x > X[n]) throw NumberedStop{4};
  return sum;
}

double GAVGE(const UWT& uwt, double xexc2, double x, TextOut& report) {
  return weight_integral(uwt.UWTE, uwt.NUWTE, xexc2, x, 0.0, true, Integral::MeanWeight, report);
}

double SIGVE(const UWT& uwt, double xexc2, double x, TextOut& report) {
  return weight_integral(uwt.UWTE, uwt.NUWTE, xexc2, x, 0.0, true, Integral::Stress, report);
}

double GAVGB(const UWT& uwt, double x, TextOut& report) {
  return weight_integral(uwt.UWTB, uwt.NUWTB, uwt.UWTOFF, x, 0.0, false, Integral::MeanWeight,
                         report);
}

double SIGVB(const UWT& uwt, double q0, double x, TextOut& report) {
  return weight_integral(uwt.UWTB, uwt.NUWTB, uwt.UWTOFF, x, q0, false, Integral::Stress, report);
}

}  // namespace torven
