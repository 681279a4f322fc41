#pragma once
// The pressure diagram on a fine depth grid through every earth-pressure layer, and the pressure
// file that carries it to the analysis.

#include <array>
#include <ostream>

#include "common/blocks.h"
#include "common/blocks_pressure.h"
#include "common/blocks_soil.h"
#include "common/run_io.h"

namespace torven {

// The work columns of the pressure table while the diagram is built (1-based column numbers).
enum WorkColumn : int {
  kWaterNet = 4,            // backfill water less excavation water, Wnet
  kUniformActive = 5,       // uniform surface-pressure part of the active pressure, QA
  kActiveLessUniform = 6,   // active pressure without cohesion less QA
  kCohesionTerm = 7,        // cohesion term, after its limit
  kLoadingPressure = 8,     // loading pressure T
  kSecondDiagram = 9,       // apparent second diagram (zero on the grid)
  kWaterAbsorbed = 10,      // water after absorbing a negative active part, W'
  kEffectiveBeyond = 11,    // effective active pressure beyond the uniform part, E1
  kSurchargePressure = 12,  // surcharge pressure S
  kEffectiveUniform = 13,   // uniform share of the effective active pressure, E2
  kAtRestPlusS = 15,
  kPassivePlusS = 16,
  kSurchargeUniform = 17,  // S plus the uniform part U
  kSoilActive = 18,
  kNetActive = 19,
  kDepthApparent = 20,  // depth read by the apparent diagrams
  kDepthGrid = 21,
};

// The 13 items of a pressure-file row of the grid pass, as work columns.
inline constexpr std::array<int, 13> kGridItems{
    kDepthGrid,     kNetActive,         kSoilActive,  kSurchargeUniform, kPassivePlusS,
    kAtRestPlusS,   kActiveLessUniform, kWaterNet,    kUniformActive,    kSurchargePressure,
    kSecondDiagram, kLoadingPressure,   kCohesionTerm};

// Writes row r of the table as a pressure-file row of the given items.
void write_pressure_row(TextOut& file, const VTAB& vtab, int r, const std::array<int, 13>& items);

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
