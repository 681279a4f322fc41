/*
 * Reads the points where deflection, slope or both are prescribed, marks them in the station codes
 * KBC and lists them in the report. The codes are first preset to ordinary for the whole wall,
 * then each point overwrites the few it concerns, so the preset must come before the first point.
 * A point is checked for order and room before it is coded, because the coding itself tests no
 * index.
 */
#include "input/specified_points.h"

#include <string_view>

#include "report/early_end.h"
#include "report/layout_writer.h"

namespace torven {

namespace {

// What a point's CASE specifies.
enum class PointKind { Deflection, Slope, Both };

// Any CASE below 2, zero and negatives included, counts as a deflection, and any above 3 as both.
PointKind kind_of(int CASE) {
  if (CASE == 2) return PointKind::Slope;
  if (CASE >= 3) return PointKind::Both;
  return PointKind::Deflection;
}

void write_heading(TextOut& report, const UNITW& words) {
  static const Layout kHeading{
      "(/,/,"
      "6X,'**************************************************',/,"
      "6X,'*        SPECIFIED DEFLECTIONS AND SLOPES        *',/,"
      "6X,'**************************************************',/,/,"
      "5X,'     STA      CASE       DEFLECTION        SLOPE',/,"
      "5X,'                            ',A2,'              RAD')"};
  write(report, kHeading, {std::string_view(words.ULEN2)});
}

// The quantity a point does not specify prints as NONE, even if its record held a number. The
// layouts keep each printed value in the same columns, the slope in 46 to 55.
void write_point(TextOut& report, PointKind kind, int station, int CASE, double deflection,
                 double slope) {
  static const Layout kSlopeOnly{"(10X,I3,7X,I2,11X,'NONE',8X,E10.3)"};
  static const Layout kBoth{"(10X,I3,7X,I2,3X,2(5X,E10.3))"};
  static const Layout kDeflectionOnly{"(10X,I3,7X,I2,8X,E10.3,9X,'NONE')"};
  switch (kind) {
    case PointKind::Slope:
      write(report, kSlopeOnly, {station, CASE, slope});
      break;
    case PointKind::Both:
      write(report, kBoth, {station, CASE, deflection, slope});
      break;
    case PointKind::Deflection:
      write(report, kDeflectionOnly, {station, CASE, deflection});
      break;
  }
}

}  // namespace

// A slope is coded on the two neighbours: station 10 with CASE 3 sets 9, 10 and 11, while CASE 2
// leaves 10 as it was. Where points touch, the later one's codes replace the earlier one's.
void code_point(StationArray<int>& KBC, int CASE, int station) {
  switch (kind_of(CASE)) {
    case PointKind::Slope:
      KBC[station - 1] = kAboveSlope;
      KBC[station + 1] = kBelowSlope;
      break;
    case PointKind::Both:
      KBC[station - 1] = kAboveSlope;
      KBC[station] = kBothFixed;
      KBC[station + 1] = kBelowSlope;
      break;
    case PointKind::Deflection:
      KBC[station] = kDeflectionFixed;
      break;
  }
}

Flow read_specified_points(Engine& engine, RunIO& io) {
  const CONTROL& control = engine.control;
  SpecifiedPoints& points = engine.specified;
  StationArray<int>& KBC = engine.stations.KBC;
  const int NSPEC = control.NSPEC;
  points.points_read = 0;

  // The codes are preset over stations -3..NINC+3, which must lie in the tables.
  if (!increments_fit(control.NINC)) return too_much_data(io.report);

  if (NSPEC > 0) write_heading(io.report, engine.unitw);
  for (int s = kFirstStation; s <= control.NINC + 3; ++s) KBC[s] = kOrdinaryStation;

  // A negative count ends the run without a message from here, after the codes are preset.
  if (NSPEC < 0) return Flow::EndRun;
  if (NSPEC == 0) {
    static const Layout kNone{
        "(/,"
        "'                    ')"};
    write(io.report, kNone);
    return Flow::Continue;
  }
  if (NSPEC > kMaxSpecified) return too_much_data(io.report);

  for (int k = 1; k <= NSPEC; ++k) {
    io.input.read(points.CASE[k], points.station, points.DEFSP[k], points.SLPSP[k]);
    const int s = points.station;
    points.STASP[k] = s;
    // Equal stations pass, since only a smaller one is refused: 0, 5, 5 is accepted and 0, 5, 4
    // ends the run. The floor of -1 also keeps station - 1 at -2 or higher, inside the preset
    // range.
    const int lowest = (k == 1) ? -1 : points.STASP[k - 1];
    if (s < lowest) return stations_not_in_order(io.report);

    const PointKind kind = kind_of(points.CASE[k]);
    // A slope point codes the stations on both sides of it; all of them must lie in the tables.
    // (The room is compared, not s + 1, which overflows for a station at the integer limit.)
    const int room = (kind == PointKind::Deflection) ? kLastStation : kLastStation - 1;
    if (s > room) return too_much_data(io.report);

    code_point(KBC, points.CASE[k], s);
    write_point(io.report, kind, s, points.CASE[k], points.DEFSP[k], points.SLPSP[k]);
    // Raised last, so after an early end it counts only points that were checked, coded and
    // printed.
    points.points_read = k;
  }
  return Flow::Continue;
}

}  // namespace torven
