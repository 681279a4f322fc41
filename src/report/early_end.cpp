/*
 * Writes the message for each early end of a run and returns Flow::EndRun. Nothing here stops the
 * program, so the caller has to pass the returned value on for the run to end.
 */
#include "report/early_end.h"

#include "report/layout_writer.h"

namespace torven {

Flow too_much_data(TextOut& report) {
  static const Layout kLayout{
      "(/,/,"
      "'     TOO MUCH DATA FOR AVAILABLE STORAGE',/,/)"};
  write(report, kLayout);
  return Flow::EndRun;
}

Flow stations_not_in_order(TextOut& report) {
  static const Layout kLayout{
      "(/,/,"
      "'     ERROR STOP -- STATIONS NOT IN ORDER')"};
  write(report, kLayout);
  return Flow::EndRun;
}

Flow table4_beyond_end(TextOut& report) {
  static const Layout kLayout{
      "(/,/,"
      "'     ERROR -- NON-ZERO TABLE 4 DATA BEYOND END')"};
  write(report, kLayout);
  return Flow::EndRun;
}

Flow movement_needs_generated_curves(TextOut& report) {
  static const Layout kLayout{
      "(/,/,"
      "'     ERROR -- SOIL-MOVEMENT CURVES (IEP = 4) NEED GENERATED P-Y CURVES (IPYG = 2)')"};
  write(report, kLayout);
  return Flow::EndRun;
}

// The text in what is put in front of the fixed wording at its full length, since the A field has
// no width; "DEPTH" gives "     DEPTH IS NOT A FINITE NUMBER".
Flow not_finite(TextOut& report, std::string_view what) {
  static const Layout kLine{
      "(/,/,"
      "5X,A,' IS NOT A FINITE NUMBER')"};
  write(report, kLine, {what});
  return Flow::EndRun;
}

}  // namespace torven
