#pragma once
// The report lines of the orderly early ends. Each writes its message and returns Flow::EndRun.

#include <string_view>

#include "common/run_io.h"

namespace torven {

Flow too_much_data(TextOut& report);          // "     TOO MUCH DATA FOR AVAILABLE STORAGE"
Flow stations_not_in_order(TextOut& report);  // "     ERROR STOP -- STATIONS NOT IN ORDER"
Flow table4_beyond_end(TextOut& report);      // "     ERROR -- NON-ZERO TABLE 4 DATA BEYOND END"
// Earth pressure from soil movement (IEP = 4) without generated p-y curves.
Flow movement_needs_generated_curves(TextOut& report);
// "     <what> IS NOT A FINITE NUMBER": a value that would reach a file is not a finite number.
Flow not_finite(TextOut& report, std::string_view what);

}  // namespace torven
