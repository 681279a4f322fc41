#pragma once
// The nonlinear flexural stiffness data: the records N1 to N14 of a nonlinear cross section, the
// user-defined moment-curvature sets, the moment-curvature sets of every cross section with their
// echo, and the copy of a user set into a user-defined-EI section.

#include "common/engine.h"
#include "common/run_io.h"

namespace torven {

// Reads records N1 to N14 of nonlinear cross section i (after its header and name records). Ends
// the run with the storage message when a count of bars, strands or further values does not fit.
Flow read_nonlinear_records(RecordReader& in, TextOut& report, CrossSections& xs, int i);

// After the properties table: the user-defined sets (when NNLEI > 0) and their echo, the
// moment-curvature sets of every cross section and their echo, the user sets copied into the
// user-defined-EI sections, and the check that every nonlinear section the wall is built of can
// give a stiffness. Ends the run in order with a message naming the section when it cannot.
Flow read_moment_curvature_data(Engine& engine, RunIO& io);

}  // namespace torven
