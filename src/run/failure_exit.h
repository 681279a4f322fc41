#pragma once
// How the entry ends the host process after a numbered stop or a fatal read error.

#include "common/failures.h"

namespace torven {

// Writes "STOP n" to the console error stream (nothing for the stop without a number) and ends the
// process with n.
[[noreturn]] void end_after(const NumberedStop& stop);
// Writes the error's message, naming the file, to the console error stream and ends the process
// with the error's code.
[[noreturn]] void end_after(const FatalReadError& error);

}  // namespace torven
