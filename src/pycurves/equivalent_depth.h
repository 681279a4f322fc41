#pragma once
// The equivalent depth of the top of a lower sublayer in layered soil: the depth at which the
// sublayer's own soil would have gathered the integrated ultimate resistance of the sublayers
// above.

#include <span>

#include "common/blocks_pycurves.h"
#include "common/blocks_soil.h"

namespace torven {

// Writes py.HEQV[j] from py.SUMPU[1..j-1], py.PYSOIL and the sublayer's soil code. False, with
// HEQV[j] left as it was, when the sublayer's soil gives no finite equivalent depth; the model then
// ends the run in order.
// Zero strength, or a friction angle or unit weight of 0 where the soil then resists nothing at
// any depth, is no failure: the depth changes none of the sublayer's curves and is given finite.
[[nodiscard]] bool EQDEPTH(PYCOM& py, const SOILIN& soil, const SoilCells& cells, int j);

// A coefficient given over the knots of the depth-to-width ratio, at the ratio r: linear between
// the knots around r, extrapolating the first and the last segment beyond the ends.
double depth_ratio_coefficient(const Table<double, kDepthRatioKnots>& knots,
                               std::span<const double, kDepthRatioKnots> values, double r);

}  // namespace torven
