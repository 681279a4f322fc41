#include "pycurves/pygen.h"

namespace torven {

bool pygen_available() {
  return false;
}
void PYGEN(Engine&, RunIO&) {}

}  // namespace torven
