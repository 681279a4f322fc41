#pragma once
// The p-y curves as tangent-line springs: each curve is replaced at a station's current deflection
// by the stiffness and load of the curve segment the deflection lies on.

#include "common/blocks.h"
#include "common/blocks_curves.h"
#include "common/run_io.h"

namespace torven {

// Curve j at deflection w: the reaction L + m w of its segment enters the station equation as the
// stiffness K = -m and the load L; p is the reaction itself.
struct CurveTerms {
  double K = 0.0;
  double L = 0.0;
  double p = 0.0;
};

// Evaluates curve j (1-based, inside the table) at w, extending the first segment below the first
// point and the last one above the last point. A curve of fewer than two points gives zeros.
CurveTerms curve_at(const CURVES& curves, int j, double w);

// Adds the linearised curves into S, Q and PSOIL at the deflections W holds. Continued curves are
// blended into the next curve over the stations between them, and the start station of each
// continued curve is moved to the end of the range just done (the table keeps that change). A
// range whose stations run backwards writes the out-of-order message and ends the run.
Flow linearise_curves(CURVES& curves, STATIONS& stations, const CONTROL& control, TextOut& report);

}  // namespace torven
