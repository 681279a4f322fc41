#pragma once
// What the iteration keeps beyond one problem.

#include <limits>

namespace torven {

struct ITERMEM {
  // Power of two m of the last oscillation relaxation; it stands when the relaxation counter has
  // passed the last power the sweep names. 0 when a call of the run starts.
  int relax_power = 0;
  // Wall sections of the last problem that read them: a problem without wall sections (NWS = 0)
  // computes its stiffness from those.
  int sections_in_force = 0;
  // The most iterations a problem runs, whatever its MAXIT asks for. The engine's own entry never
  // lowers it; a fuzzing harness does, so that a huge MAXIT does not hold it up.
  int iteration_cap = std::numeric_limits<int>::max();
};

}  // namespace torven
