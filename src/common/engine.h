#pragma once
// The whole persistent state of the engine: one struct per named block, all in one Engine. A fresh
// state is Engine{}; what carries over between problems and calls is whatever a step does not
// overwrite.

#include "common/blocks.h"
#include "common/blocks_anchors.h"
#include "common/blocks_curves.h"
#include "common/blocks_iteration.h"
#include "common/blocks_pressure.h"
#include "common/blocks_pycurves.h"
#include "common/blocks_results.h"
#include "common/blocks_run.h"
#include "common/blocks_sections.h"
#include "common/blocks_soil.h"
#include "common/blocks_specified.h"

namespace torven {

struct Engine {
  RUNSTATE run;
  UNITW unitw;
  CONTROL control;
  STATIONS stations;
  SpecifiedPoints specified;
  CURVES curves;
  WallSections wallsec;
  CrossSections xsect;
  SectionStiffness stiff;
  MomentCurvatureSets mcsets;
  UserSets usersets;
  StationLists lists;
  Anchors anchors;
  Wales wales;
  PYMOD pymod;
  SOILIN soilin;
  SURTAB surtab;
  UWT uwt;
  SoilCells soilcells;
  UPYC upyc;
  ITERMEM itermem;
  RESULTS results;
  VTAB vtab;
  EPCOM epcom;
  PYCOM pycom;
};

}  // namespace torven
