#include "input/soil_movement.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/codes.h"
#include "input/pressure_storage.h"
#include "pressure/generation_checks.h"
#include "report/early_end.h"

namespace torven {
namespace {

using pressure_column::kActive;
using pressure_column::kAtRest;
using pressure_column::kDepth;
using pressure_column::kPassive;
using pressure_column::kSurcharge;

// The row a station at depth x reads: the first row at or below it (row 1 above the table); a
// station below the last row reads the last row. Nothing when the table has no rows.
int row_at_depth(const VTAB& vtab, double x) {
  const int nvtab = rows_in_use(vtab);
  for (int r = 1; r <= nvtab; ++r) {
    if (vtab(kDepth, r) >= x) return r;
  }
  return nvtab;
}

}  // namespace

double soil_movement_stations(const CONTROL& control) {
  return nint(control.XEXC2 / control.DELX);
}

double first_loaded_station(const CONTROL& control) {
  return soil_movement(control.IEP) ? soil_movement_stations(control) + 2.0 : 1.0;
}

int layer_at_depth(const SOILIN& soil, double x) {
  const int nl = std::clamp(soil.NL, 0, kMaxLayers);
  double bottom = soil.TOPD[1];
  for (int L = 1; L <= nl; ++L) {
    bottom += soil.THKIN[L];
    if (x <= bottom) return L;
  }
  return nl;
}

MovementCurve movement_curve(const MovementValues& v, const CONTROL& control,
                             const SoilCells& cells, double SRATIO) {
  const bool continuous = SRATIO < kContinuousWall && cells.KFOOT == 1;
  const double G = continuous ? cells.FOOT : control.WMODEL;
  // The intermediate point, by the continuous wall's rule for every wall, within its two limits.
  double PM = v.KHC * v.x * control.WMODEL / 10667.0 + v.P0;
  if (PM > v.PP) PM = 1.5 * v.P0;
  if (v.P0 >= PM) PM = 1.5 * v.P0;
  const double end = control.IUNIT == 1 ? 40.0 : 1.0;

  MovementCurve c;
  c.y[1] = -end;
  c.p[1] = v.PP;
  c.y[2] = -3.0 * G / 80.0;
  c.p[2] = v.PP;
  c.y[3] = -G / 10667.0;
  c.p[3] = PM;
  c.y[4] = 0.0;
  c.p[4] = v.P0;
  c.y[5] = G / 357.0;
  c.p[5] = v.PA;
  c.y[6] = end;
  c.p[6] = v.PA;
  return c;
}

Flow build_soil_movement_curves(const SoilMovementBlocks& b, TextOut& report) {
  CONTROL& control = b.control;
  // The curves reach the table only through the p-y generation.
  if (!py_generated(control.IPYG)) return movement_needs_generated_curves(report);

  PYCOM& py = b.py;
  py.SRATIO = b.soil.WP > 0.0 ? std::max(1.0, b.soil.WA / b.soil.WP) : std::max(1.0, py.SRATIO);

  const double m = soil_movement_stations(control);
  if (!(m <= kMaxCurves)) return too_much_data(report);
  // A negative count stands for no curves whatever its size.
  control.NPYU = m < 0.0 ? -1 : static_cast<int>(m);

  const VTAB& vtab = b.vtab;
  for (int s = 1; s <= control.NPYU; ++s) {
    MovementValues v;
    v.x = static_cast<double>(s) * control.DELX;
    const int r = row_at_depth(vtab, v.x);
    if (r > 0) {
      v.P0 = vtab(kAtRest, r);
      v.PP = vtab(kPassive, r);
      v.PA = vtab(kActive, r) + vtab(kSurcharge, r);
    }
    const int L = layer_at_depth(b.soil, v.x);
    if (L > 0) v.KHC = std::trunc(b.soil.KPYTOP[L]);
    const MovementCurve c = movement_curve(v, control, b.cells, py.SRATIO);

    // The read-back makes the resistances forces per station.
    bool finite = true;
    for (int k = 1; k <= kMovementPoints; ++k) {
      finite = finite && std::isfinite(c.p[k] * control.DELX) && std::isfinite(c.y[k]);
    }
    if (!finite) {
      return not_finite(report, "THE SOIL-MOVEMENT CURVE OF STATION " + std::to_string(s));
    }

    b.upyc.UPYSTA[s] = s;
    b.upyc.UPYNPT[s] = kMovementPoints;
    b.curves.NPCRV[s] = kMovementPoints;
    b.curves.ICONTD[s] = 1;
    for (int k = 1; k <= kMovementPoints; ++k) {
      b.upyc.UPYY[s][k] = c.y[k];
      b.upyc.UPYP[s][k] = c.p[k];
      b.curves.CRVY[s][k] = c.y[k];
      b.curves.CRVP[s][k] = c.p[k];
    }
  }
  return Flow::Continue;
}

}  // namespace torven
