#pragma once
// p-y curve generation: the sublayers below the excavation surface, the strength and unit-weight
// tables, the curve depths, the soil echo, and the p-y curve file with the user curves and the
// curves of every sublayer, both wall sides.

#include <ostream>

#include "common/run_io.h"
#include "pycurves/frame.h"

namespace torven {

// Writes the report echo, the console line and the whole p-y curve file into `pyfile` (the caller
// opens and closes it). Ends the run in order, after its report line, when the width for soil
// resistance is not positive, when a sublayer's curves cannot be built, or when a soil model
// ends it.
Flow PYGEN(const PyBlocks& blocks, TextOut& report, std::ostream& console, std::ostream& pyfile);

// Hands every sublayer with curves to the model of its soil code.
Flow PYLAYR(PyRun& run, int IDX);

}  // namespace torven
