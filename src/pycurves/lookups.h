#pragma once
// Soil values by depth for the soil models: the strength-table lookups (depths below the
// excavation surface), the mean unit weight of the echo table, and the effective unit weight and
// vertical stress integrated over the input unit-weight tables. A depth beyond a table ends the run
// with its stop, after the warning the lookup writes.

#include <ostream>

#include "common/blocks_pycurves.h"
#include "common/blocks_soil.h"
#include "common/text_out.h"

namespace torven {

// Whether the strength table holds the depth x (a row at or below it): the strength-table lookups
// other than EINTP stop the run at a depth it does not hold.
bool in_strength_table(const PYCOM& py, double x);
// Strength-table lookups; their warnings go to the console stream.
double CINTP(const PYCOM& py, double x, std::ostream& console);
double KINTP(const PYCOM& py, double x, std::ostream& console);
double EINTP(const PYCOM& py, double x);
// The rule of EINTP on another column of the strength table (the weak rock's RQD).
double EINTP(const PYCOM& py, const Table<double, kMaxStrengthRows>& column, double x);
double PHINTP(const PYCOM& py, double x, std::ostream& console);
// Mean unit weight of the echo table from the excavation surface to x.
double GAVGX(const PYCOM& py, double x);
// Integrals over UWTE (x below the excavation surface at depth xexc2 below the wall top) and over
// UWTB (x below the backfill surface UWTOFF); their warnings go to the report.
double GAVGE(const UWT& uwt, double xexc2, double x, TextOut& report);
double SIGVE(const UWT& uwt, double xexc2, double x, TextOut& report);
double GAVGB(const UWT& uwt, double x, TextOut& report);
double SIGVB(const UWT& uwt, double q0, double x, TextOut& report);

}  // namespace torven
