#pragma once
// Soft clay: the p-y curves of a sublayer of soft clay, static and cyclic, and of any sublayer
// whose soil code lies outside the seven.

#include "common/run_io.h"
#include "pycurves/frame.h"

namespace torven {

// The curves KCRV1..KCRVN of sublayer j on both sides of the wall.
Flow SOFTCL(PyRun& run, int IDX, int j);

}  // namespace torven
