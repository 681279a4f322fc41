#include "run/walmain.h"

#include "common/run_io.h"
#include "input/pressure_storage.h"
#include "input/record_reader.h"
#include "platform/platform.h"
#include "run/names_file.h"
#include "run/run_files.h"
#include "run/stage_loop.h"

namespace torven {

void WALMAIN(Engine& engine) {
  RunFiles files;
  // Run, steps 1 and 2: the names file stays open when a path record cannot be read.
  open_names_file(files.names);
  if (read_names_file(files.names, engine.run.names, console())) files.names.close();
  // 3.
  const NamesRecords& paths = engine.run.names;
  files.open_run_files(paths);
  RecordReader input(files.input, paths.FINP);
  RunIO io{input, files.report_out, files.log_out, files.plot_out};
  // 4.
  run_stages(engine, io);
  // End of the run, step 3: report, input, plot, names file, log.
  files.close_all();
  // 4. Release of the pressure table's work arrays; its result is not looked at.
  FREVTB(engine.vtab);
}

}  // namespace torven
