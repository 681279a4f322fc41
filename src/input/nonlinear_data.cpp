#include "input/nonlinear_data.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/early_end.h"
#include "report/layout_writer.h"
#include "report/report_helpers.h"

namespace torven {
namespace {

// A run of consecutive columns of NLINT (integers) or NLDIM (doubles) in a record.
struct Run {
  bool integer;
  int first;
  int last;
};
constexpr Run ints(int first, int last) {
  return {true, first, last};
}
constexpr Run reals(int first, int last) {
  return {false, first, last};
}

// The records of fixed shape, in the order of their values.
constexpr Run kN2[] = {ints(1, 1), reals(1, 10)};
constexpr Run kN3[] = {reals(11, 16), ints(2, 5)};
constexpr Run kN5[] = {ints(6, 10), reals(17, 21), ints(11, 11)};
constexpr Run kN6[] = {ints(12, 17), reals(22, 25)};
constexpr Run kN8[] = {ints(18, 19), ints(21, 21),  ints(20, 20),
                       ints(22, 22), reals(26, 30), reals(37, 38)};
constexpr Run kN10[] = {ints(23, 25), reals(31, 32)};
constexpr Run kN12[] = {ints(29, 30), ints(26, 28), ints(31, 32), reals(33, 36)};
constexpr Run kN13[] = {ints(33, 33), ints(35, 36), ints(34, 34), reals(39, 40)};

void read_runs(RecordReader& in, CrossSections& xs, int r, std::span<const Run> runs) {
  std::vector<Target> targets;
  for (const Run& run : runs) {
    for (int c = run.first; c <= run.last; ++c) {
      if (run.integer) {
        targets.emplace_back(xs.NLINT[r][c]);
      } else {
        targets.emplace_back(xs.NLDIM[r][c]);
      }
    }
  }
  in.read(targets);
}

// A count read as part of a record; one beyond its table is not kept.
bool fits(int& count, int room) {
  if (count <= room) return true;
  count = 0;
  return false;
}

// `count` records of a row of 5 values each.
template <int N>
void read_rows(RecordReader& in, Table<CrossSections::Bar, N>& rows, int count) {
  for (int k = 1; k <= count; ++k) in.read_all(rows[k]);
}

// `count` records of one value each.
template <int N>
void read_list(RecordReader& in, Table<double, N>& list, int count) {
  for (int k = 1; k <= count; ++k) in.read(list[k]);
}

// Reads a count record whose second integer is the count (the first is ignored) into `count`,
// which keeps its value when the item is left out. Returns false when it exceeds `room`.
bool read_count(RecordReader& in, int& count, int room) {
  int ignored = 0;
  int value = count;
  in.read(ignored, value);
  if (value > room) return false;
  count = value;
  return true;
}

// The heading of a moment-curvature set and its point rows; a point of no curvature has no EI.
// A point whose EI is beyond the range of the numbers (a huge moment at a tiny curvature) ends the
// run in order in place of its row.
template <int N>
Flow echo_set(TextOut& report, const UNITW& words, int n, double axial,
              const Table<double, N>& moments, const Table<double, N>& curvatures, int points) {
  static const Layout kSet{
      "(/,"
      "5X,'   SET          =  ',I5)"};
  static const Layout kAxial{
      "(/,"
      "5X,'   AXIAL THRUST =  ',F10.4,2X,A4)"};
  static const Layout kTitles{
      "(/,"
      "5X,'   N  ',9X,' CURVATURE ',7X,' MOMENT ',7X,'   EI   ')"};
  static const Layout kUnits{"(5X,8X,9X,'RAD/',A2,9X,A4,'-',A2,9X,A4,'-',A2,'**2')"};
  write(report, kSet, {n});
  write(report, kAxial, {axial, words.UFRC4});
  write(report, kTitles);
  write(report, kUnits, {words.ULEN2, words.UFRC4, words.ULEN2, words.UFRC4, words.ULEN2});
  for (int k = 1; k <= points; ++k) {
    const double phi = curvatures[k];
    const double moment = moments[k];
    if (phi > 0.0 && !std::isfinite(moment / phi)) {
      return not_finite(report,
                        "THE EI OF POINT " + std::to_string(k) + " OF SET " + std::to_string(n));
    }
    WRBLNK(report, 5);
    WRINT(report, 5, k);
    WRBLNK(report, 4);
    WRREAL(report, 14, 5, phi);
    WRBLNK(report, 4);
    WRREAL(report, 14, 5, moment);
    WRBLNK(report, 4);
    if (phi > 0.0) WRREAL(report, 14, 5, moment / phi);
    WREOL(report);
  }
  return Flow::Continue;
}

bool user_defined_ei(const CrossSections& xs, int i) {
  return xs.INLIN[i] == 1 && xs.NLTYP(i) == 10;
}

// Whether any of sections 1..ncs is nonlinear with a type that is (or is not) user-defined EI.
bool any_nonlinear(const CrossSections& xs, int ncs, bool user_defined) {
  for (int i = 1; i <= ncs; ++i) {
    if (xs.INLIN[i] != 0 && (xs.NLTYP(i) == 10) == user_defined) return true;
  }
  return false;
}

Flow read_user_sets(RecordReader& in, TextOut& report, const UNITW& words, const CrossSections& xs,
                    UserSets& us, int nnlei, int ncs) {
  static const Layout kTitle{
      "(/,"
      "5X,'* USER DEFINED NONLINEAR EI *')"};
  int ignored = 0;
  in.read(ignored);
  for (int s = 1; s <= nnlei; ++s) {
    in.read(us.AXTUS[s]);
    if (!read_count(in, us.NPTUS[s], kMaxUserSetPoints)) return too_much_data(report);
    for (int k = 1; k <= us.NPTUS[s]; ++k) in.read(us.MUS[s][k], us.PHIUS[s][k]);
  }
  if (any_nonlinear(xs, ncs, true)) {
    write(report, kTitle);
    // A set prints when the cross section of its own number is a user-defined-EI section.
    for (int s = 1; s <= nnlei; ++s) {
      if (!user_defined_ei(xs, s)) continue;
      if (echo_set(report, words, s, us.AXTUS[s], us.MUS[s], us.PHIUS[s], us.NPTUS[s]) ==
          Flow::EndRun) {
        return Flow::EndRun;
      }
    }
  }
  WREOL(report);
  return Flow::Continue;
}

// Only the points of set 1 are kept; those of the other sets are read past.
Flow read_moment_curvature_sets(RecordReader& in, TextOut& report, MomentCurvatureSets& mc,
                                int ncs) {
  for (int b = 1; b <= ncs; ++b) {
    auto& count = mc.CNTAX[b];
    if (!read_count(in, count[0], kMaxAxialSets)) return too_much_data(report);
    for (int m = 1; m <= count[0]; ++m) {
      in.read(mc.AXGEN[b][m], mc.AXGEN2[b][m]);
      if (!read_count(in, count[m], kMaxSetPoints)) return too_much_data(report);
      double moment = 0.0;
      double curvature = 0.0;
      for (int k = 1; k <= count[m]; ++k) {
        if (m == 1) {
          in.read(mc.MGEN[b][k], mc.PHIGEN[b][k]);
        } else {
          in.read(moment, curvature);
        }
      }
    }
  }
  return Flow::Continue;
}

Flow echo_generated_sets(TextOut& report, const UNITW& words, const CrossSections& xs,
                         const MomentCurvatureSets& mc, int ncs) {
  static const Layout kTitle{
      "(/,"
      "5X,'* INTERNALLY GENERATED NONLINEAR EI *')"};
  if (ncs <= 0 || !any_nonlinear(xs, ncs, false)) return Flow::Continue;
  write(report, kTitle);
  for (int b = 1; b <= ncs; ++b) {
    if (xs.INLIN[b] != 1 || xs.NLTYP(b) == 10) continue;
    if (echo_set(report, words, b, mc.AXGEN[b][1], mc.MGEN[b], mc.PHIGEN[b], mc.CNTAX[b][1]) ==
        Flow::EndRun) {
      return Flow::EndRun;
    }
  }
  WREOL(report);
  return Flow::Continue;
}

// A user-defined-EI section takes its user set as its set 1.
Flow copy_user_sets(TextOut& report, const CrossSections& xs, const UserSets& us,
                    MomentCurvatureSets& mc, int ncs, int nnlei) {
  static const Layout kMissing{
      "(/,/,"
      "'     ERROR -- CROSS SECTION',I4,': USER SET',I4,' IS NOT GIVEN')"};
  for (int b = 1; b <= ncs; ++b) {
    if (!user_defined_ei(xs, b)) continue;
    const int s = xs.NLINT[b][29];
    if (s < 1 || s > nnlei) {
      write(report, kMissing, {b, s});
      return Flow::EndRun;
    }
    auto& count = mc.CNTAX[b];
    count[0] = 1;
    count[1] = us.NPTUS[s];
    mc.AXGEN[b][1] = us.AXTUS[s];
    mc.AXGEN2[b][1] = 0.0;
    for (int k = 1; k <= count[1]; ++k) {
      mc.MGEN[b][k] = us.MUS[s][k];
      mc.PHIGEN[b][k] = us.PHIUS[s][k];
    }
  }
  return Flow::Continue;
}

// The stiffness of a nonlinear station divides by the curvature of point 2 of set 1 and, with the
// width adjustment, by the main width: a section the wall is built of must have both.
Flow check_nonlinear_sections(TextOut& report, const CONTROL& control, const WallSections& ws,
                              const CrossSections& xs, const MomentCurvatureSets& mc) {
  static const Layout kFault{
      "(/,/,"
      "'     ERROR -- CROSS SECTION',I4,': ',A)"};
  for (int k = 1; k <= control.NWS; ++k) {
    const int b = ws.ISECX[k];
    if (b < 1 || b > control.NCS || xs.INLIN[b] == 0) continue;
    const auto& count = mc.CNTAX[b];
    const int points = count[0] >= 1 ? count[1] : 0;
    std::string_view fault;
    if (points < 2) {
      fault = "FIRST MOMENT-CURVATURE SET HAS FEWER THAN TWO POINTS";
    } else if (mc.PHIGEN[b][2] == 0.0) {
      fault = "CURVATURE OF POINT 2 OF THE FIRST MOMENT-CURVATURE SET IS ZERO";
    } else if (control.KADJWP == 1 && xs.WSEC[b] == 0.0) {
      fault = "MAIN WIDTH IS ZERO: THE WIDTH ADJUSTMENT CANNOT BE MADE";
    }
    if (!fault.empty()) {
      write(report, kFault, {b, fault});
      return Flow::EndRun;
    }
  }
  return Flow::Continue;
}

}  // namespace

Flow read_nonlinear_records(RecordReader& in, TextOut& report, CrossSections& xs, int i) {
  auto& top = xs.PROPT[i];
  in.read(xs.DIMT[i][1], xs.PROPTX[i], top[2], top[3], top[4], top[6], top[7], top[8], top[9]);
  xs.DIMB[i][1] = xs.DIMT[i][1];
  xs.PROPB[i] = top;
  xs.PROPBX[i] = xs.PROPTX[i];
  read_runs(in, xs, i, kN2);
  read_runs(in, xs, i, kN3);
  in.read(Target(xs.NLNAME[i], kSectionNameLength));

  auto& ni = xs.NLINT[i];
  read_runs(in, xs, i, kN5);
  read_runs(in, xs, i, kN6);
  if (!fits(ni[10], kMaxBars)) return too_much_data(report);
  read_rows(in, xs.NLBAR[i], ni[10]);
  read_runs(in, xs, i, kN8);
  if (!fits(ni[22], kMaxStrands)) return too_much_data(report);
  read_rows(in, xs.NLSTR[i], ni[22]);
  read_runs(in, xs, i, kN10);
  if (!fits(ni[23], kMaxListValues)) return too_much_data(report);
  read_list(in, xs.NLLST1[i], ni[23]);
  read_runs(in, xs, i, kN12);
  read_runs(in, xs, i, kN13);
  if (ni[35] > 0 && ni[36] > 0) {
    if (!fits(ni[35], kMaxListValues)) return too_much_data(report);
    read_list(in, xs.NLLST2[i], ni[35]);
  }
  return Flow::Continue;
}

Flow read_moment_curvature_data(Engine& engine, RunIO& io) {
  const CONTROL& control = engine.control;
  RecordReader& in = io.input;
  if (control.NNLEI > 0 &&
      read_user_sets(in, io.report, engine.unitw, engine.xsect, engine.usersets, control.NNLEI,
                     control.NCS) == Flow::EndRun) {
    return Flow::EndRun;
  }
  if (read_moment_curvature_sets(in, io.report, engine.mcsets, control.NCS) == Flow::EndRun) {
    return Flow::EndRun;
  }
  if (echo_generated_sets(io.report, engine.unitw, engine.xsect, engine.mcsets, control.NCS) ==
      Flow::EndRun) {
    return Flow::EndRun;
  }
  if (copy_user_sets(io.report, engine.xsect, engine.usersets, engine.mcsets, control.NCS,
                     control.NNLEI) == Flow::EndRun) {
    return Flow::EndRun;
  }
  return check_nonlinear_sections(io.report, control, engine.wallsec, engine.xsect, engine.mcsets);
}

}  // namespace torven
