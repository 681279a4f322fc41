#pragma once
// What every step of a problem reads from and writes to: the input records, the report, the
// iteration log and the plot file. The run opens the real files; tests bind string streams.

#include "common/text_out.h"
#include "input/record_reader.h"

namespace torven {

struct RunIO {
  RecordReader& input;
  TextOut& report;
  TextOut& log;
  TextOut& plot;
};

// How a step leaves the stage loop: on to the next step, or to the end of the run (an early end:
// the step has already written its message, if it has one).
enum class Flow { Continue, EndRun };

}  // namespace torven
