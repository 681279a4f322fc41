#pragma once
// The run of stages: one pass per problem of the input file, in the one order every problem
// follows, until the end-of-problem value or an early end stops the run.

#include "common/engine.h"
#include "common/run_io.h"

namespace torven {

// Sets up the run state of a call, runs the problems, writes "END OF ANALYSIS" to the report and
// the iteration log and then the final group of the plot file. The files stay open for the caller
// to close.
void run_stages(Engine& engine, RunIO& io);

// One problem, steps 1 to 22. Returns EndRun when the run ends after it (or early inside it).
Flow run_problem(Engine& engine, RunIO& io);

}  // namespace torven
