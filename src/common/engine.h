#pragma once
// The whole persistent state of the engine: one struct per named block, all in one Engine. A fresh
// state is Engine{}; what carries over between problems and calls is whatever a step does not
// overwrite.
//
// The large tables of the blocks (hundreds of kilobytes in all, of which a run mostly uses a
// corner) are members without an initializer. Made with {} or make_unique<Engine>(), an Engine is
// cleared all the same; the library's own state is a static Engine, whose storage is zero from the
// start, and its construction then leaves those tables alone, so that their pages are only touched
// where a run writes them. Never declare a block with large tables bare outside static storage.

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
