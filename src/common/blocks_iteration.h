#pragma once
// What the iteration keeps beyond one problem.

namespace torven {

struct ITERMEM {
  // Power of two m of the last oscillation relaxation; it stands when the relaxation counter has
  // passed the last power the sweep names. 0 when a call of the run starts.
  int relax_power = 0;
  // Wall sections of the last problem that read them: a problem without wall sections (NWS = 0)
  // computes its stiffness from those.
  int sections_in_force = 0;
};

}  // namespace torven
