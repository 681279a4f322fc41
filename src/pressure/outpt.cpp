/*
 * Prints the wall, surcharge and soil blocks of the report, and on the way settles two inputs of
 * the later steps in EPCOM: the slope pressure QSLOPE and the current load. OUTPT runs the writers
 * in report order and leaves early only when the slope pressure cannot be formed. The layers must
 * already be split, because the slope pressure reads PHI of working layer 1 and the soil table
 * lists working layers. The checks on LP and LOVFL come last, so that the report already shows the
 * layers when the run stops.
 */
#include "pressure/outpt.h"

#include <cmath>
#include <string>

#include "common/failures.h"
#include "pressure/generation_checks.h"
#include "report/layout_writer.h"

namespace torven {
namespace {

void write_wall(const CONTROL& control, const SOILIN& soilin, const UNITW& u, const EPCOM& ep,
                TextOut& report) {
  static const Layout kHeading{
      "(/,/,/,"
      "6X,'**************************************************',/,"
      "6X,'*                WALL INFORMATION                *',/,"
      "6X,'**************************************************',/)"};
  static const Layout kBlock{
      "(/,"
      "6X,'FREE HEIGHT OF WALL                    = ',1P,E10.3,A3,/,"
      "6X,'WIDTH FOR EARTH PRESSURE, WA           = ',1P,E10.3,A3,/,"
      "6X,'WIDTH FOR SOIL RESISTANCE, WP          = ',1P,E10.3,A3,/,"
      "6X,'DEPTH TO THE WATER TABLE AT BACKFILL   = ',1P,E10.3,A3,/,"
      "6X,'DEPTH TO THE WATER TABLE AT EXCAVATION = ',1P,E10.3,A3,/,"
      "6X,'UNIT WEIGHT OF WATER                   = ',1P,E10.3,A4,A1,A2,A2,A1,/,"
      "6X,'SLOPE OF THE BACKFILL (deg.)           = ',1P,E10.3,/,"
      "6X,'SLOPE OF THE EXCAVATION GROUND (deg.)  = ',1P,E10.3,/,"
      "6X,'MODIFICATION FOR ACTIVE EARTH PRESSURE = ',1P,E10.3,/)"};
  static const Layout kAdjust{"(6X,'* ADJUST SECTION PROPERTIES BASED ON WA=WP')"};
  const bool us = control.IUNIT == 1;
  // In US the free height and the water depths are printed in feet, the widths in inches.
  const double depth_scale = us ? 12.0 : 1.0;
  // The unit text has to change together with depth_scale, or a depth in feet would carry the
  // label of the widths.
  const std::string& depth_unit = us ? u.UDEP3 : u.ULEN3;
  write(report, kHeading);
  // XWB comes from EPCOM, not from the soil input, so a water table given above the backfill
  // surface is printed at the surface, where the layer split put it. XWE is printed as entered.
  write(report, kBlock,
        {ep.HFREE / depth_scale, depth_unit, soilin.WA, u.ULEN3, soilin.WP, u.ULEN3,
         ep.XWB / depth_scale, depth_unit, soilin.XWE / depth_scale, depth_unit, ep.GAMW, u.UFRC4,
         u.USLASH, u.ULEN2, u.UPOW, u.UTHREE, soilin.BETA, soilin.SLOPE, soilin.MODF});
  if (control.KADJWP > 0) write(report, kAdjust);
}

// Step 4: the equivalent surface pressure of a sloping backfill, from the excavation line down.
Flow write_slope_pressure(const SOILIN& soilin, const UNITW& u, EPCOM& ep, TextOut& report) {
  static const Layout kSlope{
      "(/,"
      "6X,'EQUIVALENT SURFACE PRESSURE  =',1P,E10.3,A4,A1,A2,A2,A1,/,"
      "6X,'DUE TO SLOPE OF BACKFILL',/,"
      "6X,'STARTS AT EXCAVATION LINE')"};
  static const Layout kTooSteep{
      "(/,/,"
      "'     THE BACKFILL SLOPE IS TOO STEEP FOR THE FRICTION ANGLE OF ITS TOP LAYER')"};
  // Cleared first, so that a level backfill leaves 0 here and the overburden step adds nothing.
  ep.QSLOPE = 0.0;
  // The negated test also sends a slope that is not a number down the level path.
  if (!(soilin.BETA > 0.0)) return Flow::Continue;
  const double half_phi = ep.PHI[1] * 0.5;
  // Sine of 45 - BETA + phi/2, the divisor of the formula below. It falls to 0 as BETA rises to 45
  // + phi/2, which is 60 degrees for phi = 30.
  const double below = std::sin((45.0 - soilin.BETA + half_phi) / kDegrees);
  // The equivalent pressure grows without bound as the slope approaches 45 + phi/2.
  if (below == 0.0) {
    write(report, kTooSteep);
    return Flow::EndRun;
  }
  // The height runs from the top of the first layer to the excavation level. With BETA = 20, phi =
  // 30, a unit weight of 18 and a height of 5, this gives 0.364 * 18 * 0.5 * 5 / 0.643, about
  // 25.5.
  ep.QSLOPE = std::tan(soilin.BETA / kDegrees) * soilin.GAMTOP[1] *
              std::sin((45.0 - half_phi) / kDegrees) * (ep.HFREE - soilin.TOPD[1]) / below;
  // Catches an overflow from a divisor that is tiny but not exactly 0, as well as inputs that are
  // not finite.
  if (!std::isfinite(ep.QSLOPE)) {
    return not_finite(report, "THE EQUIVALENT SURFACE PRESSURE OF THE BACKFILL SLOPE");
  }
  write(report, kSlope, {ep.QSLOPE, u.UFRC4, u.USLASH, u.ULEN2, u.UPOW, u.UTWO});
  return Flow::Continue;
}

// A load of the table as the current load: its magnitude (without its factor) in the slot of its
// type, the others 0.
void take_current_load(EPCOM& ep, double point, double line, double strip, double x) {
  ep.QPNTC = point;
  ep.QLINC = line;
  ep.QSTRC = strip;
  ep.SURXC = x;
}

// Step 5: every point, line or strip load of the table; the last of them is the current load.
void write_surcharge_table(const SURTAB& surtab, const UNITW& u, EPCOM& ep, TextOut& report) {
  static const Layout kPoint{
      "(/,"
      "6X,'SURCHARGE LOADING NO.        = ',I10,/,"
      "6X,'POINT LOAD                   = ',E10.3,A4,/,"
      "6X,'HORIZONTAL DISTANCE BETWEEN  = ',E10.3,A3,/,"
      "6X,'THE WALL AND SURCHARGE         ',/,"
      "6X,'VERTICAL DISTANCE BETWEEN    = ',E10.3,A3,/,"
      "6X,'THE WALL AND SURCHARGE         ',/,"
      "6X,'FACTOR FOR SURCHARGE LOAD    = ',E10.3,/)"};
  static const Layout kLine{
      "(/,"
      "6X,'SURCHARGE LOADING NO.        = ',I10,/,"
      "6X,'LINE LOAD                    = ',E10.3,A4,A1,A2,/,"
      "6X,'HORIZONTAL DISTANCE BETWEEN  = ',E10.3,A3,/,"
      "6X,'THE WALL AND SURCHARGE         ',/,"
      "6X,'VERTICAL DISTANCE BETWEEN    = ',E10.3,A3,/,"
      "6X,'THE WALL AND SURCHARGE         ',/,"
      "6X,'FACTOR FOR SURCHARGE LOAD    = ',E10.3,/)"};
  static const Layout kStrip{
      "(/,"
      "6X,'SURCHARGE LOADING NO.        = ',I10,/,"
      "6X,'STRIP LOAD                   = ',E10.3,A4,A1,A2,A2,A1,/,"
      "6X,'WIDTH OF THE STRIP LOAD      = ',E10.3,A3,/,"
      "6X,'HORIZONTAL DISTANCE BETWEEN  = ',E10.3,A3,/,"
      "6X,'WALL AND MIDDLE OF STRIP WIDTH          ',/,"
      "6X,'VERTICAL DISTANCE BETWEEN    = ',E10.3,A3,/,"
      "6X,'THE WALL AND SURCHARGE         ',/,"
      "6X,'FACTOR FOR SURCHARGE LOAD    = ',E10.3,/)"};
  // The count is held to the table capacity so that the 1-based loop stays within its slots,
  // whatever NSUR says.
  const int count = surtab.NSUR < kMaxSurcharges ? surtab.NSUR : kMaxSurcharges;
  for (int k = 1; k <= count; ++k) {
    const int i = k;
    const double q = surtab.SURMAG[i];
    switch (surtab.SURTYP[i]) {
      case 1:
        take_current_load(ep, q, 0.0, 0.0, surtab.SURX[i]);
        write(report, kPoint,
              {k, q, u.UFRC4, surtab.SURX[i], u.ULEN3, surtab.SURZ[i], u.ULEN3, surtab.SURFAC[i]});
        break;
      case 2:
        take_current_load(ep, 0.0, q, 0.0, surtab.SURX[i]);
        write(report, kLine,
              {k, q, u.UFRC4, u.USLASH, u.ULEN2, surtab.SURX[i], u.ULEN3, surtab.SURZ[i], u.ULEN3,
               surtab.SURFAC[i]});
        break;
      case 3:
        take_current_load(ep, 0.0, 0.0, q, surtab.SURX[i]);
        // The width is set for strip loads only. A later point or line load leaves the old width
        // in place, which has no effect on the load pressure because QSTRC is then 0.
        ep.BSTRC = surtab.SURB[i];
        write(report, kStrip,
              {k, q, u.UFRC4, u.USLASH, u.ULEN2, u.UPOW, u.UTWO, surtab.SURB[i], u.ULEN3,
               surtab.SURX[i], u.ULEN3, surtab.SURZ[i], u.ULEN3, surtab.SURFAC[i]});
        break;
      // Another type code prints nothing and leaves the current load as it was.
      default:
        break;
    }
  }
}

// Lists the working layers, so an input layer cut by the water table or the excavation level
// appears once for each piece, with the same properties but its own thickness and top.
void write_soil(const CONTROL& control, const EPCOM& ep, TextOut& report) {
  static const Layout kHeading{
      "(/,/,"
      "6X,'**************************************************',/,"
      "6X,'*                SOIL INFORMATION                *',/,"
      "6X,'**************************************************',/)"};
  static const Layout kUS{
      "(/,"
      "7X,'         TOTAL   COHESION/       TOTAL UNIT',/,"
      "7X,'LAYER  THICKNESS STRENGTH    PHI   WEIGHT   DRAINED  ZTOP',/,"
      "7X,'NO.',6X,'FT',8X,'PSI',7X,'DEG',5X,'PCI',5X,'T OR F',3X,'FT')"};
  static const Layout kSI{
      "(/,"
      "7X,'         TOTAL   COHESION/       TOTAL UNIT',/,"
      "7X,'LAYER  THICKNESS STRENGTH    PHI   WEIGHT   DRAINED  ZTOP',/,"
      "7X,'NO.',6X,' M',8X,'kPa',7X,'DEG',3X,'kN/M^3',4X,'T OR F',3X,' M')"};
  static const Layout kRow{"(7X,I3,F9.1,F10.1,F10.1,F9.3,5X,L1,F10.2)"};
  write(report, kHeading);
  // Without a known unit system only the heading is printed, since neither column heading would
  // fit.
  if (control.IUNIT != 1 && control.IUNIT != 2) return;
  // Only thickness and top depth are scaled, from inches to feet in US units; strength and unit
  // weight are printed as they are held.
  const double scale = control.IUNIT == 1 ? 12.0 : 1.0;
  write(report, control.IUNIT == 1 ? kUS : kSI);
  for (int l = 1; l <= ep.NLAY; ++l) {
    const int i = l;
    write(
        report, kRow,
        {l, ep.THK[i] / scale, ep.COH[i], ep.PHI[i], ep.GAM[i], ep.DRAINED[i], ep.ZTOP[i] / scale});
  }
}

}  // namespace

Flow OUTPT(const CONTROL& control, const SOILIN& soilin, const SURTAB& surtab, const UNITW& unitw,
           EPCOM& epcom, TextOut& report) {
  static const Layout kSurchargeHeading{
      "(/,/,"
      "6X,'**************************************************',/,"
      "6X,'*              SURCHARGE INFORMATION             *',/,"
      "6X,'**************************************************',/)"};
  static const Layout kUniform{
      "(/,"
      "6X,'UNIFORM SURFACE PRESSURE     =',1P,E10.3,A4,A1,A2,A2,A1)"};
  write_wall(control, soilin, unitw, epcom, report);
  write(report, kSurchargeHeading);
  write(report, kUniform,
        {soilin.Q0, unitw.UFRC4, unitw.USLASH, unitw.ULEN2, unitw.UPOW, unitw.UTWO});
  // QSLOPE has to be settled before the overburden step reads it, so its failure ends the run
  // before the remaining tables.
  if (write_slope_pressure(soilin, unitw, epcom, report) == Flow::EndRun) return Flow::EndRun;
  write_surcharge_table(surtab, unitw, epcom, report);
  write_soil(control, epcom, report);
  // LP is 0 when the excavation level lies at or below the bottom of the profile, since the bottom
  // is not searched as a layer top. This test comes first, so a split that overflows before
  // reaching the excavation level also stops with 1, not 2.
  if (epcom.LP < 1) throw NumberedStop{1};
  if (epcom.LOVFL) throw NumberedStop{2};
  return Flow::Continue;
}

}  // namespace torven
