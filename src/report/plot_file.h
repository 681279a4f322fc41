#pragma once
// The plot file: for every problem the pressure group (while the station loads are built), the p-y
// group (while the p-y curves are read) and the result group (at the end of the problem); the
// result group of the last problem is the final group, written after "END OF ANALYSIS".

#include "common/blocks.h"
#include "common/blocks_curves.h"
#include "common/blocks_pressure.h"
#include "common/engine.h"
#include "common/text_out.h"

namespace torven {

// The pressure group. Without a table (IEP 0) the record 0. Otherwise the record NPRINT, 1 and, for
// every row the echo shows, the row of depth, p = column 2 / DELX and columns 8, 11, 13, 9, 12, 10
// and 7; a specified table (IEP 1), whose column 8 holds p, has zeros in place of the other six.
void write_pressure_group(TextOut& plot, const CONTROL& control, const VTAB& vtab);

// The records of the p-y group, written while the curves are read.
// The curve-count record: IUNIT and the number of curves that follow.
void write_curve_count(TextOut& plot, int IUNIT, int count);
// The header record of a user curve of the input: its station and number of points.
void write_user_curve_header(TextOut& plot, int station, int points);
// A point record: deflection y and resistance p per unit length.
void write_curve_point(TextOut& plot, double y, double p);
// Curve j of the table as the read-back of the p-y curve file stores it, before its resistances
// are multiplied by DELX: the header (depth and point count; a fixed row when the file holds
// generated curves only, a free-format record when user curves come with them), then its points.
void write_stored_curve(TextOut& plot, const CURVES& curves, int j, double depth,
                        bool with_user_curves);

// The result group of the problem that has just ended, from the rows and anchor forces the result
// tables kept. After a failed analysis the single record 0, NLAST, IUNIT. Otherwise the record
// KIND, NLAST, IUNIT (KIND is NSTAGE, or 2 when KCONT is 9 and `another_follows`), the NLAST rows
// of the wall, then the tie backs and the struts, each as its count and, when there are any, a
// row per anchor followed by KWALE and, when wales are printed, a row per wale.
void write_result_group(TextOut& plot, const Engine& engine, bool another_follows);

// The final group of the run: the result group of the last problem, from whatever is kept when the
// run ends (also after an early end).
void write_final_group(TextOut& plot, const Engine& engine);

}  // namespace torven
