#include "solver/results.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/units.h"

namespace torven {
namespace {

// a / b, and 0 where b is 0 (an anchor of zero spacing, zero model width or an angle whose cosine
// vanishes has no force to report).
double divide(double a, double b) {
  return b != 0.0 ? a / b : 0.0;
}

// The force of an anchor per anchor (from a force per station), or the reaction of its wale: the
// strip of width WMODEL carries the spacing's share.
double per_anchor(double force, double spacing, const CONTROL& control) {
  if (control.IUNIT == 1) return divide(force * kInchesPerFoot * spacing, control.WMODEL);
  if (control.IUNIT == 2) return divide(force * spacing, control.WMODEL);
  return force;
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

// The first station of 0..NINC+1 with a result that is not a finite number, or -1.
int first_non_finite_row(const Engine& e, const StationResults& r) {
  const STATIONS& st = e.stations;
  for (int s = 0; s <= e.control.NINC + 1; ++s) {
    for (const double v :
         {st.W[s], e.results.SLOUT[s], r.M[s], r.SHEAR[s], r.NET[s], st.EI[s], st.PSOIL[s]}) {
      if (!std::isfinite(v)) return s;
    }
  }
  return -1;
}

// The first anchor of a span with a force or wale result that is not a finite number, or 0.
int first_non_finite_anchor(const AnchorSpan& span, const RESULTS& kept) {
  for (int j = span.first; j <= span.last; ++j) {
    for (const double v :
         {kept.HORF[j], kept.FSTA[j], kept.FANC[j], kept.WREAC[j], kept.WLOAD[j], kept.WMMAX[j]}) {
      if (!std::isfinite(v)) return j;
    }
  }
  return 0;
}

// Rows r = s + 1 of stations s = 0..NINC+1, for the main table and the plot file.
void keep_station_rows(const CONTROL& control, const STATIONS& st, const StationResults& r,
                       RESULTS& kept) {
  for (int s = 0; s <= control.NINC + 1; ++s) {
    const int row = s + 1;
    kept.XOUT[row] = s * control.DELX;
    kept.WOUT[row] = st.W[s];
    kept.MOUT[row] = r.M[s];
    kept.VOUT[row] = r.SHEAR[s];
    kept.FNOUT[row] = r.NET[s];
    kept.EIOUT[row] = st.EI[s];
    kept.PSOUT[row] = st.PSOIL[s];
  }
  kept.NLAST = control.NINC + 1;
}

// The forces of the anchors of a span: horizontal per station, along the anchor per station and
// per anchor.
void anchor_forces(const Engine& e, const AnchorSpan& span, RESULTS& kept) {
  const Anchors& an = e.anchors;
  for (int j = span.first; j <= span.last; ++j) {
    const int station = an.ANSTA[j];
    const double w = StationTable::holds(station) ? e.stations.W[station] : 0.0;
    kept.HORF[j] = an.ANF0[j] - an.ANK[j] * w;
    kept.FSTA[j] = divide(kept.HORF[j], std::cos(an.ANANG[j] * kPi4 / 180.0));
    kept.FANC[j] = per_anchor(kept.FSTA[j], an.ANSPAC[j], e.control);
  }
}

// The wales of the anchors of a span: the reaction of each anchor spread over its spacing, and the
// largest moment of a simply supported or a continuous span.
void wale_forces(const Engine& e, const AnchorSpan& span, RESULTS& kept) {
  const CONTROL& control = e.control;
  if (control.KWALE <= 0) return;
  const bool simple = control.KWSUP == 1;
  for (int j = span.first; j <= span.last; ++j) {
    const double a = e.anchors.ANSPAC[j];
    const double react = per_anchor(std::fabs(kept.HORF[j]), a, control);
    const double q = divide(react, a);
    kept.WTYPE[j] = control.KWSUP;
    kept.WREAC[j] = react;
    kept.WLOAD[j] = q;
    kept.WMMAX[j] = simple ? 0.125 * (a * a) * q : (a * a) * q / 10.0;
  }
}

}  // namespace

bool analysis_completed(int MAXIT, const IterationOutcome& outcome) {
  return MAXIT == 0 || (outcome.NBIG <= 0 && outcome.NEXC <= 0);
}

AnchorSpans anchor_spans(const CONTROL& control) {
  const int ntb = std::clamp(control.NTB, 0, kMaxAnchors);
  const int last = std::min(ntb + std::clamp(control.NSTRUT, 0, kMaxAnchors), kMaxAnchors);
  return {{1, ntb, 0}, {ntb + 1, last, ntb}};
}

std::string compute_results(Engine& engine, const IterationOutcome& outcome) {
  const CONTROL& control = engine.control;
  const bool completed = analysis_completed(control.MAXIT, outcome);
  engine.run.FAIL = completed ? 0 : 1;
  if (!completed || !increments_fit(control.NINC)) return {};
  StationResults r;
  compute_main(engine, r);
  if (const int s = first_non_finite_row(engine, r); s >= 0) {
    return "A RESULT AT STATION " + std::to_string(s);
  }
  keep_station_rows(control, engine.stations, r, engine.results);
  const AnchorSpans spans = anchor_spans(control);
  if (control.NTB > 0) {
    anchor_forces(engine, spans.tie_backs, engine.results);
    wale_forces(engine, spans.tie_backs, engine.results);
  }
  if (control.NSTRUT > 0) {
    anchor_forces(engine, spans.struts, engine.results);
    wale_forces(engine, spans.struts, engine.results);
  }
  for (const AnchorSpan& span : {spans.tie_backs, spans.struts}) {
    if (const int j = first_non_finite_anchor(span, engine.results); j > 0) {
      engine.results.NLAST = 0;
      // The anchor forces of this analysis are not all numbers: the plot file's last group, which
      // still writes the anchors, gets none of them.
      RESULTS& kept = engine.results;
      for (auto* forces :
           {&kept.HORF, &kept.FSTA, &kept.FANC, &kept.WREAC, &kept.WLOAD, &kept.WMMAX}) {
        forces->fill(0.0);
      }
      return std::string(j <= spans.tie_backs.last ? "THE FORCE OF TIE BACK "
                                                   : "THE FORCE OF STRUT ") +
             std::to_string(j - span.shift);
    }
  }
  return {};
}

}  // namespace torven
