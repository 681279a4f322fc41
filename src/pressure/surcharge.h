#pragma once
// The horizontal pressure that the loads of the surcharge table exert on the wall at one depth.

#include "common/blocks_pressure.h"
#include "common/blocks_soil.h"
#include "common/text_out.h"

namespace torven {

enum class SurchargeOutcome {
  Computed,      // SURPR holds the pressure of the loads (0 for an empty table)
  NoFreeHeight,  // neither the free height nor the excavation depth is set: the loads give 0
};

// SURCHG: the sum of the pressures of all surcharge loads at `depth` (from the wall top), each
// evaluated at the deepest of 200 depths spread over the wall length WLEN that lies strictly
// above the depth below the load. Leaves the sum in epcom.SURPR. A free height HFREE below 1e-6
// is replaced by the fallback HFREE0; when the free height is then zero the excavation depth of
// the soil input stands in for it, and when that is not set either the loads give no pressure.
SurchargeOutcome SURCHG(const SURTAB& surtab, const SOILIN& soilin, double WLEN, EPCOM& epcom,
                        double depth);

// The report warning for surcharge loads that gave no pressure for want of a free height.
void warn_surcharge_without_free_height(TextOut& report);

}  // namespace torven
