// The banner block and the stage lines.
#include "report/banner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "run/run_dir.h"

namespace torven {
namespace {

using testing::a70;
using testing::rule;
using testing::spaces;

struct Written {
  std::ostringstream report_text, log_text;
  // Both writers are bound to the streams above, which must therefore be declared first so that
  // they exist when the writers are built.
  TextOut report{report_text}, log{log_text};

  // Splits at newlines without keeping them. A closing newline adds no extra entry, so an empty
  // string at the end of the result stands for an empty line that was really written.
  static std::vector<std::string> lines_of(const std::ostringstream& text) {
    std::vector<std::string> out;
    std::istringstream in(text.str());
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  std::vector<std::string> report_lines() const { return lines_of(report_text); }
  std::vector<std::string> log_lines() const { return lines_of(log_text); }
};

RUNSTATE run_state(int stage) {
  RUNSTATE run;
  run.names.VERSN = "2.5.1       ";
  run.names.FINP = "/data/walls/north wall.dat";
  run.names.FOUT = "/results/north.out";
  run.names.FPLT = "/results/north.plt";
  run.stage = stage;
  // The two titles differ so that the stage line tests can tell which one was printed. Each is ten
  // blanks longer than its a70 text, and those blanks must not appear in the expected lines.
  run.TITLE = a70("TITLE OF THIS PROBLEM") + spaces(10);
  run.TITLE1 = a70("TITLE OF THE FIRST PROBLEM") + spaces(10);
  return run;
}

const LocalDateTime kMarch5{2024, 3, 5, 9, 7, 3};

TEST(Banner, FirstProblemBlockLineByLine) {
  Written w;
  write_banner(w.report, run_state(1), kMarch5);
  std::vector<std::string> expected =
      testing::banner_lines("2.5.1", "/data/walls/", "north wall.dat", "north.out", "north.plt");
  // The last line is replaced by the one for the fixed time, where day, hour, minute and second
  // are padded to two digits: 5 becomes 05 and 7 becomes 07.
  expected.back() = spaces(15) + "Date:  March 05, 2024     Time:  09:07:03";
  EXPECT_EQ(w.report_lines(), expected);
}

TEST(Banner, LaterProblemStartsWithTwoEmptyLines) {
  Written w;
  write_banner(w.report, run_state(2), kMarch5);
  const std::vector<std::string> lines = w.report_lines();
  // Stops the test here if the banner is too short, since the indexing below would otherwise read
  // past the end.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], rule('='));
}

TEST(Banner, DateLineOfEveryMonthAndNoneForAnInvalidMonth) {
  const char* const kMonths[] = {"January",   "February", "March",    "April",
                                 "May",       "June",     "July",     "August",
                                 "September", "October",  "November", "December"};
  // Runs one month past each end of the year, so 0 and 13 cover the invalid values next to January
  // and December.
  for (int month = 0; month <= 13; ++month) {
    Written w;
    write_banner(w.report, run_state(1), {1999, month, 28, 23, 59, 58});
    const std::vector<std::string> lines = w.report_lines();
    if (month >= 1 && month <= 12) {
      EXPECT_EQ(lines.back(),
                spaces(15) + "Date:  " + kMonths[month - 1] + " 28, 1999     Time:  23:59:58");
    } else {
      // An invalid month leaves the date line empty but still written, so the rule stays second to
      // last.
      EXPECT_EQ(lines.back(), "") << month;
      EXPECT_EQ(lines[lines.size() - 2], rule('-')) << month;
    }
  }
}

// The extension keeps five characters with its dot; every part is printed without its trailing
// blanks, blanks inside it stay.
TEST(Banner, PathPartsAsPrinted) {
  // The extension is cut before its blanks are dropped: ".datafile" becomes ".data", and ".l   x"
  // becomes ".l" with three blanks, which then go, so the x is lost. Name and extension are
  // trimmed separately, which turns "wall .dat" into "wall.dat".
  const struct {
    const char* FINP;
    const char* FOUT;
    std::vector<std::string> lines;  // lines 10 to 12 of the banner
  } kCases[] = {
      {"/data/wall.datafile",
       "/r/north.out",
       {"     Path to file locations      : /data/", "     Name of input data file     : wall.data",
        "     Name of output file         : north.out"}},
      {"/data/wall .dat",
       "/r/out  .lis",
       {"     Path to file locations      : /data/", "     Name of input data file     : wall.dat",
        "     Name of output file         : out.lis"}},
      {"/data/north wall.dat",
       "/r/out.l   x",
       {"     Path to file locations      : /data/",
        "     Name of input data file     : north wall.dat",
        "     Name of output file         : out.l"}},
  };
  for (const auto& c : kCases) {
    Written w;
    RUNSTATE run = run_state(1);
    run.names.FINP = c.FINP;
    run.names.FOUT = c.FOUT;
    write_banner(w.report, run, kMarch5);
    const std::vector<std::string> lines = w.report_lines();
    ASSERT_GE(lines.size(), 13u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 10, lines.begin() + 13), c.lines) << c.FINP;
  }
}

TEST(StageLine, ThreeFormsInReportAndLog) {
  // More than one stage prints the stage number in two columns with the first problem's title, and
  // 100 turns into asterisks. With NSTAGE 1 or 0, stage 1 prints the current title without a
  // number; stage 2 under NSTAGE 1 is labelled as long term and takes the first problem's title.
  const struct {
    int NSTAGE;
    int stage;
    std::string line;
  } kCases[] = {
      {2, 1, spaces(6) + "Stage No : 1  " + a70("TITLE OF THE FIRST PROBLEM")},
      {2, 2, spaces(6) + "Stage No : 2  " + a70("TITLE OF THE FIRST PROBLEM")},
      {3, 100, spaces(6) + "Stage No :**  " + a70("TITLE OF THE FIRST PROBLEM")},
      {1, 1, spaces(6) + a70("TITLE OF THIS PROBLEM")},
      {0, 1, spaces(6) + a70("TITLE OF THIS PROBLEM")},
      {1, 2, spaces(6) + "Long Term :  " + a70("TITLE OF THE FIRST PROBLEM")},
  };
  for (const auto& c : kCases) {
    Written w;
    write_stage_line(w.report, w.log, run_state(c.stage), c.NSTAGE);
    const std::vector<std::string> expected = {"", "", c.line};
    EXPECT_EQ(w.report_lines(), expected) << c.NSTAGE << " " << c.stage;
    EXPECT_EQ(w.log_lines(), expected) << c.NSTAGE << " " << c.stage;

    // The repeated line goes to the report alone and follows one empty line instead of two.
    Written again;
    repeat_stage_line(again.report, run_state(c.stage), c.NSTAGE);
    EXPECT_EQ(again.report_lines(), (std::vector<std::string>{"", c.line}));
  }
}

TEST(SplitPath, AbsoluteDirectoryNameAndExtension) {
  // The last dot starts the extension, so "archive.tar.gz" gives ".gz", but a dot that begins the
  // name does not: ".hidden" has no extension. The directory is resolved, "/a/./b/../" becoming
  // "/a/", and the drive is empty throughout.
  const struct {
    const char* path;
    PathParts parts;
  } kCases[] = {
      {"/a/b/wall.dat", {"", "/a/b/", "wall", ".dat"}},
      {"/a/./b/../wall.d", {"", "/a/", "wall", ".d"}},
      {"/a/archive.tar.gz", {"", "/a/", "archive.tar", ".gz"}},
      {"/a/README", {"", "/a/", "README", ""}},
      {"/a/.hidden", {"", "/a/", ".hidden", ""}},
      {"/a/wall.", {"", "/a/", "wall", "."}},
  };
  for (const auto& c : kCases) {
    const PathParts p = split_path(c.path);
    EXPECT_EQ(p.drive, c.parts.drive) << c.path;
    EXPECT_EQ(p.dir, c.parts.dir) << c.path;
    EXPECT_EQ(p.name, c.parts.name) << c.path;
    EXPECT_EQ(p.ext, c.parts.ext) << c.path;
  }
  const testing::RunDir dir;
  // Declared after dir, so it is destroyed first, while the directory still exists.
  const testing::InDir in(dir.path());
  const PathParts bare = split_path("wall.dat");
  // A path without a directory gets the current one.
  EXPECT_EQ(bare.dir, dir.shown());
  EXPECT_EQ(bare.name, "wall");
}

}  // namespace
}  // namespace torven
