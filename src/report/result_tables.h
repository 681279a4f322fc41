#pragma once
// The result tables of a problem: the outcome of its iteration (report and iteration log) and,
// after a completed analysis, the tables of deflection, slope, moment, shear, soil reaction, net
// force and stiffness per station, the restraint forces, the tie-back, strut and wale forces and
// the node reactions, as solver/results computed and kept them in RESULTS.

#include "common/engine.h"
#include "common/run_io.h"
#include "report/layout_writer.h"
#include "solver/iteration.h"

namespace torven {

// Step 20, the report: writes the outcome and, when the analysis completed, the tables of the
// results compute_results has kept.
void write_results(const Engine& engine, RunIO& io, const IterationOutcome& outcome);

// The row of an anchor or of a specified point: its number, its station, its depth and forces;
// the plot file writes its anchor and wale rows in it too.
const Layout& anchor_row();

}  // namespace torven
