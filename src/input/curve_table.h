#pragma once
// The p-y curve table of a problem: the user curves of the input and the curves of the p-y
// generation, read back from the p-y curve file, each at one station with its resistances scaled
// to forces per station.

#include <istream>
#include <string>

#include "common/blocks_curves.h"
#include "common/engine.h"
#include "common/run_io.h"

namespace torven {

// Both multipliers of the user-curve headers back to 1.0, at the start of every problem.
void reset_user_curve_multipliers(UPYC& upyc);

// Builds the curve table of the problem as IPYG and NPYU choose: user curves from the input
// (IPYG < 2), or the user curves kept for the p-y generation, the generation and the read-back of
// the p-y curve file at `pyfile_path` (IPYG = 2). Otherwise the table stays as it was. A count,
// point count or station beyond the table ends the run in order.
Flow build_curve_table(Engine& engine, RunIO& io, const std::string& pyfile_path);

// Reads the p-y curve file `file` (named `name` in read errors) into the curve table: its count
// record (also written to the console), then per curve its header and point records. The first
// NPYU curves are the user curves already in the table; the others are generated curves of 34
// points, both wall sides, stored as one curve of 33 points.
Flow read_py_curve_file(Engine& engine, RunIO& io, std::istream& file, const std::string& name);

}  // namespace torven
