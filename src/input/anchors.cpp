/*
 * Turns tie-back and strut records into springs of the wall strip, prints them back and reads the
 * wale records. One set of 1-based arrays holds both kinds, tie backs at 1 to ntb and struts at
 * ntb + 1 to ntb + nstrut, so the index alone tells them apart. A record is stored as read, placed
 * at a station, checked for zero divisors and then turned into stiffness and force. CONTROL must
 * be filled first, and echo_anchors shows what read_anchor stored.
 */
#include "input/anchors.h"

#include <cmath>
#include <string_view>

#include "common/units.h"
#include "input/range_machine.h"
#include "report/early_end.h"
#include "report/free_format.h"
#include "report/layout_writer.h"

namespace torven {
namespace {

// The anchor would divide by zero: name it and what is zero, and end the run.
Flow zero_divisor(TextOut& report, int j, int ntb, std::string_view what) {
  static const Layout kLayout{
      "(/,/,"
      "'     ERROR -- ',A,I4,': ',A,' IS ZERO')"};
  const bool tie_back = j <= ntb;
  // Struts are numbered from 1 again in the message: with ntb = 3, j = 5 is reported as
  // STRUT/RAKER 2.
  write(report, kLayout, {tie_back ? "TIE BACK" : "STRUT/RAKER", tie_back ? j : j - ntb, what});
  return Flow::EndRun;
}

void wale_line(TextOut& report, const CONTROL& control) {
  static const Layout kSimple{"(6X,'* CONSIDER WALES AS SIMPLY SUPPORTED')"};
  static const Layout kContinuous{"(6X,'* CONSIDER WALES AS CONTINUOUS SPAN ')"};
  if (control.KWALE <= 0) return;
  write_free(report);
  write(report, control.KWSUP == 1 ? kSimple : kContinuous);
}

}  // namespace

Flow read_anchor(RecordReader& in, TextOut& report, const CONTROL& control, Anchors& anchors,
                 AnchorRecord& record, int j, int ntb) {
  AnchorRecord& a = record;
  const bool tie_back = j <= ntb;
  if (tie_back) {
    in.read(a.depth, a.area, a.modulus, a.unbonded, a.angle, a.spacing, a.prestress);
  } else {
    in.read(a.depth, a.area, a.modulus, a.unbonded, a.angle, a.spacing);
  }
  anchors.ANDEP[j] = a.depth;
  anchors.ANAREA[j] = a.area;
  anchors.ANE[j] = a.modulus;
  anchors.ANLUNB[j] = a.unbonded;
  anchors.ANANG[j] = a.angle;
  anchors.ANSPAC[j] = a.spacing;
  // A strut record has no prestress item, so the shared record may still hold the value of the
  // last tie back; zero is stored instead.
  anchors.ANPRE[j] = tie_back ? a.prestress : 0.0;

  const std::optional<int> station = station_of_depth(a.depth, control);
  if (!station) return too_much_data(report);
  anchors.ANSTA[j] = *station;
  // The three values tested here are divisors below, so the tests must come before ANK and ANF0;
  // when several are zero, the first one tested is named.
  if (a.spacing == 0.0) return zero_divisor(report, j, ntb, "SPACING");
  if (a.unbonded == 0.0) return zero_divisor(report, j, ntb, "UNBONDED LENGTH");
  if (control.WMODEL == 0.0) return zero_divisor(report, j, ntb, "MODEL WIDTH WMODEL");

  // The horizontal axial stiffness of the unbonded length, shared out to the analysed strip by
  // WMODEL / SPACING; the prestress pushes the wall toward the retained soil. Every unit system
  // other than the US one takes the metric rule.
  const double ca = std::cos(a.angle * kPi4 / 180.0);
  const double pre = anchors.ANPRE[j];
  const double wmodel = control.WMODEL;
  if (control.IUNIT == 1) {
    // Unbonded length and spacing are converted inside the formulas, so the arrays keep them in
    // feet. With area 1, modulus 30,000,000, angle 0, unbonded 10, spacing 5 and WMODEL 12, ANK is
    // 30,000,000 / (120 * (60 / 12)) = 50,000; a prestress of 10,000 gives ANF0 = -10,000 * 12 /
    // 60 = -2,000.
    anchors.ANK[j] = a.area * a.modulus * ca / (inches(a.unbonded) * (inches(a.spacing) / wmodel));
    anchors.ANF0[j] = -ca * pre * wmodel / inches(a.spacing);
  } else {
    anchors.ANK[j] = a.area * a.modulus * ca / ((a.spacing / wmodel) * a.unbonded);
    anchors.ANF0[j] = -ca * pre * (wmodel / a.spacing);
  }
  return Flow::Continue;
}

void echo_anchors(TextOut& report, const UNITW& words, const CONTROL& control,
                  const Anchors& anchors, int ntb, int nstrut) {
  static const Layout kTieBackHeading{
      "(/,/,/,"
      "6X,'**************************************************',/,"
      "6X,'*                  TIE BACK DATA                 *',/,"
      "6X,'**************************************************',/,/,"
      "6X,'   DEPTH      AREA    ELASTIC   UNBONDED   HORIZ.  ','  ANCHOR  PRESTRESS.',/,"
      "6X,'                      MODULUS    LENGTH    ANGLE   ',' SPACING    FORCE')"};
  static const Layout kTieBackUnits{
      "(6X,4X,A2,7X,A2,A2,A1,2X,A4,A1,A2,A2,A1,5X,A2,7X,'DEG',7X,A2,6X,A4)"};
  static const Layout kStrutHeading{
      "(/,/,/,"
      "6X,'**************************************************',/,"
      "6X,'*               STRUT/RAKER DATA                 *',/,"
      "6X,'**************************************************',/,/,"
      "6X,'   DEPTH      AREA    ELASTIC   UNBONDED   HORIZ.  ','  ANCHOR  ',/,"
      "6X,'                      MODULUS    LENGTH    ANGLE   ',' SPACING  ')"};
  static const Layout kStrutUnits{"(6X,4X,A2,7X,A2,A2,A1,2X,A4,A1,A2,A2,A1,5X,A2,7X,'DEG',7X,A2)"};
  // The row serves both blocks: a strut passes six values, and by Fortran format rules output
  // stops at the first edit descriptor left without a value.
  static const Layout kRow{"(6X,1P,7E10.3)"};

  const auto& w = words;
  if (ntb > 0) {
    write(report, kTieBackHeading);
    write(report, kTieBackUnits,
          {w.UDEP2, w.ULEN2, w.UPOW, w.UTWO, w.UFRC4, w.USLASH, w.ULEN2, w.UPOW, w.UTWO, w.UDEP2,
           w.UDEP2, w.UFRC4});
    for (int j = 1; j <= ntb; ++j) {
      write(report, kRow,
            {anchors.ANDEP[j], anchors.ANAREA[j], anchors.ANE[j], anchors.ANLUNB[j],
             anchors.ANANG[j], anchors.ANSPAC[j], anchors.ANPRE[j]});
    }
    wale_line(report, control);
  }
  if (nstrut > 0) {
    write(report, kStrutHeading);
    write(report, kStrutUnits,
          {w.UDEP2, w.ULEN2, w.UPOW, w.UTWO, w.UFRC4, w.USLASH, w.ULEN2, w.UPOW, w.UTWO, w.UDEP2,
           w.UDEP2});
    for (int j = ntb + 1; j <= ntb + nstrut; ++j) {
      write(report, kRow,
            {anchors.ANDEP[j], anchors.ANAREA[j], anchors.ANE[j], anchors.ANLUNB[j],
             anchors.ANANG[j], anchors.ANSPAC[j]});
    }
    wale_line(report, control);
  }
}

Flow read_wales(RecordReader& in, TextOut& report, const CONTROL& control, Wales& wales) {
  // Without wales no record is consumed, and NWALE keeps its earlier value.
  if (control.KWALE <= 0) return Flow::Continue;
  int count = wales.NWALE;
  in.read(count);
  // Tested before it is stored, so a count over kMaxWales reaches neither NWALE nor the loop; a
  // count of zero or less reads no wale records.
  if (count > kMaxWales) return too_much_data(report);
  wales.NWALE = count;
  for (int k = 1; k <= count; ++k) {
    in.read(wales.code[k], wales.value[k][1], wales.value[k][2], wales.value[k][3]);
  }
  return Flow::Continue;
}

}  // namespace torven
