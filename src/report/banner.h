#pragma once
// The banner block that opens every problem's part of the report, and the stage line with the
// problem's title.

#include "common/blocks_run.h"
#include "common/text_out.h"
#include "platform/platform.h"

namespace torven {

// The banner block: program frame with the version text, the input, report and plot file names,
// and the date and time given (from the second problem of a call on, after two empty lines).
void write_banner(TextOut& report, const RUNSTATE& run, const LocalDateTime& now);
// The same with the local date and time of the moment it is written.
void write_banner(TextOut& report, const RUNSTATE& run);

// The stage line of a problem, after an empty line, in the report and then in the iteration log.
void write_stage_line(TextOut& report, TextOut& log, const RUNSTATE& run, int NSTAGE);

// The stage line again, on the report only, just before the iteration of the problem.
void repeat_stage_line(TextOut& report, const RUNSTATE& run, int NSTAGE);

}  // namespace torven
