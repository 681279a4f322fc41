#include "solver/recursion.h"

namespace torven {

void clear_base_tables(STATIONS&, int) {}

}  // namespace torven
