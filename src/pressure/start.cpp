/*
 * Builds the working layers from the soil input and drives the earth-pressure generation to its
 * end. START splits the layers at the water table and excavation level, lets OUTPT report them,
 * sizes the pressure table, then forms stresses, coefficients and forces before BULK writes the
 * diagram and, for some pressure types, apparent_diagram continues it. The steps share EPCOM and
 * each reads what earlier ones left there, so their order is fixed. An EndRun from a step is
 * passed straight up.
 */
#include "pressure/start.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "common/codes.h"
#include "input/pressure_storage.h"
#include "pressure/apparent.h"
#include "pressure/bulk.h"
#include "pressure/forces.h"
#include "pressure/generation_checks.h"
#include "pressure/outpt.h"
#include "report/early_end.h"
#include "report/layout_writer.h"

namespace torven {
namespace {

constexpr double kOptionalThreshold = double(1e-7f);  // KOPT above this replaces KA
constexpr double kWaterSI = double(9.81f);
constexpr double kWaterUS = double(0.036f);
// Grid rows per metre in SI; US lengths are in inches and take one row per inch. A layer of 10 m
// therefore asks for 200 rows.
constexpr double kRowsPerMetre = 20.0;

std::string layer_text(std::string_view what, int l) {
  return std::string(what) + " OF LAYER " + std::to_string(l);
}

// The properties a working layer takes from input layer k.
void take_input_layer(const SOILIN& s, int k, EPCOM& ep, int l) {
  const int i = k;
  const int o = l;
  ep.COH[o] = s.CTOP[i];
  ep.PHI[o] = s.PHITOP[i];
  ep.GAM[o] = s.GAMTOP[i];
  // Rock and weak rock hold their rock quality in the fifth property, not a coefficient.
  ep.KOPT[o] = s.LTYPE[i] == 6 || s.LTYPE[i] == 7 ? 0.0 : s.P5TOP[i];
  // Reads KOPT, so it must follow the line above. Rock and weak rock have KOPT 0 but still count
  // as drained through their type code.
  ep.DRAINED[o] = s.LTYPE[i] >= 4 || ep.KOPT[o] > kOptionalThreshold;
  ep.LCODE[o] = s.LTYPE[i];
  ep.MODF[o] = s.MODF;
}

// Thickness and top depth are left out because the walk sets them for each piece.
void copy_layer(EPCOM& ep, int from, int to) {
  const int f = from;
  const int t = to;
  ep.COH[t] = ep.COH[f];
  ep.PHI[t] = ep.PHI[f];
  ep.GAM[t] = ep.GAM[f];
  ep.KOPT[t] = ep.KOPT[f];
  ep.DRAINED[t] = ep.DRAINED[f];
  ep.LCODE[t] = ep.LCODE[f];
  ep.MODF[t] = ep.MODF[f];
}

// Step 4: the walk over the input layers, cutting them at the split depths in use
// ZSPLIT[first..last].
void walk(const SOILIN& s, EPCOM& ep, int first, int last) {
  int l = 1;
  ep.LOVFL = false;
  ep.ZTOP[1] = s.TOPD[1];
  int j = first;
  // The next slot; false when it would be the 21st layer.
  const auto advance = [&]() {
    if (l == kEpLayerSlots) {
      ep.LOVFL = true;
      return false;
    }
    ++l;
    return true;
  };
  for (int k = 1; k <= s.NL; ++k) {
    const double thickness = s.THKIN[k];
    // The first thickness that is zero, negative or not a number ends the profile, and later input
    // layers are ignored.
    if (!(thickness > 0.0)) break;
    take_input_layer(s, k, ep, l);
    const double zbot = ep.ZTOP[l] + thickness;
    double rest = thickness;
    while (j <= last) {
      double& split = ep.ZSPLIT[j];
      // Without this tolerance a split almost on a layer bottom would cut off a sliver of nearly
      // no thickness.
      if (std::fabs(zbot - split) < ep.TOL) {
        split = zbot;  // the split moves onto the layer bottom: no cut
        ++j;
      } else if (zbot <= split) {
        // The split lies deeper than this layer, so j stays put and the next layer tests the same
        // split.
        break;
      } else {
        ep.THK[l] = split - ep.ZTOP[l];
        if (!advance()) break;
        copy_layer(ep, l - 1, l);
        ep.ZTOP[l] = split;
        rest = zbot - split;
        ++j;
      }
    }
    // The break after a failed advance leaves only the inner loop; this one leaves the walk before
    // rest overwrites the thickness of the last slot.
    if (ep.LOVFL) break;
    ep.THK[l] = rest;
    // The slot after a finished layer is needed for its bottom depth, even after the last one. A
    // profile that fills all kEpLayerSlots is therefore marked as overflowed.
    if (!advance()) break;
    ep.ZTOP[l] = zbot;
  }
  ep.NLAY = ep.LOVFL ? kEpLayerSlots : l - 1;
}

// The layers the walk would make from inputs that are not finite numbers: a thickness or a
// bottom depth that overflows.
Flow check_input_layers(const SOILIN& s, TextOut& report) {
  double z = s.TOPD[1];
  for (int k = 1; k <= s.NL; ++k) {
    const double thickness = s.THKIN[k];
    if (std::isnan(thickness) || thickness <= 0.0) break;
    z += thickness;
    if (!std::isfinite(z)) return not_finite(report, layer_text("THE BOTTOM DEPTH", k));
  }
  return Flow::Continue;
}

// Step 9: the effective vertical stress at every layer top and the surface pressure on it.
Flow overburden(const CONTROL& control, double q0, const UNITW& u, EPCOM& ep, TextOut& report) {
  static const Layout kHeading{
      "(/,/,"
      "6X,'**************************************************',/,"
      "6X,'*            EFFECTIVE OVERBURDEN STRESS         *',/,"
      "6X,'**************************************************',/,/,"
      "6X,'          DEPTH                     STRESS       ')"};
  static const Layout kUnits{"(16X,A3,22X,A4,A1,A2,A2,A1)"};
  static const Layout kRow{"(12X,1P,E10.3,17X,1P,E10.3)"};
  const int n = ep.NLAY;
  const bool slope = ep.QSLOPE > 0.0;
  ep.SIGVP[1] = q0;
  // The loop below starts at layer 2, so an excavation level at the top of layer 1 has to receive
  // the slope pressure here.
  if (slope && ep.LP == 1) ep.SIGVP[1] += ep.QSLOPE;
  for (int l = 1; l <= n; ++l) ep.QSUR[l] = ep.SIGVP[1];
  for (int l = 2; l <= n; ++l) {
    ep.SIGVP[l] = ep.SIGVP[l - 1] + ep.GAM[l - 1] * ep.THK[l - 1];
    if (slope && l == ep.LP) {
      // The sum carries this addition on to every deeper SIGVP, whereas QSUR is not cumulative and
      // must be raised layer by layer.
      ep.SIGVP[l] += ep.QSLOPE;
      for (int m = l; m <= n; ++m) ep.QSUR[m] = ep.QSUR[l - 1] + ep.QSLOPE;
    }
  }
  // Water is taken off in a separate pass because the loop above needs total stresses; subtracting
  // there would carry the water of one layer into the next and count it again. With Q0 = 10, 2 m
  // at 18 and 3 m at 20, and water at 2 m, the total at 5 m is 106 and the effective stress 106 -
  // 3 * 9.81 = 76.57.
  for (int l = 1; l <= n; ++l) {
    if (ep.BELOWW[l]) ep.SIGVP[l] -= (ep.ZTOP[l] - ep.XWB) * ep.GAMW;
    if (!all_finite({ep.SIGVP[l], ep.QSUR[l]})) {
      return not_finite(report, layer_text("THE EFFECTIVE OVERBURDEN STRESS", l));
    }
  }
  write(report, kHeading);
  write(report, kUnits, {u.UDEP2, u.UFRC4, u.USLASH, u.ULEN2, u.UPOW, u.UTWO});
  const double scale = control.IUNIT == 1 ? 12.0 : 1.0;
  for (int l = 1; l <= n; ++l) write(report, kRow, {ep.ZTOP[l] / scale, ep.SIGVP[l]});
  return Flow::Continue;
}

// Step 10: the coefficients of every layer, the sand warning, the optional coefficients.
Flow coefficients(const CONTROL& control, const SOILIN& soilin, EPCOM& ep, TextOut& report,
                  TextOut& log) {
  static const Layout kHeading{
      "(/,/,"
      "6X,'**************************************************',/,"
      "6X,'* ACTIVE AND PASSIVE EARTH PRESSURE COEFFICIENT  *',/,"
      "6X,'**************************************************',/,/,"
      "6X,'  LAYER         ACTIVE EARTH     PASSIVE EARTH(*)','  OPTIONAL EARTH(**)',/,"
      "6X,'   NO.          COEFFICIENT       COEFFICIENT    ','   COEFFICIENT  ')"};
  static const Layout kRow{"(10X,I2,9X,1P,E10.3,8X,1P,E10.3,8X,1P,E10.3)"};
  static const Layout kWarning{
      "(/,/,"
      "'**** WARNING ******',/,"
      "'THE BACKFILL SLOPE ANGLE SHOULD BE LESS THAN THE ''INTERNAL FRICTION ANGLE OF SAND.')"};
  static const Layout kNotes{
      "(/,"
      "6X,'NOTES:',/,"
      "6X,'(*)  PASSIVE EARTH COEFFICIENT IS PRINTED ONLY FOR ','REFERENCE, ',/,"
      "6X,'     IT IS NOT USED FOR ANALYSIS',/,"
      "6X,'(**) OPTIONAL EARTH COEFFICIENT IS USED TO ESTIMATE',' ACTIVE PRESSURE ',/,"
      "6X,'     IF IT IS DIFFERENT THAN ZERO')"};
  write(report, kHeading);
  const bool uniform_clay = control.IEP == static_cast<int>(EarthPressure::UniformClay);
  for (int l = 1; l <= ep.NLAY; ++l) {
    const int i = l;
    const Coefficients c = earth_pressure_coefficients(ep.PHI[i], soilin.BETA);
    if (!all_finite({c.KA, c.SQKA, c.KP, c.SQKP, c.K0})) {
      return not_finite(report, layer_text("THE EARTH PRESSURE COEFFICIENT", l));
    }
    // The warning is limited to sand that starts above the excavation level, and is repeated for
    // each such layer.
    if (c.level_fallback && ep.LCODE[i] == static_cast<int>(SoilCode::Sand) &&
        ep.ZTOP[i] < ep.HFREE) {
      write(log, kWarning);
      write(report, kWarning);
    }
    ep.KA[i] = c.KA;
    ep.SQKA[i] = c.SQKA;
    ep.KP[i] = c.KP;
    ep.SQKP[i] = c.SQKP;
    ep.K0[i] = c.K0;
    // Printed before any replacement, so the table shows the calculated KA beside the optional
    // coefficient.
    write(report, kRow, {l, ep.KA[i], ep.KP[i], ep.KOPT[i]});
    if (ep.KOPT[i] > kOptionalThreshold) {
      ep.KA[i] = ep.KOPT[i];
      // A zero root removes the cohesion term 2 COH SQKA from the forces when the optional
      // coefficient is in use.
      ep.SQKA[i] = 0.0;
    }
    // For uniform clay KOPT is taken even when it is 0; the calculated SQKA then stays in force.
    if (uniform_clay) ep.KA[i] = ep.KOPT[i];
  }
  write(report, kNotes);
  return Flow::Continue;
}

}  // namespace

// Rankine coefficients for angles in degrees; only KA and its root depend on the slope. For phi =
// 30, KA is 0.333 on level ground and about 0.414 at beta = 20, while KP is 3 and K0 is 0.5 in
// both cases.
Coefficients earth_pressure_coefficients(double phi, double beta) {
  Coefficients k;
  const double c = std::cos(beta / kDegrees);
  const double b = std::fabs(beta);
  const double h = phi / 2.0;
  const double t = std::tan((45.0 - h) / kDegrees);
  // With phi below the slope angle the square root in the other branch would have a negative
  // argument, so the level formula stands in and level_fallback tells the caller.
  if (b == 0.0 || phi <= b) {
    k.KA = t * t;
    k.SQKA = t;
    k.level_fallback = b != 0.0;
  } else {
    const double cphi = std::cos(phi / kDegrees);
    const double s = std::sqrt(c * c - cphi * cphi);
    k.KA = c * (c - s) / (c + s);
    k.SQKA = std::sqrt(k.KA);
  }
  k.SQKP = std::tan((h + 45.0) / kDegrees);
  k.KP = k.SQKP * k.SQKP;
  k.K0 = 1.0 - std::sin(phi / kDegrees);
  return k;
}

Flow split_layers(const CONTROL& control, const SOILIN& soilin, EPCOM& ep, TextOut& report) {
  // 1. Copies.
  ep.IWATC = soilin.IWAT;
  ep.HFREE = soilin.XEXC;
  ep.GAMW = control.IUNIT == 2 ? kWaterSI : kWaterUS;
  ep.SURXC = soilin.SURX0;
  ep.QPNTC = soilin.QPNT0;
  ep.QLINC = soilin.QLIN0;
  ep.QSTRC = soilin.QSTR0;
  ep.BSTRC = soilin.BSTR0;
  ep.NLC = soilin.NL;
  ep.XWB = soilin.XWB;

  const double xtop = soilin.TOPD[1];
  const bool has_surface = soilin.NL >= 1 && soilin.THKIN[1] > 0.0;
  // With no usable first layer the checks are skipped and the walk yields no layers, so LP stays 0
  // and OUTPT stops the run.
  if (has_surface) {
    if (check_input_layers(soilin, report) == Flow::EndRun) return Flow::EndRun;
    // Water standing above the backfill surface is not modelled: the retained soil is submerged.
    if (ep.XWB < xtop) ep.XWB = xtop;
    if (ep.HFREE < xtop && !(std::fabs(ep.HFREE - xtop) < ep.TOL)) {
      static const Layout kAbove{
          "(/,/,"
          "'     THE EXCAVATION LEVEL LIES ABOVE THE BACKFILL SURFACE')"};
      write(report, kAbove);
      return Flow::EndRun;
    }
  }

  // 3. Split depths.
  ep.ZSPLIT[1] = std::min(ep.HFREE, ep.XWB);
  ep.ZSPLIT[2] = std::max(ep.HFREE, ep.XWB);
  // Two equal split depths are used once, and a split at the surface is skipped, so no layer of
  // zero thickness arises. When both lie at the surface, first is 2 and last is 1, and the walk
  // cuts nothing.
  const int last = std::fabs(ep.ZSPLIT[2] - ep.ZSPLIT[1]) < ep.TOL ? 1 : 2;
  const int first = std::fabs(ep.ZSPLIT[1] - xtop) < ep.TOL ? 2 : 1;
  // 4.
  walk(soilin, ep, first, last);
  // 5. Layer indexes: the last match wins.
  ep.LP = 0;
  ep.LW = 0;
  for (int l = 1; l <= ep.NLAY; ++l) {
    if (std::fabs(ep.ZTOP[l] - ep.HFREE) <= ep.TOL) ep.LP = l;
    if (std::fabs(ep.ZTOP[l] - ep.XWB) <= ep.TOL) ep.LW = l;
  }
  return Flow::Continue;
}

Flow START(const EarthPressureBlocks& b, const EarthPressureStreams& s) {
  EPCOM& ep = b.epcom;
  const CONTROL& control = b.control;
  // 1 to 5.
  if (split_layers(control, b.soilin, ep, s.report) == Flow::EndRun) return Flow::EndRun;
  // 6.
  if (OUTPT(control, b.soilin, b.surtab, b.unitw, ep, s.report) == Flow::EndRun) {
    return Flow::EndRun;
  }
  // 7. One row per grid point, plus a few.
  const double per_length = control.IUNIT == 1 ? 1.0 : kRowsPerMetre;
  double rows = 10.0;
  // Summed as a double so that a huge thickness cannot overflow an integer. In SI, layers of 3 m
  // and 4.52 m give 10 + 60 + 90 = 160 rows before the minimum is applied.
  for (int l = 1; l <= ep.NLAY; ++l) rows += nint(per_length * ep.THK[l]);
  rows = std::max(rows, static_cast<double>(kMinVtabRows));
  // The negated comparison also rejects a sum that is not a number, and it stands first so that
  // the cast and the allocation see only a count within the limit.
  if (!(rows <= kMaxVtabRows) || ALLVTB(b.vtab, static_cast<int>(rows)) != 0) {
    return too_much_data(s.report);
  }
  // 8. Resets.
  for (int l = 1; l <= ep.NLAY; ++l) {
    const int i = l;
    ep.PA1[i] = ep.PA2[i] = ep.PA3[i] = ep.PA4[i] = 0.0;
    ep.PW1[i] = ep.PW2[i] = 0.0;
    ep.ZC[i] = 0.0;
    ep.Z1[i] = ep.Z2[i] = -1000.0;
    ep.Z3[i] = -double(1e-5f);
    ep.BELOWW[i] = std::fabs(ep.ZTOP[i] - ep.XWB) < ep.TOL || ep.ZTOP[i] > ep.XWB;
  }
  // 9, 10.
  if (overburden(control, b.soilin.Q0, b.unitw, ep, s.report) == Flow::EndRun) return Flow::EndRun;
  if (coefficients(control, b.soilin, ep, s.report, s.log) == Flow::EndRun) return Flow::EndRun;
  // 11.
  if (FORCES(control, b.unitw, ep, s.report, s.console) == Flow::EndRun) return Flow::EndRun;
  // Called only after the forces are formed, so a run that ends in an earlier step does not reach
  // it.
  if (s.open_pressure_file) s.open_pressure_file();
  const BulkResult bulk = BULK(control, b.soilin, b.surtab, ep, b.vtab, s.report, s.pressure_file);
  if (bulk.flow == Flow::EndRun) return Flow::EndRun;
  // Unless the apparent rows are still due, BULK has already written the whole pressure file.
  // Otherwise the same stream is continued from the totals in bulk.rows.
  if (!bulk.rows.apparent) return Flow::Continue;
  TextOut file(s.pressure_file);
  const Supports supports{b.lists.NTOT, b.lists.ZSUP1, b.lists.ZSUPN};
  return apparent_diagram(control.IEP, supports, b.soilin, ep, bulk.rows, b.vtab, file, s.report);
}

}  // namespace torven
