#pragma once
// The pressure table that carries the lateral pressure on the wall, and the earth-pressure layer
// block shared by the steps of the earth-pressure generation.

#include <array>
#include <cassert>
#include <cstddef>
#include <vector>

namespace torven {

inline constexpr int kVtabColumns = 21;
// Rows of a specified table, and the fewest rows the generation allocates.
inline constexpr int kMinVtabRows = 2000;
// The most rows ALLVTB allocates (21 columns of them take about 170 MB): a grid larger than this
// comes only from input far beyond any wall, and is refused like a failed allocation.
inline constexpr int kMaxVtabRows = 1000000;

// The pressure table: 21 columns with the same number of rows, allocated per problem by ALLVTB and
// freed by FREVTB. Columns and rows are 1-based. Column 2 is the pressure that loads the wall (per
// unit depth, then per station once multiplied by DELX), column 3 the depth of the row; columns 4
// to 21 are work columns of the pressure diagram.
struct VTAB {
  std::array<std::vector<double>, kVtabColumns + 1> columns{};  // index 0 unused
  int NVTAB = 0;                                                // rows in use
  int ISTEP = 1;   // row step of the echo and the plot rows
  int NPRINT = 0;  // rows echoed

  // Rows every column holds; 0 when the table is not (fully) allocated.
  int rows() const {
    std::size_t n = columns[1].size();
    for (int c = 2; c <= kVtabColumns; ++c) {
      if (columns[at(c)].size() < n) n = columns[at(c)].size();
    }
    return static_cast<int>(n);
  }
  double& operator()(int column, int row) {
    assert(row >= 1 && static_cast<std::size_t>(row) <= columns[at(column)].size());
    return columns[at(column)][static_cast<std::size_t>(row - 1)];
  }
  double operator()(int column, int row) const {
    assert(row >= 1 && static_cast<std::size_t>(row) <= columns[at(column)].size());
    return columns[at(column)][static_cast<std::size_t>(row - 1)];
  }

 private:
  static std::size_t at(int column) {
    assert(column >= 1 && column <= kVtabColumns);
    return static_cast<std::size_t>(column);
  }
};

inline constexpr int kMaxEpLayers = 20;
inline constexpr int kEpLayerSlots = 21;

// The earth-pressure layers after the split at the excavation level and the backfill water table,
// with their coefficients, stresses and resultants (1-based layers; slot NLAY + 1 holds the bottom
// of the last layer in ZTOP), and the scalars of the generation.
struct EPCOM {
  template <class T>
  using PerLayer = std::array<T, kEpLayerSlots + 1>;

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
  std::array<double, 3> ZSPLIT{};  // split depths (1-based, at most two)
  int NLC = 0;                     // copy of the input layer count

  double SURPR = 0.0;  // surcharge pressure at the depth of the last SURCHG call
};

}  // namespace torven
