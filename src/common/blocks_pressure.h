#pragma once
// The pressure table that carries the lateral pressure on the wall, and the earth-pressure layer
// block shared by the steps of the earth-pressure generation.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <vector>

#include "common/table.h"

namespace torven {

inline constexpr int kVtabColumns = 21;
// Rows of a specified table, and the fewest rows the generation allocates.
inline constexpr int kMinVtabRows = 2000;
// The most rows ALLVTB allocates (21 columns of them take about 170 MB): a grid larger than this
// comes only from input far beyond any wall, and is refused like a failed allocation.
inline constexpr int kMaxVtabRows = 1000000;

// The columns of the pressure table that the read-back fills and the later steps read. Those of a
// generated table hold the items of the pressure-file rows times the width.
namespace pressure_column {
// The pressure that loads the wall: per unit depth, then per station.
inline constexpr int kLoad = 2;
inline constexpr int kDepth = 3;  // the depth of the row
inline constexpr int kCohesionTerm = 7;
// The loading pressure; in a given table (option 1) its pressure per unit depth.
inline constexpr int kLoading = 8;
inline constexpr int kApparentSecond = 9;  // the second apparent diagram
inline constexpr int kWaterPart = 10;
inline constexpr int kActivePart = 11;
inline constexpr int kSurchargePart = 12;
inline constexpr int kUniformPart = 13;
inline constexpr int kAtRest = 15;     // at-rest pressure plus surcharge
inline constexpr int kPassive = 16;    // passive pressure plus surcharge
inline constexpr int kSurcharge = 17;  // surcharge pressure, its uniform part included
inline constexpr int kActive = 18;     // soil active pressure; a given table's pressure as read
}  // namespace pressure_column

// The pressure table: 21 columns with the same number of rows, allocated per problem by ALLVTB and
// freed by FREVTB. Columns and rows are 1-based. Column 2 is the pressure that loads the wall (per
// unit depth, then per station once multiplied by DELX), column 3 the depth of the row; columns 4
// to 21 are work columns of the pressure diagram.
struct VTAB {
  Table<std::vector<double>, kVtabColumns> columns{};
  int NVTAB = 0;   // rows in use
  int ISTEP = 1;   // row step of the echo and the plot rows
  int NPRINT = 0;  // rows echoed

  // Rows every column holds; 0 when the table is not (fully) allocated.
  int rows() const {
    std::size_t n = columns[1].size();
    for (const std::vector<double>& column : columns) n = std::min(n, column.size());
    return static_cast<int>(n);
  }
  // Row `row` of column `column`, both 1-based.
  double& operator()(int column, int row) { return columns[column][cell(columns[column], row)]; }
  double operator()(int column, int row) const {
    return columns[column][cell(columns[column], row)];
  }

 private:
  static std::size_t cell([[maybe_unused]] const std::vector<double>& column, int row) {
    assert(row >= 1 && static_cast<std::size_t>(row) <= column.size());
    return static_cast<std::size_t>(row - 1);
  }
};

inline constexpr int kMaxEpLayers = 20;
inline constexpr int kEpLayerSlots = 21;

// The earth-pressure layers after the split at the excavation level and the backfill water table,
// with their coefficients, stresses and resultants (1-based layers; slot NLAY + 1 holds the bottom
// of the last layer in ZTOP), and the scalars of the generation.
struct EPCOM {
  template <class T>
  using PerLayer = Table<T, kEpLayerSlots>;

  PerLayer<double> THK{};    // thickness
  PerLayer<double> COH{};    // cohesion or undrained strength
  PerLayer<double> PHI{};    // friction angle, degrees
  PerLayer<double> GAM{};    // total unit weight
  PerLayer<double> KOPT{};   // optional earth-pressure coefficient
  PerLayer<bool> DRAINED{};  // the layer is drained
  PerLayer<int> LCODE{};     // soil code of the input layer it was cut from
  PerLayer<double> MODF{};   // modification factor for active earth pressure
  PerLayer<double> ZTOP{};   // depth of the layer top
  PerLayer<bool> BELOWW{};   // the layer top lies at or below the backfill water table
  PerLayer<double> SIGVP{};  // effective vertical stress at the layer top
  PerLayer<double> QSUR{};   // surface pressure acting on the layer
  PerLayer<double> KA{};     // active coefficient
  PerLayer<double> SQKA{};   // factor of the cohesion term
  PerLayer<double> KP{};     // passive coefficient
  PerLayer<double> SQKP{};   // its square root
  PerLayer<double> K0{};     // at-rest coefficient
  PerLayer<double> PA1{};    // active resultants
  PerLayer<double> PA2{};
  PerLayer<double> PA3{};
  PerLayer<double> PA4{};
  PerLayer<double> PW1{};  // water resultants, stored negative
  PerLayer<double> PW2{};
  PerLayer<double> Z1{};  // depths of the resultants
  PerLayer<double> Z2{};
  PerLayer<double> Z3{};
  PerLayer<double> ZC{};  // height of the positive-pressure part of a layer in tension

  int NLAY = 0;                // layers after the split
  int LP = 0;                  // layer whose top lies at the excavation level
  int LW = 0;                  // layer whose top lies at the backfill water table
  bool LOVFL = false;          // the split would place a 21st layer
  double HFREE = 0.0;          // free height of the wall
  double HFREE0 = 0.0;         // fallback free height: never set, so zero
  double GAMW = 0.0;           // unit weight of water
  double XWB = 0.0;            // backfill water table, never above the backfill surface
  double TOL = double(1e-5f);  // depth tolerance
  int IWATC = 0;               // water switch handed to the pressure diagram
  double QSLOPE = 0.0;         // equivalent surface pressure of a sloping backfill
  // The current load.
  double SURXC = 0.0;
  double QPNTC = 0.0;
  double QLINC = 0.0;
  double QSTRC = 0.0;
  double BSTRC = 0.0;
  Table<double, 2> ZSPLIT{};  // split depths (at most two)
  int NLC = 0;                // copy of the input layer count

  double SURPR = 0.0;  // surcharge pressure at the depth of the last SURCHG call
};

}  // namespace torven
