#include "input/soil_input.h"

#include <algorithm>
#include <limits>

#include "common/codes.h"
#include "common/units.h"
#include "report/early_end.h"

namespace torven {
namespace {

// One foot in metres: 12 inches of the single-precision 0.0254 m.
constexpr double kFootSI = kInchesPerFoot * double(0.0254f);
constexpr double kWaterUS = double(0.036f);  // lb/in^3
constexpr double kWaterSI = double(9.81f);   // kN/m^3

// At most one zero row above the backfill surface and one split at each of two levels per table:
// the layer limit alone keeps every table within its room.
static_assert(kMaxLayers + 3 <= kMaxUnitWeightRows);

// Removes what a row holds above a level: the soil and its water, or the water alone.
void clear_row(UnitWeightRow& row, bool water_only) {
  if (!water_only) {
    row.GT = 0.0;
    row.GB = 0.0;
  }
  row.WT = 0.0;
  row.WB = 0.0;
}

// Applies a level x to the first n rows of a table: rows above x are cleared, a row that x cuts is
// split at x into two rows keeping its unit weights, and the upper half is cleared.
void apply_level(Table<UnitWeightRow, kMaxUnitWeightRows>& rows, int& n, double x,
                 bool water_only) {
  if (n <= 0 || x <= rows[1].ZT) return;
  if (x >= rows[n].ZB) {
    for (int i = 1; i <= n; ++i) clear_row(rows[i], water_only);
    return;
  }
  for (int i = 1; i <= n; ++i) {
    if (rows[i].ZT == x) {
      for (int r = 1; r < i; ++r) clear_row(rows[r], water_only);
      return;
    }
    if (rows[i].ZB > x) {
      for (int r = n; r >= i; --r) rows[r + 1] = rows[r];
      ++n;
      rows[i].ZB = x;
      rows[i + 1].ZT = x;
      for (int r = 1; r <= i; ++r) clear_row(rows[r], water_only);
      return;
    }
  }
}

// The properties a soil code does not use are zeroed at the top and the bottom of layer l.
void zero_unused_properties(SOILIN& s, int l) {
  const auto zero = [l](Table<double, kMaxLayers>& top, Table<double, kMaxLayers>& bottom) {
    top[l] = 0.0;
    bottom[l] = 0.0;
  };
  switch (static_cast<SoilCode>(s.LTYPE[l])) {
    case SoilCode::SoftClay:
    case SoilCode::StiffClayNoFreeWater:
      zero(s.PHITOP, s.PHIBOT);
      zero(s.KPYTOP, s.KPYBOT);
      break;
    case SoilCode::StiffClayFreeWater:
    case SoilCode::WeakRock:
      zero(s.PHITOP, s.PHIBOT);
      break;
    case SoilCode::Sand:
      zero(s.CTOP, s.CBOT);
      zero(s.E50TOP, s.E50BOT);
      break;
    case SoilCode::Rock:
      zero(s.PHITOP, s.PHIBOT);
      zero(s.E50TOP, s.E50BOT);
      zero(s.KPYTOP, s.KPYBOT);
      break;
    case SoilCode::Silt:  // silt and any other code keep everything
    default:
      break;
  }
}

}  // namespace

Flow read_py_modification(Engine& engine, RunIO& io) {
  const CONTROL& control = engine.control;
  StationLists& lists = engine.lists;
  PYMOD& pymod = engine.pymod;
  // Every record of both station lists counts as a support for the apparent pressure diagrams.
  // Summed wide: a negative count (which reads no records) may lie anywhere down to the integer
  // limit.
  const long long supports =
      static_cast<long long>(lists.NSPR) + control.NTB + lists.NLOAD + control.NSTRUT;
  lists.NTOT = static_cast<int>(std::clamp<long long>(supports, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
  if (control.NPYM > kMaxPyModRows) return too_much_data(io.report);
  pymod.NPYM = control.NPYM;
  pymod.NPYM2 = control.NPYM;
  if (pymod.NPYM <= 0) return Flow::Continue;
  io.input.read(pymod.KCOMB);
  for (int k = 1; k <= pymod.NPYM; ++k) {
    io.input.read(pymod.DRF[k], pymod.PRF[k], pymod.YRF[k]);
  }
  return Flow::Continue;
}

Flow read_soil_records(Engine& engine, RunIO& io) {
  RecordReader& in = io.input;
  const CONTROL& control = engine.control;
  SOILIN& s = engine.soilin;
  SURTAB& sur = engine.surtab;

  in.read(s.XEXC, s.WA, s.WP, s.XWB, s.XWE, s.MODF, s.IWAT, s.BETA, s.SLOPE);
  engine.soilcells.WSCALE = s.WA;
  engine.soilcells.KFOOT = 1;
  engine.soilcells.FOOT = control.IUNIT == 2 ? kFootSI : kInchesPerFoot;

  in.read(s.Q0, s.SURX0, s.QPNT0, s.QLIN0, s.QSTR0, s.BSTR0);

  int nsur = sur.NSUR;
  in.read(nsur);
  if (nsur > kMaxSurcharges) return too_much_data(io.report);
  sur.NSUR = nsur;
  for (int i = 1; i <= nsur; ++i) {
    in.read(sur.SURTYP[i], sur.SURMAG[i], sur.SURX[i], sur.SURB[i], sur.SURZ[i], sur.SURFAC[i]);
    if (control.IUNIT == 2) {
      // SI loads, distances and depths come in N and mm.
      sur.SURMAG[i] /= 1000.0;
      sur.SURX[i] /= 1000.0;
      sur.SURZ[i] /= 1000.0;
    }
  }

  int nl = s.NL;
  in.read(nl, s.KCYC, s.NCYC);
  if (nl > kMaxLayers) return too_much_data(io.report);
  s.NL = nl;
  for (int i = 1; i <= nl; ++i) {
    // An item left out keeps the layer's value from before.
    double top = s.TOPD[i];
    double bottom = s.TOPD[i] + s.THKIN[i];
    in.read(s.LTYPE[i], top, bottom);
    s.TOPD[i] = top;
    s.THKIN[i] = bottom - top;
    in.read(s.GAMTOP[i], s.CTOP[i], s.PHITOP[i], s.E50TOP[i], s.KPYTOP[i], s.P5TOP[i]);
    in.read(s.GAMBOT[i], s.CBOT[i], s.PHIBOT[i], s.E50BOT[i], s.KPYBOT[i], s.P5BOT[i]);
    zero_unused_properties(s, i);
  }

  build_unit_weight_tables(s, control.IUNIT, control.XEXC2, engine.uwt);
  return Flow::Continue;
}

void build_unit_weight_tables(const SOILIN& soil, int iunit, double xexc2, UWT& uwt) {
  const double gw = iunit == 2 ? kWaterSI : kWaterUS;
  const int nl = soil.NL > 0 ? soil.NL : 0;
  uwt.UWTOFF = soil.TOPD[1];

  int n = 0;
  Table<UnitWeightRow, kMaxUnitWeightRows> rows{};
  if (soil.TOPD[1] > 0.0) rows[++n] = {0.0, soil.TOPD[1], 0.0, 0.0, 0.0, 0.0};
  for (int i = 1; i <= nl; ++i) {
    rows[++n] = {
        soil.TOPD[i], soil.TOPD[i] + soil.THKIN[i], soil.GAMTOP[i], soil.GAMBOT[i], gw, gw};
  }

  int nb = n;
  int ne = n;
  uwt.UWTB = rows;
  uwt.UWTE = rows;
  apply_level(uwt.UWTE, ne, xexc2, false);
  apply_level(uwt.UWTB, nb, soil.XWB, true);
  apply_level(uwt.UWTE, ne, soil.XWE, true);
  uwt.NUWTB = nb;
  uwt.NUWTE = ne;
}

}  // namespace torven
