#pragma once
// The iteration of a problem: the wall solved again and again on the p-y curves linearised at the
// last deflections, with the flexural stiffness updated from the new curvature, until the
// deflections close within TOLDEF, a deflection exceeds DEFALW or the iteration limit is reached.

#include <cstdint>

#include "common/engine.h"
#include "common/run_io.h"
#include "solver/stiffness.h"

namespace torven {

// How the iteration ended.
enum class IterationEnd : std::uint8_t {
  Single,     // MAXIT = 0: one solve, always reported as completed
  Converged,  // no deflection changed by more than TOLDEF, from the third iteration on
  Excessive,  // a deflection exceeds DEFALW
  Limit,      // the iteration limit was reached
};

// What the result tables report.
struct IterationOutcome {
  IterationEnd end = IterationEnd::Single;
  int count = 0;  // iterations to report: ITER at convergence or excess, MAXIT at the limit, 0
  int NEXC = 0;   // of the last solve
  int NBIG = 0;
};

// The factor a of relaxation number c + 1 (c relaxations done before): W = a W + (1 - a) WPREV.
// Each power of two m is swept in odd multiples of 1/(2m); `power` keeps the last m, which stands
// once c has passed the last power of the sweep.
double relaxation_factor(int c, int& power);

// Iterates the solution of the problem (deflections cleared first), writing the monitor to the
// iteration log and leaving the last deflections in W. Ends the run only when a p-y curve range
// runs backwards (FAIL = 0) or the increments do not fit the station tables.
Flow iterate(Engine& engine, RunIO& io, IterationOutcome& outcome);

}  // namespace torven
