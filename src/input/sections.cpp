#include "input/sections.h"

#include <algorithm>
#include <vector>

#include "input/columns.h"
#include "input/nonlinear_data.h"
#include "input/section_echo.h"
#include "report/early_end.h"
#include "report/layout_writer.h"
#include "report/report_helpers.h"

namespace torven {
namespace {

// 1e12 in single precision: the mm^4 of the input become m^4.
constexpr double kSiInertiaDivisor = double(1.0e12f);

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
  // The nonlinear doubles up to 38 and the bar, strand and first further lists; the integers,
  // doubles 39 and 40 and the second further list are only overwritten by what is read.
  std::fill_n(xs.NLDIM[row].begin() + 1, 38, 0.0);
  xs.NLBAR[row] = {};
  xs.NLSTR[row] = {};
  xs.NLLST1[row].fill(0.0);
}

Flow read_cross_section(RecordReader& in, TextOut& report, CrossSections& xs,
                        SectionStiffness& stiff, int iunit, int i) {
  const auto r = static_cast<std::size_t>(i);
  in.read(xs.ICSD[r], xs.ICSD[r], xs.ISHAPE[r], xs.INLIN[r]);
  in.read(Target(xs.CSNAME[r], kSectionNameLength));
  if (xs.INLIN[r] != 0) return read_nonlinear_records(in, report, xs, i);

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
  echo_cross_sections(io.report, engine.unitw, engine.xsect, control.NCS);
  write_properties_table(io.report, engine.unitw, engine.xsect, control.NCS);
  return read_moment_curvature_data(engine, io);
}

}  // namespace torven
