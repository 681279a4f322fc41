#pragma once
// The p-y generation's own block: the sublayers below the excavation surface, the strength table,
// the unit-weight table of the soil echo, the curve depths, the values the driver sets for the soil
// models, the current curve's soil values and the per-sublayer integrals. Depths are measured
// below the excavation-side ground surface. Tables are sized for every layer the soil input holds.

#include "common/blocks_soil.h"
#include "common/table.h"

namespace torven {

inline constexpr int kMaxSublayers = kMaxLayers;
inline constexpr int kMaxStrengthRows = 2 * kMaxSublayers;
// Two rows per layer below the excavation surface, and the two the echo appends.
inline constexpr int kMaxEchoWeightRows = 2 * kMaxLayers + 2;
inline constexpr int kCurvesPerSublayer = 5;
inline constexpr int kMaxGeneratedCurves = kCurvesPerSublayer * kMaxSublayers;
inline constexpr int kDepthRatioKnots = 10;
// Spacing over width below which the wall elements count as one continuous wall.
inline constexpr double kContinuousWall = double(1.1f);

// The soil values of the current curve, as a model stores them for the equivalent depth.
struct PySoil {
  double B = 0.0;       // width used by the curve
  double C = 0.0;       // strength of the law at the excavation-side depth
  double CAVG = 0.0;    // mean undrained strength (stiff clays)
  double GAMAVG = 0.0;  // mean effective unit weight from the pass's surface down to the depth
  double PHI = 0.0;     // friction angle, radians
  double ALPHA = 0.0;   // half the friction angle
  double BETA = 0.0;    // 45 degrees plus half the friction angle
  double K0 = 0.0;      // at-rest coefficient
  double KA = 0.0;      // active coefficient
  double TAN2B = 0.0;   // tan(BETA) squared
  double XCUR = 0.0;    // the pass depth
};

struct PYCOM {
  // Sublayers j = 1..NSUB.
  int NSUB = 0;
  Table<double, kMaxSublayers> TOPS{};
  Table<double, kMaxSublayers> XBOT{};
  Table<int, kMaxSublayers> LSOIL{};
  Table<double, kMaxSublayers> KTOP{};
  Table<int, kMaxSublayers> KFRST{};  // 0: the sublayer has no curves
  Table<int, kMaxSublayers> KLAST{};
  // Strength table, two rows per sublayer.
  int NSTR = 0;
  Table<double, kMaxStrengthRows> XSTR{};
  Table<double, kMaxStrengthRows> CSTR{};
  Table<double, kMaxStrengthRows> PHISTR{};  // radians
  Table<double, kMaxStrengthRows> E50STR{};
  Table<double, kMaxStrengthRows> KPYSTR{};
  Table<double, kMaxStrengthRows> P5STR{};
  // Unit-weight table of the soil echo.
  int NGAM = 0;
  Table<double, kMaxEchoWeightRows> XGAM{};
  Table<double, kMaxEchoWeightRows> GAMS{};
  // Curve depths, five per sublayer.
  int NCURV = 0;
  Table<double, kMaxGeneratedCurves> XCRV{};
  // Values the driver sets for the models.
  double PI = 0.0;
  double YMIN = 0.0;
  double TOLX = 0.0;
  double WLEN = 0.0;   // the p-y copy of the analysed wall length
  double WIDTH = 0.0;  // width for soil resistance
  double SRATIO = 1.0;
  int PRINT = 0;
  int MODE = 0;
  // The current model call.
  int KCRV1 = 0;
  int KCRVN = 0;
  int SOILTYPE = 0;
  PySoil PYSOIL{};
  Table<double, kMaxSublayers> SUMPU{};
  Table<double, kMaxSublayers> HEQV{};
  // Knots of the depth-to-width ratio, stored by the sand and silt models.
  Table<double, kDepthRatioKnots> XBTAB{};
};

}  // namespace torven
