/*
 * Reports the named quantity in one line and returns EndRun for callers to pass on.
 */
#include "pressure/generation_checks.h"

#include "report/layout_writer.h"

namespace torven {

Flow not_finite(TextOut& report, std::string_view what) {
  static const Layout kLine{
      "(/,/,"
      "5X,A,' IS NOT A FINITE NUMBER')"};
  write(report, kLine, {what});
  return Flow::EndRun;
}

}  // namespace torven
