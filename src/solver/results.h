#pragma once
// The result quantities of a problem, from the deflections of its last solve: the outcome of the
// iteration and, after a completed analysis, the slopes, moments, shears and net forces per
// station (the deflections extended one station beyond each end), the tie-back, strut and wale
// forces, all kept in RESULTS for the result tables and the plot file.

#include <string>

#include "common/engine.h"
#include "solver/iteration.h"

namespace torven {

// Whether the analysis completed: not when a deflection exceeded DEFALW or the solution did not
// close, unless MAXIT is 0.
bool analysis_completed(int MAXIT, const IterationOutcome& outcome);

// Anchors first..last of one kind, numbered j - shift in their tables.
struct AnchorSpan {
  int first = 1;
  int last = 0;
  int shift = 0;
};
// The tie backs 1..NTB, then the struts NTB+1..NTB+NSTRUT, within the anchor table.
struct AnchorSpans {
  AnchorSpan tie_backs;
  AnchorSpan struts;
};
AnchorSpans anchor_spans(const CONTROL& control);

// Step 20, the quantities: sets FAIL, and after a completed analysis of a problem that fits the
// station tables computes and keeps the station rows, the slopes and the forces of the tie backs
// (when NTB > 0), the struts (when NSTRUT > 0) and their wales (when KWALE > 0). A result that is
// not a finite number (finite deflections of a wall whose stiffness or loads are near the range
// of the numbers) keeps nothing: the result names it, empty when every result is finite.
std::string compute_results(Engine& engine, const IterationOutcome& outcome);

}  // namespace torven
