#pragma once
// The results a problem keeps for the plot file: one row per station of the wall and the forces of
// every anchor. Only a completed analysis overwrites them; after a failed one they hold what the
// last completed problem left.

#include "common/blocks_anchors.h"
#include "common/station_table.h"
#include "common/table.h"

namespace torven {

// Rows r = s + 1 for stations s = 0..NINC+1, 1-based.
inline constexpr int kMaxResultRows = kLastStation;

struct RESULTS {
  using Rows = Table<double, kMaxResultRows>;
  using PerAnchor = Table<double, kMaxAnchors>;

  Rows XOUT{};         // depth s * DELX, internal length units
  Rows WOUT{};         // deflection
  Rows MOUT{};         // moment
  Rows VOUT{};         // shear
  Rows FNOUT{};        // net force per station
  Rows EIOUT{};        // flexural stiffness
  Rows PSOUT{};        // soil reaction per unit length
  int NLAST = 0;       // rows the plot file writes: NINC + 1
  StationTable SLOUT;  // slope at stations -1..NINC+1

  // Anchor j: tie backs 1..NTB, then struts.
  PerAnchor HORF{};  // horizontal force per station
  PerAnchor FSTA{};  // force per station along the anchor
  PerAnchor FANC{};  // force per anchor
  // Wales of anchor j, when wales are printed.
  Table<int, kMaxAnchors> WTYPE{};  // KWSUP
  PerAnchor WREAC{};                // horizontal reaction
  PerAnchor WLOAD{};                // equivalent distributed load
  PerAnchor WMMAX{};                // largest moment
};

}  // namespace torven
