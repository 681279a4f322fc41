#include "input/specified_points.h"

namespace torven {

Flow read_specified_points(Engine&, RunIO&) { return Flow::Continue; }

}  // namespace torven
