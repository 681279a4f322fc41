#pragma once
// The range rule of the station lists: each record adds its six values (stiffness, transverse
// load, spring stiffness, torque, rotational stiffness, axial load) over a station range, either
// constant or, with continuation codes, varying linearly between consecutive records. A range
// carries half of its end values at its end stations, so ranges meeting at a station sum to the
// plain value there. The machine also writes each record's row of the stiffness and load echo.

#include <array>
#include <optional>

#include "common/blocks.h"
#include "common/run_io.h"
#include "common/station_table.h"

namespace torven {

// Value columns of a station-list record, in echo order.
enum RecordColumn : int { kStiffness, kLoad, kSpring, kTorque, kRotational, kAxial };
using RecordValues = std::array<double, 6>;

struct StationRecord {
  int lcontd = 1;  // 2 continues into the next record; any other code counts as 1
  int from = 0;
  int to = 0;
  RecordValues values{};  // what the tables receive
  RecordValues shown{};   // what the echo row prints
};

// The station of a depth (ft for unit system 1, m otherwise), or nothing when it lies outside the
// station tables (a division by a zero increment included).
std::optional<int> station_of_depth(double depth, const CONTROL& control);

class RangeMachine {
 public:
  // The station table each value column adds into; null where the list adds nothing.
  using Tables = std::array<StationTable*, 6>;
  explicit RangeMachine(const Tables& tables) : tables_(tables) {}

  // Applies one record and writes its echo row. A station the record uses outside the tables
  // ends the run with the storage message; a range that ends before it starts adds nothing,
  // writes the out-of-order message and ends the run; a value of the record, or a table value
  // the record leaves, that is not a finite number ends the run in order, naming it.
  Flow apply(TextOut& report, const StationRecord& record);

 private:
  // The first column and station of the range whose table value is not a finite number.
  struct Fault {
    int column = 0;
    int station = 0;
  };
  std::optional<Fault> add_range(int a, int b, const RecordValues& va, const RecordValues& vb);

  Tables tables_;
  int previous_contd_ = 0;  // CONTD (LCONTD - 1) of the previous record of this list
  int open_from_ = 0;       // start of the open range and its values
  RecordValues open_values_{};
};

}  // namespace torven
