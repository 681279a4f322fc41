#pragma once
// The station equations of the wall and their solution by forward recursion and back substitution.

#include "common/engine.h"

namespace torven {

// Clears the base station tables of a new problem.
void clear_base_tables(STATIONS& stations, int NINC);

}  // namespace torven
