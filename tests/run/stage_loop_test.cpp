// Whole runs through WALMAIN with a fresh engine: the names file, the order of a problem's steps,
// the end-of-problem value and the end of the run.
#include "run/stage_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "run/run_dir.h"

namespace torven {
namespace {

using namespace std::string_literals;

using namespace testing;

// A problem without wall sections; `record2` is control record 2.
std::string problem(const std::string& title, int NSTAGE, int kcont,
                    const std::string& record2 = "40 6.0 2.0 0.001 0.0 12.0 240.0 0 0 0 0") {
  return title + "\n1 0 0 0 0 0 0 0 " + std::to_string(NSTAGE) + " 0 0 0 0 0 0\n" + record2 + "\n" +
         std::to_string(kcont) + "\n";
}

struct CaseRun {
  RunDir dir;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  std::vector<std::string> report, log;

  explicit CaseRun(const std::string& input) {
    dir.write_case(input);
    dir.run(*engine);
    report = dir.lines("case.out");
    log = dir.lines("case.log");
  }
  std::size_t count(const std::string& line) const {
    return static_cast<std::size_t>(std::count(report.begin(), report.end(), line));
  }
};

// The lines of a first problem from its banner to the line of its wall sections, for the usual
// record 2 of `problem`, NSPEC = 0 and NWS = 0.
std::vector<std::string> first_problem_opening(const RunDir& dir, const std::string& stage_line) {
  std::vector<std::string> lines = case_banner(dir, "1.0");
  const std::vector<std::string> stage = {"", "", stage_line};
  lines.insert(lines.end(), stage.begin(), stage.end());
  const std::vector<std::string> echo =
      control_echo({" 0", " 0", " 0", " 0", " 0", " 0", " 0", " 0", " 0"});
  lines.insert(lines.end(), echo.begin(), echo.end());
  const std::vector<std::string> rest = {"",
                                         "",
                                         kHeight + "    20.000 FT",
                                         kIncrements + "        40",
                                         kLength + "     6.000 IN",
                                         "",  // no specified points
                                         spaces(20),
                                         "",  // no wall sections
                                         spaces(20)};
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

TEST(Run, OneProblemFromBannerToEndOfAnalysis) {
  const CaseRun run(problem("Cantilever sheet pile", 1, 0));
  EXPECT_TRUE(matches_at(run.report, 0,
                         first_problem_opening(run.dir, spaces(6) + a70("Cantilever sheet pile"))));
  EXPECT_TRUE(ends_the_analysis(run.report));
  ASSERT_GE(run.log.size(), 3u);
  EXPECT_TRUE(matches_at(run.log, 0, {"", "", spaces(6) + a70("Cantilever sheet pile")}));
  EXPECT_TRUE(ends_the_analysis(run.log));
  EXPECT_TRUE(run.dir.exists("case.plt"));
  EXPECT_EQ(run.engine->run.stage, 1);
  EXPECT_EQ(run.engine->run.names.VERSN, "1.0         ");
  EXPECT_EQ(run.engine->run.names.EPFILE, "case.epf");
}

TEST(Run, ThreeStagesWithEndValues123) {
  const CaseRun run(problem("Stage A", 3, 1) + problem("Stage B", 3, 2) + problem("Stage C", 3, 3));
  const std::vector<std::size_t> banners = find_block(run.report, case_banner(run.dir, "1.0"));
  ASSERT_EQ(banners.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    // The stage line follows the banner; every stage shows the first problem's title.
    const std::string stage =
        spaces(6) + "Stage No : " + std::to_string(k + 1) + "  " + a70("Stage A");
    EXPECT_TRUE(matches_at(run.report, banners[k] + 20, {"", "", stage})) << k;
    EXPECT_TRUE(std::find(run.log.begin(), run.log.end(), stage) != run.log.end()) << k;
  }
  // From the second problem on the banner follows two empty lines.
  EXPECT_EQ(banners[0], 0u);
  for (std::size_t k = 1; k < 3; ++k) {
    EXPECT_EQ(run.report[banners[k] - 1], "");
    EXPECT_EQ(run.report[banners[k] - 2], "");
  }
  EXPECT_EQ(run.count(kControlHeading), 3u);
  EXPECT_TRUE(ends_the_analysis(run.report));
  EXPECT_TRUE(ends_the_analysis(run.log));
  EXPECT_EQ(run.engine->run.stage, 3);
  EXPECT_EQ(run.engine->run.KCONT, 3);
}

TEST(Run, EndValue9GoesOnWithTheNextProblem) {
  const CaseRun run(problem("First", 2, 9) + problem("Second", 2, 2));
  EXPECT_EQ(find_block(run.report, case_banner(run.dir, "1.0")).size(), 2u);
  EXPECT_EQ(run.engine->run.stage, 2);
  EXPECT_TRUE(ends_the_analysis(run.report));
}

TEST(Run, EndValue0EndsTheRunWhateverNSTAGE) {
  const CaseRun run(problem("First", 3, 0) + "never read\n");
  EXPECT_EQ(run.engine->run.stage, 1);
  EXPECT_TRUE(ends_the_analysis(run.report));
}

TEST(Run, OneStageTwoProblemsGivesLongTerm) {
  const CaseRun run(problem("Short term", 1, 5) + problem("Drained", 1, 0));
  const std::vector<std::size_t> banners = find_block(run.report, case_banner(run.dir, "1.0"));
  ASSERT_EQ(banners.size(), 2u);
  EXPECT_TRUE(matches_at(run.report, banners[0] + 20, {"", "", spaces(6) + a70("Short term")}));
  EXPECT_TRUE(matches_at(run.report, banners[1] + 20,
                         {"", "", spaces(6) + "Long Term :  " + a70("Short term")}));
}

// A negative MAXIT: banner, stage line, the echo of record 1 and the wall lines, then the end.
TEST(Run, NegativeMaxitEndsTheRunSilently) {
  const CaseRun run(
      "Stop here\n1 0 0 0 0 0 0 0 1 0 0 0 0 0 0\n"
      "40 6.0 2.0 0.001 0.0 12.0 240.0 -1 0 0 0\nnot read at all\n");
  std::vector<std::string> expected = first_problem_opening(run.dir, spaces(6) + a70("Stop here"));
  expected.resize(expected.size() - 4);
  for (const char* line : {"", "", kEndOfAnalysis.c_str()}) expected.emplace_back(line);
  EXPECT_EQ(run.report.size(), expected.size());
  EXPECT_TRUE(matches_at(run.report, 0, expected));
  EXPECT_EQ(run.log, (std::vector<std::string>{"", "", spaces(6) + a70("Stop here"), "", "",
                                               kEndOfAnalysis}));
}

// Increments that cannot make stations end the run in order after the echo of record 2.
TEST(Run, IncrementsBeyondTheTablesEndTheRunInOrder) {
  const struct {
    const char* record2;
    std::vector<std::string> message;
  } kCases[] = {
      {"410 6.0 2.0 0.001 0.0 12.0 240.0 0 0 0 0",
       {"", "", "     TOO MUCH DATA FOR AVAILABLE STORAGE", "", ""}},
      {"-5 6.0 2.0 0.001 0.0 12.0 240.0 0 0 0 0",
       {"", "", "     ERROR -- NUMBER OF INCREMENTS IS NEGATIVE"}},
      {"40 0.0 2.0 0.001 0.0 12.0 240.0 0 0 0 0",
       {"", "", "     ERROR -- INCREMENT LENGTH IS NOT POSITIVE"}},
  };
  for (const auto& c : kCases) {
    const CaseRun run(problem("Bad increments", 1, 0, c.record2) + "never read\n");
    std::vector<std::string> tail = c.message;
    for (const char* line : {"", "", kEndOfAnalysis.c_str()}) tail.emplace_back(line);
    ASSERT_GE(run.report.size(), tail.size());
    EXPECT_TRUE(matches_at(run.report, run.report.size() - tail.size(), tail)) << c.record2;
    EXPECT_TRUE(run.report[run.report.size() - tail.size() - 1].rfind(kLength, 0) == 0);
    EXPECT_TRUE(ends_the_analysis(run.log));
  }
}

// A negative NWS ends the run after the specified points; NWS = 0 goes on to the end value.
TEST(Run, NegativeWallSectionsEndTheRunAfterTheSpecifiedPoints) {
  const CaseRun run(
      "No wall\n1 0 -1 0 0 0 0 0 1 0 0 0 0 0 0\n40 6.0 2.0 0.001 0 12 240 0 0 0 0\n"
      "never read\n");
  const std::vector<std::string> tail = {
      kLength + "     6.000 IN", "", spaces(20), "", "", kEndOfAnalysis};
  EXPECT_TRUE(matches_at(run.report, run.report.size() - tail.size(), tail));
}

// A problem without wall sections after one with a wall: it keeps the wall's sections (EI =
// 1000 in4 x 29e6 psi at every station) but its base station tables are cleared, so without loads
// the wall does not move; the record after its specified points is its user p-y curve, then the
// end-of-problem value.
TEST(Run, ProblemWithoutWallSectionsKeepsTheWallAndReadsTheUserCurvesNext) {
  const std::string kWall =
      "Loaded wall\n1 1 1 1 0 0 0 0 1 0 0 0 0 0 0\n40 6.0 10.0 1.0E-6 0.0 12.0 240.0 10 0 0 0\n"
      "3 40 0.0 0.0\n0.0 20.0 1\n1 1 0 0\n'STEEL BEAM'\n12.0 0 0 0 0 0 0 0\n"
      "0 0 0 1000.0 0 0 0 0 29.0E6 0 0 0\n0 0 0 0 0 0 0 0 0\n'NONE'\n0 0\n1\n"
      "1 0 0 1000.0 0.0 0.0\n0\n5\n";
  const std::string kNoWall =
      "No wall\n1 1 0 0 0 0 0 1 1 0 0 0 0 0 0\n40 6.0 10.0 1.0E-6 0.0 12.0 240.0 10 0 0 0\n"
      "3 40 0.0 0.0\n20 2 1.0 1.0\n0.0 0.0\n1.0 100.0\n0\n";
  const CaseRun run(kWall + kNoWall);
  const Engine& e = *run.engine;
  EXPECT_EQ(e.run.stage, 2);
  EXPECT_EQ(e.run.KCONT, 0);
  EXPECT_TRUE(ends_the_analysis(run.report));
  // The user curve: 100 lb/in at 1 in, times DELX = 6 in per station.
  ASSERT_EQ(e.curves.NCRV, 1);
  EXPECT_EQ(e.curves.CRVY[1][2], 1.0);
  EXPECT_EQ(e.curves.CRVP[1][2], 600.0);
  ASSERT_EQ(e.results.NLAST, 41);
  for (int s = 0; s <= 40; ++s) {
    const int row = s + 1;
    EXPECT_EQ(e.results.EIOUT[row], 2.9e10) << s;
    EXPECT_EQ(e.results.WOUT[row], 0.0) << s;
  }
}

// A path record that cannot be read: the console message, the names file read no further, and the
// run goes on with the paths held from before.
TEST(Run, UnreadablePathRecordKeepsTheEarlierPaths) {
  RunDir dir;
  dir.write("NAMES.dat",
            "1.0\n\n\n\ncase.dat\nnew.out\nbad\0name.plt\nnew.log\nnew.pyc\nnew.epf\n"s);
  dir.write("case.dat", problem("Held paths", 1, 0));
  auto engine = std::make_unique<Engine>();
  engine->run.names.FPLT = "old.plt";
  engine->run.names.FLOG = "old.log";
  engine->run.names.EPFILE = "old.epf";
  ::testing::internal::CaptureStderr();
  dir.run(*engine);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            " PLEASE CREATE AN INPUT DATA FILE AND SAVE IT\n"
            " BEFORE COMPUTATION.  TRY IT AGAIN!\n");
  EXPECT_EQ(engine->run.names.FOUT, "new.out");
  EXPECT_EQ(engine->run.names.FPLT, "old.plt");
  EXPECT_EQ(engine->run.names.EPFILE, "old.epf");
  const std::vector<std::string> report = dir.lines("new.out");
  EXPECT_TRUE(std::find(report.begin(), report.end(),
                        "     Name of plot output file    : old.plt") != report.end());
  EXPECT_TRUE(ends_the_analysis(report));
  EXPECT_TRUE(ends_the_analysis(dir.lines("old.log")));
  EXPECT_FALSE(dir.exists("new.log"));
}

// The names records and the blocks outlive a call; the run state starts anew with every call.
TEST(Run, SecondCallStartsTheRunStateAnewAndKeepsTheBlocks) {
  RunDir dir;
  dir.write_case("US first\n1 0 0 0 0 2 0 0 1 0 0 0 0 0 0\n40 6.0 2.0 0.001 0 12 240 -1 0 0 0\n");
  auto engine = std::make_unique<Engine>();
  dir.run(*engine);
  dir.write("case.dat", "Generic second\n3 0 0 0 0 0 0 0 1 0 0 0 0 0 0\n10 /\n0\n");
  dir.run(*engine);
  EXPECT_EQ(engine->run.stage, 1);
  EXPECT_EQ(engine->run.TITLE1, a70("Generic second") + spaces(10));
  EXPECT_EQ(engine->run.ep_flag, 0);
  const std::vector<std::string> report = dir.lines("case.out");
  EXPECT_TRUE(matches_at(report, 0, case_banner(dir, "1.0")));
  // The unit mode is 0 again, so unit system 3 gets the generic words; HWALL and DELX are the
  // first call's.
  EXPECT_FALSE(find_block(report, {kHeight + "   240.000  L", kIncrements + "        10",
                                   kLength + "     6.000  L"})
                   .empty());
  EXPECT_TRUE(std::find(report.begin(), report.end(),
                        "      GENERATE EARTH PRESSURE INTERNALLY                 =  0") !=
              report.end());
}

}  // namespace
}  // namespace torven
