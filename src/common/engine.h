#pragma once
// The whole persistent state of the engine: one struct per named block, all in one Engine. A fresh
// state is Engine{}; what carries over between problems and calls is whatever a step does not
// overwrite.

#include "common/blocks.h"
#include "common/blocks_curves.h"

namespace torven {

struct Engine {
  UNITW unitw;
  CONTROL control;
  STATIONS stations;
  CURVES curves;
};

}  // namespace torven
