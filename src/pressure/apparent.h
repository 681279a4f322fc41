#pragma once
// The apparent (envelope) pressure diagrams of anchored and braced walls: the FHWA trapezoid
// (option 3), the trapezoid for anchored walls in a uniform clay layer (option 5) and the diagrams
// of Terzaghi and Peck (option 6). They continue the rows of the grid pass.

#include "common/blocks_anchors.h"
#include "common/blocks_pressure.h"
#include "common/blocks_soil.h"
#include "common/run_io.h"
#include "pressure/bulk.h"

namespace torven {

// A trapezoid over the free height: rising from 0 at the top to the peak p at z1, constant over
// m, falling over b. Its value at depth z by the three tests in order, a later one overriding an
// earlier one. A rising part of zero height gives 0 above it, a falling part of zero height holds
// the peak below it.
struct Trapezoid {
  double p = 0.0;
  double z1 = 0.0;
  double m = 0.0;
  double b = 0.0;
  double at(double z) const;
};

// The support values the diagrams read: the number of supports and the depths of the shallowest
// and the deepest one.
struct Supports {
  int NTOT = 0;
  double ZSUP1 = 0.0;
  double ZSUPN = 0.0;
};

// The rows of an apparent diagram (IEP 3, 5 or 6) after the grid pass of BULK: the trapezoids over
// the free height rewrite the rows 2 to LASTA, the rows from LASTA down are written with the values
// of the grid pass (options 5 and 6 move the water into the active part there). Every row goes to
// the pressure file. A free height of zero, or a value that is not a finite number, ends the run in
// order after one report line.
Flow apparent_diagram(int iep, const Supports& supports, const SOILIN& soilin, const EPCOM& epcom,
                      const BulkRows& rows, VTAB& vtab, TextOut& pressure_file, TextOut& report);

}  // namespace torven
