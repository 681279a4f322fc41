#include "input/range_machine.h"

#include <cmath>
#include <string>

#include "common/units.h"
#include "report/early_end.h"
#include "report/layout_writer.h"

namespace torven {

std::optional<int> station_of_depth(double depth, const CONTROL& control) {
  const double x = control.IUNIT == 1 ? inches(depth) / control.DELX : depth / control.DELX;
  return nint_station(x);
}

namespace {

const char* const kColumnNames[] = {"THE FLEXURAL RIGIDITY",    "THE TRANSVERSE LOAD",
                                    "THE SPRING STIFFNESS",     "THE TORQUE",
                                    "THE ROTATIONAL STIFFNESS", "THE AXIAL LOAD"};

// A value beyond the range of the numbers, in a record or in a table after the record's range
// was added (two huge values summed, or the step between two ends): ends the run in order.
Flow not_finite_at(TextOut& report, int column, int station) {
  return not_finite(report,
                    std::string(kColumnNames[column]) + " AT STATION " + std::to_string(station));
}

}  // namespace

std::optional<RangeMachine::Fault> RangeMachine::add_range(int a, int b, const RecordValues& va,
                                                           const RecordValues& vb) {
  std::optional<Fault> fault;
  const double span = b > a ? static_cast<double>(b - a) : 1.0;
  for (int c = 0; c < 6; ++c) {
    StationTable* table = tables_[static_cast<std::size_t>(c)];
    if (table == nullptr) continue;
    const double v_a = va[static_cast<std::size_t>(c)];
    const double v_b = vb[static_cast<std::size_t>(c)];
    for (int i = a; i <= b; ++i)
      (*table)[i] += v_a + static_cast<double>(i - a) / span * (v_b - v_a);
    if (b > a) {
      (*table)[a] += -0.5 * v_a;
      (*table)[b] += -0.5 * v_b;
    }
    for (int i = a; i <= b && !fault; ++i) {
      if (!std::isfinite((*table)[i])) fault = Fault{c, i};
    }
  }
  return fault;
}

Flow RangeMachine::apply(TextOut& report, const StationRecord& record) {
  static const Layout kTwoStationRow{"(5X,2I4,I3,1X,1P,6E10.3)"};
  static const Layout kFromRow{"(5X,I4,4X,I3,1X,1P,6E10.3)"};
  static const Layout kToRow{"(9X,I4,I3,1X,1P,6E10.3)"};

  const int contd = record.lcontd == 2 ? 1 : 0;
  const int kind = contd + 1 + 2 * previous_contd_;
  // The stations this record uses must lie in the tables: FROM opens, TO closes, a plain record
  // uses both.
  if ((kind != 2 && !StationTable::holds(record.to)) ||
      ((kind == 1 || kind == 2) && !StationTable::holds(record.from))) {
    return too_much_data(report);
  }
  previous_contd_ = contd;
  const RecordValues& s = record.shown;
  for (int c = 0; c < 6; ++c) {
    const auto k = static_cast<std::size_t>(c);
    if (!std::isfinite(s[k]) || !std::isfinite(record.values[k])) {
      return not_finite_at(report, c, kind == 2 ? record.from : record.to);
    }
  }

  if (kind == 2) {  // opens a linear range
    write(report, kFromRow, {record.from, contd, s[0], s[1], s[2], s[3], s[4], s[5]});
    open_from_ = record.from;
    open_values_ = record.values;
    return Flow::Continue;
  }
  if (kind == 1) {  // plain record
    write(report, kTwoStationRow,
          {record.from, record.to, contd, s[0], s[1], s[2], s[3], s[4], s[5]});
    if (record.to < record.from) return stations_not_in_order(report);
    if (const auto f = add_range(record.from, record.to, record.values, record.values)) {
      return not_finite_at(report, f->column, f->station);
    }
    return Flow::Continue;
  }
  // Closes the open range (kind 3), and opens the next one at its end (kind 4).
  write(report, kToRow, {record.to, contd, s[0], s[1], s[2], s[3], s[4], s[5]});
  if (record.to < open_from_) return stations_not_in_order(report);
  if (const auto f = add_range(open_from_, record.to, open_values_, record.values)) {
    return not_finite_at(report, f->column, f->station);
  }
  if (kind == 4) {
    open_from_ = record.to;
    open_values_ = record.values;
  }
  return Flow::Continue;
}

}  // namespace torven
