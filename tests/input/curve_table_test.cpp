/*
 * Checks how the p-y curve table is built, first from user curves in the input records and then
 * from a p-y curve file. Both paths end in the same CURVES table, whose rows and points are
 * indexed from 1, with forces multiplied by DELX once a table is ready for the solver. The build
 * tests feed input text through StepIO and compare the flow result, the echoed report and the
 * stored values. A trailing 7 in their input shows where reading stopped: a record too many or too
 * few makes next_int return something else. The file tests write their own text with PyFile and
 * hand it to the reader as a stream.
 */
#include "input/curve_table.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "input/step_io.h"
#include "report/free_format.h"
#include "report/layout_writer.h"

namespace torven {
namespace {

using testing::blanks;
using testing::kTooMuchData;
using testing::StepIO;

// A US problem of increments of 6 inches with the excavation at 60 inches (station 10).
void us_problem(Engine& e, int ipyg, int npyu) {
  e.control.IUNIT = 1;
  e.control.NINC = 40;
  e.control.DELX = 6.0;
  e.control.XEXC2 = 60.0;
  e.control.IPYG = ipyg;
  e.control.NPYU = npyu;
  // Mode 1 fills the unit words that the point heading prints, so the expected " IN" and " LBS/IN"
  // below depend on this call.
  SETUNT(e.unitw, 1);
}

const std::string kStars = blanks(6) + std::string(50, '*');
const std::vector<std::string> kUserHeading = {
    "", "", kStars, "      *     INPUTTED  SOIL RESISTANCE (P-Y) CURVES     *", kStars, ""};
const std::vector<std::string> kColumns = {
    "", "", "     FROM TO CONTD      P-MULTIPLIER  Y-MULTIPLIER      POINTS     "};
const std::vector<std::string> kPointHeading = {"",
                                                blanks(18) + "    Y    " + blanks(12) + "   P    ",
                                                blanks(20) + " IN" + blanks(16) + " LBS/IN",
                                                blanks(18) + "---------" + blanks(12) + "--------"};

// Both numbers arrive already formatted in 10 columns, leading blank included, because the report
// is compared character by character.
std::string point_row(const std::string& y, const std::string& p) {
  return blanks(17) + y + blanks(10) + p;
}

// Flattens the groups into one list, so that has_block checks the headings and rows as a single
// run of lines in their order.
std::vector<std::string> join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

TEST(UserCurves, ContinuationRowKindsMultipliersAndStorage) {
  // Stations 5, 10 and 12: 30 < 60, 60 >= 60 and 72 >= 60 give the flags 0, 1, 1. The second
  // header ends with a slash and keeps the multipliers 0.5 and 2 of the first.
  StepIO step(
      "5 2 0.5 2\n0.1 100\n0.3 150\n"
      "10 2 /\n0.1 100\n0.3 150\n"
      "12 2 1 1\n0.1 100\n0.3 150\n7\n");
  Engine& e = *step.engine;
  us_problem(e, 0, 3);
  e.upyc.pm = 9.0;  // what an earlier problem left
  reset_user_curve_multipliers(e.upyc);
  ASSERT_EQ(build_curve_table(e, step.io, "unused.pyc"), Flow::Continue);
  EXPECT_EQ(step.next_int(), 7);

  // The echo shows points after the multipliers but before DELX: 0.1 x 2 = 0.2 and 100 x 0.5 = 50,
  // then 0.3 x 2 = 0.6 and 150 x 0.5 = 75.
  const std::vector<std::string> halved = {point_row(" 2.000E-01", " 5.000E+01"),
                                           point_row(" 6.000E-01", " 7.500E+01")};
  const std::vector<std::string> plain = {point_row(" 1.000E-01", " 1.000E+02"),
                                          point_row(" 3.000E-01", " 1.500E+02")};
  // The row with flag 0 prints its multipliers as 0.500E+00, while the rows with flag 1 print the
  // same value as 5.000E-01, hence two spellings of each.
  const std::string pm = "     0.500E+00", ym = "     0.200E+01";
  const std::string pm1p = "     5.000E-01", ym1p = "     2.000E+00";
  const std::string one1p = "     1.000E+00";
  // The three rows differ in their station columns too: station 5 stands under both FROM and TO,
  // station 10 under FROM alone and station 12 under TO alone.
  EXPECT_TRUE(step.has_block(join({
      kUserHeading,
      kColumns,
      {"        5   5  0     " + pm + ym + blanks(8) + "   2"},
      kPointHeading,
      halved,
      kColumns,
      {"       10      1     " + pm1p + ym1p + blanks(10) + "  2"},
      kPointHeading,
      halved,
      kColumns,
      {blanks(9) + "  12  1     " + one1p + one1p + blanks(10) + "  2"},
      kPointHeading,
      plain,
  })));

  const CURVES& c = e.curves;
  EXPECT_EQ(c.NCRV, 3);
  // Entry 0 is a filler, so that j indexes these arrays and the 1-based curve table alike.
  const int station[] = {0, 5, 10, 12};
  const int contd[] = {0, 0, 1, 1};
  for (int j = 1; j <= 3; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(c.NPCRV[j], 2);
    EXPECT_EQ(c.IFROM[j], station[j]);
    EXPECT_EQ(c.ITO[j], station[j]);
    EXPECT_EQ(c.ICONTD[j], contd[j]);
  }
  // Deflection y ym; force per station p (pm DELX): 100 (0.5 x 6) = 300.
  for (int j = 1; j <= 2; ++j) {
    // Exact comparison holds here because doubling a binary floating-point number loses nothing:
    // 0.1 x 2 is the same double as 0.2, and 0.3 x 2 the same as 0.6.
    EXPECT_EQ(c.CRVY[j][1], 0.2);
    EXPECT_EQ(c.CRVP[j][1], 300.0);
    EXPECT_EQ(c.CRVY[j][2], 0.6);
    EXPECT_EQ(c.CRVP[j][2], 450.0);
  }
  // The third header gives multipliers of 1, so only DELX acts: 150 x (1 x 6) = 900, and the 0.5
  // and 2 of the earlier curves are gone.
  EXPECT_EQ(c.CRVY[3][2], 0.3);
  EXPECT_EQ(c.CRVP[3][2], 900.0);
}

TEST(UserCurves, AHeaderWithoutItsCountKeepsTheCountTheCurveHad) {
  // Curve 2 of an earlier problem had 3 points: a header "10 /" reads 3 points, not the 2 of the
  // curve before it.
  StepIO step("5 2 1 1\n0 0\n1 1\n10 /\n0 0\n1 2\n2 3\n7\n");
  Engine& e = *step.engine;
  us_problem(e, 0, 2);
  e.curves.NPCRV[2] = 3;
  ASSERT_EQ(build_curve_table(e, step.io, "unused.pyc"), Flow::Continue);
  // Had only two points been read for curve 2, the 2 that opens its third point would be returned
  // here.
  EXPECT_EQ(step.next_int(), 7);
  EXPECT_EQ(e.curves.NPCRV[1], 2);
  EXPECT_EQ(e.curves.NPCRV[2], 3);
  EXPECT_EQ(e.curves.IFROM[2], 10);
  EXPECT_EQ(e.curves.CRVY[2][3], 2.0);
  EXPECT_EQ(e.curves.CRVP[2][3], 3.0 * 6.0);
}

TEST(UserCurves, ChoicesThatBuildNothingKeepTheEarlierTable) {
  struct Case {
    int ipyg, npyu;
  };
  // IPYG 3 builds nothing even with a positive NPYU; the other cases pair a smaller IPYG with an
  // NPYU of zero or less.
  for (const Case c : {Case{3, 2}, Case{1, 0}, Case{0, 0}, Case{-1, 0}, Case{2, -1}}) {
    SCOPED_TRACE(::testing::Message() << "IPYG " << c.ipyg << " NPYU " << c.npyu);
    StepIO step("7\n");
    Engine& e = *step.engine;
    us_problem(e, c.ipyg, c.npyu);
    e.curves.NCRV = 2;
    e.curves.CRVP[2][3] = 42.0;
    ASSERT_EQ(build_curve_table(e, step.io, "unused.pyc"), Flow::Continue);
    EXPECT_EQ(e.curves.NCRV, 2);
    EXPECT_EQ(e.curves.CRVP[2][3], 42.0);
    EXPECT_TRUE(step.report_text.str().empty());
    EXPECT_EQ(step.next_int(), 7);
  }
}

TEST(UserCurves, CountsAndStationsBeyondTheTableEndTheRun) {
  struct Case {
    const char* name;
    int npyu;
    std::string input;
  };
  // The limits are probed one step outside: 200 curves, station 412 and 33 points are the largest
  // accepted, and a curve needs at least 2 points.
  const std::vector<Case> cases = {
      {"201 curves", 201, "7\n"},      {"station 413", 1, "413 2 1 1\n"},
      {"station -4", 1, "-4 2 1 1\n"}, {"34 points", 1, "10 34 1 1\n"},
      {"1 point", 1, "10 1 1 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StepIO step(c.input + "7\n");
    Engine& e = *step.engine;
    us_problem(e, 1, c.npyu);
    EXPECT_EQ(build_curve_table(e, step.io, "unused.pyc"), Flow::EndRun);
    EXPECT_TRUE(step.has_block(join({kUserHeading, {"", "", kTooMuchData}})));
    // The refused count must not stay in the table, since a later header that omits its count
    // would take it over.
    EXPECT_EQ(e.curves.NPCRV[1], 0);
    EXPECT_EQ(step.next_int(), 7);
  }
  {
    // 200 curves fit (read as one curve of station 10 repeated).
    std::string input;
    for (int j = 0; j < 200; ++j) input += "10 2 1 1\n0 0\n1 1\n";
    StepIO step(input + "7\n");
    Engine& e = *step.engine;
    us_problem(e, 1, 200);
    EXPECT_EQ(build_curve_table(e, step.io, "unused.pyc"), Flow::Continue);
    EXPECT_EQ(e.curves.NCRV, 200);
    EXPECT_EQ(step.next_int(), 7);
  }
}

TEST(GeneratedRoad, UserCurvesAreKeptForTheGenerationThenTheRunEndsWithoutIt) {
  StepIO step("10 2 0.5 2\n0.1 100\n0.3 150\n7\n");
  Engine& e = *step.engine;
  us_problem(e, 2, 1);
  // Station 10 lies at 60 inches, above this depth of 600, so the depth comparison used with IPYG
  // 0 would have given the flag 0.
  e.control.XEXC2 = 600.0;  // the flag shown is 1 whatever the depth
  ASSERT_EQ(build_curve_table(e, step.io, "unused.pyc"), Flow::EndRun);
  EXPECT_EQ(step.next_int(), 7);
  EXPECT_TRUE(step.has_block(join({
      kUserHeading,
      kColumns,
      {blanks(9) + "  10  1     " + "     5.000E-01     2.000E+00" + blanks(10) + "  2"},
      kPointHeading,
      {point_row(" 2.000E-01", " 5.000E+01"), point_row(" 6.000E-01", " 7.500E+01"), "", "",
       "     P-Y CURVE GENERATION IS NOT AVAILABLE IN THIS BUILD"},
  })));
  // Per unit length, with their multipliers, in UPYC and in the table alike.
  EXPECT_EQ(e.upyc.UPYSTA[1], 10);
  EXPECT_EQ(e.upyc.UPYNPT[1], 2);
  EXPECT_EQ(e.upyc.UPYY[1][2], 0.6);
  EXPECT_EQ(e.upyc.UPYP[1][2], 75.0);
  EXPECT_EQ(e.curves.CRVY[1][2], 0.6);
  EXPECT_EQ(e.curves.CRVP[1][2], 75.0);
  EXPECT_EQ(e.curves.NPCRV[1], 2);

  // Earth pressure from soil movement: its curves already stand in UPYC, no user record is read.
  StepIO movement("7\n");
  // NPYU is 3 although the input holds only the 7, so reading even one header would consume it.
  us_problem(*movement.engine, 2, 3);
  movement.engine->control.IEP = 4;
  ASSERT_EQ(build_curve_table(*movement.engine, movement.io, "unused.pyc"), Flow::EndRun);
  EXPECT_EQ(movement.lines(),
            (std::vector<std::string>{"", "",
                                      "     P-Y CURVE GENERATION IS NOT AVAILABLE IN THIS BUILD"}));
  EXPECT_EQ(movement.next_int(), 7);
}

// A p-y curve file as the generation writes it: free-format count and user records, fixed-column
// point records of the generated curves.
class PyFile {
 public:
  void count(int n) { write_free(out_, {n}); }
  // The file puts p before y, the reverse of the user input records, and numbers its points from
  // 1.
  void user_curve(int station, const std::vector<std::pair<double, double>>& points) {
    write_free(out_, {station, static_cast<int>(points.size())});
    int n = 0;
    for (const auto& [p, y] : points) write_free(out_, {++n, p, y});
  }
  // Excavation side: p = 1000 + n, y = n / 100; backfill side: p = 2000 + n, y = n / 1000.
  void generated_curve(double depth) {
    // The layout keeps four significant digits, enough for 1001 to 1017, 2001 to 2017 and the
    // small y values, so they read back exactly and can be compared with EXPECT_EQ.
    static const Layout kPoint{"(I5,1X,1PE10.3,1X,1PE10.3)"};
    write_free(out_, {depth, 34});
    for (int n = 1; n <= 17; ++n) write(out_, kPoint, {n, 1000.0 + n, n / 100.0});
    for (int n = 1; n <= 17; ++n) write(out_, kPoint, {n, 2000.0 + n, n / 1000.0});
  }
  std::string text() const { return text_.str(); }

 private:
  // Members are built in declaration order, and out_ is constructed on text_, so text_ has to stay
  // first.
  std::ostringstream text_;
  TextOut out_{text_};
};

// Captures the console stream while it lives.
class ConsoleCapture {
 public:
  // rdbuf returns the buffer it replaces, which is kept for the destructor; without that restore
  // std::cerr would go on pointing into a destroyed stream.
  ConsoleCapture() : old_(std::cerr.rdbuf(text_.rdbuf())) {}
  ~ConsoleCapture() { std::cerr.rdbuf(old_); }
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;
  std::string text() const { return text_.str(); }

 private:
  std::ostringstream text_;
  std::streambuf* old_;
};

TEST(PyCurveFile, UserThenGeneratedCurvesWithTheSideOrderAndSigns) {
  // One user curve as the input step left it (per unit length), then a generated curve at depth
  // 119.5 with DELX 12: 119.5 / 12 = 9.958, + 0.5 truncates to station 10.
  PyFile f;
  // The count covers user and generated curves together; NPYU, 1 here, tells how many of the
  // leading ones are user curves.
  f.count(2);
  f.user_curve(4, {{50.0, 0.2}, {75.0, 0.6}});
  f.generated_curve(119.5);
  StepIO step("");
  Engine& e = *step.engine;
  us_problem(e, 2, 1);
  e.control.DELX = 12.0;
  e.curves.NPCRV[1] = 2;
  e.curves.CRVY[1][1] = 0.2;
  e.curves.CRVP[1][1] = 50.0;
  e.curves.CRVY[1][2] = 0.6;
  e.curves.CRVP[1][2] = 75.0;
  std::istringstream file(f.text());
  ConsoleCapture console;
  ASSERT_EQ(read_py_curve_file(e, step.io, file, "case.pyc"), Flow::Continue);
  EXPECT_EQ(console.text(), blanks(12) + "2\n");
  EXPECT_TRUE(step.report_text.str().empty());

  const CURVES& c = e.curves;
  EXPECT_EQ(c.NCRV, 2);
  EXPECT_EQ(c.NPCRV[1], 2);
  EXPECT_EQ(c.IFROM[1], 4);
  EXPECT_EQ(c.ITO[1], 4);
  EXPECT_EQ(c.ICONTD[1], 1);
  EXPECT_EQ(c.CRVY[1][2], 0.6);
  EXPECT_EQ(c.CRVP[1][2], 900.0);  // 75 x DELX

  // Of the 34 points in the file 33 are kept: the first excavation point is dropped, which makes
  // the curve fit the table's limit.
  EXPECT_EQ(c.NPCRV[2], 33);
  EXPECT_EQ(c.IFROM[2], 10);
  EXPECT_EQ(c.ITO[2], 10);
  EXPECT_EQ(c.ICONTD[2], 1);
  // The backfill side comes first, reversed and with y negated, so that deflection rises along the
  // curve: k = 1 takes n = 17, giving y = -0.017 and p = 2017 x 12 = 24204, and k = 17 ends at y =
  // -0.001.
  for (int k = 1; k <= 17; ++k) {
    SCOPED_TRACE(k);
    const int n = 18 - k;  // backfill point 17, 16, ..., 1
    EXPECT_EQ(c.CRVY[2][k], -(n / 1000.0));
    EXPECT_EQ(c.CRVP[2][k], (2000.0 + n) * 12.0);
  }
  // The excavation side follows with p negated instead: k = 18 takes n = 2, giving y = 0.02 and p
  // = -1002 x 12 = -12024, and k = 33 ends at y = 0.17.
  for (int k = 18; k <= 33; ++k) {
    SCOPED_TRACE(k);
    const int n = k - 16;  // excavation point 2, 3, ..., 17
    EXPECT_EQ(c.CRVY[2][k], n / 100.0);
    EXPECT_EQ(c.CRVP[2][k], -(1000.0 + n) * 12.0);
  }
}

TEST(PyCurveFile, EmptyNegativeAndOversizedFiles) {
  struct Case {
    const char* name;
    std::string file;
    Flow flow;
    int ncrv;  // NCRV afterwards; 5 is what an earlier problem left
    std::vector<std::string> report;
  };
  const auto file_of = [](int count, double depth) {
    PyFile f;
    f.count(count);
    // A depth below -1e9, such as the -2e9 in the cases, means a file with a count and no curve;
    // an ordinary negative depth like -42 must still be written.
    if (depth >= -1e9) f.generated_curve(depth);
    return f.text();
  };
  // A refused count leaves NCRV at 5, whereas a refused curve station is met only after NCRV has
  // been set to the file's 1. The last case is just inside: 4943.9 / 12 = 411.99, and adding 0.5
  // truncates to station 412.
  const std::vector<Case> cases = {
      {"no curves", file_of(0, -2e9), Flow::Continue, 0, {"", blanks(20)}},
      {"negative count", file_of(-1, -2e9), Flow::EndRun, 5, {}},
      {"201 curves", file_of(201, -2e9), Flow::EndRun, 5, {"", "", kTooMuchData, "", ""}},
      // 12 x 412.5 rounds to station 413, beyond the tables; -3.5 stations round to -4.
      {"deep curve", file_of(1, 4950.0), Flow::EndRun, 1, {"", "", kTooMuchData, "", ""}},
      {"high curve", file_of(1, -42.0), Flow::EndRun, 1, {"", "", kTooMuchData, "", ""}},
      {"last station", file_of(1, 4943.9), Flow::Continue, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StepIO step("");
    Engine& e = *step.engine;
    us_problem(e, 2, 0);
    e.control.DELX = 12.0;
    e.curves.NCRV = 5;
    std::istringstream file(c.file);
    ConsoleCapture console;
    EXPECT_EQ(read_py_curve_file(e, step.io, file, "case.pyc"), c.flow);
    EXPECT_EQ(e.curves.NCRV, c.ncrv);
    EXPECT_EQ(step.lines(), c.report);
  }
}

TEST(PyCurveFile, UserHeaderBeyondTheTableEndsTheRun) {
  PyFile f;
  f.count(1);
  // 34 points are one more than a curve can hold; with NPYU 1 this first curve is read as a user
  // curve.
  f.user_curve(10, std::vector<std::pair<double, double>>(34, {1.0, 1.0}));
  StepIO step("");
  Engine& e = *step.engine;
  us_problem(e, 2, 1);
  std::istringstream file(f.text());
  ConsoleCapture console;
  EXPECT_EQ(read_py_curve_file(e, step.io, file, "case.pyc"), Flow::EndRun);
  EXPECT_TRUE(step.has_line(kTooMuchData));
  EXPECT_EQ(e.curves.NPCRV[1], 0);
}

}  // namespace
}  // namespace torven
