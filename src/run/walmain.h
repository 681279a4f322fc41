#pragma once
// WALMAIN: one complete run in the working directory.

#include "common/engine.h"

namespace torven {

// Reads the names file, opens the files of the run, runs every problem of the input file and
// closes the files. Returns after a normal or an early end of the run; a numbered stop or a fatal
// read error leaves it as an exception, with every file already flushed and closed.
void WALMAIN(Engine& engine);

}  // namespace torven
