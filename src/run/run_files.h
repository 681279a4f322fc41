#pragma once
// The files of one run: the names file, the input file, the report, the plot file and the
// iteration log. Whichever way the run ends, normally, early or by unwinding from a stop or a fatal
// read error, every file is flushed and closed: report, input, plot, names, log. The report, the
// plot file and the log are written through the line buffers `report_out`, `plot_out` and
// `log_out`, whose open lines reach the files before they are closed.

#include <array>
#include <fstream>
#include <memory>

#include "common/blocks_run.h"
#include "common/text_out.h"

namespace torven {

struct RunFiles {
  std::ifstream names;
  std::ifstream input;
  std::ofstream report;
  std::ofstream plot;
  std::ofstream log;
  // Nothing else writes these three files: their lines go out in blocks.
  TextOut report_out{report, LineFlush::InBlocks};
  TextOut plot_out{plot, LineFlush::InBlocks};
  TextOut log_out{log, LineFlush::InBlocks};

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

 private:
  // Each output file writes its lines to the disk in blocks of this size.
  static constexpr std::size_t kFileBlock = 1 << 16;
  std::array<std::unique_ptr<char[]>, 3> blocks_;
};

}  // namespace torven
