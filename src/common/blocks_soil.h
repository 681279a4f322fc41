#pragma once
// The soil data of a problem as the p-y generation and the earth-pressure generation receive it:
// p-y modification factors, soil and wall data, surcharge table, unit-weight tables and a few
// single cells. Tables are 1-based. The blocks are written only when their records
// are read and keep their contents otherwise, also across problems.

#include "common/table.h"

namespace torven {

inline constexpr int kMaxPyModRows = 51;
inline constexpr int kMaxLayers = 21;
inline constexpr int kMaxSurcharges = 20;
inline constexpr int kMaxUnitWeightRows = 30;

// p-y modification factors for closely spaced wall elements.
struct PYMOD {
  int NPYM = 0;   // rows, the cell the multipliers read
  int NPYM2 = 0;  // rows, the cell the soil echo reads (always equal to NPYM)
  int KCOMB = 0;  // 1: the table factor times the spacing factor; else the table factor alone
  Table<double, kMaxPyModRows> DRF{};  // depth of row k
  Table<double, kMaxPyModRows> PRF{};  // p-factor of row k
  Table<double, kMaxPyModRows> YRF{};  // y-factor of row k
};

// Soil and wall data. Depths are measured downward from the top of the wall.
struct SOILIN {
  double XEXC = 0.0;   // depth of the excavation-side soil surface
  double WA = 0.0;     // width for earth pressure
  double WP = 0.0;     // width for soil resistance
  double XWB = 0.0;    // water table on the backfill side
  double XWE = 0.0;    // water table on the excavation side
  double MODF = 0.0;   // modification factor for active earth pressure
  int IWAT = 0;        // water switch of the earth-pressure generation
  double BETA = 0.0;   // slope of the backfill, degrees
  double SLOPE = 0.0;  // slope of the excavation ground, degrees
  double Q0 = 0.0;     // uniform surcharge pressure on the backfill surface
  double SURX0 = 0.0;  // horizontal distance of the single surcharge load
  double QPNT0 = 0.0;  // its point load
  double QLIN0 = 0.0;  // its line load
  double QSTR0 = 0.0;  // its strip load
  double BSTR0 = 0.0;  // its strip width
  int NL = 0;          // soil layers
  int KCYC = 0;        // loading: 1 static, 0 cyclic
  double NCYC = 0.0;   // number of load cycles
  // Per layer L = 1..NL; TOPD(1) is the backfill ground surface XTOP.
  Table<int, kMaxLayers> LTYPE{};  // soil code KSOIL
  Table<double, kMaxLayers> TOPD{};
  Table<double, kMaxLayers> THKIN{};
  Table<double, kMaxLayers> GAMTOP{};
  Table<double, kMaxLayers> GAMBOT{};
  Table<double, kMaxLayers> CTOP{};
  Table<double, kMaxLayers> CBOT{};
  Table<double, kMaxLayers> PHITOP{};
  Table<double, kMaxLayers> PHIBOT{};
  Table<double, kMaxLayers> E50TOP{};
  Table<double, kMaxLayers> E50BOT{};
  Table<double, kMaxLayers> KPYTOP{};
  Table<double, kMaxLayers> KPYBOT{};
  Table<double, kMaxLayers> P5TOP{};  // KOPT for soils, RQD in percent for rock
  Table<double, kMaxLayers> P5BOT{};
};

// Surcharge loads.
struct SURTAB {
  int NSUR = 0;
  Table<int, kMaxSurcharges> SURTYP{};     // KSURT: 1 point, 2 line, 3 strip
  Table<double, kMaxSurcharges> SURMAG{};  // magnitude
  Table<double, kMaxSurcharges> SURX{};    // horizontal distance (strip: to its middle)
  Table<double, kMaxSurcharges> SURB{};    // strip width
  Table<double, kMaxSurcharges> SURZ{};    // vertical distance
  Table<double, kMaxSurcharges> SURFAC{};  // factor
};

// One row of a unit-weight table: depths of its top and bottom from the wall top, total unit
// weight and unit weight of water (0 above the water table) at its top and bottom.
struct UnitWeightRow {
  double ZT = 0.0;
  double ZB = 0.0;
  double GT = 0.0;
  double GB = 0.0;
  double WT = 0.0;
  double WB = 0.0;
};

// Unit-weight tables of the backfill side and the excavation side.
struct UWT {
  int NUWTB = 0;
  int NUWTE = 0;
  Table<UnitWeightRow, kMaxUnitWeightRows> UWTB{};
  Table<UnitWeightRow, kMaxUnitWeightRows> UWTE{};
  double UWTOFF = 0.0;  // depth offset of UWTB: the backfill surface XTOP
};

// Single cells set by the soil records.
struct SoilCells {
  double FOOT = 0.0;    // one foot in internal length units
  int KFOOT = 0;        // 1 once soil records have been read
  double WSCALE = 0.0;  // width in force for the specified pressure table
};

}  // namespace torven
