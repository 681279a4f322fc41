#include "input/nonlinear_data.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "input/columns.h"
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

template <class Table>
auto& at(Table& table, int i) {
  return table[static_cast<std::size_t>(i)];
}

void read_runs(RecordReader& in, CrossSections& xs, std::size_t r, std::span<const Run> runs) {
  std::vector<Target> targets;
  for (const Run& run : runs) {
    for (int c = run.first; c <= run.last; ++c) {
      if (run.integer) {
        targets.emplace_back(at(xs.NLINT[r], c));
      } else {
        targets.emplace_back(at(xs.NLDIM[r], c));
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
void read_rows(RecordReader& in, std::span<CrossSections::Bar> rows, int count) {
  for (int k = 1; k <= count; ++k) in.read_all(columns(at(rows, k)));
}

// `count` records of one value each.
void read_list(RecordReader& in, std::span<double> list, int count) {
  for (int k = 1; k <= count; ++k) in.read(at(list, k));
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
void echo_set(TextOut& report, const UNITW& words, int n, double axial,
              std::span<const double> moments, std::span<const double> curvatures, int points) {
  static const Layout kSet{"(/,5X,'   SET          =  ',I5)"};
  static const Layout kAxial{"(/,5X,'   AXIAL THRUST =  ',F10.4,2X,A4)"};
  static const Layout kTitles{"(/,5X,'   N  ',9X,' CURVATURE ',7X,' MOMENT ',7X,'   EI   ')"};
  static const Layout kUnits{"(5X,8X,9X,'RAD/',A2,9X,A4,'-',A2,9X,A4,'-',A2,'**2')"};
  write(report, kSet, {n});
  write(report, kAxial, {axial, words.UFRC4});
  write(report, kTitles);
  write(report, kUnits, {words.ULEN2, words.UFRC4, words.ULEN2, words.UFRC4, words.ULEN2});
  for (int k = 1; k <= points; ++k) {
    const double phi = at(curvatures, k);
    const double moment = at(moments, k);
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
}

bool user_defined_ei(const CrossSections& xs, int i) {
  const auto r = static_cast<std::size_t>(i);
  return xs.INLIN[r] == 1 && xs.NLTYP(r) == 10;
}

// Whether any of sections 1..ncs is nonlinear with a type that is (or is not) user-defined EI.
bool any_nonlinear(const CrossSections& xs, int ncs, bool user_defined) {
  for (int i = 1; i <= ncs; ++i) {
    const auto r = static_cast<std::size_t>(i);
    if (xs.INLIN[r] != 0 && (xs.NLTYP(r) == 10) == user_defined) return true;
  }
  return false;
}

Flow read_user_sets(RecordReader& in, TextOut& report, const UNITW& words, const CrossSections& xs,
                    UserSets& us, int nnlei, int ncs) {
  static const Layout kTitle{"(/,5X,'* USER DEFINED NONLINEAR EI *')"};
  int ignored = 0;
  in.read(ignored);
  for (int s = 1; s <= nnlei; ++s) {
    in.read(at(us.AXTUS, s));
    if (!read_count(in, at(us.NPTUS, s), kMaxUserSetPoints)) return too_much_data(report);
    for (int k = 1; k <= at(us.NPTUS, s); ++k)
      in.read(at(at(us.MUS, s), k), at(at(us.PHIUS, s), k));
  }
  if (any_nonlinear(xs, ncs, true)) {
    write(report, kTitle);
    // A set prints when the cross section of its own number is a user-defined-EI section.
    for (int s = 1; s <= nnlei; ++s) {
      if (!user_defined_ei(xs, s)) continue;
      echo_set(report, words, s, at(us.AXTUS, s), at(us.MUS, s), at(us.PHIUS, s), at(us.NPTUS, s));
    }
  }
  WREOL(report);
  return Flow::Continue;
}

// Only the points of set 1 are kept; those of the other sets are read past.
Flow read_moment_curvature_sets(RecordReader& in, TextOut& report, MomentCurvatureSets& mc,
                                int ncs) {
  for (int b = 1; b <= ncs; ++b) {
    auto& count = at(mc.CNTAX, b);
    if (!read_count(in, count[0], kMaxAxialSets)) return too_much_data(report);
    for (int m = 1; m <= count[0]; ++m) {
      in.read(at(at(mc.AXGEN, b), m), at(at(mc.AXGEN2, b), m));
      if (!read_count(in, at(count, m), kMaxSetPoints)) return too_much_data(report);
      double moment = 0.0;
      double curvature = 0.0;
      for (int k = 1; k <= at(count, m); ++k) {
        if (m == 1) {
          in.read(at(at(mc.MGEN, b), k), at(at(mc.PHIGEN, b), k));
        } else {
          in.read(moment, curvature);
        }
      }
    }
  }
  return Flow::Continue;
}

void echo_generated_sets(TextOut& report, const UNITW& words, const CrossSections& xs,
                         const MomentCurvatureSets& mc, int ncs) {
  static const Layout kTitle{"(/,5X,'* INTERNALLY GENERATED NONLINEAR EI *')"};
  if (ncs <= 0 || !any_nonlinear(xs, ncs, false)) return;
  write(report, kTitle);
  for (int b = 1; b <= ncs; ++b) {
    const auto r = static_cast<std::size_t>(b);
    if (xs.INLIN[r] != 1 || xs.NLTYP(r) == 10) continue;
    echo_set(report, words, b, at(mc.AXGEN, b)[1], at(mc.MGEN, b), at(mc.PHIGEN, b),
             at(mc.CNTAX, b)[1]);
  }
  WREOL(report);
}

// A user-defined-EI section takes its user set as its set 1.
Flow copy_user_sets(TextOut& report, const CrossSections& xs, const UserSets& us,
                    MomentCurvatureSets& mc, int ncs, int nnlei) {
  static const Layout kMissing{
      "(/,/,'     ERROR -- CROSS SECTION',I4,': USER SET',I4,' IS NOT GIVEN')"};
  for (int b = 1; b <= ncs; ++b) {
    if (!user_defined_ei(xs, b)) continue;
    const int s = at(xs.NLINT, b)[29];
    if (s < 1 || s > nnlei) {
      write(report, kMissing, {b, s});
      return Flow::EndRun;
    }
    auto& count = at(mc.CNTAX, b);
    count[0] = 1;
    count[1] = at(us.NPTUS, s);
    at(mc.AXGEN, b)[1] = at(us.AXTUS, s);
    at(mc.AXGEN2, b)[1] = 0.0;
    for (int k = 1; k <= count[1]; ++k) {
      at(at(mc.MGEN, b), k) = at(at(us.MUS, s), k);
      at(at(mc.PHIGEN, b), k) = at(at(us.PHIUS, s), k);
    }
  }
  return Flow::Continue;
}

// The stiffness of a nonlinear station divides by the curvature of point 2 of set 1 and, with the
// width adjustment, by the main width: a section the wall is built of must have both.
Flow check_nonlinear_sections(TextOut& report, const CONTROL& control, const WallSections& ws,
                              const CrossSections& xs, const MomentCurvatureSets& mc) {
  static const Layout kFault{"(/,/,'     ERROR -- CROSS SECTION',I4,': ',A)"};
  for (int k = 1; k <= control.NWS; ++k) {
    const int b = at(ws.ISECX, k);
    if (b < 1 || b > control.NCS || at(xs.INLIN, b) == 0) continue;
    const auto& count = at(mc.CNTAX, b);
    const int points = count[0] >= 1 ? count[1] : 0;
    std::string_view fault;
    if (points < 2) {
      fault = "FIRST MOMENT-CURVATURE SET HAS FEWER THAN TWO POINTS";
    } else if (at(mc.PHIGEN, b)[2] == 0.0) {
      fault = "CURVATURE OF POINT 2 OF THE FIRST MOMENT-CURVATURE SET IS ZERO";
    } else if (control.KADJWP == 1 && at(xs.WSEC, b) == 0.0) {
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
  const auto r = static_cast<std::size_t>(i);
  auto& top = xs.PROPT[r];
  in.read(xs.DIMT[r][1], xs.PROPTX[r], top[2], top[3], top[4], top[6], top[7], top[8], top[9]);
  xs.DIMB[r][1] = xs.DIMT[r][1];
  xs.PROPB[r] = top;
  xs.PROPBX[r] = xs.PROPTX[r];
  read_runs(in, xs, r, kN2);
  read_runs(in, xs, r, kN3);
  in.read(Target(xs.NLNAME[r], kSectionNameLength));

  auto& ni = xs.NLINT[r];
  read_runs(in, xs, r, kN5);
  read_runs(in, xs, r, kN6);
  if (!fits(ni[10], kMaxBars)) return too_much_data(report);
  read_rows(in, xs.NLBAR[r], ni[10]);
  read_runs(in, xs, r, kN8);
  if (!fits(ni[22], kMaxStrands)) return too_much_data(report);
  read_rows(in, xs.NLSTR[r], ni[22]);
  read_runs(in, xs, r, kN10);
  if (!fits(ni[23], kMaxListValues)) return too_much_data(report);
  read_list(in, xs.NLLST1[r], ni[23]);
  read_runs(in, xs, r, kN12);
  read_runs(in, xs, r, kN13);
  if (ni[35] > 0 && ni[36] > 0) {
    if (!fits(ni[35], kMaxListValues)) return too_much_data(report);
    read_list(in, xs.NLLST2[r], ni[35]);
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
  echo_generated_sets(io.report, engine.unitw, engine.xsect, engine.mcsets, control.NCS);
  if (copy_user_sets(io.report, engine.xsect, engine.usersets, engine.mcsets, control.NCS,
                     control.NNLEI) == Flow::EndRun) {
    return Flow::EndRun;
  }
  return check_nonlinear_sections(io.report, control, engine.wallsec, engine.xsect, engine.mcsets);
}

}  // namespace torven
