#include "pressure/start.h"

namespace torven {

bool start_available() { return false; }
void START(Engine&, RunIO&) {}

}  // namespace torven
