#pragma once
// The cross-section echo: after the last cross-section record, a block of labelled lines for every
// cross section (number, name and kind, then the dimensions and material values of its elastic
// shape or nonlinear type).

#include "common/blocks_sections.h"
#include "common/text_out.h"
#include "common/units.h"

namespace torven {

// Writes the "* CROSS SECTIONS *" heading and the blocks of cross sections 1..ncs.
void echo_cross_sections(TextOut& report, const UNITW& words, const CrossSections& xs, int ncs);

}  // namespace torven
