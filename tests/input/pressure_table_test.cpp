/*
 * Feeds pressure tables to the readers as text and checks the report echo, the columns of the
 * table in memory and the loads left at the wall's stations. A table comes from the input records
 * through read_pressure_table or from a generated file through read_pressure_file; either way
 * column 2 ends up interpolated into QBASE, where station s lies at depth s times DELX.
 * check_table_end then looks for data below the wall. Control data, widths, table and stations are
 * shared through one Engine, so set_wall has to run before a read. A trailing 7 in an input is a
 * sentinel: reading it next shows that the reader consumed its own records and no more.
 */
#include "input/pressure_table.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/failures.h"
#include "input/pressure_storage.h"
#include "input/station_loads.h"
#include "input/step_io.h"
#include "report/free_format.h"
#include "report/layout_writer.h"

namespace torven {
namespace {

using testing::blanks;
using testing::kTooMuchData;
using testing::StepIO;

// Compared as a whole line, blanks included. It closes the heading, so echo_rows also uses it to
// find where the rows begin.
constexpr const char* kDashes = "        --------       ------------------------";
constexpr const char* kBeyondEnd = "     ERROR -- NON-ZERO TABLE 4 DATA BEYOND END";

// Widened single-precision constants of the surcharge forms.
constexpr double k04 = 0.4000000059604645;
constexpr double k177 = 1.7699999809265137;
constexpr double k028 = 0.2800000011920929;
constexpr double k016 = 0.1599999964237213;

// The wall length is derived rather than passed, so that it agrees with the stations: 20
// increments of 12 give 240. An iep of 0 builds no table, 1 reads a specified table, and 2 to 6
// select the heading of a pressure file. An ipyg of 2 makes the soil records follow in the input.
void set_wall(Engine& e, int iunit, int ninc, double delx, int iep, int ipyg = 1) {
  e.control.IUNIT = iunit;
  e.control.NINC = ninc;
  e.control.DELX = delx;
  e.control.WLEN = ninc * delx;
  e.control.IEP = iep;
  e.control.IPYG = ipyg;
  SETUNT(e.unitw, iunit == 1 ? 1 : -1);
}

// The echo rows under the last dashes line of the report: depth and pressure as printed.
std::vector<std::pair<double, double>> echo_rows(const StepIO& step) {
  const std::vector<std::string> lines = step.lines();
  // Starting past the end means that a report without a dashes line gives no rows. A later match
  // overwrites an earlier one, so the last heading wins.
  std::size_t first = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == kDashes) first = i + 1;
  }
  std::vector<std::pair<double, double>> rows;
  // A row is 5 blanks, 12 characters of depth, 8 blanks and 12 characters of pressure, 37 in all.
  // The first line of another length ends the echo.
  for (std::size_t i = first; i < lines.size() && lines[i].size() == 37; ++i) {
    EXPECT_EQ(lines[i].substr(0, 5), blanks(5));
    EXPECT_EQ(lines[i].substr(17, 8), blanks(8));
    rows.emplace_back(std::stod(lines[i].substr(5, 12)), std::stod(lines[i].substr(25, 12)));
  }
  return rows;
}

// A pressure file: the count record, then one line of 13 E12.5 fields per row.
using PressureRow = std::array<double, 13>;
// The count is written as given and is not checked against the rows, so a test can announce more
// rows than the file holds. E12.5 keeps few digits, which is why the tests use short values such
// as 312 that come back exactly.
std::string pressure_file(int count, const std::vector<PressureRow>& rows) {
  static const Layout kRow{"(13(1X,E12.5))"};
  std::ostringstream text;
  TextOut out(text);
  write_free(out, {count});
  for (const PressureRow& row : rows) {
    const std::vector<Value> values(row.begin(), row.end());
    write(out, kRow, values);
  }
  return text.str();
}

// Row of depth d whose loading pressure (item 12) is q; the other items are 0.
PressureRow loading_row(double d, double q) {
  PressureRow row{};
  row[0] = d;
  // Item 12 sits at index 11. It is the item that becomes column 2, and with it the station loads.
  row[11] = q;
  return row;
}

TEST(PressureTableStorage, AllocateReplaceAndFree) {
  VTAB v;
  EXPECT_EQ(FREVTB(v), 0);  // never allocated
  EXPECT_EQ(v.rows(), 0);
  ASSERT_EQ(ALLVTB(v, 2000), 0);
  // Columns are numbered from 1, so the loop includes kVtabColumns itself.
  for (int c = 1; c <= kVtabColumns; ++c) EXPECT_EQ(v.columns[c].size(), 2000u);
  EXPECT_EQ(v.rows(), 2000);
  // A negative row count is no failure: it returns 0 and leaves an empty table. Only a count above
  // kMaxVtabRows gives a nonzero status.
  EXPECT_EQ(ALLVTB(v, -3), 0);
  EXPECT_EQ(v.rows(), 0);
  EXPECT_NE(ALLVTB(v, kMaxVtabRows + 1), 0);
  EXPECT_EQ(v.rows(), 0);
  ASSERT_EQ(ALLVTB(v, 7), 0);
  EXPECT_EQ(FREVTB(v), 0);
  EXPECT_EQ(FREVTB(v), 0);
  EXPECT_EQ(v.rows(), 0);
}

TEST(SpecifiedTable, HeadingEchoColumnsAndLoadsOfATableStartingAt60) {
  StepIO step("2\n60 2.0\n120,4\n7\n");
  Engine& e = *step.engine;
  set_wall(e, 1, 20, 12.0, 1);
  ASSERT_EQ(read_pressure_table(e, step.io), Flow::Continue);
  EXPECT_EQ(step.next_int(), 7);

  const std::string stars = blanks(6) + std::string(50, '*');
  EXPECT_TRUE(step.has_block(
      {"", "", stars, "      *        SPECIFIED ACTIVE EARTH PRESSURE         *", stars, "", "",
       "         DEPTH         ACTIVE EARTH PRESSURE", "          IN" + blanks(17) + " LBS/IN",
       kDashes, "      6.00000E+01         2.00000E+00", "      1.20000E+02         4.00000E+00"}));

  const VTAB& v = e.vtab;
  EXPECT_EQ(v.NVTAB, 2);
  EXPECT_EQ(v.NPRINT, 2);
  EXPECT_EQ(v.ISTEP, 1);
  // Column 3 keeps the depth, column 18 the pressure as entered, and column 2 the load of one
  // station, which is the pressure times DELX: 2 x 12 = 24 and 4 x 12 = 48.
  EXPECT_EQ(v(3, 1), 60.0);
  EXPECT_EQ(v(18, 1), 2.0);
  EXPECT_EQ(v(18, 2), 4.0);
  EXPECT_EQ(v(2, 1), 24.0);
  EXPECT_EQ(v(2, 2), 48.0);

  // Stations 1..5 lie at or above the first row: its pressure times DELX.
  const StationTable& q = e.stations.QBASE;
  EXPECT_EQ(q[0], 0.0);
  for (int s = 1; s <= 5; ++s) EXPECT_EQ(q[s], 24.0) << s;
  // Station 6 lies at 72, which is 12 below the first row, so it takes a fifth of the rise from 24
  // to 48 and gets 28.8. Station 10 lies exactly on the last row at 120, and station 11 below it
  // stays at 0.
  EXPECT_DOUBLE_EQ(q[6], 24.0 + 24.0 * 12.0 / 60.0);
  EXPECT_DOUBLE_EQ(q[10], 48.0);
  EXPECT_EQ(q[11], 0.0);
}

TEST(SpecifiedTable, NoRowsAndTheRoomOfTheTable) {
  {
    StepIO step("0\n7\n");
    Engine& e = *step.engine;
    set_wall(e, 1, 20, 12.0, 1);
    ASSERT_EQ(read_pressure_table(e, step.io), Flow::Continue);
    EXPECT_EQ(step.next_int(), 7);
    EXPECT_EQ(step.lines().back(), kDashes);
    EXPECT_EQ(e.vtab.NVTAB, 0);
    EXPECT_EQ(e.vtab.NPRINT, 0);
    for (int s = -3; s <= 412; ++s) EXPECT_EQ(e.stations.QBASE[s], 0.0);
  }
  {
    std::string table = "2000\n";
    for (int i = 1; i <= 2000; ++i) table += std::to_string(i) + " 1\n";
    StepIO step(table + "7\n");
    Engine& e = *step.engine;
    set_wall(e, 1, 400, 5.0, 1);
    ASSERT_EQ(read_pressure_table(e, step.io), Flow::Continue);
    EXPECT_EQ(e.vtab.NPRINT, 2000);
    EXPECT_EQ(step.next_int(), 7);
  }
  {
    // Only one row follows the count, yet the result is EndRun with a message and not a read
    // error, so the count has to be judged before the rows are read. The heading is already in the
    // report by then.
    StepIO step("2001\n1 1\n");
    Engine& e = *step.engine;
    set_wall(e, 1, 20, 12.0, 1);
    EXPECT_EQ(read_pressure_table(e, step.io), Flow::EndRun);
    EXPECT_EQ(step.lines().back(), "");
    EXPECT_TRUE(step.has_block({kDashes, "", "", kTooMuchData}));
    EXPECT_EQ(e.vtab.NVTAB, 0);
  }
}

// The modified Boussinesq pressure of one point load P = 1000 at x = 30 on a wall of free height
// h, at depth z.
double point_load_pressure(double h, double z) {
  // Both ratios divide by h, so h must be above zero. The caller handles a height of 0 itself and
  // never comes here with it.
  const double m = 30.0 / h;
  const double n = z / h;
  // The two forms meet at m = 0.4. With x = 30, a height of 60 gives m = 0.5 and takes the first
  // form, while a height of 80 gives m = 0.375 and takes the second, so the cases below cover
  // both.
  if (m > k04) return k177 * 1000.0 / (h * h) * (m * m * n * n) / std::pow(m * m + n * n, 3);
  return k028 * 1000.0 / (h * h) * (n * n) / std::pow(k016 + n * n, 3);
}

TEST(SpecifiedTable, SurchargePressureTimesTheWidthInForce) {
  // A wall of 20 x 10: the ladder step is 1, so a row at depth d takes the ladder depth d - 1.
  const std::string table = "3\n0 1\n60 1\n120 1\n";
  const std::string load = "1\n1 1000 30 0 0 1\n";
  struct Case {
    const char* name;
    std::string input;
    int ipyg;
    double hfree;  // left by an earlier generation
    double width;  // expected width in force
    double h;      // expected free height; 0: the loads give no pressure
  };
  const std::vector<Case> cases = {
      {"soil records after the table: WA of record A, free height its excavation depth",
       table + "60 12 10 0 0 1 0 0 0\n0 0 0 0 0 0\n" + load + "0 1 0\n", 2, 0.0, 12.0, 60.0},
      {"an earlier problem's loads and width, the free height of an earlier generation", table, 1,
       80.0, 5.0, 80.0},
      {"no free height and no excavation depth",
       table + "0 12 10 0 0 1 0 0 0\n0 0 0 0 0 0\n" + load + "0 1 0\n", 2, 0.0, 12.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StepIO step(c.input + "7\n");
    Engine& e = *step.engine;
    set_wall(e, 1, 20, 10.0, 1, c.ipyg);
    // State as an earlier problem would leave it. The cases with soil records must replace the
    // width of 5 by their own 12. The case without them has to use this width, this load and its
    // own preset free height.
    e.epcom.HFREE = c.hfree;
    e.soilcells.WSCALE = 5.0;
    e.surtab.NSUR = 1;
    e.surtab.SURTYP[1] = 1;
    e.surtab.SURMAG[1] = 1000.0;
    e.surtab.SURX[1] = 30.0;
    e.surtab.SURFAC[1] = 1.0;
    ASSERT_EQ(read_pressure_table(e, step.io), Flow::Continue);
    EXPECT_EQ(step.next_int(), 7);
    const VTAB& v = e.vtab;
    const std::vector<std::string> warning = {
        "", "", "**** WARNING ****",
        "THE SURCHARGE LOADS GIVE NO PRESSURE: THE EXCAVATION DEPTH (FREE HEIGHT) IS ZERO."};
    // Checked in both directions: the warning must appear at a height of zero and must be absent
    // otherwise.
    EXPECT_EQ(step.has_block(warning), c.h == 0.0);
    EXPECT_EQ(v(17, 1), 0.0);  // depth 0 lies above every ladder depth
    EXPECT_EQ(v(2, 1), 10.0);
    for (int row = 2; row <= 3; ++row) {
      // In the first case the row at 60 has z = 59, where the formula gives about 0.066; times the
      // width of 12 that is about 0.79. Column 2 adds the entered pressure before the factor DELX:
      // (1 + 0.79) x 10 = 17.9.
      const double s = c.h > 0.0 ? point_load_pressure(c.h, v(3, row) - 1.0) * c.width : 0.0;
      // The tolerance is relative, so an expected 0 has to be met exactly. At 1e-12 it is much
      // finer than the relative gap of about 1e-8 between 1.77 in single and in double precision,
      // so the constants above must keep their widened values.
      EXPECT_NEAR(v(17, row), s, 1e-12 * s) << row;
      EXPECT_NEAR(v(2, row), (1.0 + s) * 10.0, 1e-12 * (1.0 + s) * 10.0) << row;
      EXPECT_EQ(v(18, row), 1.0);
    }
  }
}

TEST(SpecifiedTable, OptionZeroThenASecondProblem) {
  // Both problems read from this one stream. The second table is found only if the first call
  // stops right after the last soil record, \"0 1 0\".
  StepIO step("60 12 10 0 0 1 0 0 0\n0 0 0 0 0 0\n0\n0 1 0\n1\n12 3\n7\n");
  Engine& e = *step.engine;
  // Option 0 with generated p-y curves reads the soil records and builds no table; the end of the
  // problem frees the table that was never allocated.
  set_wall(e, 1, 20, 12.0, 0, 2);
  ASSERT_EQ(read_earth_pressure(e, step.io, "unused.ep"), Flow::Continue);
  EXPECT_EQ(step.report_text.str(), "");
  EXPECT_EQ(e.soilin.XEXC, 60.0);
  for (int s = -3; s <= 412; ++s) EXPECT_EQ(e.stations.QBASE[s], 0.0);
  EXPECT_EQ(FREVTB(e.vtab), 0);

  // The second problem: a specified table of one row.
  set_wall(e, 1, 20, 12.0, 1, 1);
  ASSERT_EQ(read_earth_pressure(e, step.io, "unused.ep"), Flow::Continue);
  EXPECT_EQ(step.next_int(), 7);
  EXPECT_EQ(e.vtab.NVTAB, 1);
  // The only row lies at depth 12, exactly where station 1 is, and gives 3 x 12 = 36. Station 2
  // lies below the last row and gets nothing.
  EXPECT_EQ(e.stations.QBASE[1], 36.0);
  EXPECT_EQ(e.stations.QBASE[2], 0.0);
  EXPECT_EQ(FREVTB(e.vtab), 0);
  EXPECT_EQ(e.vtab.rows(), 0);
}

// Runs the loading step alone on columns filled by hand. Column 2 is per station already, so DELX
// only places the stations here and multiplies nothing. The last station loaded is the nearest
// integer to the last depth over DELX: 8 / 12 rounds to 1, and 5 / 12 rounds to 0, which loads
// none.
TEST(StationLoads, InterpolationFirstRowAndBeyondTheLastRow) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> rows;  // depth, column 2 (per station)
    double delx;
    std::vector<std::pair<int, double>> loads;  // station, expected QBASE
    Flow flow = Flow::Continue;
  };
  const std::vector<Case> cases = {
      {"last row at 246: NINT(20.5) = 21, station 21 repeats station 20",
       {{0.0, 0.0}, {246.0, 492.0}},
       12.0,
       {{0, 0.0}, {1, 24.0}, {10, 240.0}, {20, 480.0}, {21, 480.0}, {22, 0.0}}},
      {"station 1 below the only row takes 0", {{8.0, 5.0}}, 12.0, {{0, 0.0}, {1, 0.0}, {2, 0.0}}},
      {"a last row above half an increment loads nothing", {{5.0, 5.0}}, 12.0, {{1, 0.0}}},
      {"no rows", {}, 12.0, {{1, 0.0}}},
      {"a last station beyond the station tables",
       {{0.0, 1.0}, {12.0 * 413, 1.0}},
       12.0,
       {{1, 0.0}, {412, 0.0}},
       Flow::EndRun},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = std::make_unique<Engine>();
    std::ostringstream text;
    TextOut report(text);
    ASSERT_EQ(ALLVTB(e->vtab, 2000), 0);
    // The table has room for 2000 rows, but NVTAB says how many of them count.
    e->vtab.NVTAB = static_cast<int>(c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      e->vtab(3, static_cast<int>(i) + 1) = c.rows[i].first;
      e->vtab(2, static_cast<int>(i) + 1) = c.rows[i].second;
    }
    e->control.DELX = c.delx;
    EXPECT_EQ(add_station_loads(e->vtab, e->control, e->stations, report), c.flow);
    // The message and EndRun must come together. A last depth of 12 x 413 asks for station 413,
    // one past the last index 412; stations 1 and 412 are expected at 0, so the stop comes before
    // they are loaded.
    EXPECT_EQ(text.str().find(kTooMuchData) != std::string::npos, c.flow == Flow::EndRun);
    for (const auto& [s, q] : c.loads) EXPECT_DOUBLE_EQ(e->stations.QBASE[s], q) << s;
  }
}

TEST(PressureFile, HeadingsByOption) {
  const std::vector<std::pair<int, std::string>> cases = {
      {2, "     * GENERATED TRIANGULAR-DISTRIBUTION EARTH PRESSURE"},
      {3, "     * GENERATED TRAPEZOIDAL-DISTRIBUTION EARTH PRESSURE (ANCHORED WALLS, FHWA)"},
      {4, "     * EARTH PRESSURE GENERATED  BASED ON SOIL MOVEMENT"},
      {5,
       "     * GENERATED TRAPEZOIDAL-DISTRIBUTION EARTH PRESSURE (ANCHORED WALLS IN UNIFORM CLAY "
       "LAYER)"},
      {6,
       "     * GENERATED TRAPEZOIDAL-DISTRIBUTION EARTH PRESSURE (ANCHORED WALLS, TERZAGHI AND "
       "PECK)"},
  };
  for (const auto& [iep, heading] : cases) {
    SCOPED_TRACE(iep);
    StepIO step("");
    Engine& e = *step.engine;
    set_wall(e, 1, 20, 12.0, iep);
    // A count of 0 is enough here because the heading does not depend on the rows, and it needs no
    // allocated table.
    std::istringstream file(pressure_file(0, {}));
    ASSERT_EQ(read_pressure_file(e, step.io, file, "case.ep"), Flow::Continue);
    EXPECT_TRUE(step.has_block({"", "", heading, "", "         DEPTH         ACTIVE EARTH PRESSURE",
                                "          FT" + blanks(17) + " LBS/IN", kDashes}));
    EXPECT_EQ(step.lines().back(), kDashes);
    EXPECT_EQ(e.vtab.NPRINT, 0);
  }
}

TEST(PressureFile, EchoRowsWithTheirStep) {
  struct Case {
    int iunit, rows, istep;
    std::vector<int> shown;
  };
  const auto every = [](int first, int last, int step) {
    std::vector<int> v;
    for (int r = first; r <= last; r += step) v.push_back(r);
    return v;
  };
  // From row 1 a step of 6 ends at 97 or at 49, so the last row, 101 or 51, is added as an extra
  // line. The metric step of 4 lands on 101 by itself, since 1 + 25 x 4 = 101, and must not print
  // it twice.
  std::vector<int> us101 = every(1, 97, 6);
  us101.push_back(101);
  std::vector<int> us51 = every(1, 49, 6);
  us51.push_back(51);
  const std::vector<Case> cases = {
      {1, 40, 1, every(1, 40, 1)}, {1, 50, 1, every(1, 50, 1)},   {1, 51, 6, us51},
      {1, 101, 6, us101},          {2, 101, 4, every(1, 101, 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.iunit) + " " + std::to_string(c.rows));
    const double spacing = c.iunit == 1 ? 12.0 : 0.05;
    std::vector<PressureRow> rows;
    for (int r = 1; r <= c.rows; ++r) rows.push_back(loading_row((r - 1) * spacing, r));
    StepIO step("");
    Engine& e = *step.engine;
    set_wall(e, c.iunit, 400, 12.0, 2);
    // An excavation far below the last row keeps the preset width of 2 in force for the whole
    // table.
    e.control.XEXC2 = 1e6;
    e.soilcells.WSCALE = 2.0;
    ASSERT_EQ(ALLVTB(e.vtab, 2000), 0);
    std::istringstream file(pressure_file(c.rows, rows));
    ASSERT_EQ(read_pressure_file(e, step.io, file, "case.ep"), Flow::Continue);
    EXPECT_EQ(e.vtab.ISTEP, c.istep);
    EXPECT_EQ(e.vtab.NPRINT, static_cast<int>(c.shown.size()));
    const auto echoed = echo_rows(step);
    ASSERT_EQ(echoed.size(), c.shown.size());
    for (std::size_t k = 0; k < echoed.size(); ++k) {
      const int r = c.shown[k];
      // Depths in feet (US) or metres; the pressure scaled by the width, before DELX.
      const double depth = c.iunit == 1 ? r - 1.0 : (r - 1) * 0.05;
      // The tolerance allows for the digits lost in printing. Row 1 has depth 0, which leaves no
      // tolerance and must match exactly.
      EXPECT_NEAR(echoed[k].first, depth, 1e-5 * depth) << r;
      EXPECT_DOUBLE_EQ(echoed[k].second, 2.0 * r) << r;
      // Column 2 carries the factor DELX that the echo leaves out: row 7 prints 14 and stores 168.
      EXPECT_DOUBLE_EQ(e.vtab(2, r), 2.0 * r * 12.0) << r;
    }
  }
}

TEST(PressureFile, ItemsGoToTheirColumnsScaledByTheWidthInForce) {
  // Item k of row r holds 100 r + k; the excavation is at 60; the fourth row lies above it again.
  const std::vector<double> depths = {0.0, 60.0, 120.0, 30.0};
  std::vector<PressureRow> rows;
  for (int r = 1; r <= 4; ++r) {
    PressureRow row{};
    row[0] = depths[static_cast<std::size_t>(r - 1)];
    for (int k = 2; k <= 13; ++k) row[static_cast<std::size_t>(k - 1)] = 100.0 * r + k;
    rows.push_back(row);
  }
  StepIO step("");
  Engine& e = *step.engine;
  set_wall(e, 1, 20, 12.0, 4);
  e.control.XEXC2 = 60.0;
  e.soilin.WA = 2.0;
  e.soilin.WP = 3.0;
  e.soilcells.WSCALE = 2.0;
  ASSERT_EQ(ALLVTB(e.vtab, 2000), 0);
  std::istringstream file(pressure_file(4, rows));
  ASSERT_EQ(read_pressure_file(e, step.io, file, "case.ep"), Flow::Continue);

  // Columns of items 3 to 13.
  const std::array<int, 13> column{3, 2, 18, 17, 16, 15, 11, 10, 13, 12, 9, 8, 7};
  // Once row 3 at 120 has passed the excavation, the width stays at WP. Row 4 at 30 does not
  // switch it back to WA.
  const std::array<double, 4> width{2.0, 2.0, 3.0, 3.0};  // WA down to the excavation row
  const VTAB& v = e.vtab;
  for (int r = 1; r <= 4; ++r) {
    SCOPED_TRACE(r);
    const double w = width[static_cast<std::size_t>(r - 1)];
    EXPECT_EQ(v(3, r), depths[static_cast<std::size_t>(r - 1)]);
    EXPECT_EQ(v(2, r), (100.0 * r + 12) * w * 12.0);  // item 12, not item 2
    for (int k = 3; k <= 13; ++k) {
      EXPECT_EQ(v(column[static_cast<std::size_t>(k - 1)], r), (100.0 * r + k) * w) << k;
    }
  }
  // The width of the last row stays behind in the engine as the width in force.
  EXPECT_EQ(e.soilcells.WSCALE, 3.0);
  // Option 4 loads no station down to m + 1 = NINT(60 / 12) + 1 = 6, and the last row (30) ends
  // the loads at station 3.
  for (int s = -3; s <= 412; ++s) EXPECT_EQ(e.stations.QBASE[s], 0.0);
}

TEST(PressureFile, LoadsTheStationsMultipliedByDelx) {
  StepIO step("");
  Engine& e = *step.engine;
  set_wall(e, 1, 20, 12.0, 2);
  e.control.XEXC2 = 1e6;
  e.soilcells.WSCALE = 2.0;
  ASSERT_EQ(ALLVTB(e.vtab, 2000), 0);
  std::istringstream file(pressure_file(2, {loading_row(0.0, 1.0), loading_row(120.0, 3.0)}));
  ASSERT_EQ(read_pressure_file(e, step.io, file, "case.ep"), Flow::Continue);
  // Column 2: 2 and 6 per unit depth, times DELX 12: 24 and 72, linear in between.
  EXPECT_EQ(e.stations.QBASE[0], 0.0);
  for (int s = 1; s <= 10; ++s) EXPECT_DOUBLE_EQ(e.stations.QBASE[s], 24.0 + 4.8 * s) << s;
  EXPECT_EQ(e.stations.QBASE[11], 0.0);
}

// Covers two ways to fail. A count without room ends the run through the returned flow, while a
// file that runs out or cannot be opened throws FatalReadError.
TEST(PressureFile, CountBeyondTheTableAndAShortFile) {
  {
    StepIO step("");
    Engine& e = *step.engine;
    set_wall(e, 1, 20, 12.0, 2);
    ASSERT_EQ(ALLVTB(e.vtab, 2000), 0);
    std::istringstream file(pressure_file(2001, {loading_row(0.0, 1.0)}));
    EXPECT_EQ(read_pressure_file(e, step.io, file, "case.ep"), Flow::EndRun);
    EXPECT_TRUE(step.has_block({kDashes, "", "", kTooMuchData}));
  }
  {
    // A table that was never allocated has room for no row.
    StepIO step("");
    Engine& e = *step.engine;
    set_wall(e, 1, 20, 12.0, 2);
    std::istringstream file(pressure_file(1, {loading_row(0.0, 1.0)}));
    EXPECT_EQ(read_pressure_file(e, step.io, file, "case.ep"), Flow::EndRun);
    EXPECT_TRUE(step.has_line(kTooMuchData));
  }
  {
    StepIO step("");
    Engine& e = *step.engine;
    set_wall(e, 1, 20, 12.0, 2);
    ASSERT_EQ(ALLVTB(e.vtab, 2000), 0);
    std::istringstream file(pressure_file(3, {loading_row(0.0, 1.0), loading_row(12.0, 1.0)}));
    try {
      read_pressure_file(e, step.io, file, "/tmp/run/PRESSURE.EP");
      // Reached only when nothing was thrown. Without it a missing error would pass unnoticed.
      ADD_FAILURE() << "no fatal read error";
    } catch (const FatalReadError& error) {
      EXPECT_EQ(error.file, "/tmp/run/PRESSURE.EP");
      EXPECT_EQ(error.kind, ReadErrorKind::EndOfFile);
    }
  }
  {
    // A file that cannot be opened for reading: the headings come first, then the error.
    StepIO step("");
    Engine& e = *step.engine;
    set_wall(e, 1, 20, 12.0, 2);
    std::ifstream file("/nonexistent-torven-folder/PRESSURE.EP");
    try {
      read_pressure_file(e, step.io, file, "/nonexistent-torven-folder/PRESSURE.EP");
      ADD_FAILURE() << "no fatal read error";
    } catch (const FatalReadError& error) {
      EXPECT_EQ(error.kind, ReadErrorKind::CannotOpen);
    }
    EXPECT_EQ(step.lines().back(), kDashes);
  }
}

TEST(TableEnd, DataAtTheTwoStationsBelowTheWall) {
  struct Case {
    const char* name;
    StationTable STATIONS::*table;
    int below;  // station NINC + below
    bool fault;
  };
  // EI, T, R and P must be zero at both stations below the wall, QBASE and SBASE only at the
  // first. The entries at +3 and at NINC mark the limits of the checked range: data there raises
  // no error.
  const std::vector<Case> cases = {
      {"EI +1", &STATIONS::EI, 1, true},        {"QBASE +1", &STATIONS::QBASE, 1, true},
      {"SBASE +1", &STATIONS::SBASE, 1, true},  {"T +1", &STATIONS::T, 1, true},
      {"R +1", &STATIONS::R, 1, true},          {"P +1", &STATIONS::P, 1, true},
      {"EI +2", &STATIONS::EI, 2, true},        {"T +2", &STATIONS::T, 2, true},
      {"R +2", &STATIONS::R, 2, true},          {"P +2", &STATIONS::P, 2, true},
      {"QBASE +2", &STATIONS::QBASE, 2, false}, {"SBASE +2", &STATIONS::SBASE, 2, false},
      {"EI +3", &STATIONS::EI, 3, false},       {"QBASE at NINC", &STATIONS::QBASE, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StepIO step("");
    Engine& e = *step.engine;
    // The fault value set below is negative, so the check has to look for nonzero data and not
    // just for positive data.
    e.control.NINC = 20;
    (e.stations.*c.table)[20 + c.below] = -1.0;
    EXPECT_EQ(check_table_end(e, step.io), c.fault ? Flow::EndRun : Flow::Continue);
    EXPECT_EQ(step.has_block({"", "", kBeyondEnd}), c.fault);
  }
  // A specified table reaching below the wall loads station NINC + 1.
  StepIO step("2\n0 1\n240 1\n");
  Engine& e = *step.engine;
  set_wall(e, 1, 10, 12.0, 1);
  ASSERT_EQ(read_pressure_table(e, step.io), Flow::Continue);
  EXPECT_EQ(e.stations.QBASE[11], 12.0);
  EXPECT_EQ(check_table_end(e, step.io), Flow::EndRun);
  EXPECT_EQ(step.lines().back(), kBeyondEnd);
}

}  // namespace
}  // namespace torven
