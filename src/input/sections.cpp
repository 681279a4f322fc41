#include "input/sections.h"

#include <span>
#include <vector>

#include "report/early_end.h"
#include "report/layout_writer.h"
#include "report/report_helpers.h"

namespace torven {
namespace {

// 1e12 in single precision: the mm^4 of the input become m^4.
constexpr double kSiInertiaDivisor = double(1.0e12f);

// Columns 1.. of a 1-based row (column 0 is unused).
template <class T, std::size_t N>
std::span<T> columns(std::array<T, N>& row) {
  return std::span<T>(row).subspan(1);
}

double inertia_as_internal(double inertia, int iunit) {
  return iunit == 2 ? inertia / kSiInertiaDivisor : inertia;
}

// A record of the ten properties, the eleventh real and (at the top only) the taper flag.
void read_properties(RecordReader& in, CrossSections::Props& props, double& extra, int* taper) {
  std::vector<Target> targets;
  for (std::size_t c = 1; c < props.size(); ++c) targets.emplace_back(props[c]);
  targets.emplace_back(extra);
  if (taper != nullptr) targets.emplace_back(*taper);
  in.read(targets);
}

// The start of a table row: 5 blanks and the row's number in 5 columns.
void start_row(TextOut& report, int number) {
  WRBLNK(report, 5);
  WRINT(report, 5, number);
}

void read_wall_sections(RecordReader& in, TextOut& report, const UNITW& words, WallSections& ws,
                        int nws) {
  static const Layout kTitle{"(/,5X,'* WALL SECTIONS *')"};
  static const Layout kHeading{"(/,5X,'  SECT',9X,' TOP ',7X,'BOTTOM',5X,'SECTION')"};
  static const Layout kUnits{"(5X,'      ',9X,1X,A2,12X,A2)"};
  for (int k = 1; k <= nws; ++k) {
    const auto n = static_cast<std::size_t>(k);
    in.read(ws.XSTOP[n], ws.XSBOT[n], ws.ISECX[n]);
  }

  write(report, kTitle);
  write(report, kHeading);
  write(report, kUnits, {words.UDEP2, words.UDEP2});
  for (int k = 1; k <= nws; ++k) {
    const auto n = static_cast<std::size_t>(k);
    start_row(report, k);
    WRBLNK(report, 1);
    WRREAL(report, 14, 5, ws.XSTOP[n]);
    WRREAL(report, 14, 5, ws.XSBOT[n]);
    WRBLNK(report, 3);
    WRINT(report, 5, ws.ISECX[n]);
    WREOL(report);
  }
  WREOL(report);
}

void clear_cross_section(CrossSections& xs, int i) {
  const auto row = static_cast<std::size_t>(i);
  xs.DIMT[row].fill(0.0);
  xs.DIMB[row].fill(0.0);
  xs.PROPT[row].fill(0.0);
  xs.PROPB[row].fill(0.0);
  xs.WTHK[row] = 0.0;
  xs.PROPTX[row] = 0.0;
  xs.PROPBX[row] = 0.0;
  xs.WSEC[row] = 0.0;
}

// The nonlinear records are not read by this version: the run ends in order at the first
// nonlinear cross section, before anything is misread.
Flow nonlinear_not_available(TextOut& report, int i) {
  static const Layout kLayout{
      "(/,/,'     CROSS SECTION ',I5,' IS NONLINEAR: NONLINEAR SECTIONS ARE NOT AVAILABLE')"};
  write(report, kLayout, {i});
  return Flow::EndRun;
}

Flow read_cross_section(RecordReader& in, TextOut& report, CrossSections& xs,
                        SectionStiffness& stiff, int iunit, int i) {
  const auto r = static_cast<std::size_t>(i);
  in.read(xs.ICSD[r], xs.ICSD[r], xs.ISHAPE[r], xs.INLIN[r]);
  in.read(Target(xs.CSNAME[r], kSectionNameLength));
  if (xs.INLIN[r] != 0) return nonlinear_not_available(report, i);

  in.read_all(columns(xs.DIMT[r]));
  read_properties(in, xs.PROPT[r], xs.PROPTX[r], &xs.ITAPER[r]);
  stiff.SECI[r] = inertia_as_internal(xs.PROPT[r][4], iunit);
  stiff.SECE[r] = xs.PROPT[r][9];
  stiff.SECIB[r] = stiff.SECI[r];
  stiff.SECEB[r] = stiff.SECE[r];
  if (xs.ITAPER[r] > 0) {
    in.read_all(columns(xs.DIMB[r]));
    read_properties(in, xs.PROPB[r], xs.PROPBX[r], nullptr);
    stiff.SECIB[r] = inertia_as_internal(xs.PROPB[r][4], iunit);
    stiff.SECEB[r] = xs.PROPB[r][9];
  } else {
    xs.DIMB[r] = xs.DIMT[r];
    xs.PROPB[r] = xs.PROPT[r];
    xs.PROPBX[r] = xs.PROPTX[r];
  }
  auto& code = xs.ICSB[r];
  in.read(code[1], code[2], xs.WTHK[r], code[3], code[4], code[5], code[6], code[7], code[8]);
  in.read(Target(xs.STNAME[r], kSectionNameLength));
  return Flow::Continue;
}

// Main width of an elastic section: the diameter, or the width of a sheet pile; a uniform section
// of an unknown shape has none.
void set_elastic_width(CrossSections& xs, std::size_t r) {
  if (xs.ITAPER[r] != 0 || (xs.ISHAPE[r] >= 0 && xs.ISHAPE[r] <= 5)) {
    xs.WSEC[r] = xs.DIMT[r][1];
  } else if (xs.ISHAPE[r] == 6) {
    xs.WSEC[r] = xs.DIMT[r][3];
  }
}

// The cross-section echo: its heading, and the main width of every section, which is set as the
// echo passes it.
void echo_cross_sections(TextOut& report, CrossSections& xs, int ncs) {
  static const Layout kTitle{"(/,5X,'* CROSS SECTIONS *')"};
  write(report, kTitle);
  for (int i = 1; i <= ncs; ++i) {
    const auto r = static_cast<std::size_t>(i);
    if (xs.INLIN[r] == 0) set_elastic_width(xs, r);
  }
}

void write_properties_table(TextOut& report, const UNITW& words, const CrossSections& xs, int ncs) {
  static const Layout kTitle{"(/,/,5X,'* CROSS SECTIONS PROPERTIES *')"};
  static const Layout kElastic{"(/,5X,'         ELASTIC SECTIONS         ')"};
  static const Layout kElasticHeading{"(/,5X,'  SECT',11X,'DIAM,',A2,5X,'  I,',A2,A2,A1)"};
  static const Layout kNonlinear{"(/,5X,'         NONLINEAR SECTIONS       ')"};
  static const Layout kNonlinearHeading{"(/,5X,'  SECT',11X,'DIAM,',A2,5X)"};
  write(report, kTitle);
  bool any_elastic = false;
  bool any_nonlinear = false;
  for (int i = 1; i <= ncs; ++i) {
    (xs.INLIN[static_cast<std::size_t>(i)] == 0 ? any_elastic : any_nonlinear) = true;
  }
  if (any_elastic) {
    write(report, kElastic);
    write(report, kElasticHeading, {words.USML2, words.USML2, words.UPOW, words.UFOUR});
    for (int i = 1; i <= ncs; ++i) {
      const auto r = static_cast<std::size_t>(i);
      if (xs.INLIN[r] != 0) continue;
      start_row(report, i);
      WRBLNK(report, 1);
      if (xs.ITAPER[r] != 0) {
        WRBLNK(report, 1);
        WRCHR3(report, "TOP");
        WRBLNK(report, 1);
      } else {
        WRBLNK(report, 5);
      }
      WRREAL(report, 14, 5, xs.DIMT[r][1]);
      WRREAL(report, 14, 5, xs.PROPT[r][4]);
      WREOL(report);
      if (xs.ITAPER[r] > 0) {
        WRBLNK(report, 12);
        WRCHR3(report, "BOT");
        WRBLNK(report, 1);
        WRREAL(report, 14, 5, xs.DIMB[r][1]);
        WRREAL(report, 14, 5, xs.PROPB[r][4]);
        WREOL(report);
      }
    }
  }
  if (any_nonlinear) {
    write(report, kNonlinear);
    write(report, kNonlinearHeading, {words.USML2});
    for (int i = 1; i <= ncs; ++i) {
      const auto r = static_cast<std::size_t>(i);
      if (xs.INLIN[r] != 1) continue;
      start_row(report, i);
      WRBLNK(report, 6);
      WRREAL(report, 14, 5, xs.DIMT[r][1]);
      WREOL(report);
    }
  }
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

Flow read_user_sets(RecordReader& in, TextOut& report, UserSets& us, int nnlei) {
  int ignored = 0;
  in.read(ignored);
  for (int s = 1; s <= nnlei; ++s) {
    const auto set = static_cast<std::size_t>(s);
    in.read(us.AXTUS[set]);
    if (!read_count(in, us.NPTUS[set], kMaxUserSetPoints)) return too_much_data(report);
    for (int k = 1; k <= us.NPTUS[set]; ++k) {
      const auto p = static_cast<std::size_t>(k);
      in.read(us.MUS[set][p], us.PHIUS[set][p]);
    }
  }
  // The user-defined echo lists the sets of user-defined-EI sections, which are nonlinear; with
  // only elastic sections it is this one line.
  WREOL(report);
  return Flow::Continue;
}

Flow read_moment_curvature_sets(RecordReader& in, TextOut& report, MomentCurvatureSets& mc,
                                int ncs) {
  for (int b = 1; b <= ncs; ++b) {
    auto& count = mc.CNTAX[static_cast<std::size_t>(b)];
    if (!read_count(in, count[0], kMaxAxialSets)) return too_much_data(report);
    for (int m = 1; m <= count[0]; ++m) {
      const auto set = static_cast<std::size_t>(m);
      in.read(mc.AXGEN[static_cast<std::size_t>(b)][set],
              mc.AXGEN2[static_cast<std::size_t>(b)][set]);
      if (!read_count(in, count[set], kMaxSetPoints)) return too_much_data(report);
      double moment = 0.0;
      double curvature = 0.0;
      for (int k = 1; k <= count[set]; ++k) {
        const auto p = static_cast<std::size_t>(k);
        if (m == 1) {
          in.read(mc.MGEN[static_cast<std::size_t>(b)][p],
                  mc.PHIGEN[static_cast<std::size_t>(b)][p]);
        } else {
          in.read(moment, curvature);
        }
      }
    }
  }
  return Flow::Continue;
}

}  // namespace

Flow read_sections(Engine& engine, RunIO& io) {
  const CONTROL& control = engine.control;
  if (control.NWS <= 0) return Flow::Continue;
  if (control.NWS > kMaxWallSections || control.NCS > kMaxStiffnessEntries ||
      control.NNLEI > kMaxUserSets) {
    return too_much_data(io.report);
  }
  RecordReader& in = io.input;
  read_wall_sections(in, io.report, engine.unitw, engine.wallsec, control.NWS);
  for (int i = 1; i <= control.NCS; ++i) clear_cross_section(engine.xsect, i);
  for (int i = 1; i <= control.NCS; ++i) {
    if (read_cross_section(in, io.report, engine.xsect, engine.stiff, control.IUNIT, i) ==
        Flow::EndRun) {
      return Flow::EndRun;
    }
  }
  echo_cross_sections(io.report, engine.xsect, control.NCS);
  write_properties_table(io.report, engine.unitw, engine.xsect, control.NCS);
  if (control.NNLEI > 0 &&
      read_user_sets(in, io.report, engine.usersets, control.NNLEI) == Flow::EndRun) {
    return Flow::EndRun;
  }
  return read_moment_curvature_sets(in, io.report, engine.mcsets, control.NCS);
}

}  // namespace torven
