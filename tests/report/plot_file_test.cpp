// The plot file: the pressure, p-y and result groups of every problem and the final group of the
// run, read back record by record with the input's record reader.
#include "report/plot_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "common/failures.h"
#include "input/curve_table.h"
#include "input/pressure_storage.h"
#include "input/pressure_table.h"
#include "input/record_reader.h"
#include "input/step_io.h"
#include "report/free_format.h"
#include "report/layout_writer.h"
#include "support/free_records.h"
#include "support/whole_run.h"

namespace torven {
namespace {

using testing::blanks;
using testing::int_record;
using testing::StepIO;
using testing::WholeRun;

// Reads a plot file back record by record.
class PlotReader {
 public:
  explicit PlotReader(const std::vector<std::string>& lines) : text_(joined(lines)) {}
  explicit PlotReader(const std::string& text) : text_(text) {}

  std::vector<double> reals(std::size_t n) {
    std::vector<double> v(n);
    in_.read_all(v);
    return v;
  }
  std::vector<int> ints(std::size_t n) {
    std::vector<int> v(n);
    in_.read_all(v);
    return v;
  }
  // Whether every record has been read.
  bool at_end() {
    try {
      int v = 0;
      in_.read(v);
    } catch (const FatalReadError&) {
      return true;
    }
    return false;
  }

 private:
  static std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }
  std::istringstream text_;
  RecordReader in_{text_, "case.plt"};
};

std::vector<std::string> lines_of(const std::ostringstream& text) {
  std::vector<std::string> out;
  std::istringstream in(text.str());
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// One uniform US section from the top to 20 ft: I = 1000 in4, E = 29e6 psi, so EI = 2.9e10 lb-in2.
constexpr double kEI = 2.9e10;
const std::string kWallSection =
    "0.0 20.0 1\n1 1 0 0\n'BEAM'\n12.0 0 0 0 0 0 0 0\n0 0 0 1000.0 0 0 0 0 29.0E6 0 0 0\n"
    "0 0 0 0 0 0 0 0 0\n'NONE'\n0 0\n";

// A cantilever of L = 240 in in `n` increments, clamped at its toe and loaded by P = 1000 lb at
// its top, without earth pressure and p-y curves (IPYG 1); `defalw` small makes it fail.
std::string cantilever(int n, int nstage, int kcont, double defalw = 10.0) {
  return "Cantilever\n1 1 1 1 0 0 1 0 " + std::to_string(nstage) + " 0 0 0 0 0 0\n" +
         std::to_string(n) + " " + std::to_string(240.0 / n) + " " + std::to_string(defalw) +
         " 1.0E-9 0.0 12.0 240.0 10 0 0 0\n3 " + std::to_string(n) + " 0.0 0.0\n" + kWallSection +
         "1\n1 0 0 1000.0 0 0\n0\n" + std::to_string(kcont) + "\n";
}

// A problem that ends the run early: MAXIT = -1.
std::string early_end(int nstage) {
  return "Early end\n1 0 0 0 0 0 1 0 " + std::to_string(nstage) +
         " 0 0 0 0 0 0\n10 24.0 10.0 1.0E-9 0.0 12.0 240.0 -1 0 0 0\n";
}

// The wall rows of a result group: depth, deflection, moment, shear, net force, stiffness, soil
// reaction, for stations 0..n.
std::vector<std::vector<double>> wall_rows(PlotReader& plot, int n) {
  std::vector<std::vector<double>> rows;
  for (int s = 0; s <= n; ++s) rows.push_back(plot.reals(7));
  return rows;
}

// E13.4 and E15.4 keep five significant digits; a value computed from a printed one differs from
// its own print by up to two roundings.
double five_digits(double v) {
  return 5e-5 * std::fabs(v);
}
double two_prints(double v) {
  return 1e-4 * std::fabs(v);
}

TEST(ResultGroup, ProblemWithoutPressureOrCurves) {
  constexpr int n = 10;
  constexpr double P = 1000.0, L = 240.0, h = L / n;
  const WholeRun run(cantilever(n, 1, 0));
  ASSERT_TRUE(run.has_line("     ***** ANALYSIS COMPLETED *****"));
  ASSERT_EQ(run.plot.size(), 15u);
  EXPECT_EQ(run.plot[0], int_record({0}));  // the pressure group of option 0
  // No p-y group: the result group follows with NSTAGE, NLAST = NINC + 1 and IUNIT.
  EXPECT_EQ(run.plot[1], int_record({1, n + 1, 1}));
  EXPECT_EQ(run.plot[3].size(), 7u * 14u);
  EXPECT_EQ(run.plot[3].substr(0, 14), "    2.4000E+01");  // depth of station 1, in inches
  EXPECT_EQ(run.plot[13], int_record({0}));                // no tie backs
  EXPECT_EQ(run.plot[14], int_record({0}));                // no struts

  PlotReader plot(run.plot);
  plot.ints(1);
  plot.ints(3);
  const auto rows = wall_rows(plot, n);
  // The clamped cantilever of the finite differences: M = P x above the toe, P L / 2 at it, the
  // shear P, and the top deflection P L^3 / (3 EI) less the clamp's first-order error.
  const double top =
      P * L * L * L / (3.0 * kEI) - P * L * L * h / (4.0 * kEI) + P * L * h * h / (6.0 * kEI);
  EXPECT_NEAR(rows[0][1], top, five_digits(top));
  for (int s = 0; s <= n; ++s) {
    SCOPED_TRACE(s);
    const auto& r = rows[static_cast<std::size_t>(s)];
    EXPECT_DOUBLE_EQ(r[0], s * h);
    const double m = s < n ? P * s * h : P * L / 2.0;
    EXPECT_NEAR(r[2], m, five_digits(m) + 1e-9 * P * L);
    if (s < n - 1) {
      EXPECT_NEAR(r[3], P, five_digits(P));
    }
    EXPECT_EQ(r[5], kEI);
    EXPECT_EQ(r[6], 0.0);
  }
  EXPECT_NEAR(rows[n][4], -P, five_digits(P));  // the clamp holds the load
  EXPECT_EQ(plot.ints(1), std::vector<int>{0});
  EXPECT_EQ(plot.ints(1), std::vector<int>{0});
  EXPECT_TRUE(plot.at_end());
}

// The 14 lines of a full result group of 11 rows without anchors, from line `at`.
std::vector<std::string> full_group_lines(const std::vector<std::string>& plot, std::size_t at) {
  return {plot.begin() + static_cast<std::ptrdiff_t>(at),
          plot.begin() + static_cast<std::ptrdiff_t>(at + 14)};
}

TEST(ResultGroup, FailedAnalysisAndEarlyEnds) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> tail;  // the last records of the plot file
  };
  const std::vector<Case> cases = {
      {"a failed first problem: no rows kept yet",
       cantilever(10, 1, 0, 0.01),
       {int_record({0}), int_record({0, 0, 1})}},
      {"a failed problem after a completed one keeps its row count",
       cantilever(10, 2, 1) + cantilever(20, 2, 2, 0.01),
       {int_record({0}), int_record({0, 11, 1})}},
      {"an early end after a failed problem",
       cantilever(10, 2, 1, 0.01) + early_end(2),
       {int_record({0}), int_record({0, 0, 1}), int_record({0, 0, 1})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WholeRun run(c.input);
    ASSERT_GE(run.plot.size(), c.tail.size());
    const std::vector<std::string> tail(run.plot.end() - static_cast<std::ptrdiff_t>(c.tail.size()),
                                        run.plot.end());
    EXPECT_EQ(tail, c.tail);
  }

  // An early end after a completed problem: the final group is that problem's full group again,
  // from the rows it kept.
  const WholeRun run(cantilever(10, 2, 1) + early_end(2));
  ASSERT_EQ(run.plot.size(), 29u);
  EXPECT_EQ(run.plot[1], int_record({2, 11, 1}));
  EXPECT_EQ(full_group_lines(run.plot, 15), full_group_lines(run.plot, 1));
}

// Problems without wall sections, each ending with `kcont`.
std::string no_wall(int nstage, int kcont) {
  return "No wall\n1 0 0 0 0 0 0 0 " + std::to_string(nstage) +
         " 0 0 0 0 0 0\n40 6.0 2.0 0.001 0.0 12.0 240.0 0 0 0 0\n" + std::to_string(kcont) + "\n";
}

TEST(ResultGroup, KindOfEachProblem) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<int> kinds;  // of each result group
  };
  const std::vector<Case> cases = {
      {"end value 9 with another problem following", no_wall(3, 9) + no_wall(3, 3), {2, 3}},
      {"end value 1", no_wall(3, 1) + no_wall(3, 3), {3, 3}},
      {"end value 9 of NSTAGE 9 ends the run: the final group is never 2", no_wall(9, 9), {9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WholeRun run(c.input);
    // Per problem: the p-y count record of IPYG 0 (no pressure group without wall sections),
    // then the result group of 41 rows and the two anchor counts.
    ASSERT_EQ(run.plot.size(), c.kinds.size() * 45u);
    for (std::size_t k = 0; k < c.kinds.size(); ++k) {
      EXPECT_EQ(run.plot[45 * k], int_record({1, 0}));
      EXPECT_EQ(run.plot[45 * k + 1], int_record({c.kinds[k], 41, 1}));
    }
  }
}

TEST(ResultGroup, TwoTieBacksWithoutWales) {
  // A free wall of 20 ft in 20 increments held by two tie backs at 3 and 12 ft (no prestress,
  // spacing 8 ft, angle 0) and loaded by P = 1000 lb at its top. Statics fixes the two forces:
  // P + H1 + H2 = 0 and H1 x1 + H2 x2 = 0, so H1 = -P x2 / (x2 - x1) and H2 = P x1 / (x2 - x1).
  const std::string input =
      "Two tie backs\n1 0 1 1 0 0 1 0 1 0 2 0 0 0 0\n20 12.0 10.0 1.0E-9 0.0 12.0 240.0 10 0 0 "
      "0\n" +
      kWallSection +
      "1\n1 0 0 1000.0 0 0\n0\n3.0 1.0 29.0E6 20.0 0.0 8.0 0.0\n12.0 1.0 29.0E6 20.0 0.0 8.0 0.0\n"
      "0\n";
  const WholeRun run(input);
  ASSERT_TRUE(run.has_line("     ***** ANALYSIS COMPLETED *****"));
  ASSERT_EQ(run.plot.size(), 1u + 1u + 21u + 5u);
  EXPECT_EQ(run.plot[23], int_record({2}));
  EXPECT_EQ(run.plot[24].substr(0, 78),
            "     1      3     3.000E+00       8.0000E+00       1.0000E+00       0.0000E+00");
  EXPECT_EQ(run.plot[26], int_record({0}));  // KWALE
  EXPECT_EQ(run.plot[27], int_record({0}));  // no struts

  PlotReader plot(run.plot);
  plot.ints(1);
  plot.ints(3);
  wall_rows(plot, 20);
  plot.ints(1);
  constexpr double P = 1000.0, x1 = 36.0, x2 = 144.0;
  const std::array<double, 2> force{-P * x2 / (x2 - x1), P * x1 / (x2 - x1)};
  const std::array<double, 2> depth{3.0, 12.0};
  for (std::size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const std::vector<double> row = plot.reals(10);
    EXPECT_EQ(row[0], static_cast<double>(k + 1));
    EXPECT_EQ(row[1], depth[k]);  // the station of a depth in feet with DELX 12 in
    EXPECT_EQ(row[2], depth[k]);
    EXPECT_EQ(row[3], 8.0);  // spacing, area, angle as read
    EXPECT_EQ(row[4], 1.0);
    EXPECT_EQ(row[5], 0.0);
    EXPECT_NEAR(row[6], force[k], five_digits(force[k]));
    EXPECT_EQ(row[7], row[6]);  // angle 0: the force along the anchor is the horizontal one
    EXPECT_NEAR(row[8], 8.0 * row[7], two_prints(row[8]));  // 12 x spacing / WMODEL per strip
    EXPECT_EQ(row[9], 0.0);                                 // prestress
  }
  EXPECT_EQ(plot.ints(1), std::vector<int>{0});
  EXPECT_EQ(plot.ints(1), std::vector<int>{0});
  EXPECT_TRUE(plot.at_end());
}

// A pressure file as the generation writes it: the count, then 13 items per row.
using PressureRow = std::array<double, 13>;
std::string pressure_file(const std::vector<PressureRow>& rows) {
  std::ostringstream text;
  TextOut out(text);
  write_free(out, {static_cast<int>(rows.size())});
  for (const PressureRow& row : rows) {
    FreeRecord record(out);
    for (const double v : row) record.add(v);
  }
  return text.str();
}

TEST(PressureGroup, GeneratedTableOf101RowsWritesTheEighteenRowsOfTheEcho) {
  // Row r lies at depth 12 (r - 1) in; item k holds 100 r + k, except item 3 (column 18), which
  // is 0 in every fourth row. The width 2 scales every item but the depth.
  std::vector<PressureRow> rows;
  for (int r = 1; r <= 101; ++r) {
    PressureRow row{};
    row[0] = 12.0 * (r - 1);
    for (int k = 2; k <= 13; ++k) row[static_cast<std::size_t>(k - 1)] = 100.0 * r + k;
    if (r % 4 == 1) row[2] = 0.0;
    rows.push_back(row);
  }
  StepIO step("");
  Engine& e = *step.engine;
  e.control.IUNIT = 1;
  e.control.IEP = 2;
  e.control.NINC = 400;
  e.control.DELX = 12.0;
  e.control.XEXC2 = 1e6;
  e.soilcells.WSCALE = 2.0;
  SETUNT(e.unitw, 1);
  ASSERT_EQ(ALLVTB(e.vtab, 2000), 0);
  std::istringstream file(pressure_file(rows));
  ASSERT_EQ(read_pressure_file(e, step.io, file, "case.epf"), Flow::Continue);

  const std::vector<std::string> lines = lines_of(step.plot_text);
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[0], int_record({18, 1}));
  // Depth, p, then items 12, 7, 9, 11, 10, 8 and 13 times the width.
  EXPECT_EQ(lines[1],
            "   0.00000E+00   0.22400E+03   0.22400E+03   0.21400E+03   0.21800E+03   0.22200E+03"
            "   0.22000E+03   0.21600E+03   0.22600E+03");
  PlotReader plot(step.plot_text.str());
  plot.ints(2);
  std::vector<int> shown;
  for (int r = 1; r <= 97; r += 6) shown.push_back(r);
  shown.push_back(101);
  for (const int r : shown) {
    SCOPED_TRACE(r);
    const std::vector<double> v = plot.reals(9);
    EXPECT_EQ(v[0], 12.0 * (r - 1));
    const std::array<int, 8> items{12, 12, 7, 9, 11, 10, 8, 13};
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(v[i + 1], 2.0 * (100.0 * r + items[i])) << i;
    }
  }
  EXPECT_TRUE(plot.at_end());
  // After the plot rows a zero in column 18 of a written row becomes 1e-7; rows not written keep
  // it.
  mark_zero_active_pressures(e.control, e.vtab);
  const double replaced = double(1e-7f);
  EXPECT_EQ(e.vtab(18, 1), replaced);
  EXPECT_EQ(e.vtab(18, 5), 0.0);
  EXPECT_EQ(e.vtab(18, 7), 2.0 * 703.0);
  EXPECT_EQ(e.vtab(18, 97), replaced);
  EXPECT_EQ(e.vtab(18, 101), replaced);
}

TEST(PressureGroup, SpecifiedTables) {
  struct Case {
    const char* name;
    std::string table;
    std::vector<std::array<double, 2>> rows;  // depth, pressure
  };
  const std::vector<Case> cases = {
      {"no rows: the record 0, 1 alone", "0\n", {}},
      {"every row, p also in place of the loading pressure",
       "3\n0 0\n60 2.0\n120 4.0\n",
       {{0.0, 0.0}, {60.0, 2.0}, {120.0, 4.0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StepIO step(c.table);
    Engine& e = *step.engine;
    e.control.IUNIT = 1;
    e.control.IEP = 1;
    e.control.NINC = 20;
    e.control.DELX = 12.0;
    SETUNT(e.unitw, 1);
    ASSERT_EQ(read_pressure_table(e, step.io), Flow::Continue);
    mark_zero_active_pressures(e.control, e.vtab);
    PlotReader plot(step.plot_text.str());
    EXPECT_EQ(plot.ints(2), (std::vector<int>{static_cast<int>(c.rows.size()), 1}));
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      const auto [depth, p] = c.rows[i];
      const std::vector<double> expected{depth, p, p, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
      EXPECT_EQ(plot.reals(9), expected) << i;
      const int row = static_cast<int>(i) + 1;
      EXPECT_DOUBLE_EQ(e.vtab(8, row), p);
      EXPECT_EQ(e.vtab(18, row), p == 0.0 ? double(1e-7f) : p);
    }
    EXPECT_TRUE(plot.at_end());
  }
}

// What the p-y group reads of a US problem.
void curve_choice(Engine& e, int ipyg, int npyu, double delx) {
  e.control.IUNIT = 1;
  e.control.DELX = delx;
  e.control.IPYG = ipyg;
  e.control.NPYU = npyu;
}

TEST(PyGroup, UserCurvesWithTheirMultipliers) {
  // The second header ends with a slash and keeps the multipliers 0.5 and 2 of the first.
  StepIO step("5 2 0.5 2\n0.1 100\n0.3 150\n10 2 /\n-0.1 -100\n0.4 200\n");
  curve_choice(*step.engine, 0, 2, 6.0);
  ASSERT_EQ(build_curve_table(*step.engine, step.io, "unused.pyc"), Flow::Continue);
  PlotReader plot(step.plot_text.str());
  EXPECT_EQ(plot.ints(2), (std::vector<int>{1, 2}));
  EXPECT_EQ(plot.ints(2), (std::vector<int>{5, 2}));
  const std::vector<std::pair<double, double>> first{{0.2, 50.0}, {0.6, 75.0}};
  for (const auto& [y, p] : first) EXPECT_EQ(plot.reals(2), (std::vector<double>{y, p}));
  EXPECT_EQ(plot.ints(2), (std::vector<int>{10, 2}));
  const std::vector<std::pair<double, double>> second{{-0.2, -50.0}, {0.8, 100.0}};
  for (const auto& [y, p] : second) EXPECT_EQ(plot.reals(2), (std::vector<double>{y, p}));
  EXPECT_TRUE(plot.at_end());
}

TEST(PyGroup, ChoicesWithoutCurvesFromTheInput) {
  struct Case {
    int ipyg, npyu;
    std::vector<std::string> plot;
  };
  const std::vector<Case> cases = {
      {0, 0, {int_record({1, 0})}}, {1, 0, {}}, {-1, 0, {}}, {3, 2, {}}, {0, -1, {}}, {2, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ipyg) + " " + std::to_string(c.npyu));
    StepIO step("");
    curve_choice(*step.engine, c.ipyg, c.npyu, 6.0);
    ASSERT_EQ(build_curve_table(*step.engine, step.io, "unused.pyc"), Flow::Continue);
    EXPECT_EQ(lines_of(step.plot_text), c.plot);
  }
}

// A p-y curve file: free-format count and user records, fixed-column points of the generated
// curves, whose excavation side has p = 1000 + n, y = n / 100 and backfill side p = 2000 + n,
// y = n / 1000.
std::string py_file(int count, bool with_user_curve) {
  static const Layout kPoint{"(I5,1X,1PE10.3,1X,1PE10.3)"};
  std::ostringstream text;
  TextOut out(text);
  write_free(out, {count});
  if (with_user_curve) {
    write_free(out, {4, 2});
    write_free(out, {1, 50.0, 0.2});
    write_free(out, {2, 75.0, 0.6});
  }
  write_free(out, {119.5, 34});
  for (int n = 1; n <= 17; ++n) write(out, kPoint, {n, 1000.0 + n, n / 100.0});
  for (int n = 1; n <= 17; ++n) write(out, kPoint, {n, 2000.0 + n, n / 1000.0});
  return text.str();
}

// The 33 points of the generated curve as stored, per unit length: the backfill side from its
// point 17 with the deflection negated, then the excavation side from its point 2 with the
// resistance negated.
void expect_generated_points(PlotReader& plot) {
  for (int k = 1; k <= 33; ++k) {
    SCOPED_TRACE(k);
    const std::vector<double> point = plot.reals(2);
    if (k <= 17) {
      EXPECT_EQ(point, (std::vector<double>{-(18 - k) / 1000.0, 2000.0 + (18 - k)}));
    } else {
      EXPECT_EQ(point, (std::vector<double>{(k - 16) / 100.0, -(1000.0 + (k - 16))}));
    }
  }
}

TEST(PyGroup, CurvesOfThePyCurveFile) {
  struct Case {
    const char* name;
    int npyu, iep;
    bool user_in_plot;
  };
  const std::vector<Case> cases = {
      {"generated curves only", 0, 0, false},
      {"a user curve and a generated curve", 1, 0, true},
      {"a soil-movement curve is left out", 1, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StepIO step("");
    Engine& e = *step.engine;
    curve_choice(e, 2, c.npyu, 12.0);
    e.control.IEP = c.iep;
    // The user curve as the input step stored it, per unit length.
    e.curves.CRVY[1][1] = 0.2;
    e.curves.CRVP[1][1] = 50.0;
    e.curves.CRVY[1][2] = 0.6;
    e.curves.CRVP[1][2] = 75.0;
    std::istringstream file(py_file(1 + c.npyu, c.npyu > 0));
    std::ostringstream console_text;
    std::streambuf* const old = std::cerr.rdbuf(console_text.rdbuf());
    const Flow flow = read_py_curve_file(e, step.io, file, "case.pyc");
    std::cerr.rdbuf(old);
    ASSERT_EQ(flow, Flow::Continue);

    const std::vector<std::string> lines = lines_of(step.plot_text);
    PlotReader plot(step.plot_text.str());
    // The count of the curves that follow: the soil-movement curves are not among them.
    EXPECT_EQ(plot.ints(2), (std::vector<int>{1, c.iep == 4 ? 1 : 1 + c.npyu}));
    if (c.npyu == 0) {
      EXPECT_EQ(lines[1], "     119.50    33");  // (1X,F10.2,1X,I5)
    } else {
      EXPECT_EQ(lines[1].size(), 1u + 24u + 12u);  // a real and an integer, in free format
    }
    if (c.user_in_plot) {
      // The user curve's depth: its station 4 times DELX.
      EXPECT_EQ(lines[1], "    48.0000000000000     " + int_record({2}).substr(1));
      EXPECT_EQ(plot.reals(2), (std::vector<double>{48.0, 2.0}));
      EXPECT_EQ(plot.reals(2), (std::vector<double>{0.2, 50.0}));
      EXPECT_EQ(plot.reals(2), (std::vector<double>{0.6, 75.0}));
    }
    EXPECT_EQ(plot.reals(2), (std::vector<double>{119.5, 33.0}));
    expect_generated_points(plot);
    EXPECT_TRUE(plot.at_end());
  }
}

// The numbers of a report line, and the wale type word it holds; nothing when another word is in
// it.
struct ReportRow {
  std::vector<double> values;
  std::string word;
};
std::optional<ReportRow> report_row(std::string line) {
  ReportRow row;
  for (const char* word : {"CONTINUOUS ", "SIMPLY SUP."}) {
    if (line.size() > 21 && line.compare(10, 11, word) == 0) {
      row.word = word;
      line.replace(10, 11, blanks(11));
    }
  }
  std::istringstream in(line);
  for (std::string item; in >> item;) {
    double v = 0.0;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), v);
    if (ec != std::errc{} || end != item.data() + item.size()) return std::nullopt;
    row.values.push_back(v);
  }
  if (row.values.empty()) return std::nullopt;
  return row;
}

// The rows of the next table of the report from line `at` on: the lines of numbers after the
// first rule line that starts with `rule`. `at` moves past them.
std::vector<ReportRow> next_table(const std::vector<std::string>& report, std::size_t& at,
                                  const std::string& rule) {
  while (at < report.size() && report[at].compare(0, rule.size(), rule) != 0) ++at;
  std::vector<ReportRow> rows;
  for (++at; at < report.size(); ++at) {
    std::optional<ReportRow> row = report_row(report[at]);
    if (!row) break;
    rows.push_back(std::move(*row));
  }
  return rows;
}

// A value of the plot file against the report's: the report prints four significant digits.
void expect_as_reported(double plot, double report) {
  EXPECT_NEAR(plot, report, 6e-4 * std::fabs(report));
}

// Two stages of a braced wall of 30 ft in 30 increments of 12 in (EI = 2.9e9 lb-in2): a tie back
// at 3 ft (prestress 10000 lb, spacing 8 ft) and a strut at 10 ft (angle 10 degrees, spacing
// 10 ft), with wales; a specified pressure table; two user p-y curves below the excavation in the
// first stage (p-multiplier 0.5, y-multiplier 2), kept by the second, which reads none (IPYG 1)
// and takes simply supported wales.
std::string braced_stage(int ipyg, int npyu, int kwsup, const std::string& table,
                         const std::string& curves, int kcont) {
  return "Braced wall\n1 0 1 1 0 1 " + std::to_string(ipyg) + " " + std::to_string(npyu) +
         " 2 0 1 0 1 " + std::to_string(kwsup) +
         " 1\n30 12.0 10.0 1.0E-5 180.0 12.0 360.0 50 0 0 0\n"
         "0.0 30.0 1\n1 1 0 0\n'SHEET PILE'\n12.0 0 0 0 0 0 0 0\n0 0 0 100.0 0 0 0 0 29.0E6 0 0 0\n"
         "0 0 0 0 0 0 0 0 0\n'NONE'\n0 0\n"
         "0\n0\n3.0 1.0 29.0E6 20.0 0.0 8.0 10000.0\n10.0 2.0 29.0E6 15.0 10.0 10.0\n"
         "1\n1 1.0 1.0 1.0\n" +
         table + curves + std::to_string(kcont) + "\n";
}

TEST(PlotFile, TwoStagesReadBackAgainstTheReport) {
  const WholeRun run(braced_stage(0, 2, 0, "3\n0.0 0.0\n180.0 10.0\n360.0 10.0\n",
                                  "24 3 0.5 2.0\n-1.0 2000.0\n0.0 0.0\n1.0 -2000.0\n"
                                  "30 3 /\n-1.0 4000.0\n0.0 0.0\n1.0 -4000.0\n",
                                  1) +
                     braced_stage(1, 0, 1, "2\n0.0 0.0\n360.0 15.0\n", "", 2));
  ASSERT_EQ(std::count(run.report.begin(), run.report.end(), "     ***** ANALYSIS COMPLETED *****"),
            2);
  struct Stage {
    std::vector<std::array<double, 2>> pressure;  // depth, pressure as given
    std::vector<std::array<double, 3>> curves;    // station, p of the first point, per unit length
    int kwsup;
  };
  const std::vector<Stage> stages = {
      {{{0.0, 0.0}, {180.0, 10.0}, {360.0, 10.0}}, {{24, 1000.0}, {30, 2000.0}}, 0},
      {{{0.0, 0.0}, {360.0, 15.0}}, {}, 1},
  };
  const double kPi = double(3.1416f);
  PlotReader plot(run.plot);
  std::size_t at = 0;  // where the report is read
  for (const Stage& stage : stages) {
    SCOPED_TRACE(stage.kwsup + 1);
    // The pressure group: the echo's rows.
    const auto echo = next_table(run.report, at, "        --------       ----");
    ASSERT_EQ(echo.size(), stage.pressure.size());
    EXPECT_EQ(plot.ints(2), (std::vector<int>{static_cast<int>(stage.pressure.size()), 1}));
    for (std::size_t i = 0; i < stage.pressure.size(); ++i) {
      const auto [depth, p] = stage.pressure[i];
      const std::vector<double> row = plot.reals(9);
      EXPECT_EQ(row, (std::vector<double>{depth, p, p, 0, 0, 0, 0, 0, 0}));
      EXPECT_EQ(echo[i].values, (std::vector<double>{depth, p}));
    }
    // The p-y group: three points (y -1, 0, 1 and p p1, 0, -p1 as read) times the multipliers.
    if (!stage.curves.empty()) {
      EXPECT_EQ(plot.ints(2), (std::vector<int>{1, static_cast<int>(stage.curves.size())}));
    }
    for (const auto& curve : stage.curves) {
      EXPECT_EQ(plot.ints(2), (std::vector<int>{static_cast<int>(curve[0]), 3}));
      const auto points = next_table(run.report, at, "                  ---------");
      ASSERT_EQ(points.size(), 3u);
      for (int k = 0; k < 3; ++k) {
        const std::vector<double> point = plot.reals(2);
        EXPECT_EQ(point, (std::vector<double>{2.0 * (k - 1), -(k - 1) * curve[1]}));
        for (std::size_t i = 0; i < 2; ++i) {
          expect_as_reported(point[i], points[static_cast<std::size_t>(k)].values[i]);
        }
      }
    }
    // The result group: NSTAGE 2 (no end value 9), 31 rows and IUNIT 1.
    EXPECT_EQ(plot.ints(3), (std::vector<int>{2, 31, 1}));
    const auto table = next_table(run.report, at, "   ------    ----");
    ASSERT_EQ(table.size(), 31u);
    for (int s = 0; s <= 30; ++s) {
      SCOPED_TRACE(s);
      const std::vector<double> row = plot.reals(7);
      // STA, X (ft), DEFL., SLOPE, MOMENT, SHEAR, SOIL_REACT, NET_FORCE/STA, EI.
      const std::vector<double>& r = table[static_cast<std::size_t>(s)].values;
      ASSERT_EQ(r.size(), 9u);
      EXPECT_EQ(r[0], s);
      EXPECT_EQ(row[0], 12.0 * s);  // inches
      expect_as_reported(row[0] / 12.0, r[1]);
      expect_as_reported(row[1], r[2]);
      expect_as_reported(row[2], r[4]);
      expect_as_reported(row[3], r[5]);
      expect_as_reported(row[4], r[7]);
      expect_as_reported(row[5], r[8]);
      expect_as_reported(row[6], r[6]);
    }
    // The tie back, then the strut: the anchor as read, its forces as reported, and its wale.
    struct Anchor {
      double station, depth, spacing, area, angle, prestress;
    };
    const std::array<Anchor, 2> anchors{Anchor{3, 3.0, 8.0, 1.0, 0.0, 10000.0},
                                        Anchor{10, 10.0, 10.0, 2.0, 10.0, 0.0}};
    for (const Anchor& a : anchors) {
      SCOPED_TRACE(a.depth);
      EXPECT_EQ(plot.ints(1), std::vector<int>{1});
      const std::vector<double> row = plot.reals(10);
      EXPECT_EQ(row[0], 1.0);
      EXPECT_EQ(row[1], a.station);
      EXPECT_EQ(row[2], a.depth);
      EXPECT_EQ(row[3], a.spacing);
      EXPECT_EQ(row[4], a.area);
      EXPECT_EQ(row[5], a.angle);
      EXPECT_EQ(row[9], a.prestress);
      const auto forces = next_table(run.report, at, "   -----  -----    --------");
      ASSERT_EQ(forces.size(), 1u);
      // N, STA, X, HOR.FORCE/STA., FORCE/STA., FORCE/ANCHOR: the same fields as the plot's.
      const std::vector<double>& f = forces[0].values;
      EXPECT_EQ((std::vector<double>{row[0], row[1], row[2], row[6], row[7], row[8]}), f);
      EXPECT_NEAR(row[7], row[6] / std::cos(a.angle * kPi / 180.0), two_prints(row[7]));
      EXPECT_NEAR(row[8], row[7] * 12.0 * a.spacing / 12.0, two_prints(row[8]));

      EXPECT_EQ(plot.ints(1), std::vector<int>{1});  // KWALE
      const std::vector<double> wale = plot.reals(5);
      const auto wales = next_table(run.report, at, "   -----  -----------");
      ASSERT_EQ(wales.size(), 1u);
      EXPECT_EQ(wales[0].word, stage.kwsup == 1 ? "SIMPLY SUP." : "CONTINUOUS ");
      EXPECT_EQ(wale[0], 1.0);
      EXPECT_EQ(wale[1], stage.kwsup);
      // Reaction |HORF| x 12 x spacing / WMODEL, load per foot, span moment.
      const double react = std::fabs(row[6]) * a.spacing;
      const double q = react / a.spacing;
      const double mmax =
          stage.kwsup == 1 ? 0.125 * a.spacing * a.spacing * q : a.spacing * a.spacing * q / 10.0;
      EXPECT_NEAR(wale[2], react, 5e-4 * react);  // E12.3
      EXPECT_NEAR(wale[3], q, two_prints(q));
      EXPECT_NEAR(wale[4], mmax, two_prints(mmax));
      // N, X, ANCHOR SPA., HORIZ. REACT., EQ. DL, MAX. MOMENT.
      const std::vector<double>& w = wales[0].values;
      ASSERT_EQ(w.size(), 6u);
      EXPECT_EQ(w[1], a.depth);
      expect_as_reported(wale[2], w[3]);
      EXPECT_EQ(wale[3], w[4]);
      EXPECT_EQ(wale[4], w[5]);
    }
  }
  EXPECT_TRUE(plot.at_end());
}

}  // namespace
}  // namespace torven
