#pragma once
// The equivalent depth of the top of a lower sublayer in layered soil: the depth at which the
// sublayer's own soil would have gathered the integrated ultimate resistance of the sublayers above.

#include "common/blocks_pycurves.h"
#include "common/blocks_soil.h"

namespace torven {

// Writes py.HEQV[j] from py.SUMPU[1..j-1], py.PYSOIL and the sublayer's soil code. False, with
// HEQV[j] left as it was, when the sublayer's soil gives no finite equivalent depth; the model then
// ends the run in order.
[[nodiscard]] bool EQDEPTH(PYCOM& py, const SOILIN& soil, const SoilCells& cells, int j);

}  // namespace torven
