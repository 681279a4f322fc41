#include "solver/iteration.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "report/banner.h"
#include "report/early_end.h"
#include "report/layout_writer.h"
#include "solver/linearise.h"
#include "solver/recursion.h"

namespace torven {
namespace {

// Clears the deflections and writes the heads of the problem's iteration.
void set_up(Engine& e, RunIO& io) {
  STATIONS& st = e.stations;
  const int last = std::min(e.control.NINC + 3, kLastStation);
  for (int s = kFirstStation; s <= last; ++s) st.W[s] = 0.0;

  repeat_stage_line(io.report, e.run, e.control.NSTAGE);

  static const Layout kHeading{
      "(/,/,"
      "'     ITERATION MONITORING',/,"
      "'     --------------------',/,/,"
      "'    ITER     NODES      MAX. CHANGE     DEF.  ','      DEF.        DEF.        DEF. ',/,"
      "'            EXC. TOL.    DEFLECTION    NODE 0 ','     NODE 1      NODE 2      NODE 3',/,"
      "'    ----    ---------   -----------    ------ ','     ------      ------      ------')"};
  write(io.log, kHeading);
}

// Whether the last four iterates alternate between two states within TOLDEF at every station.
bool oscillates(const STATIONS& st, int NINC, double TOLDEF) {
  for (int s = 0; s <= NINC; ++s) {
    if (!(std::fabs(st.W[s] - st.WPREV2[s]) <= TOLDEF)) return false;
    if (!(std::fabs(st.WPREV[s] - st.WPREV3[s]) <= TOLDEF)) return false;
  }
  return true;
}

// The first station from -1 to NINC+1 whose deflection is not a finite number, or kLastStation + 1.
int first_non_finite_deflection(const STATIONS& st, int NINC) {
  for (int s = -1; s <= NINC + 1; ++s) {
    if (!std::isfinite(st.W[s])) return s;
  }
  return kLastStation + 1;
}

}  // namespace

double relaxation_factor(int c, int& power) {
  if (c == 0) return 0.5;
  for (int m = 2; m <= 64; m *= 2) {
    if (c < 2 * m - 1) {
      power = m;
      break;
    }
  }
  if (power < 2) power = 64;  // past the sweep without having run through it
  const double reciprocal = double(1.0f / static_cast<float>(power));
  return (c - power + 1.5) * reciprocal;
}

Flow iterate(Engine& e, RunIO& io, IterationOutcome& outcome) {
  const CONTROL& control = e.control;
  STATIONS& st = e.stations;
  const int NINC = control.NINC;
  if (!increments_fit(NINC)) return too_much_data(io.report);

  set_up(e, io);
  int limit = 1;
  if (control.MAXIT != 0) {
    limit = std::min(control.MAXIT, e.itermem.iteration_cap);
    for (int s = 0; s <= NINC; ++s) st.WPREV[s] = st.W[s];
  } else {
    static const Layout kSingle{
        "(/,"
        "'                    ')"};
    write(io.log, kSingle);
  }

  static const Layout kMonitorRow{"(3X,I4,6X,I4,6X,1P,5E12.3)"};
  outcome = {};
  int relaxations = 0;
  for (int ITER = 1;; ++ITER) {
    for (int s = -1; s <= NINC + 1; ++s) {
      st.Q[s] = st.QBASE[s];
      st.S[s] = st.SBASE[s];
      st.PSOIL[s] = 0.0;
    }
    if (e.curves.NCRV > 0 && linearise_curves(e.curves, st, control, io.report) == Flow::EndRun) {
      e.run.FAIL = 0;
      return Flow::EndRun;
    }
    const SolveResult solve = solve_wall(st, e.specified, control);
    // A wall without stiffness or support at a specified slope, or products beyond the range of
    // the numbers, leave deflections that are no numbers: nothing after them could be written.
    if (const int s = first_non_finite_deflection(st, NINC); s <= NINC + 1) {
      e.run.FAIL = 0;
      return not_finite(io.report, "THE DEFLECTION AT STATION " + std::to_string(s));
    }
    outcome.NEXC = solve.NEXC;
    outcome.NBIG = solve.NBIG;
    if (control.MAXIT == 0) {
      outcome.end = IterationEnd::Single;
      return Flow::Continue;
    }
    write(io.log, kMonitorRow, {ITER, solve.NEXC, solve.DMAX, st.W[0], st.W[1], st.W[2], st.W[3]});
    if (solve.NBIG > 0) {
      outcome.end = IterationEnd::Excessive;
      outcome.count = ITER;
      return Flow::Continue;
    }
    if (ITER > 2 && solve.NEXC == 0) {
      outcome.end = IterationEnd::Converged;
      outcome.count = ITER;
      return Flow::Continue;
    }
    if (ITER > 40 && oscillates(st, NINC, control.TOLDEF)) {
      // Two states in turn: move toward the previous iterate.
      const double a = relaxation_factor(relaxations, e.itermem.relax_power);
      for (int s = 0; s <= NINC; ++s) st.W[s] = a * st.W[s] + (1.0 - a) * st.WPREV[s];
      ++relaxations;
    }
    for (int s = 0; s <= NINC; ++s) {
      st.WPREV3[s] = st.WPREV2[s];
      st.WPREV2[s] = st.WPREV[s];
      st.WPREV[s] = st.W[s];
    }
    update_stiffness(e);
    if (ITER >= limit) {
      outcome.end = IterationEnd::Limit;
      outcome.count = control.MAXIT;
      return Flow::Continue;
    }
  }
}

}  // namespace torven
