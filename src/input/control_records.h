#pragma once
// The two control records that open every problem after its title line: what the problem holds and
// which options it uses, and the discretisation of the wall with its convergence limits.

#include "common/blocks.h"
#include "common/blocks_run.h"
#include "common/run_io.h"
#include "common/units.h"

namespace torven {

// Reads control record 1 (15 integers) and raises the sticky echo flags it asks for. An item the
// record leaves out keeps the value it had.
void read_control_record_1(CONTROL& control, RUNSTATE& run, RecordReader& input);

// Sets the unit mode from the unit system (1 US, 2 SI; any other value keeps the mode) and fills
// the unit words for it.
void set_unit_words(const CONTROL& control, RUNSTATE& run, UNITW& words);

// Echoes control record 1 in the block "PROGRAM CONTROL PARAMETERS".
void echo_control_record_1(const CONTROL& control, const RUNSTATE& run, TextOut& report);

// Reads control record 2 (11 values), stores WLEN and echoes the record. Ends the run silently when
// MAXIT is negative; otherwise ends it with a message when NINC or DELX cannot make stations.
Flow read_control_record_2(CONTROL& control, const UNITW& words, RunIO& io);

}  // namespace torven
