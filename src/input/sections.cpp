#include "input/sections.h"

namespace torven {

Flow read_sections(Engine&, RunIO&) { return Flow::Continue; }

}  // namespace torven
