/*
 * Reads the two control records, prints them back and ends the run when the second cannot give
 * usable stations. Record 1 must come first: its IUNIT sets the unit mode and words, which the
 * echo of record 2 prints. RUNSTATE carries the unit mode and the two echo flags between calls, so
 * a later problem can start from what an earlier one set.
 */
#include "input/control_records.h"

#include <string_view>

#include "common/codes.h"
#include "common/station_table.h"
#include "common/units.h"
#include "report/early_end.h"
#include "report/free_format.h"
#include "report/layout_writer.h"

namespace torven {
namespace {

void echo_control_record_2(const CONTROL& control, const UNITW& words, TextOut& report) {
  static const Layout kWall{
      "(/,"
      "6X,'HEIGHT OF WALL                                     = ',F10.3,A3,/,"
      "6X,'NUMBER OF INCREMENTS                               = ',I10,/,"
      "6X,'INCREMENT LENGTH                                   = ',F10.3,A3)"};
  // The 1P stands after the F10.3 because, by Fortran format rules, a scale factor ahead of it
  // would print the deflection ten times too large; I10 is not affected.
  static const Layout kIteration{
      "(6X,'MAXIMUM ALLOWABLE DEFLECTION                       = ',F10.3,A3,/,"
      "6X,'DEFLECTION CLOSURE TOLERANCE                       = ',1P,E10.3,A3,/,"
      "6X,'MAXIMUM NUMBER OF ITERATIONS                       = ',I10)"};
  // US heights are held in inches and shown in feet.
  if (control.IUNIT == 1) {
    // Only the height changes unit: an HWALL of 360 prints as 30.000 FT, while DELX stays in
    // inches.
    write(report, kWall,
          {feet(control.HWALL), words.UDEP3, control.NINC, control.DELX, words.ULEN3});
  } else {
    write(report, kWall, {control.HWALL, words.ULEN3, control.NINC, control.DELX, words.ULEN3});
  }
  if (control.MAXIT > 0) {
    write(report, kIteration,
          {control.DEFALW, words.ULEN3, control.TOLDEF, words.ULEN3, control.MAXIT});
  }
}

// Depths become stations through NINC and DELX: stations 0 to NINC must fit the station tables and
// the increment length must be positive.
Flow check_increments(const CONTROL& control, TextOut& report) {
  static const Layout kNegativeIncrements{
      "(/,/,"
      "'     ERROR -- NUMBER OF INCREMENTS IS NEGATIVE')"};
  static const Layout kBadLength{
      "(/,/,"
      "'     ERROR -- INCREMENT LENGTH IS NOT POSITIVE')"};
  if (control.NINC > kMaxIncrements) return too_much_data(report);
  if (control.NINC < 0) {
    write(report, kNegativeIncrements);
    return Flow::EndRun;
  }
  // Written as a negation so that a NaN, which fails every comparison, is refused along with zero
  // and negative lengths.
  if (!(control.DELX > 0.0)) {
    write(report, kBadLength);
    return Flow::EndRun;
  }
  return Flow::Continue;
}

}  // namespace

void read_control_record_1(CONTROL& c, RUNSTATE& run, RecordReader& input) {
  input.read(c.IUNIT, c.NSPEC, c.NWS, c.NCS, c.NPYM, c.IEP, c.IPYG, c.NPYU, c.NSTAGE, c.NNLEI,
             c.NTB, c.KHINGE, c.KWALE, c.KWSUP, c.NSTRUT);
  // The flags are raised but not lowered here, so a problem that generates nothing can still echo
  // 1 after one that did.
  if (pressure_generated(c.IEP)) run.ep_flag = 1;
  if (py_generated(c.IPYG)) run.py_flag = 1;
}

void set_unit_words(const CONTROL& control, RUNSTATE& run, UNITW& words) {
  if (control.IUNIT == 1) run.unit_mode = 1;
  // Any other IUNIT leaves the mode alone: after a problem with IUNIT 2, an IUNIT of 0 still gives
  // the SI words.
  if (control.IUNIT == 2) run.unit_mode = -1;
  SETUNT(words, run.unit_mode);
}

void echo_control_record_1(const CONTROL& c, const RUNSTATE& run, TextOut& report) {
  static const Layout kEcho{
      "(/,/,"
      "6X,'**************************************************',/,"
      "6X,'*        PROGRAM CONTROL PARAMETERS              *',/,"
      "6X,'**************************************************',/,/,"
      "6X,'NO OF POINTS FOR SPECIFIED DEFLECTIONS AND SLOPES  = ',I2,/,"
      "6X,'NO OF WALL SECTIONS                                = ',I2,/,"
      "6X,'NO OF CROSS SECTIONS                               = ',I2,/,"
      "6X,'GENERATE EARTH PRESSURE INTERNALLY                 = ',I2,/,"
      "6X,'GENERATE SOIL RESISTANCE (P-Y) CURVES INTERNALLY   = ',I2,/,"
      "6X,'NO OF P-Y MODIFICATION FACTORS FOR GEN. P-Y CURVES = ',I2,/,"
      "6X,'NO OF USER-SPECIFIED SOIL RESISTANCE (P-Y) CURVES  = ',I2,/,"
      "6X,'NO OF TIE BACKS                                    = ',I2,/,"
      "6X,'NO OF STRUTS/RAKERS                                = ',I2)"};
  static const Layout kHinge{
      "(6X,'CONSIDER ZERO MOMENT (AASHTO HINGE MODEL) IN WALL',/,"
      "6X,'AT TIE BACK LOCATIONS EXCEPT TOP ONE',/)"};
  write(report, kEcho,
        {c.NSPEC, c.NWS, c.NCS, run.ep_flag, run.py_flag, c.NPYM, c.NPYU, c.NTB, c.NSTRUT});
  // With anchors present and KHINGE other than 1, neither branch writes anything.
  if (c.NTB > 0 || c.NSTRUT > 0) {
    if (c.KHINGE == 1) write(report, kHinge);
  } else {
    write_free(report);
  }
}

Flow read_control_record_2(CONTROL& c, const UNITW& words, RunIO& io) {
  io.input.read(c.NINC, c.DELX, c.DEFALW, c.TOLDEF, c.XEXC2, c.WMODEL, c.HWALL, c.MAXIT, c.ITEM9,
                c.ITEM10, c.KADJWP);
  c.WLEN = static_cast<double>(c.NINC) * c.DELX;
  // Echoed before the checks, so the report shows the values that end the run. MAXIT is tested
  // ahead of the increments: MAXIT = -1 with NINC = -5 ends without the message on increments.
  echo_control_record_2(c, words, io.report);
  if (c.MAXIT < 0) return Flow::EndRun;
  return check_increments(c, io.report);
}

}  // namespace torven
