#pragma once
// The files of one run: the names file, the input file, the report, the plot file and the
// iteration log. Whichever way the run ends, normally, early or by unwinding from a stop or a fatal
// read error, every file is flushed and closed: report, input, plot, names, log.

#include <fstream>

#include "common/blocks_run.h"

namespace torven {

struct RunFiles {
  std::ifstream names;
  std::ifstream input;
  std::ofstream report;
  std::ofstream plot;
  std::ofstream log;

  RunFiles() = default;
  RunFiles(const RunFiles&) = delete;
  RunFiles& operator=(const RunFiles&) = delete;
  ~RunFiles() { close_all(); }

  // Opens the input file (created empty when it does not exist), the report, the plot file and the
  // iteration log, in this order; the output files are written from their start. A file that
  // cannot be opened is a fatal read error naming it.
  void open_run_files(const NamesRecords& paths);
  // Closes whatever is open, in the order of the end of the run.
  void close_all();
};

}  // namespace torven
