/*
 * Prints the results of one problem from the values kept in the Engine; the only arithmetic left
 * is depths, restraint forces and row numbers. write_results is the entry: it reports how the
 * iteration ended on the report and the log, then, for a completed analysis, runs the table
 * writers in a fixed order on the report alone. Tie backs and struts share one set of anchor
 * arrays and are told apart by spans, so the same two writers serve both. Each layout is a
 * function-local static, parsed at its first use.
 */
#include "report/result_tables.h"

#include <algorithm>

#include "common/units.h"
#include "report/layout_writer.h"
#include "solver/results.h"

namespace torven {

// The row of an anchor or of a specified point, in the report and the plot file.
const Layout& anchor_row() {
  // Two integers and up to nine reals fit on one line. Callers may pass fewer, since the line ends
  // after the last value: anchor_table passes six and node_reactions four. Changing a width here
  // also changes the plot file.
  static const Layout kRow{"(1X,I5,2X,I5,2X,1P,E12.3,8(2X,1P,E15.4))"};
  return kRow;
}

namespace {

// The depth of station s as printed.
double station_depth_shown(int s, const CONTROL& control) {
  // Station 10 with a DELX of 0.5 lies at 5.0 before depth_shown applies IUNIT. The anchor and
  // wale tables print the stored ANDEP instead.
  return depth_shown(s * control.DELX, control.IUNIT);
}

// The outcome lines, on the report and the iteration log.
void write_outcome(TextOut& report, TextOut& log, int MAXIT, const IterationOutcome& outcome) {
  static const Layout kHeading{
      "(/,/,"
      "'     RESULTS',/,"
      "'     -------',/,"
      "'     NUMBER OF ITERATIONS : ',I3)"};
  static const Layout kExcessive{
      "(/,"
      "'     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***',I4,'  *** STATIONS *****')"};
  static const Layout kNotClosed{
      "(/,"
      "'     ***** MAXIMUM NUMBER OF ITERATIONS  REACHED *****',/,"
      "'     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED',' TOLERANCE *****')"};
  static const Layout kCompleted{
      "(/,"
      "'     ***** ANALYSIS COMPLETED *****')"};

  write(report, kHeading, {outcome.count});
  // NBIG is tested before NEXC, so when both are set only the deflection message appears. A MAXIT
  // of 0 skips both tests and the analysis counts as completed.
  if (MAXIT != 0 && outcome.NBIG > 0) {
    write(report, kExcessive, {outcome.NBIG});
    write(log, kExcessive, {outcome.NBIG});
    return;
  }
  if (MAXIT != 0 && outcome.NEXC > 0) {
    write(report, kNotClosed);
    write(log, kNotClosed);
    return;
  }
  write(report, kCompleted);
  write(log, kCompleted);
}

void main_table(const Engine& e, TextOut& report) {
  static const Layout kHeading{
      "(/,"
      "'   STA I      X         DEFL.       SLOPE     ',' MOMENT      SHEAR    SOIL_REACT NET_FORCE/STA ','   EI')"};
  static const Layout kUnits{
      "(12X,A3,9X,A3,10X,'RAD',6X,A3,A1,A2,7X,A4,3X,4X,A3,'/',A2,7X,A4,6X,A3,A1,A2,A2,A1,/,"
      "'   ------    ----        ----       -----     ',' ------      ------    ---------   ---------   ','---------')"};
  static const Layout kRow{"(2X,I4,2X,1P,E10.3,1P,7E12.3)"};

  const CONTROL& control = e.control;
  const UNITW& w = e.unitw;
  write(report, kHeading);
  // The values must follow the order of the A fields in kUnits. The moment unit is put together
  // from three of them and the stiffness unit from the last five.
  write(report, kUnits,
        {w.UDEP3, w.ULEN3, w.UFRC3, w.UDASH, w.ULEN2, w.UFRC4, w.UFRC3, w.ULEN2, w.UFRC4, w.UFRC3,
         w.UDASH, w.ULEN2, w.UPOW, w.UTWO});
  const RESULTS& kept = e.results;
  // Both ends are included: an NINC of 100 prints stations 0 to 100 from rows 1 to 101.
  for (int s = 0; s <= control.NINC; ++s) {
    const int row = s + 1;
    // SLOUT is indexed by the station itself, the other result arrays by row, which is one higher.
    // Mixing the two would shift a column by one station.
    write(report, kRow,
          {s, station_depth_shown(s, control), kept.WOUT[row], kept.SLOUT[s], kept.MOUT[row],
           kept.VOUT[row], kept.PSOUT[row], kept.FNOUT[row], kept.EIOUT[row]});
  }
}

// The force and moment of every spring record at every station of its range.
void restraint_table(const Engine& e, TextOut& report) {
  static const Layout kHeading{
      "(/,/,"
      "'     LATERAL AND ROTATIONAL RESTRAINT RESULTS',/,"
      "'     ----------------------------------------',/,/,"
      "'     STA         X             FORCE           MOMENT',/,"
      "'               ',A3,14X,A3,11X,A3,'-',A3,/,"
      "'    -----    ---------       ---------       ---------')"};
  static const Layout kRow{"(3X,I5,2X,1P,E12.3,3(2X,1P,E15.4))"};

  const StationLists& lists = e.lists;
  if (lists.NSPR <= 0) return;
  const UNITW& w = e.unitw;
  write(report, kHeading, {w.UDEP3, w.UFRC3, w.UFRC3, w.ULEN3});
  for (int k = 1; k <= std::min(lists.NSPR, kMaxSpringRecords); ++k) {
    // Clamping both ends keeps s inside the station arrays; a range wholly outside them ends up
    // with from above to and prints nothing.
    const int from = std::max(lists.SPFROM[k], kFirstStation);
    const int to = std::min(lists.SPTO[k], kLastStation);
    for (int s = from; s <= to; ++s) {
      // The force is the record's own stiffness times the deflection, so 200 at a deflection of
      // 0.01 prints 2.0 with the sign of the deflection. A station covered by two records gets a
      // row from each, not a sum.
      write(report, kRow,
            {s, station_depth_shown(s, e.control), lists.SPRS[k] * e.stations.W[s],
             lists.SPRR[k] * e.results.SLOUT[s]});
    }
  }
}

// The anchors of a span (tie backs or struts): their forces, numbered j - shift.
void anchor_table(const Engine& e, TextOut& report, const AnchorSpan& span) {
  const Anchors& an = e.anchors;
  const RESULTS& kept = e.results;
  for (int j = span.first; j <= span.last; ++j) {
    // Index j addresses the shared arrays, and subtracting the shift restarts the numbering for
    // each group: entry 4 with a shift of 3 prints as 1.
    write(report, anchor_row(),
          {j - span.shift, an.ANSTA[j], an.ANDEP[j], kept.HORF[j], kept.FSTA[j], kept.FANC[j]});
  }
}

// The wales of the anchors of a span: the reaction of each anchor, its spread over the spacing and
// the largest moment of the wale.
void wale_table(const Engine& e, TextOut& report, const AnchorSpan& span) {
  static const Layout kHeading{
      "(/,/,"
      "'     WALES RESULTS',/,"
      "'     -------------',/,/,"
      "'     N       TYPE               X          ',' ANCHOR SPA.     HORIZ. REACT.       EQ. DL      ','   MAX. MOMENT',/,"
      "'               ',15X,A3,14X,A3,15X,A3,12X,A3,'/',A3,10X,A3,'-',A3,/,"
      "'   -----  -----------    --------------   ','--------------   --------------   --------------   ','--------------')"};
  static const Layout kSimple{"(1X,I5,4X,'SIMPLY SUP.',4X,1P,E12.3,8(2X,1P,E15.4))"};
  static const Layout kContinuous{"(1X,I5,4X,'CONTINUOUS ',4X,1P,E12.3,8(2X,1P,E15.4))"};

  const CONTROL& control = e.control;
  // Leaving before the heading avoids an empty table when no wales are wanted or the span holds no
  // anchors.
  if (control.KWALE <= 0 || span.last < span.first) return;
  const UNITW& w = e.unitw;
  write(report, kHeading, {w.UDEP3, w.UDEP3, w.UFRC3, w.UFRC3, w.UDEP3, w.UFRC3, w.UDEP3});
  const RESULTS& kept = e.results;
  // The support type is literal text inside the layout, so the choice of layout prints it. KWSUP 1
  // gives the simple support and any other value the continuous one; both texts are 11 characters
  // wide, which keeps the columns aligned.
  const Layout& row = control.KWSUP == 1 ? kSimple : kContinuous;
  for (int j = span.first; j <= span.last; ++j) {
    write(report, row,
          {j - span.shift, e.anchors.ANDEP[j], e.anchors.ANSPAC[j], kept.WREAC[j], kept.WLOAD[j],
           kept.WMMAX[j]});
  }
}

void tie_back_and_strut_tables(const Engine& e, TextOut& report) {
  static const Layout kTieBackHeading{
      "(/,/,"
      "'     TIE BACK RESULTS',/,"
      "'     ----------------',/,/,"
      "'     N     STA         X       ',' HOR.FORCE/STA.     FORCE/STA.     FORCE/TIE BACK',/,"
      "'                     ',A3,12X,A3,15X,A3,15X,A3,/,"
      "'   -----  -----    --------    ',' --------------   --------------   --------------')"};
  static const Layout kStrutHeading{
      "(/,/,"
      "'     STRUT/RAKER RESULTS',/,"
      "'     ------------------',/,/,"
      "'     N     STA         X       ',' HOR.FORCE/STA.     FORCE/STA.      FORCE/STRUT',/,"
      "'                     ',A3,13X,A3,14X,A3,14X,A3,/,"
      "'   -----  -----    --------    ',' --------------   --------------   --------------')"};

  const CONTROL& control = e.control;
  const UNITW& w = e.unitw;
  const AnchorSpans spans = anchor_spans(control);
  if (control.NTB > 0) {
    write(report, kTieBackHeading, {w.UDEP3, w.UFRC3, w.UFRC3, w.UFRC3});
    anchor_table(e, report, spans.tie_backs);
    // Wales follow directly on the forces of their own group, so with both kinds present the
    // tie-back wales come before the strut heading.
    wale_table(e, report, spans.tie_backs);
  }
  if (control.NSTRUT > 0) {
    write(report, kStrutHeading, {w.UDEP3, w.UFRC3, w.UFRC3, w.UFRC3});
    anchor_table(e, report, spans.struts);
    wale_table(e, report, spans.struts);
  }
}

// The net force at every point of specified deflection.
void node_reactions(const Engine& e, TextOut& report) {
  static const Layout kHeading{
      "(/,/,"
      "'     NODE REACTIONS',/,"
      "'     --------------',/,/,"
      "'     N     STA         X            FORCE    ',/,"
      "'                     ',A3,12X,A3,/,"
      "'   -----  -----    --------    --------------')"};

  const CONTROL& control = e.control;
  if (control.NSPEC <= 0) return;
  write(report, kHeading, {e.unitw.UDEP3, e.unitw.UFRC3});
  for (int k = 1; k <= std::min(control.NSPEC, kMaxSpecified); ++k) {
    const int s = e.specified.STASP[k];
    // Widening before adding 1 keeps the sum from overflowing for the largest int, so the range
    // test below sees the true row.
    const long long row = static_cast<long long>(s) + 1;
    // A station without a result row prints a force of 0.0 instead of reading outside FNOUT.
    const double force =
        row >= 1 && row <= kMaxResultRows ? e.results.FNOUT[static_cast<int>(row)] : 0.0;
    write(report, anchor_row(), {k, s, station_depth_shown(s, control), force});
  }
}

}  // namespace

void write_results(const Engine& engine, RunIO& io, const IterationOutcome& outcome) {
  const CONTROL& control = engine.control;
  write_outcome(io.report, io.log, control.MAXIT, outcome);
  // Both tests are needed: the first drops the tables of an unfinished iteration, the second
  // guards main_table, whose loop runs to NINC with no limit of its own.
  if (analysis_completed(control.MAXIT, outcome) && increments_fit(control.NINC)) {
    main_table(engine, io.report);
    restraint_table(engine, io.report);
    tie_back_and_strut_tables(engine, io.report);
    node_reactions(engine, io.report);
  }
}

}  // namespace torven
