// The exported entry: the handshake, and the ends of the process after a fatal read error or a
// numbered stop, with every file flushed and closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "run/failure_exit.h"
#include "run/run_dir.h"
#include "torven.h"

namespace torven {
namespace {

using testing::a70;
using testing::InDir;
using testing::kCaseNames;
using testing::matches_at;
using testing::RunDir;
using testing::spaces;

const std::string kControl1 = "1 0 0 0 0 0 0 0 1 0 0 0 0 0 0\n";
const std::string kControl2 = "40 6.0 2.0 0.001 0.0 12.0 240.0 0 0 0 0\n";
const std::string kStrutsLine = testing::kStruts + " 0";

// Runs the entry in `dir` and ends the (death-test child) process with its result.
void run_entry_in(const RunDir& dir) {
  const InDir in(dir.path());
  std::exit(ITORVEN(TORVEN_HANDSHAKE_A, TORVEN_HANDSHAKE_B));
}

TEST(Entry, OtherPairsReturn1AndTouchNoFile) {
  const RunDir dir;
  dir.write_case("Title\n" + kControl1 + kControl2 + "0\n");
  const std::vector<std::pair<int, int>> kPairs = {{TORVEN_HANDSHAKE_A, TORVEN_HANDSHAKE_B + 1},
                                                   {TORVEN_HANDSHAKE_A - 1, TORVEN_HANDSHAKE_B},
                                                   {TORVEN_HANDSHAKE_B, TORVEN_HANDSHAKE_A},
                                                   {0, 0}};
  const InDir in(dir.path());
  for (const auto& [a, b] : kPairs) EXPECT_EQ(ITORVEN(a, b), 1);
  std::vector<std::string> files;
  for (const auto& entry : testing::fs::directory_iterator(dir.path())) {
    files.push_back(entry.path().filename().string());
  }
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"NAMES.dat", "case.dat"}));

  const RunDir empty;
  const InDir in_empty(empty.path());
  EXPECT_EQ(ITORVEN(1, 2), 1);
  EXPECT_TRUE(testing::fs::is_empty(empty.path()));
}

// The shared library beside `torven` exports ITORVEN alone: the symbols that the standard
// library's headers give default visibility stay local to it.
TEST(Entry, SharedLibraryExportsItorvenAlone) {
  const auto library = testing::fs::path(TORVEN_CLI).parent_path() / "libtorven.so";
  ASSERT_TRUE(testing::fs::exists(library)) << library;
  const std::string command = "nm -D --defined-only '" + library.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr) << command;
  std::string listing;
  for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) listing += static_cast<char>(c);
  ASSERT_EQ(pclose(pipe), 0) << command;
  std::vector<std::string> names;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string address, kind, name;
    fields >> address >> kind >> name;
    names.push_back(name);
  }
  EXPECT_EQ(names, std::vector<std::string>{"ITORVEN"}) << listing;
}

TEST(EntryDeathTest, AgreedPairRunsAndReturns0) {
  const RunDir dir;
  dir.write_case("Title\n" + kControl1 + kControl2 + "0\n");
  EXPECT_EXIT(run_entry_in(dir), ::testing::ExitedWithCode(0), "");
  EXPECT_TRUE(testing::ends_the_analysis(dir.lines("case.out")));
}

// A missing names file is created empty, and its first read meets the end of the file.
TEST(EntryDeathTest, MissingNamesFileIsCreatedThenEndsTheRun) {
  const RunDir dir;
  EXPECT_EXIT(run_entry_in(dir), ::testing::ExitedWithCode(10),
              "FATAL READ ERROR: end of file in file 'NAMES.dat'");
  EXPECT_TRUE(dir.exists("NAMES.dat"));
}

TEST(EntryDeathTest, NamesFileOfNineRecordsOpensNoReport) {
  const RunDir dir;
  dir.write("NAMES.dat", kCaseNames.substr(0, kCaseNames.rfind("case.epf")));
  dir.write("case.dat", "Title\n" + kControl1 + kControl2 + "0\n");
  EXPECT_EXIT(run_entry_in(dir), ::testing::ExitedWithCode(10), "'NAMES.dat'.*record 10");
  EXPECT_FALSE(dir.exists("case.out"));
}

// A path record that cannot be read leaves the path empty in a fresh process: nothing opens it.
TEST(EntryDeathTest, UnreadableInputPathInAFreshProcessCannotBeOpened) {
  const RunDir dir;
  dir.write("NAMES.dat", std::string("1.0\n\n\n\n\x01wall.dat\n"));
  EXPECT_EXIT(run_entry_in(dir), ::testing::ExitedWithCode(12),
              "PLEASE CREATE AN INPUT DATA FILE AND SAVE IT\n BEFORE COMPUTATION.  TRY IT "
              "AGAIN!\nFATAL READ ERROR: cannot open file ''");
}

// The fatal read errors of the input and the files of the run: the exit code, the message naming
// the file, and the report holding everything written before the error.
TEST(EntryDeathTest, FatalReadErrorsOfTheRun) {
  const std::string kStage = spaces(6) + a70("Title");
  const struct {
    const char* what;
    std::string names;  // empty: the usual names file
    std::string input;  // "-": no input file
    int code;
    const char* message;
    std::vector<std::string> report_tail;  // the last lines of the report; "-": no report
  } kCases[] = {
      {"missing input", "", "-", 10, "end of file in file 'case.dat'", {}},
      {"input ends inside control record 2",
       "",
       "Title\n" + kControl1 + "40 6.0\n",
       10,
       "end of file in file 'case.dat'",
       {kStrutsLine, ""}},
      {"non-numeric item in control record 1",
       "",
       "Title\n1 0 0 A 0 0\n",
       11,
       "bad value in file 'case.dat'",
       {}},
      {"non-numeric item in control record 2",
       "",
       "Title\n" + kControl1 + "40 six\n",
       11,
       "bad value in file 'case.dat'",
       {kStrutsLine, ""}},
      {"end value 7 of a last stage with no problem after it",
       "",
       "Title\n1 0 0 0 0 0 0 0 3 0 0 0 0 0 0\n" + kControl2 + "7\n",
       10,
       "end of file in file 'case.dat'",
       {}},
      {"report in a missing directory",
       "1.0\n\n\n\ncase.dat\nnowhere/case.out\ncase.plt\ncase.log\ncase.pyc\ncase.epf\n",
       "Title\n",
       12,
       "cannot open file 'nowhere/case.out'",
       {"-"}},
      {"iteration log that is a directory",
       "1.0\n\n\n\ncase.dat\ncase.out\ncase.plt\n.\ncase.pyc\ncase.epf\n",
       "Title\n",
       12,
       "cannot open file '.'",
       {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const RunDir dir;
    dir.write("NAMES.dat", c.names.empty() ? kCaseNames : c.names);
    if (c.input != "-") dir.write("case.dat", c.input);
    EXPECT_EXIT(run_entry_in(dir), ::testing::ExitedWithCode(c.code),
                std::string("FATAL READ ERROR: ") + c.message);
    if (!c.report_tail.empty() && c.report_tail[0] == "-") {
      EXPECT_FALSE(dir.exists("case.out"));
      continue;
    }
    ASSERT_TRUE(dir.exists("case.out"));
    EXPECT_TRUE(dir.exists("case.dat"));
    const std::vector<std::string> report = dir.lines("case.out");
    if (c.report_tail.empty()) {
      // The error came before the first banner was finished, or after a complete problem.
      EXPECT_TRUE(report.empty() || report.back() != testing::kEndOfAnalysis);
      continue;
    }
    ASSERT_GE(report.size(), c.report_tail.size());
    EXPECT_TRUE(matches_at(report, report.size() - c.report_tail.size(), c.report_tail));
    EXPECT_TRUE(matches_at(report, 20, {"", "", kStage}));
    const std::vector<std::string> log = dir.lines("case.log");
    EXPECT_EQ(log, (std::vector<std::string>{"", "", kStage}));
  }
}

TEST(EntryDeathTest, NumberedStopWritesItsNumberAndExitsWithIt) {
  EXPECT_EXIT(end_after(NumberedStop{4}), ::testing::ExitedWithCode(4), "^STOP 4\n$");
  EXPECT_EXIT(end_after(NumberedStop{2}), ::testing::ExitedWithCode(2), "^STOP 2\n$");
  EXPECT_EXIT(end_after(NumberedStop{0}), ::testing::ExitedWithCode(0), "^$");
}

}  // namespace
}  // namespace torven
