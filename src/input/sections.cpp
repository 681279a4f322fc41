/*
 * Loads the wall-section and cross-section records into the engine's tables and reports them. The
 * counts are checked first, since the helpers index rows from 1 to the count without testing. The
 * cross sections are cleared before the first is read, because a section's records fill only the
 * fields of its own kind, elastic or nonlinear. Widths are derived once those fields are in; then
 * come the echo, the properties table and the moment-curvature data. An elastic section also fills
 * the stiffness block with a top and a bottom value.
 */
#include "input/sections.h"

#include <vector>

#include "input/nonlinear_data.h"
#include "input/section_echo.h"
#include "report/early_end.h"
#include "report/layout_writer.h"
#include "report/report_helpers.h"

namespace torven {
namespace {

// 1e12 in single precision: the mm^4 of the input become m^4.
constexpr double kSiInertiaDivisor = double(1.0e12f);

// Only unit code 2 converts: 2.0e8 mm^4 becomes about 2.0e-4 m^4. The result goes to the stiffness
// block, while PROPT and PROPB keep the input's unit.
double inertia_as_internal(double inertia, int iunit) {
  return iunit == 2 ? inertia / kSiInertiaDivisor : inertia;
}

// A record of the ten properties, the eleventh real and (at the top only) the taper flag.
void read_properties(RecordReader& in, CrossSections::Props& props, double& extra, int* taper) {
  // The order of the targets is the order of the items in the record. A null taper, as passed for
  // the bottom properties, leaves the flag out, so the one read at the top stays.
  std::vector<Target> targets;
  for (double& value : props) targets.emplace_back(value);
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
  static const Layout kTitle{
      "(/,"
      "5X,'* WALL SECTIONS *')"};
  static const Layout kHeading{
      "(/,"
      "5X,'  SECT',9X,' TOP ',7X,'BOTTOM',5X,'SECTION')"};
  static const Layout kUnits{"(5X,'      ',9X,1X,A2,12X,A2)"};
  for (int k = 1; k <= nws; ++k) {
    in.read(ws.XSTOP[k], ws.XSBOT[k], ws.ISECX[k]);
  }

  write(report, kTitle);
  write(report, kHeading);
  write(report, kUnits, {words.UDEP2, words.UDEP2});
  for (int k = 1; k <= nws; ++k) {
    start_row(report, k);
    WRBLNK(report, 1);
    WRREAL(report, 14, 5, ws.XSTOP[k]);
    WRREAL(report, 14, 5, ws.XSBOT[k]);
    WRBLNK(report, 3);
    WRINT(report, 5, ws.ISECX[k]);
    WREOL(report);
  }
  WREOL(report);
}

// Integer codes, names and stiffness entries are not reset here; they hold their earlier contents
// until a read replaces them.
void clear_cross_section(CrossSections& xs, int i) {
  xs.DIMT[i].fill(0.0);
  xs.DIMB[i].fill(0.0);
  xs.PROPT[i].fill(0.0);
  xs.PROPB[i].fill(0.0);
  xs.WTHK[i] = 0.0;
  xs.PROPTX[i] = 0.0;
  xs.PROPBX[i] = 0.0;
  xs.WSEC[i] = 0.0;
  // The nonlinear doubles up to 38 and the bar, strand and first further lists; the integers,
  // doubles 39 and 40 and the second further list are only overwritten by what is read.
  for (int c = 1; c <= 38; ++c) xs.NLDIM[i][c] = 0.0;
  xs.NLBAR[i] = {};
  xs.NLSTR[i] = {};
  xs.NLLST1[i].fill(0.0);
}

Flow read_cross_section(RecordReader& in, TextOut& report, CrossSections& xs,
                        SectionStiffness& stiff, int iunit, int i) {
  // The first two items share one target, so the second replaces the first. Storage goes by the
  // loop index i, not by a number in the record.
  in.read(xs.ICSD[i], xs.ICSD[i], xs.ISHAPE[i], xs.INLIN[i]);
  in.read(Target(xs.CSNAME[i], kSectionNameLength));
  // A nonlinear section leaves here, so its entries in the stiffness block are not set by this
  // function.
  if (xs.INLIN[i] != 0) return read_nonlinear_records(in, report, xs, i);

  in.read_all(xs.DIMT[i]);
  read_properties(in, xs.PROPT[i], xs.PROPTX[i], &xs.ITAPER[i]);
  stiff.SECI[i] = inertia_as_internal(xs.PROPT[i][4], iunit);
  stiff.SECE[i] = xs.PROPT[i][9];
  // The bottom starts equal to the top, which is final for a uniform section; the taper branch
  // replaces both values.
  stiff.SECIB[i] = stiff.SECI[i];
  stiff.SECEB[i] = stiff.SECE[i];
  if (xs.ITAPER[i] > 0) {
    in.read_all(xs.DIMB[i]);
    read_properties(in, xs.PROPB[i], xs.PROPBX[i], nullptr);
    stiff.SECIB[i] = inertia_as_internal(xs.PROPB[i][4], iunit);
    stiff.SECEB[i] = xs.PROPB[i][9];
  } else {
    // With no bottom records in the input, the bottom takes the top's figures, so code that needs
    // both ends can read them without testing the taper.
    xs.DIMB[i] = xs.DIMT[i];
    xs.PROPB[i] = xs.PROPT[i];
    xs.PROPBX[i] = xs.PROPTX[i];
  }
  auto& code = xs.ICSB[i];
  // The wall thickness sits between the second and third codes in the record, so these targets
  // must keep this order.
  in.read(code[1], code[2], xs.WTHK[i], code[3], code[4], code[5], code[6], code[7], code[8]);
  in.read(Target(xs.STNAME[i], kSectionNameLength));
  return Flow::Continue;
}

// Main width of a nonlinear section; `keep` for a type without one.
double nonlinear_width(const CrossSections& xs, int r, double keep) {
  const auto& nl = xs.NLDIM[r];
  const auto& ni = xs.NLINT[r];
  const double equivalent = xs.DIMT[r][1];
  // The AISC section of type 9 (and embedded in type 3): a pipe or tube family by its diameter.
  const double aisc = ni[4] > 11 ? nl[10] : nl[1];
  switch (xs.NLTYP(r)) {
    case 1:
    case 6:
    case 10:
      return equivalent;
    case 2:
    case 4:
    case 5:
      return nl[3];
    case 3: {
      // Dimension 8 counts only when dimension 9 is positive too: with 24 and 0.5 the width is 24,
      // with 24 and 0 it falls back to dimension 3. An integer code 2 or 3 then overrides either
      // result.
      double width = nl[8] > 0.0 && nl[9] > 0.0 ? nl[8] : nl[3];
      if (ni[2] == 2) width = nl[1];
      if (ni[2] == 3) width = aisc;
      return width;
    }
    case 7:
      return nl[10];
    case 8:
      return nl[1];
    case 9:
      return aisc;
    default:
      return keep;
  }
}

// Sets WSEC of cross section i from its own fields: the diameter, the sheet-pile width or the
// width of its nonlinear type; a section without one keeps WSEC as it is (cleared when read).
void set_main_width(CrossSections& xs, int i) {
  // A reference, so a shape that matches no branch leaves the stored width untouched.
  double& width = xs.WSEC[i];
  if (xs.INLIN[i] != 0) {
    // The present width is passed in as the value to keep, which is zero after clearing for a type
    // outside 1 to 10.
    width = nonlinear_width(xs, i, width);
  } else if (xs.ITAPER[i] != 0 || (xs.ISHAPE[i] >= 0 && xs.ISHAPE[i] <= 5)) {
    // The taper test comes first, so a tapered section uses dimension 1 whatever its shape; shape
    // 6 reaches its own branch only when untapered.
    width = xs.DIMT[i][1];
  } else if (xs.ISHAPE[i] == 6) {
    width = xs.DIMT[i][3];
  }
}

void write_properties_table(TextOut& report, const UNITW& words, const CrossSections& xs, int ncs) {
  static const Layout kTitle{
      "(/,/,"
      "5X,'* CROSS SECTIONS PROPERTIES *')"};
  static const Layout kElastic{
      "(/,"
      "5X,'         ELASTIC SECTIONS         ')"};
  static const Layout kElasticHeading{
      "(/,"
      "5X,'  SECT',11X,'DIAM,',A2,5X,'  I,',A2,A2,A1)"};
  static const Layout kNonlinear{
      "(/,"
      "5X,'         NONLINEAR SECTIONS       ')"};
  static const Layout kNonlinearHeading{
      "(/,"
      "5X,'  SECT',11X,'DIAM,',A2,5X)"};
  write(report, kTitle);
  bool any_elastic = false;
  bool any_nonlinear = false;
  for (int i = 1; i <= ncs; ++i) {
    (xs.INLIN[i] == 0 ? any_elastic : any_nonlinear) = true;
  }
  if (any_elastic) {
    write(report, kElastic);
    write(report, kElasticHeading, {words.USML2, words.USML2, words.UPOW, words.UFOUR});
    for (int i = 1; i <= ncs; ++i) {
      if (xs.INLIN[i] != 0) continue;
      start_row(report, i);
      WRBLNK(report, 1);
      // Either branch fills 5 columns, so with the row start and one blank the figures begin after
      // column 16. The bottom row reaches the same place with 12 + 3 + 1.
      if (xs.ITAPER[i] != 0) {
        WRBLNK(report, 1);
        WRCHR3(report, "TOP");
        WRBLNK(report, 1);
      } else {
        WRBLNK(report, 5);
      }
      WRREAL(report, 14, 5, xs.DIMT[i][1]);
      // Printed from the input properties, not from the stiffness block, so the inertia appears in
      // the unit it was entered in.
      WRREAL(report, 14, 5, xs.PROPT[i][4]);
      WREOL(report);
      if (xs.ITAPER[i] > 0) {
        WRBLNK(report, 12);
        WRCHR3(report, "BOT");
        WRBLNK(report, 1);
        WRREAL(report, 14, 5, xs.DIMB[i][1]);
        WRREAL(report, 14, 5, xs.PROPB[i][4]);
        WREOL(report);
      }
    }
  }
  if (any_nonlinear) {
    write(report, kNonlinear);
    write(report, kNonlinearHeading, {words.USML2});
    for (int i = 1; i <= ncs; ++i) {
      if (xs.INLIN[i] != 1) continue;
      start_row(report, i);
      WRBLNK(report, 6);
      WRREAL(report, 14, 5, xs.DIMT[i][1]);
      WREOL(report);
    }
  }
}

}  // namespace

Flow read_sections(Engine& engine, RunIO& io) {
  const CONTROL& control = engine.control;
  // Without wall sections nothing more is read here, not even cross sections or moment-curvature
  // data.
  if (control.NWS <= 0) return Flow::Continue;
  if (control.NWS > kMaxWallSections || control.NCS > kMaxStiffnessEntries ||
      control.NNLEI > kMaxUserSets) {
    return too_much_data(io.report);
  }
  RecordReader& in = io.input;
  read_wall_sections(in, io.report, engine.unitw, engine.wallsec, control.NWS);
  for (int i = 1; i <= control.NCS; ++i) clear_cross_section(engine.xsect, i);
  for (int i = 1; i <= control.NCS; ++i) {
    // An early end stops before the echo and the table, so neither shows partly read sections.
    if (read_cross_section(in, io.report, engine.xsect, engine.stiff, control.IUNIT, i) ==
        Flow::EndRun) {
      return Flow::EndRun;
    }
  }
  for (int i = 1; i <= control.NCS; ++i) set_main_width(engine.xsect, i);
  echo_cross_sections(io.report, engine.unitw, engine.xsect, control.NCS);
  write_properties_table(io.report, engine.unitw, engine.xsect, control.NCS);
  return read_moment_curvature_data(engine, io);
}

}  // namespace torven
