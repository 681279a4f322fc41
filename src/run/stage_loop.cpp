#include "run/stage_loop.h"

#include <string>

#include "common/codes.h"
#include "input/control_records.h"
#include "input/curve_table.h"
#include "input/pressure_storage.h"
#include "input/pressure_table.h"
#include "input/sections.h"
#include "input/soil_input.h"
#include "input/soil_movement.h"
#include "input/specified_points.h"
#include "input/station_lists.h"
#include "input/station_loads.h"
#include "report/banner.h"
#include "report/early_end.h"
#include "report/layout_writer.h"
#include "report/plot_file.h"
#include "report/result_tables.h"
#include "solver/iteration.h"
#include "solver/recursion.h"
#include "solver/results.h"

namespace torven {
namespace {

// What a call starts from. The names records and every global block carry over from an earlier
// call; within the call a problem keeps whatever an earlier problem left in the blocks it does not
// read again, and, in the run state, TITLE1, FAIL, the sticky echo flags and the unit mode.
void start_call(Engine& e) {
  e.run = RUNSTATE{.names = std::move(e.run.names)};
  e.curves.NCRV = 0;
  e.itermem.relax_power = 0;
}

// What every problem starts from. The boundary codes are preset by step 9, the base station
// tables cleared by step 10 and the work arrays of the pressure table released at its end.
void start_problem(Engine& e) {
  e.run.KCONT = 0;
  reset_user_curve_multipliers(e.upyc);
}

void end_of_analysis(TextOut& out) {
  static const Layout kEnd{
      "(/,/,"
      "'     END OF ANALYSIS                             ')"};
  write(out, kEnd);
}

}  // namespace

Flow run_problem(Engine& e, RunIO& io) {
  RUNSTATE& run = e.run;
  CONTROL& control = e.control;

  // 1. Title line.
  run.TITLE = io.input.read_title();
  ++run.stage;
  if (run.stage == 1) run.TITLE1 = run.TITLE;
  // 2. Problem start.
  start_problem(e);
  // 3. Control record 1.
  read_control_record_1(control, run, io.input);
  // 4. Banner.
  write_banner(io.report, run);
  // 5. Stage line.
  write_stage_line(io.report, io.log, run, control.NSTAGE);
  // 6. Unit system and unit words.
  set_unit_words(control, run, e.unitw);
  // 7. Echo of control record 1.
  echo_control_record_1(control, run, io.report);
  // 8. Control record 2. A negative MAXIT ends the run here.
  if (read_control_record_2(control, e.unitw, io) == Flow::EndRun) return Flow::EndRun;
  // 9. Specified deflections and slopes.
  if (read_specified_points(e, io) == Flow::EndRun) return Flow::EndRun;
  // 10. Base station tables cleared.
  clear_base_tables(e.stations, control.NINC);
  // 11. Wall sections or none. Without them the problem reads nothing of steps 12 to 16.
  if (control.NWS < 0) return Flow::EndRun;
  if (control.NWS == 0) {
    static const Layout kNoWall{
        "(/,"
        "'                    ')"};
    write(io.report, kNoWall);
  } else {
    // 12. Wall sections, cross sections and nonlinear stiffness data.
    if (read_sections(e, io) == Flow::EndRun) return Flow::EndRun;
    // 13. Station lists, tie backs, struts and wales.
    if (read_station_lists(e, io) == Flow::EndRun) return Flow::EndRun;
    // 14. Earth pressure: p-y modification factors; pressure table, soil records, earth-pressure
    // generation, the pressure group of the plot file and the station loads.
    if (read_py_modification(e, io) == Flow::EndRun) return Flow::EndRun;
    if (read_earth_pressure(e, io, run.names.EPFILE) == Flow::EndRun) return Flow::EndRun;
    // Plotted rows: a zero active pressure in a row the plot shows becomes 1e-7, which the
    // soil-movement curves read.
    mark_zero_active_pressures(control, e.vtab);
    // 15. Soil-movement curves, when IEP = 4.
    if (soil_movement(control.IEP)) {
      const SoilMovementBlocks blocks{control, e.vtab, e.soilin, e.soilcells,
                                      e.pycom, e.upyc, e.curves};
      if (build_soil_movement_curves(blocks, io.report) == Flow::EndRun) return Flow::EndRun;
    }
    // 16. Table end: nothing in the base station tables beyond the last station.
    if (check_table_end(e, io) == Flow::EndRun) return Flow::EndRun;
  }
  // 17. p-y curve table.
  if (build_curve_table(e, io, run.names.PYFILE) == Flow::EndRun) return Flow::EndRun;
  // 18. Initial flexural stiffness.
  initial_stiffness(e);
  // 19. Iteration.
  IterationOutcome outcome;
  if (iterate(e, io, outcome) == Flow::EndRun) return Flow::EndRun;
  // 20. Results: their quantities, then their tables.
  if (const std::string fault = compute_results(e, outcome); !fault.empty()) {
    return not_finite(io.report, fault);
  }
  write_results(e, io, outcome);
  // 21. End-of-problem value.
  io.input.read(run.KCONT);
  // 22. Run end, or the next problem: the problem's group of the plot file and the release of
  // the pressure table's work arrays.
  if (run.KCONT == control.NSTAGE || run.KCONT == 0) return Flow::EndRun;
  write_result_group(io.plot, e, true);
  FREVTB(e.vtab);
  return Flow::Continue;
}

void run_stages(Engine& e, RunIO& io) {
  start_call(e);
  while (run_problem(e, io) == Flow::Continue) {
  }
  // End of the run, 1: "END OF ANALYSIS".
  end_of_analysis(io.report);
  end_of_analysis(io.log);
  // 2. The final group of the plot file.
  write_final_group(io.plot, e);
}

}  // namespace torven
