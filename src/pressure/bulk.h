#pragma once
// The pressure diagram on a fine depth grid through every earth-pressure layer, and the pressure
// file that carries it to the analysis.

#include <ostream>

#include "common/blocks.h"
#include "common/blocks_pressure.h"
#include "common/blocks_soil.h"
#include "common/run_io.h"

namespace torven {

// What the grid pass leaves for the apparent diagrams, which continue its rows.
struct BulkRows {
  int R = 1;              // the last grid row
  int LASTA = 0;          // the row of the last grid point above the excavation; 0 when none
  double Fa = 0.0;        // running total of the net active pressure above the excavation
  double Fc = 0.0;        // running total of the effective active pressure above the excavation
  int N = 1;              // the row count written in the count record
  bool apparent = false;  // IEP 3, 5 or 6: the rows from row 2 on are still to be written
};

struct BulkResult {
  Flow flow = Flow::Continue;
  BulkRows rows;
};

// BULK: the top row, the row count, the grid pass over every layer into VTAB columns 4 to 21, and
// the pressure file (the count, then 13 items a row), every grid row written unless IEP is 3, 5 or
// 6. The surcharge pressure of each point comes from the surcharge table, or from the single load
// of the soil input when the table is empty. The count states the rows the file holds when the
// soil profile ends above the wall tip, with a report warning. A value that is not a finite number
// ends the run in order after one report line.
BulkResult BULK(const CONTROL& control, const SOILIN& soilin, const SURTAB& surtab, EPCOM& epcom,
                VTAB& vtab, TextOut& report, std::ostream& pressure_file);

// The replacement value of row r that keeps a small pressure positive: r times 1e-12 in single
// precision.
inline double replacement_value(int r) {
  return double(static_cast<float>(r) * 1e-12f);
}

}  // namespace torven
