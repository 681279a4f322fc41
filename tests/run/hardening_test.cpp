// Every way a run ends leaves the report, the iteration log and the plot file complete and
// closed; and inputs that once broke the engine now end the run in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "common/failures.h"
#include "input/record_reader.h"
#include "platform/platform.h"
#include "run/failure_exit.h"
#include "run/names_file.h"
#include "run/run_dir.h"
#include "run/run_files.h"
#include "run/stage_loop.h"
#include "support/free_records.h"
#include "torven.h"

namespace torven {
namespace {

using namespace testing;

using Lines = std::vector<std::string>;

const std::string kRecord2 = "40 6.0 2.0 0.001 0.0 12.0 240.0 10 0 0 0";

// The title and the control records of a problem: 40 increments of 6 in and MAXIT 10 unless
// `record2` says otherwise.
std::string bare_problem(const std::string& record1, const std::string& record2 = kRecord2) {
  return "Title\n" + record1 + "\n" + record2 + "\n";
}

// One elastic section over the 20 ft of the wall and no moment-curvature sets: the records from
// the wall sections to the station lists.
const std::string kOneSection =
    "0.0 20.0 1\n1 1 0 0\n'STEEL'\n12.0 0 0 0 0 0 0 0\n0 0 0 1000.0 0 0 0 0 29.0E6 0 0 0\n"
    "0 0 0 0 0 0 0 0 0\n'NONE'\n0 0\n";

// The result group of a run in which no problem reached its result tables: the record NSTAGE,
// 0, IUNIT and the empty tie-back and strut parts.
Lines empty_final_group(int nstage, int iunit) {
  return {int_record({nstage, 0, iunit}), int_record({0}), int_record({0})};
}

// The names of the files in `dir` that this process still holds open.
std::vector<std::string> open_files_in(const fs::path& dir) {
  std::vector<std::string> open;
  for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    const fs::path target = fs::read_symlink(fd.path(), ec);
    if (!ec && target.parent_path() == dir) open.push_back(target.filename().string());
  }
  return open;
}

bool ends_with(const Lines& lines, const Lines& tail) {
  return lines.size() >= tail.size() && matches_at(lines, lines.size() - tail.size(), tail);
}

// A run through WALMAIN with a fresh engine that catches what ends the process: the files as
// they are left, and the exit code the entry would end the process with (0 after a return).
struct Ended {
  RunDir dir;
  int code = 0;
  Lines report, log, plot;
  std::vector<std::string> open;

  explicit Ended(const std::string& input, const std::string& names = kCaseNames) {
    dir.write("NAMES.dat", names);
    dir.write("case.dat", input);
    auto engine = std::make_unique<Engine>();
    try {
      dir.run(*engine);
    } catch (const FatalReadError& error) {
      code = error.exit_code();
    } catch (const NumberedStop& stop) {
      code = stop.code;
    }
    open = open_files_in(dir.path());
    report = dir.lines("case.out");
    log = dir.lines("case.log");
    plot = dir.lines("case.plt");
  }
};

const Lines kEnd = {"", "", kEndOfAnalysis};

// Each orderly end: the report holds what came before the end, then the message of the end (if
// any) and "END OF ANALYSIS"; the log ends with "END OF ANALYSIS"; the plot file with the final
// group; and no file of the run is left open.
TEST(RunEnds, EveryOrderlyEndLeavesCompleteClosedFiles) {
  const struct {
    const char* what;
    std::string input;
    Lines report_tail;  // the lines just before "END OF ANALYSIS"
  } kCases[] = {
      {"negative MAXIT",
       bare_problem("1 0 0 0 0 0 0 0 1 0 0 0 0 0 0", "40 6.0 2.0 0.001 0.0 12.0 240.0 -1 0 0 0"),
       {kIncrements + "        40", kLength + "     6.000 IN"}},
      {"negative NSPEC",
       bare_problem("1 -1 0 0 0 0 0 0 1 0 0 0 0 0 0"),
       {kTolerance + " 1.000E-03 IN", kIterations + "        10"}},
      {"negative NWS", bare_problem("1 0 -1 0 0 0 0 0 1 0 0 0 0 0 0"), {"", spaces(20)}},
      {"storage message",
       bare_problem("1 21 0 0 0 0 0 0 1 0 0 0 0 0 0"),
       {"", "", "     TOO MUCH DATA FOR AVAILABLE STORAGE", "", ""}},
      {"stations not in order",
       bare_problem("1 2 0 0 0 0 0 0 1 0 0 0 0 0 0") + "1 10 0.0 0.0\n1 5 0.0 0.0\n",
       {spaces(10) + " 10" + spaces(7) + " 1" + spaces(8) + " 0.000E+00" + spaces(9) + "NONE", "",
        "", "     ERROR STOP -- STATIONS NOT IN ORDER"}},
      {"table 4 beyond the end",
       bare_problem("1 0 1 1 0 0 0 0 1 0 0 0 0 0 0") + kOneSection +
           "1\n1 41 41 100.0 0.0 0.0\n0\n",
       {"", "", "     ERROR -- NON-ZERO TABLE 4 DATA BEYOND END"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Ended run(c.input);
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(run.open.empty());
    Lines tail = c.report_tail;
    tail.insert(tail.end(), kEnd.begin(), kEnd.end());
    EXPECT_TRUE(ends_with(run.report, tail));
    EXPECT_TRUE(ends_the_analysis(run.report));
    EXPECT_TRUE(ends_the_analysis(run.log));
    EXPECT_TRUE(ends_with(run.plot, empty_final_group(1, 1)));
  }
}

// The normal end: the report and the log end with "END OF ANALYSIS" after the results, and the
// plot file with the full final group of the 41 stations.
TEST(RunEnds, NormalEndLeavesTheFullFinalGroup) {
  const Ended run(bare_problem("1 0 0 0 0 0 0 0 1 0 0 0 0 0 0") + "0\n");
  EXPECT_EQ(run.code, 0);
  EXPECT_TRUE(run.open.empty());
  EXPECT_TRUE(ends_the_analysis(run.report));
  EXPECT_TRUE(ends_the_analysis(run.log));
  ASSERT_GE(run.plot.size(), 44u);
  EXPECT_EQ(run.plot[run.plot.size() - 44], int_record({1, 41, 1}));
  EXPECT_TRUE(ends_with(run.plot, {int_record({0}), int_record({0})}));
}

// A fatal read error of each kind leaves WALMAIN with every file of the run closed and holding
// what was written before it; nothing of the end of the run is written.
TEST(RunEnds, EveryFatalReadErrorLeavesTheFilesClosed) {
  const std::string kRecord1 = "1 0 0 0 0 0 0 0 1 0 0 0 0 0 0";
  const Lines kAfterRecord1 = {kStruts + " 0", ""};
  const struct {
    const char* what;
    std::string input;
    std::string names;
    int code;
    Lines report_tail;  // empty: nothing was written before the error
  } kCases[] = {
      {"end of the file", bare_problem(kRecord1, "40 6.0"), kCaseNames, 10, kAfterRecord1},
      {"bad value", bare_problem(kRecord1, "40 six"), kCaseNames, 11, kAfterRecord1},
      {"log that cannot be opened",
       bare_problem(kRecord1) + "0\n",
       "1.0\n\n\n\ncase.dat\ncase.out\ncase.plt\n.\ncase.pyc\ncase.epf\n",
       12,
       {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Ended run(c.input, c.names);
    EXPECT_EQ(run.code, c.code);
    EXPECT_TRUE(run.open.empty());
    EXPECT_TRUE(run.dir.exists("case.out"));
    EXPECT_TRUE(run.dir.exists("case.plt"));
    EXPECT_TRUE(c.report_tail.empty() ? run.report.empty() : ends_with(run.report, c.report_tail));
    EXPECT_EQ(std::count(run.report.begin(), run.report.end(), kEndOfAnalysis), 0);
    EXPECT_EQ(std::count(run.log.begin(), run.log.end(), kEndOfAnalysis), 0);
    EXPECT_TRUE(run.plot.empty());
  }
}

// A first problem that has something in every file: a pressure group, a p-y group, the result
// group with a tie back, a strut and their wales. NSTAGE is 2 and the problem ends with `kcont`.
std::string full_problem(int kcont) {
  return "Two sections, tie back, strut, wales, pressure table, user curves\n"
         "1 2 2 2 2 1 0 2 2 0 1 1 1 1 1\n"
         "40 6.0 10.0 1.0E-4 120.0 12.0 240.0 30 0 0 0\n"
         "1 10 0.0 0.0\n3 40 0.0 0.0\n"
         "0.0 10.0 1\n10.0 20.0 2\n"
         "1 1 0 0\n'TAPERED'\n12.0 0 0 0 0 0 0 0\n0 0 0 1000.0 0 0 0 0 29.0E6 0 0 1\n"
         "12.0 0 0 0 0 0 0 0\n0 0 0 800.0 0 0 0 0 29.0E6 0 0\n0 0 0 0 0 0 0 0 0\n'NONE'\n"
         "2 2 0 0\n'PLAIN'\n12.0 0 0 0 0 0 0 0\n0 0 0 800.0 0 0 0 0 29.0E6 0 0 0\n"
         "0 0 0 0 0 0 0 0 0\n'NONE'\n"
         "0 0\n0 0\n"
         "2\n1 0 0 500.0 1000.0 0.0\n1 20 20 0.0 0.0 100.0\n"
         "1\n30 40 1 500.0 0.0\n"
         "3.0 1.0 29.0E6 20.0 15.0 8.0 10000.0\n8.0 2.0 29.0E6 10.0 0.0 10.0\n"
         "2\n1 0 0 0\n1 0 0 0\n"
         "1\n10.0 0.8 1.0\n20.0 0.9 1.0\n"
         "3\n0.0 0.0\n120.0 0.5\n240.0 0.5\n"
         "20 3 1.0 1.0\n-1.0 10.0\n0.0 0.0\n1.0 -10.0\n"
         "40 3 2*\n-1.0 20.0\n0.0 0.0\n1.0 -20.0\n" +
         std::to_string(kcont) + "\n";
}

// Lines with the date line, which differs from run to run, masked.
Lines undated(Lines lines) {
  for (std::string& line : lines) {
    if (is_date_line(line)) line = "<date>";
  }
  return lines;
}

// The files of a run that ends in order after the first problem (KCONT 0), without the closing
// "END OF ANALYSIS" of the report and the log: everything that a run ended by a stop or a fatal
// read error after that problem (KCONT 1) must have written. Its final group of the plot file
// holds the same records as the group a problem ending with KCONT 1 writes.
struct Reference {
  Lines report, log, plot;
  explicit Reference(const RunDir& dir) {
    dir.write_case(full_problem(0));
    auto engine = std::make_unique<Engine>();
    dir.run(*engine);
    report = undated(dir.lines("case.out"));
    log = dir.lines("case.log");
    plot = dir.lines("case.plt");
    EXPECT_TRUE(ends_the_analysis(report));
    EXPECT_TRUE(ends_the_analysis(log));
    report.resize(report.size() - kEnd.size());
    log.resize(log.size() - kEnd.size());
  }
};

void expect_files_as(const RunDir& dir, const Reference& reference) {
  EXPECT_EQ(undated(dir.lines("case.out")), reference.report);
  EXPECT_EQ(dir.lines("case.log"), reference.log);
  EXPECT_EQ(dir.lines("case.plt"), reference.plot);
}

// The entry run in `dir`; ends the (death-test child) process with its result.
[[noreturn]] void run_entry_in(const RunDir& dir) {
  const InDir in(dir.path());
  std::exit(ITORVEN(TORVEN_HANDSHAKE_A, TORVEN_HANDSHAKE_B));
}

// A fatal read error at the start of the second problem ends the process with its code; the
// report, the log and the plot file hold everything the first problem wrote.
TEST(RunEndsDeathTest, FatalReadErrorAfterAProblemKeepsAllItWrote) {
  const RunDir dir;
  const Reference reference(dir);
  const struct {
    const char* what;
    std::string next;
    int code;
    const char* message;
  } kCases[] = {
      {"the file ends before the next title", "", 10,
       "FATAL READ ERROR: end of file in file 'case.dat'"},
      {"a bad value in the next control record", "Next\n1 0 0 A 0 0 0 0 2 0 0 0 0 0 0\n", 11,
       "FATAL READ ERROR: bad value in file 'case.dat'"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    dir.write_case(full_problem(1) + c.next);
    EXPECT_EXIT(run_entry_in(dir), ::testing::ExitedWithCode(c.code), c.message);
    expect_files_as(dir, reference);
  }
}

// An input stream whose end raises a numbered stop: the stop arises where the next record would be
// read, as a stop of the soil or earth-pressure calculations arises in the middle of a problem.
class StopAtTheEnd : public std::streambuf {
 public:
  StopAtTheEnd(std::string text, int code) : text_(std::move(text)), code_(code) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override { throw NumberedStop{code_}; }

 private:
  std::string text_;
  int code_;
};

// What ITORVEN and WALMAIN do around the run of stages, with the input read from `input`: the
// files of the run opened, the stages run, and a stop caught only after the files have been
// closed by the unwinding; then the end of the process after the stop.
[[noreturn]] void run_stages_to_stop(const RunDir& dir, const std::string& input, int code) {
  const InDir in(dir.path());
  auto engine = std::make_unique<Engine>();
  NamesRecords& paths = engine->run.names;
  std::ifstream names(kNamesFile);
  if (!read_names_file(names, paths, console())) std::exit(98);
  try {
    RunFiles files;
    files.open_run_files(paths);
    StopAtTheEnd source(input, code);
    std::istream stream(&source);
    stream.exceptions(std::ios::badbit);  // the stop passes through the stream
    RecordReader reader(stream, paths.FINP);
    TextOut report(files.report);
    TextOut log(files.log);
    TextOut plot(files.plot);
    RunIO io{reader, report, log, plot};
    run_stages(*engine, io);
  } catch (const NumberedStop& stop) {
    end_after(stop);
  }
  std::exit(99);
}

TEST(RunEndsDeathTest, NumberedStopAfterAProblemKeepsAllItWrote) {
  const RunDir dir;
  const Reference reference(dir);
  // The stops of the soil and earth-pressure calculations, and the stop without a number.
  for (const int code : {1, 2, 4, 0}) {
    SCOPED_TRACE(code);
    const std::string console = code == 0 ? "^$" : "^STOP " + std::to_string(code) + "\n$";
    EXPECT_EXIT(run_stages_to_stop(dir, full_problem(1), code), ::testing::ExitedWithCode(code),
                console);
    expect_files_as(dir, reference);
  }
}

// Inputs that once broke the engine, each the smallest that showed its fault. Every one now ends
// the run in order: with the storage message where a count or a station does not fit, with the
// line naming a value that is not a finite number, or after the analysis where nothing is beyond
// a table; or with the stop that a sound input of its kind meets. No file of the run holds a
// number that is not finite.
TEST(Hardening, InputsThatOnceBrokeTheEngineEndInOrder) {
  const std::string kTooMuchData = "     TOO MUCH DATA FOR AVAILABLE STORAGE";
  const std::string kCompleted = "     ***** ANALYSIS COMPLETED *****";
  const struct {
    const char* what;
    std::string input;
    std::string message;  // a line the report must hold (before "END OF ANALYSIS")
    int code = 0;         // the stop that ends the run, 0 for an orderly end
  } kCases[] = {
      // The station beside a slope point was computed as station + 1, which overflowed.
      {"slope point at the largest station number",
       bare_problem("1 1 0 0 0 0 0 0 1 0 0 0 0 0 0") + "2 2147483647 0.0 0.0\n", kTooMuchData},
      // The tie backs and struts were counted as NTB + NSTRUT, which overflowed into a small
      // count, and the anchor echo then ran NTB rows beyond the anchor table.
      {"tie backs and struts beyond the integer limit together",
       bare_problem("1 0 1 1 0 0 0 0 1 0 2147483647 0 0 0 1") + kOneSection + "0\n0\n",
       kTooMuchData},
      // The supports were summed as NSPR + NTB + NLOAD + NSTRUT, which overflowed for a
      // negative spring count and a tie-back count at the integer limit.
      {"negative counts summed below the integer limit",
       bare_problem("1 0 1 1 0 0 0 0 1 0 -2147483648 0 0 0 0") + kOneSection + "0\n-5\n0\n",
       kCompleted},
      // A zero pivot saved at the slope point left deflections that were no numbers, in the
      // iteration
      // log and the results.
      {"a wall of no stiffness held by a slope at its last station",
       "Title\n1 1 1 1 0 0 0 0 1 0 0 0 0 0 0\n40 6.0 2.0 0.001 0.0 12.0 240.0 10 0 0 0\n"
       "3 40 0.0 0.0\n0.0 20.0 1\n1 1 0 0\n'STEEL'\n12.0 0 0 0 0 0 0 0\n"
       "0 0 0 1000.0 0 0 0 0 0.0 0 0 0\n0 0 0 0 0 0 0 0 0\n'NONE'\n0 0\n1\n"
       "1 0 0 1000.0 0 0\n0\n0\n",
       "     THE DEFLECTION AT STATION -1 IS NOT A FINITE NUMBER"},
      // The EI of a huge moment at a tiny curvature was echoed, and the iteration ran on it.
      {"a moment-curvature point whose EI overflows",
       "Title\n1 0 1 1 0 0 0 0 1 0 0 0 0 0 0\n40 6.0 2.0 0.001 0.0 12.0 240.0 10 0 0 0\n"
       "0.0 20.0 1\n1 1 0 1\n'SHAFT'\n12 0 0 0 0 0 0 0 3e6\n2 0 0 12 0 0 0 0 0 0 0\n"
       "0 4000 0 0 0 0 0 0 0 0\n'NONE'\n0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n"
       "0 0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0\n0 1\n"
       "0 0\n0 3\n0 0\n-1E308 1.0E-6\n2900000.0 1.0E-4\n0\n0\n0\n",
       "     THE EI OF POINT 2 OF SET 1 IS NOT A FINITE NUMBER"},
      // The moment of inertia times the modulus overflowed into the stiffness and load echo.
      {"a flexural rigidity beyond the range of the numbers",
       "Title\n1 0 1 1 0 0 0 0 1 0 0 0 0 0 0\n40 6.0 2.0 0.001 0.0 12.0 240.0 10 0 0 0\n"
       "0.0 20.0 1\n1 1 0 0\n'STEEL'\n12.0 0 0 0 0 0 0 0\n"
       "0 0 0 1000.0 0 0 0 0 1E308 0 0 0\n0 0 0 0 0 0 0 0 0\n'NONE'\n0 0\n0\n0\n0\n",
       "     THE FLEXURAL RIGIDITY AT STATION 0 IS NOT A FINITE NUMBER"},
      // The area times the modulus of a tie back overflowed into its row of the echo.
      {"a tie back whose stiffness overflows",
       "Title\n1 0 1 1 0 0 0 0 1 0 1 0 0 0 0\n40 6.0 2.0 0.001 0.0 12.0 240.0 10 0 0 0\n"
       "0.0 20.0 1\n1 1 0 0\n'STEEL'\n12.0 0 0 0 0 0 0 0\n"
       "0 0 0 1000.0 0 0 0 0 29.0E6 0 0 0\n0 0 0 0 0 0 0 0 0\n'NONE'\n0 0\n0\n0\n"
       "12.0 1E308 1E308 20.0 0.0 8.0 0.0\n0\n",
       "     THE SPRING STIFFNESS AT STATION 24 IS NOT A FINITE NUMBER"},
      // The wale moment of a tie back spaced beyond the range of the numbers was no number; the
      // run ended on it, but the plot file's last group still wrote it with the anchors.
      {"a wale whose span squared overflows",
       "Title\n1 0 1 1 0 0 0 0 1 0 1 0 1 0 0\n40 6.0 2.0 0.001 0.0 12.0 240.0 10 0 0 0\n"
       "0.0 20.0 1\n1 1 0 0\n'STEEL'\n12.0 0 0 0 0 0 0 0\n"
       "0 0 0 1000.0 0 0 0 0 29.0E6 0 0 0\n0 0 0 0 0 0 0 0 0\n'NONE'\n0 0\n0\n0\n"
       "12.0 1.0 29.0E6 20.0 0.0 1E200 1000.0\n1\n1 0 0 0\n0\n",
       "     THE FORCE OF TIE BACK 1 IS NOT A FINITE NUMBER"},
      // An excavation surface 1E308 above the wall top put a curve depth beyond the range of the
      // numbers into the p-y curve file (the curve's points were finite).
      {"a p-y curve depth beyond the range of the numbers",
       "Title\n1 0 1 1 0 0 2 0 1 0 0 0 0 0 0\n"
       "40 6.0 10.0 1.0E-5 120.0 12.0 240.0 100 0 0 0\n0.0 20.0 1\n1 1 0 0\n'STEEL'\n"
       "12.0 0 0 0 0 0 0 0\n0 0 0 1000.0 0 0 0 0 29.0E6 0 0 0\n0 0 0 0 0 0 0 0 0\n'NONE'\n0 0\n"
       "1\n1 0 0 500.0 0.0 0.0\n0\n-1E308 12.0 12.0 180.0 180.0 1.0 1 0.0 0.0\n"
       "0.0 0.0 0.0 0.0 0.0 0.0\n0\n1 1 0.0\n6 0.0 480.0\n0.0900 1000.0 0.0 0.0 0.0 0.0\n"
       "0.0900 1000.0 0.0 0.0 0.0 0.0\n0\n",
       "     THE DEPTH OF P-Y CURVE 4 IS NOT A FINITE NUMBER"},
      // With a layer top at 1E308 as well, the backfill-side depth of the first curve was -Inf, and
      // the line that ended the run on that curve printed it.
      {"a backfill-side curve depth beyond the range of the numbers",
       "Title\n1 0 1 1 0 0 2 0 1 0 0 0 0 0 0\n"
       "40 12 100.0 1.0E-5 120 192 480 0 0 0 0\n0.0 40 1\n1 1 0 0\n'PILE'\n12 0 0 0 0 0 0 0\n"
       "0 0 0 1000.0 0 0 0 0 29.0E6 0 0 0\n0 0 0 0 0 0 0 0 0\n'NONE'\n0 0\n1\n"
       "1 0 0 1000 0.0 0.0\n0\n-1E308 192 48 1200 1200 1.8 0 0.0 0\n0 0 0 0 0 0\n0\n1 2 0.0\n"
       "4 1E308 600\n0.0625 0.0625 35 0.0 0 0.0\n0.0625 0 35 0.0 0 0.0\n0\n",
       "     THE DEPTH OF P-Y CURVE 1 IS NOT A FINITE NUMBER"},
      // The slopes and moments of a wall of no wall sections divided by an increment that squares
      // to
      // zero.
      {"an increment too small to divide the deflections by",
       "Title\n1 0 0 0 0 0 0 0 1 0 0 0 0 0 0\n"
       "40 1E-310 2.0 0.001 0.0 12.0 240.0 0 0 0 0\n0\n",
       "     A RESULT AT STATION 0 IS NOT A FINITE NUMBER"},
      // The strength at the cut was interpolated through a product that overflowed; it is now the
      // same line through the fraction of the layer.
      {"a strength whose step to the cut at the wall tip overflows",
       "Title\n1 0 1 1 0 0 2 0 1 0 0 0 0 0 0\n40 6.0 2.0 0.001 0.0 12.0 240.0 10 0 0 0\n"
       "0.0 20.0 1\n1 1 0 0\n'STEEL'\n12.0 0 0 0 0 0 0 0\n"
       "0 0 0 1000.0 0 0 0 0 29.0E6 0 0 0\n0 0 0 0 0 0 0 0 0\n'NONE'\n0 0\n0\n0\n"
       "120.0 12.0 12.0 180.0 180.0 1.0 1 0.0 0.0\n0 0 0 0 0 0\n0\n1 1 0.0\n"
       "3 0.0 480.0\n0.07 1E308 0 0.005 0 0\n0.07 20.0 0 0.005 0 0\n0\n",
       "               21.00     6.3333+307          0.000     5.0000E-03     0.0000E+00"},
      // The friction angle of the strength rows overflowed when turned into radians and back.
      {"a friction angle too large to turn into radians",
       "Title\n1 0 1 1 0 0 2 0 1 0 0 0 0 0 0\n40 6.0 2.0 0.001 0.0 12.0 240.0 10 0 0 0\n"
       "0.0 20.0 1\n1 1 0 0\n'STEEL'\n12.0 0 0 0 0 0 0 0\n"
       "0 0 0 1000.0 0 0 0 0 29.0E6 0 0 0\n0 0 0 0 0 0 0 0 0\n'NONE'\n0 0\n0\n0\n"
       "120.0 12.0 12.0 180.0 180.0 1.0 1 0.0 0.0\n0 0 0 0 0 0\n0\n1 1 0.0\n"
       "4 0.0 480.0\n0.07 0 1E308 0 90 0\n0.07 0 32 0 90 0\n0\n",
       "     A STRENGTH PARAMETER OF ROW 1 IS NOT A FINITE NUMBER"},
      // The mean unit weight of the backfill side was written in a curve's header though the curve
      // was finite.
      {"a unit weight whose mean over the backfill side overflows",
       "Title\n1 0 1 1 0 0 2 0 1 0 0 0 0 0 0\n"
       "60 6.0 10.0 1.0E-5 148.0 72.0 360.0 100 0 0 0\n0.0 30.0 1\n1 1 0 0\n'HP'\n"
       "10.1 0 0 0 0 0 0 0\n0 0 0 210.0 0 0 0 0 29.0E6 0 0 0\n0 0 0 0 0 0 0 0 0\n"
       "'NONE'\n0 0\n0\n0\n144.0 72.0 10.1 240.0 240.0 1.0 1 0.0 0.0\n0 0 0 0 0 0\n0\n"
       "2 1 0.0\n3 0.0 240.0\n-1E308 10.0 0.0 0.005 0.0 0.0\n"
       "0.0723 12.0 0.0 0.004 0.0 0.0\n2 240.0 600.0\n0.0721 12.0 0.0 0.005 500.0 0.0\n"
       "0.0723 16.0 0.0 0.005 500.0 0.0\n0\n",
       "     ERROR -- NO FINITE P-Y CURVE FOR SUBLAYER  1 AT DEPTH     12.01 FT"},
      // The scaled point was echoed and written to the plot file.
      {"a user curve point times a huge multiplier",
       "Title\n1 0 1 1 0 0 0 1 1 0 0 0 0 0 0\n40 6.0 2.0 0.001 0.0 12.0 240.0 10 0 0 0\n"
       "0.0 20.0 1\n1 1 0 0\n'STEEL'\n12.0 0 0 0 0 0 0 0\n"
       "0 0 0 1000.0 0 0 0 0 29.0E6 0 0 0\n0 0 0 0 0 0 0 0 0\n'NONE'\n0 0\n0\n0\n"
       "20 2 -1E308 1.0\n-1.0 10.0\n1.0 -10.0\n0\n",
       "     POINT 1 OF USER CURVE 1 TIMES ITS MULTIPLIERS IS NOT A FINITE NUMBER"},
      // The load per station of a given pressure overflowed into the plot file.
      {"a given pressure times the increment length",
       "Title\n1 0 1 1 0 1 0 0 1 0 0 0 0 0 0\n40 6.0 2.0 0.001 0.0 12.0 240.0 10 0 0 0\n"
       "0.0 20.0 1\n1 1 0 0\n'STEEL'\n12.0 0 0 0 0 0 0 0\n"
       "0 0 0 1000.0 0 0 0 0 29.0E6 0 0 0\n0 0 0 0 0 0 0 0 0\n'NONE'\n0 0\n0\n0\n2\n"
       "0.0 0.0\n120.0 1E308\n0\n",
       "     THE EARTH PRESSURE OF ROW 2 TIMES THE INCREMENT LENGTH IS NOT A FINITE NUMBER"},
      // The mean strength of stiff clay was formed through a product of depths that overflowed; it
      // is now the same line through the fraction of the sublayer. The run then ends in order at
      // the first curve whose depth is beyond the range of the numbers.
      {"an excavation surface so high that the mean strength overflows",
       "Title\n1 0 1 1 0 0 2 0 1 0 0 0 0 0 0\n40 6.0 2.0 0.001 0.0 12.0 240.0 10 0 0 0\n"
       "0.0 20.0 1\n1 1 0 0\n'STEEL'\n12.0 0 0 0 0 0 0 0\n"
       "0 0 0 1000.0 0 0 0 0 29.0E6 0 0 0\n0 0 0 0 0 0 0 0 0\n'NONE'\n0 0\n0\n0\n"
       "-1E308 12.0 12.0 180.0 180.0 1.0 1 0.0 0.0\n0 0 0 0 0 0\n0\n1 1 0.0\n"
       "3 0.0 480.0\n0.07 5.0 0 0.005 0 0\n0.07 20.0 0 0.005 0 0\n0\n",
       "          **********         12.000  8.75E+00  6.88E+00  0.00E+00  5.0000E-03"},
  };
  const auto non_finite = [](const std::string& line) {
    return line.find("NaN") != std::string::npos || line.find("Inf") != std::string::npos;
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Ended run(c.input);
    EXPECT_EQ(run.code, c.code);
    if (c.code == 0) {
      EXPECT_TRUE(ends_the_analysis(run.report));
      EXPECT_TRUE(ends_the_analysis(run.log));
    }
    EXPECT_NE(std::find(run.report.begin(), run.report.end(), c.message), run.report.end());
    for (const Lines* lines : {&run.report, &run.log, &run.plot}) {
      EXPECT_EQ(std::find_if(lines->begin(), lines->end(), non_finite), lines->end());
    }
  }
}

}  // namespace
}  // namespace torven
