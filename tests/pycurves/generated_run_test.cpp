// Whole runs on generated p-y curves: a wall in soft clay analysed on the curves the engine
// generates, read back and plotted; the orderly ends of the generation; and the stops of the soil
// lookups, which end the process with every file of the run flushed and closed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run/run_dir.h"
#include "solver/linearise.h"
#include "support/free_records.h"
#include "support/whole_run.h"
#include "torven.h"

namespace torven {
namespace {

using testing::ends_the_analysis;
using testing::int_record;
using testing::RunDir;
using testing::WholeRun;

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The cantilevered sheet-pile wall of the examples: 30 ft in 60 increments of 6 in, excavated to
// 12 ft, 3000 lb at its top, one soft-clay layer from the surface to 40 ft.
const std::string kExample = read_file(std::string(TORVEN_EXAMPLES) + "/soft_clay_cantilever.dat");

// The example with its soil record A (XEXC ... SLOPE) and its layer records (from the layer
// count on) replaced.
std::string example_with(const std::string& record_a, const std::string& layers) {
  const std::string a = "144.0 12.0 12.0 10000.0 10000.0 1.0 0 0.0 0.0\n";
  const std::size_t at_a = kExample.find(a);
  const std::size_t at_layers = kExample.find("1 1 0.0\n", at_a);
  const std::size_t at_end = kExample.rfind("0\n");
  return kExample.substr(0, at_a) + record_a +
         kExample.substr(at_a + a.size(), at_layers - at_a - a.size()) + layers +
         kExample.substr(at_end);
}

TEST(GeneratedCurves, AWallInSoftClayConvergesWithItsSoilReactionsOnItsCurves) {
  const WholeRun run(kExample);
  ASSERT_TRUE(run.has_line("     ***** ANALYSIS COMPLETED *****"));
  EXPECT_TRUE(ends_the_analysis(run.report));
  const Engine& e = *run.engine;
  const CURVES& curves = e.curves;
  // Five curves at 144.1, 201, 258, 315 and 371.9 in below the top: stations 24, 34, 43, 53 and
  // 62 (below the tip at 60), each continued into the next.
  ASSERT_EQ(curves.NCRV, 5);
  const int stations[] = {24, 34, 43, 53, 62};
  for (int j = 1; j <= 5; ++j) {
    EXPECT_EQ(curves.ITO[j], stations[j - 1]);
    EXPECT_EQ(curves.ICONTD[j], 1);
  }
  // Between two curve stations the reaction is the blend of both curves at the deflection of the
  // last linearisation, which the converged deflection repeats within the tolerance.
  const double h = e.control.DELX;
  for (int j = 1; j <= 4; ++j) {
    const int from = stations[j - 1];
    const int to = stations[j];
    for (int s = from + 1; s <= std::min(to, 59); ++s) {
      const double w = e.stations.WPREV[s];
      const double t = static_cast<double>(s - from) / (to - from);
      const double pf = curve_at(curves, j, w).p;
      const double pl = curve_at(curves, j + 1, w).p;
      EXPECT_NEAR(run.soil(s), (pf + t * (pl - pf)) / h, 1e-9 * std::abs(pf) + 1e-12)
          << "station " << s;
      EXPECT_LE(std::abs(run.W(s) - w), e.control.TOLDEF) << "station " << s;
    }
  }
  // The soil resists the load: below the excavation the reactions oppose the wall's movement.
  EXPECT_GT(run.W(0), 0.0);
  EXPECT_LT(run.soil(30), 0.0);

  // The plot file's p-y group: the count record, then per curve its depth and 33 points.
  const auto count = std::find(run.plot.begin(), run.plot.end(), int_record({1, 5}));
  ASSERT_NE(count, run.plot.end());
  EXPECT_EQ(*(count + 1), "     144.10    33");
  EXPECT_EQ(*(count + 1 + 34), "     201.00    33");
}

TEST(GeneratedCurves, TheReportShowsTheCurveOfTheHandCheck) {
  // The second curve, 57 in below the excavation: on the excavation side pu = (gamma d + 2C) b
  // = (0.06366 x 57 + 8) x 12 = 139.543 lb/in, on the backfill side (d = 201 in) 249.548 lb/in;
  // y50 = 2.5 E50 FOOT = 2.5 x 0.01 x 12 = 0.3 in, so point 16 lies at 8 y50 = 2.4 in.
  const WholeRun run(kExample);
  const std::string point16 = std::string(36, ' ') + "2.400" + std::string(13, ' ');
  EXPECT_TRUE(
      run.has_block({std::string(14, ' ') + "4.75          12.000  4.0000E+00  6.3660E-02   "
                                            "1.0000E-02",
                     "", std::string(37, ' ') + "Y,IN             P,LBS/IN"}));
  EXPECT_TRUE(run.has_line(point16 + "139.543"));
  EXPECT_TRUE(run.has_line(point16 + "249.548"));
}

TEST(GeneratedCurves, TheGenerationEndsTheRunInOrder) {
  const struct {
    const char* what;
    std::string input;
    std::string line;
  } kCases[] = {
      {"a rock layer without strength below the clay",
       example_with("144.0 12.0 12.0 10000.0 10000.0 1.0 0 0.0 0.0\n",
                    "2 1 0.0\n1 0.0 240.0\n0.06366 4.0 0.0 0.0 0.0 0.0\n0.06366 4.0 0.0 0.0 0.0 "
                    "0.0\n6 240.0 480.0\n0.08 0.0 0.0 0.0 0.0 50.0\n0.08 0.0 0.0 0.0 0.0 "
                    "50.0\n"),
       "     ERROR -- NO P-Y CURVE FOR SUBLAYER  2, C =  0.000E+00"},
      {"no width for soil resistance",
       example_with("144.0 12.0 0.0 10000.0 10000.0 1.0 0 0.0 0.0\n",
                    "1 1 0.0\n1 0.0 480.0\n0.06366 4.0 0.0 0.0 0.0 0.0\n0.06366 4.0 0.0 0.0 0.0 "
                    "0.0\n"),
       "     ERROR -- WIDTH FOR SOIL RESISTANCE WP IS NOT POSITIVE: WP =  0.000E+00"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const WholeRun run(c.input);
    EXPECT_TRUE(run.has_block({"", "", c.line, "", "", testing::kEndOfAnalysis}));
    EXPECT_TRUE(ends_the_analysis(run.report));
    EXPECT_FALSE(run.has_line("     ***** ANALYSIS COMPLETED *****"));
  }
}

[[noreturn]] void run_entry_in(const RunDir& dir) {
  const testing::InDir in(dir.path());
  std::exit(ITORVEN(TORVEN_HANDSHAKE_A, TORVEN_HANDSHAKE_B));
}

const std::string kClayLayer =
    "1 1 0.0\n1 0.0 480.0\n0.06366 4.0 0.0 0.0 0.0 0.0\n0.06366 4.0 0.0 0.0 0.0 0.0\n";

// The lookups' stops end the process with their code; the report and the p-y curve file keep
// what was written before the stop.
TEST(GeneratedCurvesDeathTest, TheLookupsStopsEndTheProcessWithTheFilesClosed) {
  const struct {
    const char* what;
    std::string record_a, layers;
    int code;
    std::string console;  // what the console shows, as a regular expression
    std::string warning;  // a report line of the stop's warning, or none
    std::string count;    // the count record of the p-y curve file
  } kCases[] = {
      // The excavation below the wall tip: the strength table ends above the curve depths.
      {"a depth beyond the strength table", "400.0 12.0 12.0 10000.0 10000.0 1.0 0 0.0 0.0\n",
       kClayLayer, 1, "THE INPUT STRENGTH CURVE(.|\n)*THE INPUT STRENGTH CURVE(.|\n)*STOP 1\n$", "",
       std::string(12, ' ') + "5"},
      // A second layer whose top repeats the first's: the unit-weight tables end at 10 ft, above
      // the excavation surface.
      {"a depth beyond the unit-weight table", "144.0 12.0 12.0 10000.0 10000.0 1.0 0 0.0 0.0\n",
       "2 1 0.0\n1 0.0 240.0\n0.06366 4.0 0.0 0.0 0.0 0.0\n0.06366 4.0 0.0 0.0 0.0 0.0\n1 0.0 "
       "120.0\n0.06366 4.0 0.0 0.0 0.0 0.0\n0.06366 4.0 0.0 0.0 0.0 0.0\n",
       4, "^ READ SOIL DATA....\nSTOP 4\n$",
       "     THE VALUE OF X = 0.14E+03IS BEYOND THE EXTENT OF/     THE INPUT CURVE FOR UNIT "
       "WEIGHT",
       std::string(11, ' ') + "10"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const RunDir dir;
    dir.write_case(example_with(c.record_a, c.layers));
    EXPECT_EXIT(run_entry_in(dir), ::testing::ExitedWithCode(c.code), c.console);
    // The echo stands in the report, no curve was begun; the p-y curve file holds its count.
    const std::vector<std::string> report = dir.lines("case.out");
    EXPECT_FALSE(testing::find_block(report, {"        P-Y CURVES DATA"}).empty());
    EXPECT_TRUE(testing::find_block(report, {"         AT THE EXCAVATION SIDE"}).empty());
    if (!c.warning.empty()) {
      EXPECT_EQ(report.back(), c.warning);
    }
    EXPECT_EQ(dir.lines("case.pyc"), std::vector<std::string>{c.count});
    EXPECT_EQ(std::count(report.begin(), report.end(), testing::kEndOfAnalysis), 0);
  }
}

}  // namespace
}  // namespace torven
