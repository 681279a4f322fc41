#pragma once
// The cross-section echo: after the last cross-section record, a block of labelled lines for every
// cross section (number, name and kind, then the dimensions and material values of its elastic
// shape or nonlinear type). The main width WSEC of each section is set as its block is written.

#include "common/blocks_sections.h"
#include "common/text_out.h"
#include "common/units.h"

namespace torven {

// Writes the "* CROSS SECTIONS *" heading and the blocks of cross sections 1..ncs, setting the
// main width of each.
void echo_cross_sections(TextOut& report, const UNITW& words, CrossSections& xs, int ncs);

// Sets WSEC of cross section i from its own fields: the diameter, the sheet-pile width or the
// width of its nonlinear type; a section without one keeps WSEC as it is (cleared when read).
void set_main_width(CrossSections& xs, int i);

}  // namespace torven
