/*
 * Computes active, passive, at-rest, water and surcharge pressures down the soil profile, one
 * table row per grid point. BULK fixes the top row and the row count first, then walks the layers
 * downward, carrying the row number and the previous point's pressures from layer to layer. The
 * count and the top row go to the pressure file at once. Grid rows follow only when no apparent
 * diagram is chosen; otherwise apparent_diagram later takes the table, the row marks and the sums
 * Fa and Fc and writes the rows itself.
 */
#include "pressure/bulk.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <string>

#include "common/codes.h"
#include "pressure/generation_checks.h"
#include "pressure/surcharge.h"
#include "report/early_end.h"
#include "report/free_format.h"
#include "report/layout_writer.h"

namespace torven {
namespace {

constexpr double kSmall = double(1e-5f);      // smallest pressure kept as it is
constexpr double kCohesion = double(1e-4f);   // limit of the cohesion term
constexpr double kNoSurface = double(1e-6f);  // surface pressure below this: no uniform part
constexpr double kLoadThreshold = double(1e-4f);

void write_row(TextOut& file, const std::array<double, 13>& items) {
  static const Layout kRow{"(13(1X,E12.5))"};
  write(file, kRow,
        {items[0], items[1], items[2], items[3], items[4], items[5], items[6], items[7], items[8],
         items[9], items[10], items[11], items[12]});
}

// The column list decides the order in the file, so one table serves both the grid layout and the
// apparent layout.
std::array<double, 13> row_items(const VTAB& vtab, int r, const std::array<int, 13>& columns) {
  std::array<double, 13> items{};
  for (std::size_t k = 0; k < items.size(); ++k) items[k] = vtab(columns[k], r);
  return items;
}

// The loads whose pressure loads the wall: the surcharge table, or, when it is empty, the single
// load of the soil input (the current load) at its distance, factor 1 and no vertical distance,
// as the layer resultants take it.
SURTAB diagram_loads(const SURTAB& surtab, const EPCOM& ep) {
  if (surtab.NSUR > 0) return surtab;
  SURTAB loads;
  const auto add = [&](int type, double magnitude) {
    // Written as a negation so that a magnitude that is not a number is dropped too. With no load
    // added NSUR stays 0.
    if (!(magnitude > kLoadThreshold)) return;
    const int k = ++loads.NSUR;
    loads.SURTYP[k] = type;
    loads.SURMAG[k] = magnitude;
    loads.SURX[k] = ep.SURXC;
    loads.SURB[k] = ep.BSTRC;
    loads.SURZ[k] = 0.0;
    loads.SURFAC[k] = 1.0;
  };
  add(1, ep.QPNTC);
  add(2, ep.QLINC);
  add(3, ep.QSTRC);
  return loads;
}

void warn_profile_above_tip(TextOut& report) {
  static const Layout kWarning{
      "(/,/,"
      "'**** WARNING ****',/,"
      "'THE SOIL PROFILE ENDS ABOVE THE WALL TIP: THE PRESSURE DIAGRAM ENDS AT ITS BOTTOM.')"};
  write(report, kWarning);
}

}  // namespace

void write_pressure_row(TextOut& file, const VTAB& vtab, int r, const std::array<int, 13>& items) {
  write_row(file, row_items(vtab, r, items));
}

// A failure is returned in result.flow. Those found before the count is written leave the pressure
// file without output; one found in the grid pass comes after the count and the top row.
BulkResult BULK(const CONTROL& control, const SOILIN& soilin, const SURTAB& surtab, EPCOM& ep,
                VTAB& vtab, TextOut& report, std::ostream& pressure_file) {
  BulkResult result;
  BulkRows& rows = result.rows;
  TextOut file(pressure_file);
  const int iep = control.IEP;
  const bool fhwa = iep == static_cast<int>(EarthPressure::Fhwa);
  const bool uniform_clay = iep == static_cast<int>(EarthPressure::UniformClay);
  rows.apparent = fhwa || uniform_clay || iep == static_cast<int>(EarthPressure::TerzaghiPeck);
  // Grid slices per unit length. With s = 1 a layer 2.6 thick gets 3 points about 0.867 apart;
  // with s = 20 it gets 52 points 0.05 apart.
  const double s = control.IUNIT == 2 ? 20.0 : 1.0;
  const int nlay = ep.NLAY;

  // 2. The top row.
  const double top_active = ep.KA[1] * ep.SIGVP[1] * ep.MODF[1];
  const double top_passive = ep.KP[1] * ep.SIGVP[1] * ep.MODF[1];
  const double top_at_rest = ep.K0[1] * ep.SIGVP[1] * ep.MODF[1];
  const double a1 = ep.SIGVP[1] > 0.0 ? top_active : 0.0;
  const double a1_loading = uniform_clay ? 0.0 : a1;
  const std::array<double, 13> top{ep.ZTOP[1], top_active, 0.0, a1,  top_passive, top_at_rest, 0.0,
                                   0.0,        a1_loading, 0.0, 0.0, a1_loading,  0.0};
  // Tested before the table or the file receives anything.
  if (!all_finite(top)) {
    result.flow = not_finite(report, "THE EARTH PRESSURE AT THE TOP OF THE SOIL PROFILE");
    return result;
  }
  if (vtab.rows() < 1) {
    result.flow = too_much_data(report);
    return result;
  }
  for (int c = kWaterNet; c <= kVtabColumns; ++c) vtab(c, 1) = 0.0;
  vtab(kDepthGrid, 1) = ep.ZTOP[1];
  vtab(kPassivePlusS, 1) = top_passive;
  vtab(kAtRestPlusS, 1) = top_at_rest;
  vtab(kNetActive, 1) = top_active;
  vtab(kSurchargeUniform, 1) = a1;
  vtab(kLoadingPressure, 1) = a1_loading;
  vtab(kEffectiveUniform, 1) = a1_loading;

  // 3. The count: the grid down to the wall tip, but never more rows than the file holds.
  double written = 1.0;
  // Rows the grid pass will fill, the top row included. The sum is kept in double because huge
  // thicknesses would overflow an int before the comparison with the table size.
  for (int l = 1; l <= nlay; ++l) written += std::max(0.0, nint(s * ep.THK[l]));
  double count = 1.0;
  if (nlay > 0) {
    // The last layer counts only down to the wall tip. With s = 1, layers 10 and 20 thick from
    // depth 0 and a wall of 25, count is 15 + 1 + 10 = 26 while 31 rows are written; a wall of 35
    // would give 36, which is cut to 31 with the warning.
    count = nint(s * (control.WLEN - ep.ZTOP[nlay])) + 1.0;
    for (int l = 1; l < nlay; ++l) count += nint(s * ep.THK[l]);
  }
  if (!(written <= vtab.rows())) {
    result.flow = too_much_data(report);
    return result;
  }
  if (count > written) {
    warn_profile_above_tip(report);
    count = written;
  }
  // A last layer starting far below the tip makes the count negative; the lower bound keeps the
  // conversion within int.
  rows.N = static_cast<int>(std::max(count, static_cast<double>(INT_MIN + 1)));
  write_free(file, {rows.N});
  // 4.
  write_row(file, top);

  // 5. The grid pass.
  const SURTAB loads = diagram_loads(surtab, ep);
  bool warned = false;
  const double h_slice = control.IUNIT == 2 ? 20.0 : 1.0;  // slices per unit length
  double a_prev = 0.0;
  double e_prev = 0.0;
  int r = 2;
  const int lp = ep.LP;
  for (int l = 1; l <= nlay; ++l) {
    const int i = l;
    const double m = ep.MODF[i];
    const double ka = ep.KA[i];
    const double coh = ep.COH[i];
    // A drained layer under water carries its buoyant weight: 120 with water at 62.4 gives 57.6.
    // An undrained one keeps its total weight, and its water is held in wu instead; wd and wu are
    // never both nonzero.
    const double g = ep.DRAINED[i] && ep.BELOWW[i] ? ep.GAM[i] - ep.GAMW : ep.GAM[i];
    const double w = ep.BELOWW[i] ? ep.GAMW : 0.0;
    const double wd = ep.DRAINED[i] && ep.IWATC == 1 ? w : 0.0;
    const double wu = ep.DRAINED[i] ? 0.0 : w;
    const double ck = 2.0 * coh * ep.SQKA[i];
    const double ct0 = -(m * ck);
    const double d = ep.ZTOP[i] - ep.XWB;
    const bool above = l < lp;
    // From layer lp down the vertical stress stays frozen at the top of lp, so soil below the
    // excavation adds no active pressure.
    const double sigma = above ? ep.SIGVP[i] : ep.SIGVP[lp];
    const double qa = m * ka * ep.QSUR[i];
    // Share of the uniform surcharge left after cohesion, not below 0. It is later moved from the
    // soil column to the surcharge column, so their sum is unchanged.
    const double u = ep.QSUR[i] >= kNoSurface ? std::max(0.0, m * (ka * ep.QSUR[i] - ck)) : 0.0;
    // At rest and passive at the layer top; above the excavation they grow with the depth in the
    // layer, below it they keep the layer-top value, as the active pressure does there.
    const double k_top = m * (ep.K0[i] * (sigma + 2.0 * coh) + wd * d);
    const double p_top = m * (ep.KP[i] * sigma + 2.0 * coh * ep.SQKP[i] + wd * d);
    const double k_rate = above ? m * (ep.K0[i] * g + wd) : 0.0;
    const double p_rate = above ? m * (ep.KP[i] * g + wd) : 0.0;

    const double n = nint(s * ep.THK[i]);
    const int points = n > 0.0 ? static_cast<int>(n) : 0;
    for (int k = 1; k <= points; ++k) {
      // k starts at 1 because the layer top is already the previous row; the last point falls on
      // the layer bottom.
      const double t = (static_cast<double>(k) * ep.THK[i]) / static_cast<double>(points);
      const double z = ep.ZTOP[i] + t;
      // 5.3.1: the pressures at t.
      const double h = ep.HFREE;
      double a = 0.0;
      double e = 0.0;
      double gq = 0.0;
      if (above) {
        a = m * (ka * sigma - ck + wd * d) + m * (ka * g + wd) * t;
        // Down to the excavation depth the water of an undrained layer is taken off the slope,
        // leaving the effective pressure.
        const double slope = z <= h ? m * ka * g - m * wu : m * ka * g;
        e = m * (ka * sigma - ck) + slope * t;
        gq = ka * sigma * m + slope * t;
      } else {
        a = ep.XWB <= h ? m * (ka * sigma - ck + wd * (h - ep.XWB)) : m * (ka * sigma - ck);
        const double water = z <= h ? -m * wu * t : 0.0;
        e = m * (ka * sigma - ck) + water;
        gq = ka * sigma * m + water;
      }
      const double at_rest = k_top + k_rate * t;
      const double passive = p_top + p_rate * t;
      const double wb = m * (wd + wu) * (d + t);
      // 5.3.2
      if (SURCHG(loads, soilin, control.WLEN, ep, z) == SurchargeOutcome::NoFreeHeight && !warned) {
        warn_surcharge_without_free_height(report);
        warned = true;
      }
      const double sp = ep.SURPR;
      // 5.3.3: the water of the excavation side, and its part above the excavation level.
      const double hf = ep.HFREE;
      // With GAMW 62.4, XWE 10 and HFREE 20, depth 30 gives ew1 = 1248, but ew2 stops at 624.
      const double ew1 = ep.GAMW * std::max(0.0, z - soilin.XWE);
      const double ew2 = ep.GAMW * std::max(0.0, std::min(z, hf) - soilin.XWE);
      const double keep = replacement_value(r);
      // 5.3.4
      double anet = fhwa ? a : a + sp;
      if (ep.BELOWW[i]) anet -= m * ew2;
      if (anet < kSmall) anet = keep;
      // 5.3.5
      double asoil = ep.BELOWW[i] ? a - m * ew2 : a;
      if (asoil < kSmall) asoil = keep;
      // 5.3.6
      const double wnet = wb - m * ew1;
      // 5.3.7: a negative effective pressure is taken from the water.
      double eff = e;
      double wprime = wnet;
      // With e = -50 and wnet = 80 the water drops to 30; with wnet = 30 it would turn negative,
      // so the replacement value is used.
      if (e < kSmall) {
        eff = keep;
        if (wnet > kSmall) {
          const double w2 = wnet + e;
          wprime = w2 >= kSmall ? w2 : keep;
        }
      }
      // 5.3.8
      if (above) {
        // Mean of the slice's two ends times its nominal width, 1 or 1/20: 200 and 220 add 10.5
        // when IUNIT is 2. These sums set the peaks of the apparent diagrams.
        double fa = (a_prev + anet) / 2.0;
        double fc = (e_prev + eff) / 2.0;
        if (control.IUNIT == 2) {
          fa /= h_slice;
          fc /= h_slice;
        }
        rows.Fa += fa;
        rows.Fc += fc;
      }
      a_prev = anet;
      e_prev = eff;
      // 5.3.9
      const double e2 = eff >= qa ? qa : eff;
      const double e1 = eff >= qa ? eff - qa : 0.0;
      // 5.3.10: the cohesion never takes more than the rest of the decomposition.
      const double rest = ((gq - qa) + wnet) + qa;
      double ct = ct0;
      // With ct0 = -50 and rest = 30 the term is cut to -30; with rest = 80 it stays -50.
      if (ct < kCohesion && ct + rest < kCohesion) ct = -rest;
      // 5.3.11, 5.3.12
      if (!all_finite({z, anet, asoil - u, sp + u, passive + sp, at_rest + sp, gq - qa, wnet, qa,
                       sp, e1, e2, wprime, ct, rows.Fa, rows.Fc})) {
        result.flow = not_finite(report, "THE EARTH PRESSURE AT GRID ROW " + std::to_string(r));
        return result;
      }
      vtab(kNetActive, r) = anet;
      vtab(kSoilActive, r) = asoil - u;
      vtab(kSurchargeUniform, r) = sp + u;
      vtab(kPassivePlusS, r) = passive + sp;
      vtab(kAtRestPlusS, r) = at_rest + sp;
      vtab(kEffectiveUniform, r) = e2;
      vtab(kSurchargePressure, r) = sp;
      vtab(kEffectiveBeyond, r) = e1;
      vtab(kWaterAbsorbed, r) = wprime;
      vtab(kSecondDiagram, r) = 0.0;
      vtab(kLoadingPressure, r) = ((wprime + sp) + e1) + e2;
      vtab(kCohesionTerm, r) = ct;
      vtab(kActiveLessUniform, r) = gq - qa;
      vtab(kUniformActive, r) = qa;
      vtab(kWaterNet, r) = wnet;
      vtab(kDepthApparent, r) = z;
      vtab(kDepthGrid, r) = z;
      // 5.3.13
      if (!rows.apparent) write_pressure_row(file, vtab, r, kGridItems);
      // 5.3.14
      if (above) rows.LASTA = r;
      rows.R = r;
      ++r;
    }
  }
  return result;
}

}  // namespace torven
