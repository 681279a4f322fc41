#include "report/result_tables.h"

#include <algorithm>
#include <cmath>

#include "common/units.h"
#include "report/layout_writer.h"

namespace torven {

// The row of an anchor or of a specified point, in the report and the plot file.
const Layout& anchor_row() {
  static const Layout kRow{"(1X,I5,2X,I5,2X,1P,E12.3,8(2X,1P,E15.4))"};
  return kRow;
}

namespace {

// a / b, and 0 where b is 0 (an anchor of zero spacing, zero model width or an angle whose cosine
// vanishes has no force to report).
double divide(double a, double b) {
  return b != 0.0 ? a / b : 0.0;
}

// The depth of station s as printed.
double station_depth_shown(int s, const CONTROL& control) {
  return depth_shown(s * control.DELX, control.IUNIT);
}

// The force of anchor j per anchor (from a force per station), or the reaction of its wale: the
// strip of width WMODEL carries the spacing's share.
double per_anchor(double force, double spacing, const CONTROL& control) {
  if (control.IUNIT == 1) return divide(force * kInchesPerFoot * spacing, control.WMODEL);
  if (control.IUNIT == 2) return divide(force * spacing, control.WMODEL);
  return force;
}

// The outcome lines, on the report and the iteration log; true when the analysis completed.
bool write_outcome(TextOut& report, TextOut& log, int MAXIT, const IterationOutcome& outcome) {
  static const Layout kHeading{
      "(/,/,'     RESULTS',/,'     -------',/,'     NUMBER OF ITERATIONS : ',I3)"};
  static const Layout kExcessive{
      "(/,'     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***',I4,'  *** STATIONS *****')"};
  static const Layout kNotClosed{
      "(/,'     ***** MAXIMUM NUMBER OF ITERATIONS  REACHED *****',/,'     ***** SOLUTION NOT "
      "CLOSED WITHIN SPECIFIED',' TOLERANCE *****')"};
  static const Layout kCompleted{"(/,'     ***** ANALYSIS COMPLETED *****')"};

  write(report, kHeading, {outcome.count});
  if (MAXIT != 0 && outcome.NBIG > 0) {
    write(report, kExcessive, {outcome.NBIG});
    write(log, kExcessive, {outcome.NBIG});
    return false;
  }
  if (MAXIT != 0 && outcome.NEXC > 0) {
    write(report, kNotClosed);
    write(log, kNotClosed);
    return false;
  }
  write(report, kCompleted);
  write(log, kCompleted);
  return true;
}

// The station results of the main table.
struct StationResults {
  StationTable M;      // moment, stations -1..NINC+2
  StationTable SHEAR;  // stations 0..NINC+1
  StationTable NET;    // net force per station, stations 0..NINC+1
};

// Slope, moment, shear and net force from the deflections, then the corrections for the couples
// of the first station list.
void compute_main(Engine& e, StationResults& r) {
  const CONTROL& control = e.control;
  const int NINC = control.NINC;
  const double h = control.DELX;
  const double hh = h * h;
  StationTable& W = e.stations.W;
  const StationTable& EI = e.stations.EI;

  // The deflections one station beyond the solved ones, on the straight line of the last two.
  W[-2] = 2.0 * W[-1] - W[0];
  if (StationTable::holds(NINC)) W[NINC + 2] = 2.0 * W[NINC + 1] - W[NINC];

  for (int s = -1; s <= NINC + 1; ++s) e.results.SLOUT[s] = (W[s + 1] - W[s - 1]) / (2.0 * h);
  r.M[-1] = 0.0;
  for (int s = 0; s <= NINC + 2; ++s) r.M[s] = EI[s] * (W[s - 1] - 2.0 * W[s] + W[s + 1]) / hh;
  for (int s = 0; s <= NINC + 1; ++s) {
    r.SHEAR[s] = s == 0 ? (r.M[1] - r.M[0]) / h : (r.M[s + 1] - r.M[s - 1]) / (2.0 * h);
    r.NET[s] = (r.M[s - 1] - 2.0 * r.M[s] + r.M[s + 1]) / h;
  }

  // A couple acts as two opposite forces at the stations beside it.
  const StationLists& lists = e.lists;
  const auto on_wall = [NINC](long long s) { return s >= 0 && s <= NINC + 1; };
  for (int k = 1; k <= std::min(lists.NLOAD, kMaxLoadRecords); ++k) {
    const double c = lists.MCP[k];
    const long long m = lists.MST[k];
    if (on_wall(m + 1)) {
      r.NET[static_cast<int>(m + 1)] += c;
      r.SHEAR[static_cast<int>(m + 1)] -= c / 2.0;
    }
    if (on_wall(m - 1)) {
      r.NET[static_cast<int>(m - 1)] -= c;
      r.SHEAR[static_cast<int>(m - 1)] -= c / 2.0;
    }
    if (on_wall(m)) r.SHEAR[static_cast<int>(m)] -= c;
    if (m == 0) r.SHEAR[0] = e.stations.QBASE[0];
  }
}

void main_table(Engine& e, TextOut& report) {
  static const Layout kHeading{
      "(/,'   STA I      X         DEFL.       SLOPE     ',' MOMENT      SHEAR    SOIL_REACT "
      "NET_FORCE/STA ','   EI')"};
  static const Layout kUnits{
      "(12X,A3,9X,A3,10X,'RAD',6X,A3,A1,A2,7X,A4,3X,4X,A3,'/',A2,7X,A4,6X,A3,A1,A2,A2,A1,/,'   "
      "------    ----        ----       -----     ',' ------      ------    ---------   "
      "---------   ','---------')"};
  static const Layout kRow{"(2X,I4,2X,1P,E10.3,1P,7E12.3)"};

  const CONTROL& control = e.control;
  const int NINC = control.NINC;
  const UNITW& w = e.unitw;
  StationResults r;
  compute_main(e, r);

  write(report, kHeading);
  write(report, kUnits,
        {w.UDEP3, w.ULEN3, w.UFRC3, w.UDASH, w.ULEN2, w.UFRC4, w.UFRC3, w.ULEN2, w.UFRC4, w.UFRC3,
         w.UDASH, w.ULEN2, w.UPOW, w.UTWO});
  const STATIONS& st = e.stations;
  RESULTS& kept = e.results;
  for (int s = 0; s <= NINC; ++s) {
    write(report, kRow,
          {s, station_depth_shown(s, control), st.W[s], kept.SLOUT[s], r.M[s], r.SHEAR[s],
           st.PSOIL[s], r.NET[s], st.EI[s]});
  }
  for (int s = 0; s <= NINC + 1; ++s) {
    const int row = s + 1;
    kept.XOUT[row] = s * control.DELX;
    kept.WOUT[row] = st.W[s];
    kept.MOUT[row] = r.M[s];
    kept.VOUT[row] = r.SHEAR[s];
    kept.FNOUT[row] = r.NET[s];
    kept.EIOUT[row] = st.EI[s];
    kept.PSOUT[row] = st.PSOIL[s];
  }
  kept.NLAST = NINC + 1;
}

// The force and moment of every spring record at every station of its range.
void restraint_table(const Engine& e, TextOut& report) {
  static const Layout kHeading{
      "(/,/,'     LATERAL AND ROTATIONAL RESTRAINT RESULTS',/,'     "
      "----------------------------------------',/,/,'     STA         X             FORCE         "
      "  MOMENT',/,'               ',A3,14X,A3,11X,A3,'-',A3,/,'    -----    ---------       "
      "---------       ---------')"};
  static const Layout kRow{"(3X,I5,2X,1P,E12.3,3(2X,1P,E15.4))"};

  const StationLists& lists = e.lists;
  if (lists.NSPR <= 0) return;
  const UNITW& w = e.unitw;
  write(report, kHeading, {w.UDEP3, w.UFRC3, w.UFRC3, w.ULEN3});
  for (int k = 1; k <= std::min(lists.NSPR, kMaxSpringRecords); ++k) {
    const int from = std::max(lists.SPFROM[k], kFirstStation);
    const int to = std::min(lists.SPTO[k], kLastStation);
    for (int s = from; s <= to; ++s) {
      write(report, kRow,
            {s, station_depth_shown(s, e.control), lists.SPRS[k] * e.stations.W[s],
             lists.SPRR[k] * e.results.SLOUT[s]});
    }
  }
}

// Anchors first..last (tie backs or struts): their forces, with the first column j - shift.
void anchor_table(Engine& e, TextOut& report, int first, int last, int shift) {
  const Anchors& an = e.anchors;
  RESULTS& kept = e.results;
  for (int j = first; j <= last; ++j) {
    const int station = an.ANSTA[j];
    const double w = StationTable::holds(station) ? e.stations.W[station] : 0.0;
    const double horf = an.ANF0[j] - an.ANK[j] * w;
    const double fsta = divide(horf, std::cos(an.ANANG[j] * kPi4 / 180.0));
    const double fanc = per_anchor(fsta, an.ANSPAC[j], e.control);
    kept.HORF[j] = horf;
    kept.FSTA[j] = fsta;
    kept.FANC[j] = fanc;
    write(report, anchor_row(), {j - shift, station, an.ANDEP[j], horf, fsta, fanc});
  }
}

// The wales of anchors first..last: the reaction of each anchor spread over its spacing, and the
// largest moment of a simply supported or a continuous span.
void wale_table(Engine& e, TextOut& report, int first, int last, int shift) {
  static const Layout kHeading{
      "(/,/,'     WALES RESULTS',/,'     -------------',/,/,'     N       TYPE               X   "
      "       ',' ANCHOR SPA.     HORIZ. REACT.       EQ. DL      ','   MAX. MOMENT',/,'          "
      "     ',15X,A3,14X,A3,15X,A3,12X,A3,'/',A3,10X,A3,'-',A3,/,'   -----  -----------    "
      "--------------   ','--------------   --------------   --------------   ','--------------')"};
  static const Layout kSimple{"(1X,I5,4X,'SIMPLY SUP.',4X,1P,E12.3,8(2X,1P,E15.4))"};
  static const Layout kContinuous{"(1X,I5,4X,'CONTINUOUS ',4X,1P,E12.3,8(2X,1P,E15.4))"};

  const CONTROL& control = e.control;
  if (control.KWALE <= 0 || last < first) return;
  const UNITW& w = e.unitw;
  write(report, kHeading, {w.UDEP3, w.UDEP3, w.UFRC3, w.UFRC3, w.UDEP3, w.UFRC3, w.UDEP3});
  RESULTS& kept = e.results;
  const bool simple = control.KWSUP == 1;
  for (int j = first; j <= last; ++j) {
    const double a = e.anchors.ANSPAC[j];
    const double react = per_anchor(std::fabs(kept.HORF[j]), a, control);
    const double q = divide(react, a);
    const double mmax = simple ? 0.125 * (a * a) * q : (a * a) * q / 10.0;
    write(report, simple ? kSimple : kContinuous,
          {j - shift, e.anchors.ANDEP[j], a, react, q, mmax});
    kept.WTYPE[j] = control.KWSUP;
    kept.WREAC[j] = react;
    kept.WLOAD[j] = q;
    kept.WMMAX[j] = mmax;
  }
}

void tie_back_and_strut_tables(Engine& e, TextOut& report) {
  static const Layout kTieBackHeading{
      "(/,/,'     TIE BACK RESULTS',/,'     ----------------',/,/,'     N     STA         X       "
      "',' HOR.FORCE/STA.     FORCE/STA.     FORCE/TIE BACK',/,'                     "
      "',A3,12X,A3,15X,A3,15X,A3,/,'   -----  -----    --------    ',' --------------   "
      "--------------   --------------')"};
  static const Layout kStrutHeading{
      "(/,/,'     STRUT/RAKER RESULTS',/,'     ------------------',/,/,'     N     STA         X  "
      "     ',' HOR.FORCE/STA.     FORCE/STA.      FORCE/STRUT',/,'                     "
      "',A3,13X,A3,14X,A3,14X,A3,/,'   -----  -----    --------    ',' --------------   "
      "--------------   --------------')"};

  const CONTROL& control = e.control;
  const UNITW& w = e.unitw;
  const int ntb = std::clamp(control.NTB, 0, kMaxAnchors);
  const int last = std::min(ntb + std::clamp(control.NSTRUT, 0, kMaxAnchors), kMaxAnchors);
  if (control.NTB > 0) {
    write(report, kTieBackHeading, {w.UDEP3, w.UFRC3, w.UFRC3, w.UFRC3});
    anchor_table(e, report, 1, ntb, 0);
    wale_table(e, report, 1, ntb, 0);
  }
  if (control.NSTRUT > 0) {
    write(report, kStrutHeading, {w.UDEP3, w.UFRC3, w.UFRC3, w.UFRC3});
    anchor_table(e, report, ntb + 1, last, ntb);
    wale_table(e, report, ntb + 1, last, ntb);
  }
}

// The net force at every point of specified deflection.
void node_reactions(const Engine& e, TextOut& report) {
  static const Layout kHeading{
      "(/,/,'     NODE REACTIONS',/,'     --------------',/,/,'     N     STA         X            "
      "FORCE    ',/,'                     ',A3,12X,A3,/,'   -----  -----    --------    "
      "--------------')"};

  const CONTROL& control = e.control;
  if (control.NSPEC <= 0) return;
  write(report, kHeading, {e.unitw.UDEP3, e.unitw.UFRC3});
  for (int k = 1; k <= std::min(control.NSPEC, kMaxSpecified); ++k) {
    const int s = e.specified.STASP[k];
    const long long row = static_cast<long long>(s) + 1;
    const double force =
        row >= 1 && row <= kMaxResultRows ? e.results.FNOUT[static_cast<int>(row)] : 0.0;
    write(report, anchor_row(), {k, s, station_depth_shown(s, control), force});
  }
}

}  // namespace

void write_results(Engine& engine, RunIO& io, const IterationOutcome& outcome) {
  const bool completed = write_outcome(io.report, io.log, engine.control.MAXIT, outcome);
  if (completed && increments_fit(engine.control.NINC)) {
    main_table(engine, io.report);
    restraint_table(engine, io.report);
    tie_back_and_strut_tables(engine, io.report);
    node_reactions(engine, io.report);
  }
  engine.run.FAIL = completed ? 0 : 1;
}

}  // namespace torven
