#include "input/station_lists.h"

namespace torven {

Flow read_station_lists(Engine&, RunIO&) { return Flow::Continue; }

}  // namespace torven
