// The two control records: what they store, their echo in the report and how a problem inherits
// from the one before.
#include "input/control_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/failures.h"
#include "input/step_io.h"
#include "run/run_dir.h"

namespace torven {
namespace {

using namespace testing;

const std::string kHinge1 = "      CONSIDER ZERO MOMENT (AASHTO HINGE MODEL) IN WALL";
const std::string kHinge2 = "      AT TIE BACK LOCATIONS EXCEPT TOP ONE";

// Steps 3 and 6 to 8 of a problem on the engine and input of `io`: control record 1, the unit
// words, the echo of record 1, then control record 2.
Flow control_steps(StepIO& io) {
  Engine& e = *io.engine;
  read_control_record_1(e.control, e.run, io.reader);
  set_unit_words(e.control, e.run, e.unitw);
  echo_control_record_1(e.control, e.run, io.report);
  return read_control_record_2(e.control, e.unitw, io.io);
}

TEST(ControlRecord1, StoresEveryItemInOrderAndEchoesTheNineCounts) {
  StepIO io("1 2 3 4 5 6 2 8 9 10 11 0 13 14 15\n");
  Engine& e = *io.engine;
  read_control_record_1(e.control, e.run, io.reader);
  const CONTROL& c = e.control;
  const std::vector<int> stored = {c.IUNIT, c.NSPEC,  c.NWS,   c.NCS,    c.NPYM,
                                   c.IEP,   c.IPYG,   c.NPYU,  c.NSTAGE, c.NNLEI,
                                   c.NTB,   c.KHINGE, c.KWALE, c.KWSUP,  c.NSTRUT};
  EXPECT_EQ(stored, (std::vector<int>{1, 2, 3, 4, 5, 6, 2, 8, 9, 10, 11, 0, 13, 14, 15}));
  echo_control_record_1(e.control, e.run, io.report);
  // The two generation items show the sticky flags, not IEP and IPYG.
  EXPECT_EQ(io.lines(), control_echo({" 2", " 3", " 4", " 1", " 1", " 5", " 8", "11", "15"}));
}

// What follows the nine control lines, by tie backs, struts and the hinge switch.
TEST(ControlRecord1, HingeNoteOrEmptyLineAfterTheCounts) {
  const struct {
    const char* record;  // NTB, KHINGE and NSTRUT vary
    std::vector<std::string> after;
  } kCases[] = {
      {"1 0 0 0 0 0 0 0 1 0 2 0 0 0 0", {}},                      // tie backs, no hinge
      {"1 0 0 0 0 0 0 0 1 0 0 1 0 0 0", {""}},                    // no anchors: empty line
      {"1 0 0 0 0 0 0 0 1 0 2 1 0 0 0", {kHinge1, kHinge2, ""}},  // tie backs and hinge
      {"1 0 0 0 0 0 0 0 1 0 0 1 0 0 3", {kHinge1, kHinge2, ""}},  // struts and hinge
      {"1 0 0 0 0 0 0 0 1 0 2 2 0 0 0", {}},                      // KHINGE other than 1
  };
  for (const auto& c : kCases) {
    StepIO io(std::string(c.record) + "\n");
    Engine& e = *io.engine;
    read_control_record_1(e.control, e.run, io.reader);
    echo_control_record_1(e.control, e.run, io.report);
    const std::vector<std::string> lines = io.lines();
    ASSERT_GE(lines.size(), 15u) << c.record;
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 15, lines.end()), c.after) << c.record;
  }
}

TEST(ControlRecord1, CountAbove99FillsItsFieldWithAsterisks) {
  StepIO io("1 100 0 0 0 0 0 0 1 0 0 0 0 0 0\n");
  Engine& e = *io.engine;
  read_control_record_1(e.control, e.run, io.reader);
  echo_control_record_1(e.control, e.run, io.report);
  EXPECT_TRUE(io.has_line(kPoints + "**"));
}

TEST(ControlRecord2, UsEchoShowsTheHeightInFeetAndTheIterationLimits) {
  StepIO io("1 0 0 0 0 0 0 0 1 0 0 0 0 0 0\n60 6.0 2.5 0.001 120 12 360 30 0 0 1\n");
  EXPECT_EQ(control_steps(io), Flow::Continue);
  EXPECT_TRUE(io.has_block({"", "", kHeight + "    30.000 FT", kIncrements + "        60",
                            kLength + "     6.000 IN", kAllowable + "     2.500 IN",
                            kTolerance + " 1.000E-03 IN", kIterations + "        30"}));
  const CONTROL& c = io.engine->control;
  EXPECT_EQ(c.NINC, 60);
  EXPECT_EQ(c.DELX, 6.0);
  EXPECT_EQ(c.XEXC2, 120.0);
  EXPECT_EQ(c.WMODEL, 12.0);
  EXPECT_EQ(c.HWALL, 360.0);
  EXPECT_EQ(c.MAXIT, 30);
  EXPECT_EQ(c.KADJWP, 1);
  EXPECT_EQ(c.WLEN, 360.0);
  EXPECT_EQ(io.lines().back(), kIterations + "        30");
}

TEST(ControlRecord2, SiEchoShowsTheHeightUnconvertedAndMaxit0NoLimits) {
  StepIO io("2 0 0 0 0 0 0 0 1 0 0 0 0 0 0\n20 0.25 0.05 0.0001 2.0 1.0 5.0 0 0 0 0\n");
  EXPECT_EQ(control_steps(io), Flow::Continue);
  const std::vector<std::string> lines = io.lines();
  const std::vector<std::string> tail(lines.end() - 4, lines.end());
  EXPECT_EQ(tail,
            (std::vector<std::string>{"", kHeight + "     5.000  M", kIncrements + "        20",
                                      kLength + "     0.250  M"}));
  EXPECT_EQ(io.engine->control.WLEN, 20 * 0.25);
}

TEST(ControlRecord2, NegativeMaxitEndsTheRunAfterTheWallLines) {
  StepIO io("1 0 0 0 0 0 0 0 1 0 0 0 0 0 0\n40 6.0 2.0 0.001 0 12 240 -1 0 0 0\nnot read\n");
  EXPECT_EQ(control_steps(io), Flow::EndRun);
  const std::vector<std::string> lines = io.lines();
  EXPECT_EQ(lines.back(), kLength + "     6.000 IN");
  EXPECT_EQ(lines[lines.size() - 3], kHeight + "    20.000 FT");
}

// Increments that cannot make stations end the run with a message; with a negative MAXIT the run
// has already ended silently.
TEST(ControlRecord2, IncrementsThatCannotMakeStations) {
  const std::string kStorage = "     TOO MUCH DATA FOR AVAILABLE STORAGE";
  const std::string kNegative = "     ERROR -- NUMBER OF INCREMENTS IS NEGATIVE";
  const std::string kLengthBad = "     ERROR -- INCREMENT LENGTH IS NOT POSITIVE";
  const struct {
    const char* record;
    Flow flow;
    std::vector<std::string> tail;  // the lines after the increment-length line
  } kCases[] = {
      {"409 1.0 1 1 0 1 1 0 0 0 0", Flow::Continue, {}},
      {"0 1.0 1 1 0 1 1 0 0 0 0", Flow::Continue, {}},
      {"410 1.0 1 1 0 1 1 0 0 0 0", Flow::EndRun, {"", "", kStorage, "", ""}},
      {"-1 1.0 1 1 0 1 1 0 0 0 0", Flow::EndRun, {"", "", kNegative}},
      {"10 0.0 1 1 0 1 1 0 0 0 0", Flow::EndRun, {"", "", kLengthBad}},
      {"10 -2.0 1 1 0 1 1 0 0 0 0", Flow::EndRun, {"", "", kLengthBad}},
      {"-1 0.0 1 1 0 1 1 0 0 0 0", Flow::EndRun, {"", "", kNegative}},
      {"410 1.0 1 1 0 1 1 -1 0 0 0", Flow::EndRun, {}},
      {"-1 -1.0 1 1 0 1 1 -1 0 0 0", Flow::EndRun, {}},
  };
  for (const auto& c : kCases) {
    StepIO io(std::string("2 0 0 0 0 0 0 0 1 0 0 0 0 0 0\n") + c.record + "\n");
    EXPECT_EQ(control_steps(io), c.flow) << c.record;
    const std::vector<std::string> lines = io.lines();
    std::size_t at = 0;
    while (at < lines.size() && lines[at].rfind(kLength, 0) != 0) ++at;
    ASSERT_LT(at, lines.size()) << c.record;
    EXPECT_EQ(
        std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(at) + 1, lines.end()),
        c.tail)
        << c.record;
  }
}

// Two problems on one engine: items left out keep the previous problem's values, the sticky flags
// stay raised, and a unit system other than 1 or 2 keeps the words of the problem before.
TEST(ControlRecords, SecondProblemInheritsLeftOutItemsFlagsAndUnitWords) {
  StepIO io(
      "1 0 0 0 0 2 2 0 2 0 0 0 0 0 0\n"
      "10 6.0 1.5 0.01 0 12 360 3 0 0 0\n"
      "3,,,,,0 0 /\n"
      "20 /\n");
  ASSERT_EQ(control_steps(io), Flow::Continue);
  io.report_text.str("");
  ASSERT_EQ(control_steps(io), Flow::Continue);
  const CONTROL& c = io.engine->control;
  EXPECT_EQ(c.IUNIT, 3);
  EXPECT_EQ(c.IEP, 0);
  EXPECT_EQ(c.IPYG, 0);
  EXPECT_EQ(c.NSTAGE, 2);
  EXPECT_EQ(c.NINC, 20);
  EXPECT_EQ(c.DELX, 6.0);
  EXPECT_EQ(c.WLEN, 120.0);
  EXPECT_EQ(c.MAXIT, 3);
  EXPECT_TRUE(io.has_block(control_echo({" 0", " 0", " 0", " 1", " 1", " 0", " 0", " 0", " 0"})));
  // Unit system 3 after a US problem: US words, the height not converted.
  EXPECT_TRUE(io.has_block({kHeight + "   360.000 IN", kIncrements + "        20",
                            kLength + "     6.000 IN", kAllowable + "     1.500 IN",
                            kTolerance + " 1.000E-02 IN", kIterations + "         3"}));
}

// A first problem keeps the engine's starting values for the items it leaves out, and a unit
// system that is neither 1 nor 2 gets the generic words.
TEST(ControlRecords, FirstProblemLeftOutItemsAreZeroAndUnitSystem3IsGeneric) {
  StepIO io("3 /\n10 2.0 /\n");
  ASSERT_EQ(control_steps(io), Flow::Continue);
  EXPECT_TRUE(io.has_block(control_echo({" 0", " 0", " 0", " 0", " 0", " 0", " 0", " 0", " 0"})));
  const std::vector<std::string> lines = io.lines();
  const std::vector<std::string> tail(lines.end() - 4, lines.end());
  EXPECT_EQ(tail,
            (std::vector<std::string>{"", kHeight + "     0.000  L", kIncrements + "        10",
                                      kLength + "     2.000  L"}));
  EXPECT_EQ(io.engine->unitw.UFRC3, "  F");
  EXPECT_EQ(io.engine->run.unit_mode, 0);
}

TEST(ControlRecords, NonNumericItemIsAFatalReadErrorNamingTheFile) {
  StepIO io("1 0 X 0 0 0 0 0 1 0 0 0 0 0 0\n");
  Engine& e = *io.engine;
  try {
    read_control_record_1(e.control, e.run, io.reader);
    FAIL() << "no error";
  } catch (const FatalReadError& error) {
    EXPECT_EQ(error.kind, ReadErrorKind::BadValue);
    EXPECT_EQ(error.file, "case.dat");
  }
}

}  // namespace
}  // namespace torven
