#include "input/specified_points.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/units.h"
#include "solver/case_name.h"

namespace torven {
namespace {

constexpr int kNextRecord = 4242;  // the record after the points: shows what the step read

// One call of the step on an input text, with the report captured.
struct Step {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  std::istringstream in;
  std::ostringstream report_text, log_text, plot_text;
  RecordReader reader{in, "wall.dat"};
  TextOut report{report_text}, log{log_text}, plot{plot_text};
  RunIO io{reader, report, log, plot};

  Step(int NSPEC, int NINC, const std::string& records, int unit_mode = 1) {
    engine->control.NSPEC = NSPEC;
    engine->control.NINC = NINC;
    SETUNT(engine->unitw, unit_mode);
    in.str(records + "\n" + std::to_string(kNextRecord) + "\n");
  }
  Flow run() { return read_specified_points(*engine, io); }
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    std::istringstream text(report_text.str());
    for (std::string line; std::getline(text, line);) out.push_back(line);
    return out;
  }
  int next_record() {
    int value = 0;
    reader.read(value);
    return value;
  }
  int KBC(int s) const { return engine->stations.KBC[s]; }
};

std::string blanks(std::size_t n) {
  return std::string(n, ' ');
}

// The heading block, with the deflection unit word.
std::vector<std::string> heading(const std::string& unit) {
  const std::string stars = blanks(6) + std::string(50, '*');
  return {"",
          "",
          stars,
          blanks(6) + "*        SPECIFIED DEFLECTIONS AND SLOPES        *",
          stars,
          "",
          blanks(5) + "     STA      CASE       DEFLECTION        SLOPE",
          blanks(5) + blanks(28) + unit + blanks(14) + "RAD"};
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::string kDeflectionRow =
    blanks(10) + "  4" + blanks(7) + " 1" + blanks(8) + " 0.500E+00" + blanks(9) + "NONE";

struct EchoCase {
  const char* name;
  const char* record;
  int unit_mode;
  const char* unit;
  std::string row;
  std::vector<std::pair<int, int>> codes;  // station, KBC
};
void PrintTo(const EchoCase& c, std::ostream* os) {
  *os << c.name;
}

class SpecifiedEcho : public testing::TestWithParam<EchoCase> {};

TEST_P(SpecifiedEcho, OneRowPerPointAndItsCodes) {
  const EchoCase& c = GetParam();
  Step step(1, 12, c.record, c.unit_mode);
  EXPECT_EQ(step.run(), Flow::Continue);
  EXPECT_EQ(step.lines(), heading(c.unit) + std::vector<std::string>{c.row});
  for (auto [s, code] : c.codes) EXPECT_EQ(step.KBC(s), code) << "station " << s;
  EXPECT_EQ(step.engine->specified.points_read, 1);
  EXPECT_EQ(step.next_record(), kNextRecord);
}

INSTANTIATE_TEST_SUITE_P(
    SpecifiedPoints, SpecifiedEcho,
    testing::Values(
        EchoCase{
            "DeflectionOnly", "1 4 0.5 7.0", 1, "IN", kDeflectionRow, {{3, 1}, {4, 2}, {5, 1}}},
        EchoCase{
            "SlopeOnly",
            "2 5 9.0 0.0125",
            -1,
            " M",
            blanks(10) + "  5" + blanks(7) + " 2" + blanks(11) + "NONE" + blanks(8) + " 0.125E-01",
            {{4, 3}, {5, 1}, {6, 5}}},
        EchoCase{"Both",
                 "3 10 -0.25 0.0015",
                 1,
                 "IN",
                 blanks(10) + " 10" + blanks(7) + " 3" + blanks(3) + blanks(5) + "-0.250E+00" +
                     blanks(5) + " 0.150E-02",
                 {{9, 3}, {10, 4}, {11, 5}}}),
    case_name<EchoCase>);

TEST(SpecifiedPoints, CasesStationsAndPresetCodes) {
  // CASE 7 acts as both, 0 and -3 as deflection only; equal stations pass; station -1 may lead.
  Step step(4, 10, "0 -1 0 0\n7 3 0 0\n-3 6 0 0\n1 6 0 0");
  for (int s = -3; s <= 15; ++s) step.engine->stations.KBC[s] = 9;  // left by a problem before
  EXPECT_EQ(step.run(), Flow::Continue);
  const int expected[] = {1, 1, 2, 1, 1, 3, 4, 5, 1, 2, 1, 1, 1, 1, 1, 1};  // stations -3..12
  for (int s = -3; s <= 12; ++s) EXPECT_EQ(step.KBC(s), expected[s + 3]) << "station " << s;
  EXPECT_EQ(step.KBC(14), 9);  // beyond NINC+3 the preset does not reach
  EXPECT_EQ(step.lines().size(), heading("IN").size() + 4);
  EXPECT_EQ(step.next_record(), kNextRecord);
}

TEST(SpecifiedPoints, ARecordWithoutItsStationRepeatsTheStationBefore) {
  // The station is read into one variable and then stored for the point: the second record stops
  // after its CASE, so it sits at station 4 too (equal stations pass), not at the 0 its own entry
  // held. Its deflection entry keeps the 0.75 an earlier problem left.
  Step step(2, 10, "1 4 0.5 7.0\n1 /");
  step.engine->specified.STASP[2] = 0;
  step.engine->specified.DEFSP[2] = 0.75;
  EXPECT_EQ(step.run(), Flow::Continue);
  const std::string second =
      blanks(10) + "  4" + blanks(7) + " 1" + blanks(8) + " 0.750E+00" + blanks(9) + "NONE";
  const std::vector<std::string> rows = {kDeflectionRow, second};
  EXPECT_EQ(step.lines(), heading("IN") + rows);
  EXPECT_EQ(step.engine->specified.STASP[2], 4);
  EXPECT_EQ(step.KBC(4), 2);
  EXPECT_EQ(step.next_record(), kNextRecord);
}

TEST(SpecifiedPoints, NoPointsWriteABlankLine) {
  Step step(0, 10, "");
  EXPECT_EQ(step.run(), Flow::Continue);
  EXPECT_EQ(step.report_text.str(), "\n" + blanks(20) + "\n");
  EXPECT_EQ(step.KBC(13), 1);
  EXPECT_EQ(step.next_record(), kNextRecord);
}

TEST(SpecifiedPoints, NegativeCountEndsTheRunSilently) {
  Step step(-1, 10, "");
  step.engine->stations.KBC[0] = 9;
  EXPECT_EQ(step.run(), Flow::EndRun);
  EXPECT_EQ(step.report_text.str(), "");
  EXPECT_EQ(step.KBC(0), 1);  // the codes are preset before the count is looked at
  EXPECT_EQ(step.next_record(), kNextRecord);
}

TEST(SpecifiedPoints, MoreThanTwentyPointsEndTheRunWithTheStorageMessage) {
  Step step(21, 10, "");
  EXPECT_EQ(step.run(), Flow::EndRun);
  const auto lines = step.lines();
  const auto head = heading("IN");
  ASSERT_GE(lines.size(), head.size() + 3);
  const auto expected =
      head + std::vector<std::string>{"", "", "     TOO MUCH DATA FOR AVAILABLE STORAGE"};
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 11), expected);
  EXPECT_EQ(step.next_record(), kNextRecord);  // no point record is read
}

struct OrderCase {
  const char* name;
  int NSPEC;
  const char* records;
  std::vector<std::string> rows;  // the rows written before the message
};
void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << c.name;
}

class StationsOutOfOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(StationsOutOfOrder, EndTheRunAfterTheRowsWritten) {
  const OrderCase& c = GetParam();
  Step step(c.NSPEC, 10, c.records);
  EXPECT_EQ(step.run(), Flow::EndRun);
  const auto expected =
      heading("IN") + c.rows +
      std::vector<std::string>{"", "", "     ERROR STOP -- STATIONS NOT IN ORDER"};
  EXPECT_EQ(step.lines(), expected);
  EXPECT_EQ(step.next_record(), kNextRecord);  // the point after the bad one stays unread
}

INSTANTIATE_TEST_SUITE_P(
    SpecifiedPoints, StationsOutOfOrder,
    testing::Values(OrderCase{"FirstAboveMinusOne", 2, "1 -2 0 0", {}},
                    OrderCase{"LaterAboveTheOneBefore", 3, "1 4 0.5 0\n1 2 0 0", {kDeflectionRow}}),
    case_name<OrderCase>);

TEST(SpecifiedPoints, StationsBeyondTheTablesEndTheRunWithTheStorageMessage) {
  // A deflection point at the last station of the tables fits; a slope point there would code
  // the station below it.
  Step step(2, 10, "1 412 0.5 0\n2 412 0 0.01");
  EXPECT_EQ(step.run(), Flow::EndRun);
  const auto lines = step.lines();
  ASSERT_GE(lines.size(), heading("IN").size() + 4);
  EXPECT_EQ(lines[heading("IN").size() + 3], "     TOO MUCH DATA FOR AVAILABLE STORAGE");
  EXPECT_EQ(step.KBC(412), 2);
  EXPECT_EQ(step.next_record(), kNextRecord);
}

TEST(SpecifiedPoints, IncrementsBeyondTheTablesEndTheRunWithTheStorageMessage) {
  Step step(1, kMaxIncrements + 1, "1 0 0 0");
  EXPECT_EQ(step.run(), Flow::EndRun);
  const auto lines = step.lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[2], "     TOO MUCH DATA FOR AVAILABLE STORAGE");

  Step fits(1, kMaxIncrements, "1 0 0 0");
  EXPECT_EQ(fits.run(), Flow::Continue);
  EXPECT_EQ(fits.KBC(kLastStation), 1);
}

}  // namespace
}  // namespace torven
