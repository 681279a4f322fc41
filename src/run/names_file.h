#pragma once
// The names file "NAMES.dat" of the working directory: a version text, three records the engine
// skips and the six paths of the run.

#include <fstream>
#include <istream>
#include <ostream>

#include "common/blocks_run.h"

namespace torven {

inline constexpr const char* kNamesFile = "NAMES.dat";

// Opens the names file of the working directory for reading, creating it empty when it does not
// exist. A names file that cannot be opened is a fatal read error.
void open_names_file(std::ifstream& names);

// Reads the names records in order. At a path record that cannot be read (it holds a character no
// path can hold, or the stream fails) reading stops, the two-line message goes to `console`, and
// the paths not read keep what they held; returns false then, and the file stays open for the rest
// of the run. Returns true when all ten records are read. The end of the file before the tenth
// record is a fatal read error.
bool read_names_file(std::istream& names, NamesRecords& records, std::ostream& console);

}  // namespace torven
