#include "input/anchors.h"

#include <cmath>
#include <string_view>

#include "input/range_machine.h"
#include "report/early_end.h"
#include "report/free_format.h"
#include "report/layout_writer.h"

namespace torven {
namespace {

constexpr double kPi = double(3.1416f);

// The anchor would divide by zero: name it and what is zero, and end the run.
Flow zero_divisor(TextOut& report, int j, int ntb, std::string_view what) {
  static const Layout kLayout{"(/,/,'     ERROR -- ',A,I4,': ',A,' IS ZERO')"};
  const bool tie_back = j <= ntb;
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
  const auto n = static_cast<std::size_t>(j);
  anchors.ANDEP[n] = a.depth;
  anchors.ANAREA[n] = a.area;
  anchors.ANE[n] = a.modulus;
  anchors.ANLUNB[n] = a.unbonded;
  anchors.ANANG[n] = a.angle;
  anchors.ANSPAC[n] = a.spacing;
  anchors.ANPRE[n] = tie_back ? a.prestress : 0.0;

  const std::optional<int> station = station_of_depth(a.depth, control);
  if (!station) return too_much_data(report);
  anchors.ANSTA[n] = *station;
  if (a.spacing == 0.0) return zero_divisor(report, j, ntb, "SPACING");
  if (a.unbonded == 0.0) return zero_divisor(report, j, ntb, "UNBONDED LENGTH");
  if (control.WMODEL == 0.0) return zero_divisor(report, j, ntb, "MODEL WIDTH WMODEL");

  // The horizontal axial stiffness of the unbonded length, shared out to the analysed strip by
  // WMODEL / SPACING; the prestress pushes the wall toward the retained soil. Every unit system
  // other than the US one takes the metric rule.
  const double ca = std::cos(a.angle * kPi / 180.0);
  const double pre = anchors.ANPRE[n];
  const double wmodel = control.WMODEL;
  if (control.IUNIT == 1) {
    anchors.ANK[n] = a.area * a.modulus * ca / (12.0 * a.unbonded * (12.0 * a.spacing / wmodel));
    anchors.ANF0[n] = -ca * pre * wmodel / (12.0 * a.spacing);
  } else {
    anchors.ANK[n] = a.area * a.modulus * ca / ((a.spacing / wmodel) * a.unbonded);
    anchors.ANF0[n] = -ca * pre * (wmodel / a.spacing);
  }
  return Flow::Continue;
}

void echo_anchors(TextOut& report, const UNITW& words, const CONTROL& control,
                  const Anchors& anchors, int ntb, int nstrut) {
  static const Layout kTieBackHeading{
      "(/,/,/,6X,'**************************************************',/,6X,'*                  TIE "
      "BACK DATA                 "
      "*',/,6X,'**************************************************',/,/,6X,'   DEPTH      AREA    "
      "ELASTIC   UNBONDED   HORIZ.  ','  ANCHOR  PRESTRESS.',/,6X,'                      MODULUS   "
      " LENGTH    ANGLE   ',' SPACING    FORCE')"};
  static const Layout kTieBackUnits{
      "(6X,4X,A2,7X,A2,A2,A1,2X,A4,A1,A2,A2,A1,5X,A2,7X,'DEG',7X,A2,6X,A4)"};
  static const Layout kStrutHeading{
      "(/,/,/,6X,'**************************************************',/,6X,'*               "
      "STRUT/RAKER DATA                 "
      "*',/,6X,'**************************************************',/,/,6X,'   DEPTH      AREA    "
      "ELASTIC   UNBONDED   HORIZ.  ','  ANCHOR  ',/,6X,'                      MODULUS    LENGTH   "
      " ANGLE   ',' SPACING  ')"};
  static const Layout kStrutUnits{"(6X,4X,A2,7X,A2,A2,A1,2X,A4,A1,A2,A2,A1,5X,A2,7X,'DEG',7X,A2)"};
  static const Layout kRow{"(6X,1P,7E10.3)"};

  const auto& w = words;
  if (ntb > 0) {
    write(report, kTieBackHeading);
    write(report, kTieBackUnits,
          {w.UDEP2, w.ULEN2, w.UPOW, w.UTWO, w.UFRC4, w.USLASH, w.ULEN2, w.UPOW, w.UTWO, w.UDEP2,
           w.UDEP2, w.UFRC4});
    for (int j = 1; j <= ntb; ++j) {
      const auto n = static_cast<std::size_t>(j);
      write(report, kRow,
            {anchors.ANDEP[n], anchors.ANAREA[n], anchors.ANE[n], anchors.ANLUNB[n],
             anchors.ANANG[n], anchors.ANSPAC[n], anchors.ANPRE[n]});
    }
    wale_line(report, control);
  }
  if (nstrut > 0) {
    write(report, kStrutHeading);
    write(report, kStrutUnits,
          {w.UDEP2, w.ULEN2, w.UPOW, w.UTWO, w.UFRC4, w.USLASH, w.ULEN2, w.UPOW, w.UTWO, w.UDEP2,
           w.UDEP2});
    for (int j = ntb + 1; j <= ntb + nstrut; ++j) {
      const auto n = static_cast<std::size_t>(j);
      write(report, kRow,
            {anchors.ANDEP[n], anchors.ANAREA[n], anchors.ANE[n], anchors.ANLUNB[n],
             anchors.ANANG[n], anchors.ANSPAC[n]});
    }
    wale_line(report, control);
  }
}

Flow read_wales(RecordReader& in, TextOut& report, const CONTROL& control, Wales& wales) {
  if (control.KWALE <= 0) return Flow::Continue;
  int count = wales.NWALE;
  in.read(count);
  if (count > kMaxWales) return too_much_data(report);
  wales.NWALE = count;
  for (int k = 1; k <= count; ++k) {
    const auto n = static_cast<std::size_t>(k);
    in.read(wales.code[n], wales.value[n][1], wales.value[n][2], wales.value[n][3]);
  }
  return Flow::Continue;
}

}  // namespace torven
