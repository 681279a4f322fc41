/*
 * Runs read_station_lists on short inputs and checks the station tables, the values kept beside
 * them and the text of the report. A test wraps its input in a StepIO, fills in the control, wall
 * section and stiffness values the step depends on, calls the step, and then looks at the engine
 * and the report. Input comes in a fixed order: count and records of the first list, the same for
 * the spring list, tie backs, struts, and wales if KWALE is set. The recurring rule is that a
 * range puts half of its end values on its end stations, so ranges meeting at a station add up
 * there, while a one-station record adds its full value.
 */
#include "input/station_lists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "input/step_io.h"
#include "support/tables.h"

namespace torven {
namespace {

using testing::assign;
using testing::blanks;
using testing::kNotInOrder;
using testing::kTooMuchData;
using testing::StepIO;

// A US problem of 20 increments of 6 inches (station = 2 x depth in feet), WMODEL 12 in.
void us_problem(Engine& e) {
  e.control.IUNIT = 1;
  e.control.NINC = 20;
  // Depths are entered in feet but DELX is in inches, so a depth of 10 ft is 120 / 6 = station 20,
  // the last one.
  e.control.DELX = 6.0;
  e.control.WMODEL = 12.0;
  SETUNT(e.unitw, 1);
}

// An SI problem of increments of 0.5 m (station = 2 x depth in metres), WMODEL 1 m.
void si_problem(Engine& e) {
  e.control.IUNIT = 2;
  e.control.NINC = 20;
  // Depth and increment are both in metres here, so no factor of 12 enters: 3 m / 0.5 = station 6.
  e.control.DELX = 0.5;
  e.control.WMODEL = 1.0;
  SETUNT(e.unitw, -1);
}

const std::string kZero = " 0.000E+00";
// A report row ends in six value columns of ten characters, in the order EI, Q, S, T, R, P. The
// argument is the number of neighbouring columns that are zero.
std::string zeros(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += kZero;
  return s;
}

// One US section over the whole wall, stations 0..20: EI 2.9e9 at the top, 1.45e9 at the bottom.
void one_wall_section(Engine& e) {
  us_problem(e);
  e.control.NWS = 1;
  e.control.NCS = 1;
  // Sections are numbered from 1; element 0 is not the first one.
  e.wallsec.XSTOP[1] = 0.0;
  e.wallsec.XSBOT[1] = 10.0;  // station 20 = NINC
  e.wallsec.ISECX[1] = 1;
  // EI is the product of the two values: 100 x 29e6 = 2.9e9 at the top and 50 x 29e6 = 1.45e9 at
  // the bottom.
  e.stiff.SECI[1] = 100.0;
  e.stiff.SECE[1] = 29e6;
  e.stiff.SECIB[1] = 50.0;
  e.stiff.SECEB[1] = 29e6;
}

TEST(StationLists, HeadingAndOneWallSectionFromTopToBottomWithHalvedEnds) {
  // Both list counts are zero, so whatever reaches the tables comes from the wall section alone.
  StepIO step("0\n0\n");
  Engine& e = *step.engine;
  one_wall_section(e);
  ASSERT_EQ(read_station_lists(e, step.io), Flow::Continue);

  const std::string stars = "      **************************************************";
  // A section is echoed as a range of two rows: the first has its station under FROM and CONTD 1,
  // the second its station under TO and CONTD 0. The rows print the full end values, although the
  // table receives halves.
  const std::vector<std::string> expected = {
      "",
      "",
      "",
      stars,
      "      *        STIFFNESS AND LOAD DATA                 *",
      stars,
      "",
      "      EI - FLEXURAL RIGIDITY,  Q - TRANSVERSE LOAD,",
      "      S - STIFFNESS OF TRANSVERSE RESISTANCE,",
      "      T - TORQUE,              P - AXIAL LOAD,",
      "      R - STIFFNESS OF TORSIONAL RESISTANCE.",
      "",
      "",
      "     FROM TO CONTD     EI         Q        S        T         R         P",
      "                   LBS-IN**2     LBS     LBS/IN    IN-LBS   IN-LBS     LBS",
      "        0      1  2.900E+09" + zeros(5),
      "           20  0  1.450E+09" + zeros(5),
  };
  // The whole report is compared, so an extra or missing blank line fails too.
  EXPECT_EQ(step.lines(), expected);

  // Top 2.9e9 and bottom 1.45e9 lb-in^2, linear between, halved at both ends.
  const StationTable& ei = e.stations.EI;
  EXPECT_DOUBLE_EQ(ei[0], 1.45e9);
  // 2.9e9 - 4/20 x 1.45e9 = 2.61e9; inner stations take the interpolated value in full.
  EXPECT_DOUBLE_EQ(ei[4], 2.61e9);
  EXPECT_DOUBLE_EQ(ei[10], 2.175e9);
  EXPECT_DOUBLE_EQ(ei[20], 0.725e9);
  // The table can be indexed beside the wall, and nothing may spill over its ends.
  EXPECT_EQ(ei[-1], 0.0);
  EXPECT_EQ(ei[21], 0.0);
}

TEST(StationLists, TwoWallSectionsShareTheirCommonStationHalfAndHalf) {
  StepIO step("0\n0\n");
  Engine& e = *step.engine;
  us_problem(e);
  e.control.NWS = 2;
  e.control.NCS = 2;
  assign(e.wallsec.XSTOP, {0.0, 4.0});
  // The bottom of the first section is the top of the second, 4 x 12 / 6 = station 8. It receives
  // half of 10 from above and half of 30 from below: 5 + 15 = 20.
  assign(e.wallsec.XSBOT, {4.0, 10.0});  // stations 0..8 and 8..20
  assign(e.wallsec.ISECX, {1, 2});
  assign(e.stiff.SECI, {1.0, 3.0});
  assign(e.stiff.SECE, {10.0, 10.0});
  // Equal top and bottom values make both sections uniform, so only the halving at the ends
  // changes the numbers.
  e.stiff.SECIB = e.stiff.SECI;
  e.stiff.SECEB = e.stiff.SECE;
  ASSERT_EQ(read_station_lists(e, step.io), Flow::Continue);
  EXPECT_EQ(e.stations.EI[0], 5.0);
  EXPECT_EQ(e.stations.EI[7], 10.0);
  EXPECT_EQ(e.stations.EI[8], 20.0);
  EXPECT_EQ(e.stations.EI[9], 30.0);
  EXPECT_EQ(e.stations.EI[20], 15.0);
}

// The rows of both lists show the stiffness that the wall sections put at their FROM station, and
// add none of it.
TEST(StationLists, ListRowsShowTheStiffnessAtTheirFromStation) {
  // A first-list record reads CONTD, FROM, TO, Q, T, P, but a spring record reads FROM, TO, CONTD,
  // S and one more value. The same digits therefore mean different things in the two lists.
  StepIO step("1\n1 4 4 1 0 0\n1\n10 10 1 5 0\n");
  Engine& e = *step.engine;
  one_wall_section(e);
  ASSERT_EQ(read_station_lists(e, step.io), Flow::Continue);
  EXPECT_TRUE(step.has_block({"        4   4  0  2.610E+09 1.000E+00" + zeros(4),
                              "       10  10  0  2.175E+09 0.000E+00 5.000E+00" + zeros(3)}));
  // Had the row added the EI it displays, station 4 would hold 5.22e9.
  EXPECT_DOUBLE_EQ(e.stations.EI[4], 2.61e9);
  EXPECT_DOUBLE_EQ(e.stations.EI[10], 2.175e9);
}

TEST(StationLists, PlainRecordsMeetingAtAStationSumToThePlainValue) {
  // Station 10 ends one record and starts the other, so it gets 0.5 + 0.5 = 1. Stations 0 and 20
  // have one record only and stay at 0.5.
  StepIO step("2\n1 0 10 1 0 0\n1 10 20 1 0 0\n0\n");
  Engine& e = *step.engine;
  us_problem(e);
  ASSERT_EQ(read_station_lists(e, step.io), Flow::Continue);
  const StationTable& q = e.stations.QBASE;
  EXPECT_EQ(q[-1], 0.0);
  EXPECT_EQ(q[0], 0.5);
  for (int s = 1; s <= 19; ++s) EXPECT_EQ(q[s], 1.0) << "station " << s;
  EXPECT_EQ(q[20], 0.5);
  EXPECT_EQ(q[21], 0.0);
  EXPECT_TRUE(step.has_block({"        0  10  0 " + kZero + " 1.000E+00" + zeros(4),
                              "       10  20  0 " + kZero + " 1.000E+00" + zeros(4)}));
  EXPECT_EQ(e.lists.NLOAD, 2);
}

TEST(StationLists, SingleStationRecordAddsItsFullValueAndMarksASupport) {
  struct Case {
    const char* input;
    // Expected depths in inches. With springs at stations 8 and 3 and a range from 2 to 4, the
    // result is 3 x 6 = 18 and 8 x 6 = 48: the range is passed over, and so is the 30 of the first
    // list.
    double zsup1, zsupn;
  };
  // The support depths are those (station x DELX) of the shallowest and the deepest one-station
  // record of the second list, or of the first list when the second has none, whatever their
  // order; ranges do not count.
  const Case cases[] = {
      {"1\n1 5 5 100 0 0\n0\n", 30.0, 30.0},
      {"2\n1 5 5 100 0 0\n1 6 8 0 0 0\n0\n", 30.0, 30.0},
      {"2\n1 0 3 0 0 0\n1 5 5 100 0 0\n0\n", 30.0, 30.0},
      {"2\n1 9 9 0 0 0\n1 5 5 100 0 0\n0\n", 30.0, 54.0},
      // One-station springs override both; a spring range leaves the first list's depths.
      {"1\n1 5 5 100 0 0\n1\n8 8 1 0 0\n", 48.0, 48.0},
      {"1\n1 5 5 100 0 0\n3\n8 8 1 0 0\n2 4 1 0 0\n3 3 1 0 0\n", 18.0, 48.0},
      {"1\n1 5 5 100 0 0\n1\n2 4 1 0 0\n", 30.0, 30.0},
  };
  for (const Case& c : cases) {
    StepIO step(c.input);
    Engine& e = *step.engine;
    us_problem(e);
    // No support in these cases can lie at -1, so a value left unwritten shows up.
    e.lists.ZSUP1 = e.lists.ZSUPN = -1.0;
    ASSERT_EQ(read_station_lists(e, step.io), Flow::Continue) << c.input;
    EXPECT_EQ(e.stations.QBASE[4], 0.0) << c.input;
    EXPECT_EQ(e.stations.QBASE[5], 100.0) << c.input;
    EXPECT_EQ(e.stations.QBASE[6], 0.0) << c.input;
    EXPECT_EQ(e.lists.ZSUP1, c.zsup1) << c.input;
    EXPECT_EQ(e.lists.ZSUPN, c.zsupn) << c.input;
  }
  // Neither list has a one-station record: no support depth, not an earlier problem's.
  StepIO step("1\n1 0 3 0 0 0\n1\n2 4 1 0 0\n");
  Engine& e = *step.engine;
  us_problem(e);
  // Here the expected result is zero, which a fresh engine might hold anyway; starting from -1
  // proves that the step resets both depths.
  e.lists.ZSUP1 = e.lists.ZSUPN = -1.0;
  ASSERT_EQ(read_station_lists(e, step.io), Flow::Continue);
  EXPECT_EQ(e.lists.ZSUP1, 0.0);
  EXPECT_EQ(e.lists.ZSUPN, 0.0);
}

TEST(StationLists, LinearRangeBetweenTwoRecords) {
  // Code 2 opens a range at station 0 with Q 0, and the next record closes it at its TO station
  // with Q 10. The value at station s is then 10 x s / 10 = s, and the closing station gets half
  // of 10.
  StepIO step("2\n2 0 0 0 0 0\n1 0 10 10 0 0\n0\n");
  Engine& e = *step.engine;
  us_problem(e);
  ASSERT_EQ(read_station_lists(e, step.io), Flow::Continue);
  const StationTable& q = e.stations.QBASE;
  EXPECT_EQ(q[0], 0.0);
  for (int s = 1; s <= 9; ++s) EXPECT_DOUBLE_EQ(q[s], s) << "station " << s;
  EXPECT_EQ(q[10], 5.0);
  EXPECT_EQ(q[11], 0.0);
  // A FROM row with CONTD 1, then a TO row with CONTD 0.
  EXPECT_TRUE(step.has_block(
      {"        0      1 " + zeros(6), "           10  0 " + kZero + " 1.000E+01" + zeros(4)}));
}

TEST(StationLists, ChainOfTwoRangesMeetsAtTheMiddleRecord) {
  // The middle record closes one range and, having code 2 itself, opens the next. The last record
  // has FROM 0, yet its range starts at station 10, where the one before ended: a closing record
  // supplies only its TO station.
  StepIO step("3\n2 0 0 0 0 0\n2 0 10 10 0 0\n1 0 20 0 0 0\n0\n");
  Engine& e = *step.engine;
  us_problem(e);
  ASSERT_EQ(read_station_lists(e, step.io), Flow::Continue);
  for (int s = 0; s <= 20; ++s) {
    // Station 10 gets half of 10 from either side, so the peak is full and the formula needs no
    // exception there.
    EXPECT_DOUBLE_EQ(e.stations.QBASE[s], 10.0 - std::abs(s - 10)) << "station " << s;
  }
  EXPECT_TRUE(step.has_block({"        0      1 " + zeros(6),
                              "           10  1 " + kZero + " 1.000E+01" + zeros(4),
                              "           20  0 " + zeros(6)}));
}

TEST(StationLists, TorqueIsKeptAsACoupleOfTwoForces) {
  StepIO step("2\n1 5 5 0 30 0\n1 7 9 0 0 0\n0\n");
  Engine& e = *step.engine;
  us_problem(e);
  // The second record has no torque, so its entries must be cleared rather than skipped; otherwise
  // this couple would survive into the new problem.
  e.lists.MST[2] = 9;  // left by an earlier problem
  e.lists.MCP[2] = 9.0;
  ASSERT_EQ(read_station_lists(e, step.io), Flow::Continue);
  EXPECT_EQ(e.lists.MST[1], 5);
  EXPECT_EQ(e.lists.MCP[1], 2.5);  // 30 / (2 x 6)
  // The torque table keeps the whole 30; the couple is held in addition to it, under the number of
  // the record.
  EXPECT_EQ(e.stations.T[5], 30.0);
  EXPECT_EQ(e.lists.MST[2], 0);
  EXPECT_EQ(e.lists.MCP[2], 0.0);
}

TEST(StationLists, AxialLoadEntersNegatedAndIsEchoedAsRead) {
  StepIO step("1\n1 3 3 0 0 50\n0\n");
  Engine& e = *step.engine;
  us_problem(e);
  ASSERT_EQ(read_station_lists(e, step.io), Flow::Continue);
  EXPECT_EQ(e.stations.P[3], -50.0);
  // Five zero columns stand before P, the last one, which shows the sign of the input and not that
  // of the table.
  EXPECT_TRUE(step.has_line("        3   3  0 " + zeros(5) + " 5.000E+01"));
}

TEST(StationLists, ContinuationCodeOtherThanTwoCountsAsOne) {
  // Codes 0 and 3 must both give plain records. If 3 opened a range, the second record would add
  // no load and station 10 would stay at 0.5.
  StepIO step("2\n0 0 10 1 0 0\n3 10 20 1 0 0\n0\n");
  Engine& e = *step.engine;
  us_problem(e);
  ASSERT_EQ(read_station_lists(e, step.io), Flow::Continue);
  EXPECT_EQ(e.stations.QBASE[0], 0.5);
  EXPECT_EQ(e.stations.QBASE[10], 1.0);
  EXPECT_EQ(e.stations.QBASE[20], 0.5);
  EXPECT_TRUE(step.has_line("       10  20  0 " + kZero + " 1.000E+00" + zeros(4)));
}

TEST(StationLists, AnOpenRangeDoesNotPassIntoTheNextList) {
  // The first list ends with a range still open at station 0. Were it carried over, the spring
  // record would close it at station 6 instead of standing as a plain range from 3 to 6.
  StepIO step("1\n2 0 0 5 0 0\n1\n3 6 1 10 0\n");
  Engine& e = *step.engine;
  us_problem(e);
  ASSERT_EQ(read_station_lists(e, step.io), Flow::Continue);
  // A range that is never closed adds nothing, not even at the station where it opened.
  for (int s = 0; s <= 20; ++s) EXPECT_EQ(e.stations.QBASE[s], 0.0) << "station " << s;
  EXPECT_EQ(e.stations.SBASE[3], 5.0);
  EXPECT_EQ(e.stations.SBASE[4], 10.0);
  EXPECT_EQ(e.stations.SBASE[6], 5.0);
  EXPECT_EQ(e.lists.SPFROM[1], 3);
  EXPECT_EQ(e.lists.SPTO[1], 6);
  // The record is kept as read, with the full 10 and not the halves found at stations 3 and 6.
  EXPECT_EQ(e.lists.SPRS[1], 10.0);
}

TEST(StationLists, RangeEndingBeforeItStartsStopsTheRun) {
  struct Case {
    const char* name;
    const char* input;
  };
  // The order is checked on three paths. In the closing record FROM 0 and TO 5 look right by
  // themselves; the fault is that the open range began at station 10.
  const Case cases[] = {
      {"plain record", "2\n1 0 5 1 0 0\n1 10 5 1 0 0\n"},
      {"closing record", "3\n1 0 5 1 0 0\n2 10 10 1 0 0\n1 0 5 1 0 0\n"},
      {"spring record", "1\n1 0 5 1 0 0\n1\n9 8 1 1 0\n"},
  };
  for (const Case& c : cases) {
    StepIO step(c.input);
    Engine& e = *step.engine;
    us_problem(e);
    EXPECT_EQ(read_station_lists(e, step.io), Flow::EndRun) << c.name;
    EXPECT_TRUE(step.has_line(kNotInOrder)) << c.name;
    // The record before stays; the failing one adds nothing.
    EXPECT_EQ(e.stations.QBASE[3], 1.0) << c.name;
    // Station 8 lies within the reversed spans 10 to 5 and is an end of the reversed spring, so a
    // partly applied record would show here.
    EXPECT_EQ(e.stations.QBASE[8], 0.0) << c.name;
    EXPECT_EQ(e.stations.SBASE[8], 0.0) << c.name;
  }
}

TEST(StationLists, WallSectionEndingAboveItsTopStopsTheRun) {
  // The input is empty because the section is refused before any list is read: its top is at
  // station 10 and its bottom at station 4.
  StepIO step("");
  Engine& e = *step.engine;
  us_problem(e);
  e.control.NWS = 1;
  e.control.NCS = 1;
  e.wallsec.XSTOP[1] = 5.0;
  e.wallsec.XSBOT[1] = 2.0;
  e.wallsec.ISECX[1] = 1;
  EXPECT_EQ(read_station_lists(e, step.io), Flow::EndRun);
  EXPECT_EQ(step.lines().back(), kNotInOrder);
}

// ANK = 29e6 / (240 x 8) lb/in per station and ANF0 = -50000 x 12 / 96 = -6250 lb for the
// horizontal tie back; an angle multiplies both by the cosine taken with 3.1416 in single
// precision.
TEST(StationLists, TieBackIsASpringWithAPrestressLoadAtItsStation) {
  struct Case {
    double angle;
    double ca;
  };
  const Case cases[] = {{0.0, 1.0}, {30.0, std::cos(30.0 * 3.1415998935699463 / 180.0)}};
  for (const Case& c : cases) {
    // The tie back record reads depth, area, modulus, unbonded length, angle, spacing and
    // prestress. The wale count and one wale follow, and 77 is a marker behind the last record of
    // the step.
    StepIO step("0\n0\n10 1 29e6 20 " + std::to_string(c.angle) +
                " 8 50000\n1\n3 1.5 2.5 3.5\n77\n");
    Engine& e = *step.engine;
    us_problem(e);
    e.control.NTB = 1;
    e.control.KWALE = 1;
    e.control.KWSUP = 1;
    ASSERT_EQ(read_station_lists(e, step.io), Flow::Continue);
    const Anchors& a = e.anchors;
    EXPECT_EQ(a.ANSTA[1], 20);
    EXPECT_DOUBLE_EQ(a.ANK[1], 29e6 / (240.0 * 8.0) * c.ca);
    EXPECT_DOUBLE_EQ(a.ANF0[1], -6250.0 * c.ca);
    // The full stiffness lands on station 20 although the wall ends there: an anchor is a
    // one-station record and is not halved. The match is exact because nothing else adds to the
    // station.
    EXPECT_EQ(e.stations.SBASE[20], a.ANK[1]);
    EXPECT_EQ(e.stations.QBASE[20], a.ANF0[1]);
    EXPECT_EQ(e.stations.SBASE[19], 0.0);
    EXPECT_EQ(e.lists.NTOT, 1);
    EXPECT_EQ(e.lists.ZSUP1, 120.0);  // the tie back's depth in inches
    EXPECT_EQ(e.lists.ZSUPN, 120.0);
    EXPECT_EQ(a.ANDEP[1], 10.0);
    EXPECT_EQ(a.ANAREA[1], 1.0);
    EXPECT_EQ(a.ANE[1], 29e6);
    EXPECT_EQ(a.ANLUNB[1], 20.0);
    EXPECT_EQ(a.ANANG[1], c.angle);
    EXPECT_EQ(a.ANSPAC[1], 8.0);
    EXPECT_EQ(a.ANPRE[1], 50000.0);
    EXPECT_EQ(e.wales.NWALE, 1);
    EXPECT_EQ(e.wales.code[1], 3);
    EXPECT_EQ(e.wales.value[1][3], 3.5);
    // Reading the marker proves that the step consumed its own records and no more.
    EXPECT_EQ(step.next_int(), 77);
  }
  // The difference from the exact angle is visible in double precision.
  EXPECT_NE(cases[1].ca, std::cos(30.0 * std::numbers::pi / 180.0));
}

TEST(StationLists, TieBackEchoWithTheWaleLine) {
  // The final 0 is the wale count, which is present because KWALE is 1.
  StepIO step("0\n0\n10 1 29e6 20 0 8 50000\n0\n");
  Engine& e = *step.engine;
  us_problem(e);
  e.control.NTB = 1;
  e.control.KWALE = 1;
  e.control.KWSUP = 0;
  ASSERT_EQ(read_station_lists(e, step.io), Flow::Continue);
  const std::string stars = "      **************************************************";
  // Alone in its list the tie back is a plain one-station record.
  EXPECT_TRUE(step.has_block({
      "       20  20  0 " + kZero + "-6.250E+03 1.510E+04" + zeros(3),
      "",
      "",
      "",
      stars,
      "      *                  TIE BACK DATA                 *",
      stars,
      "",
      "         DEPTH      AREA    ELASTIC   UNBONDED   HORIZ.    ANCHOR  PRESTRESS.",
      "                            MODULUS    LENGTH    ANGLE    SPACING    FORCE",
      "          FT       IN**2   LBS/IN**2     FT       DEG       FT       LBS",
      "       1.000E+01 1.000E+00 2.900E+07 2.000E+01 0.000E+00 8.000E+00 5.000E+04",
      "",
      "      * CONSIDER WALES AS CONTINUOUS SPAN ",
  }));
  // With no wales to list, nothing is printed after the wale line.
  EXPECT_EQ(step.lines().back(), "      * CONSIDER WALES AS CONTINUOUS SPAN ");
}

TEST(StationLists, SpringRangeClosedByTheFirstAnchorRecord) {
  // The spring record has code 2 and opens a range at station 4. Anchors carry on the spring list,
  // so the tie back at station 20 closes that range instead of standing alone, unlike a range left
  // open at the end of the first list.
  StepIO step("0\n1\n4 4 2 100 0\n10 1 29e6 20 0 8 50000\n");
  Engine& e = *step.engine;
  us_problem(e);
  e.control.NTB = 1;
  ASSERT_EQ(read_station_lists(e, step.io), Flow::Continue);
  const double ank = 29e6 / 1920.0;
  const StationTable& s = e.stations.SBASE;
  const StationTable& q = e.stations.QBASE;
  // One linear range from station 4 (S 100, Q 0) to station 20 (S ANK, Q -6250).
  EXPECT_EQ(s[3], 0.0);
  EXPECT_DOUBLE_EQ(s[4], 50.0);
  // Station 12 is 8 of 16 increments along, hence the factor 0.5.
  EXPECT_DOUBLE_EQ(s[12], 100.0 + 0.5 * (ank - 100.0));
  EXPECT_DOUBLE_EQ(s[20], 0.5 * ank);
  EXPECT_EQ(q[4], 0.0);
  // The prestress load is spread by the same range: -6250 x 4 / 16 = -1562.5.
  EXPECT_DOUBLE_EQ(q[8], -1562.5);
  EXPECT_DOUBLE_EQ(q[12], -3125.0);
  EXPECT_DOUBLE_EQ(q[20], -3125.0);
  // Spring records and anchors are counted together: 1 + 1.
  EXPECT_EQ(e.lists.NTOT, 2);
  // The opening record names station 4 as both FROM and TO, so it counts as a support at 4 x 6 =
  // 24, even though it begins a range.
  EXPECT_EQ(e.lists.ZSUP1, 24.0);
  EXPECT_EQ(e.lists.ZSUPN, 120.0);
  EXPECT_TRUE(step.has_block({"        4      1 " + zeros(2) + " 1.000E+02" + zeros(3),
                              "           20  0 " + kZero + "-6.250E+03 1.510E+04" + zeros(3)}));
}

TEST(StationLists, SiTieBackAndStrut) {
  // A strut record has six values, one fewer than a tie back, because it carries no prestress.
  // Reading a seventh would take the 77.
  StepIO step("0\n0\n3 0.001 2e8 10 0 2 100\n4 0.002 2e8 5 0 4\n77\n");
  Engine& e = *step.engine;
  si_problem(e);
  e.control.NTB = 1;
  e.control.NSTRUT = 1;
  // Struts follow the tie backs in the same tables, so strut 1 is entry 2. Its prestress is not in
  // the input and has to be set to zero.
  e.anchors.ANPRE[2] = 7.0;  // left by an earlier problem
  e.lists.NLOAD = 3;
  ASSERT_EQ(read_station_lists(e, step.io), Flow::Continue);
  const Anchors& a = e.anchors;
  // Tie back: 0.001 x 2e8 / ((2 / 1) x 10) kN/m, -100 x (1 / 2) kN, at 3 m = station 6.
  EXPECT_EQ(a.ANSTA[1], 6);
  EXPECT_DOUBLE_EQ(a.ANK[1], 1.0e4);
  EXPECT_DOUBLE_EQ(a.ANF0[1], -50.0);
  // Strut: 0.002 x 2e8 / ((4 / 1) x 5), no prestress, at 4 m = station 8.
  EXPECT_EQ(a.ANSTA[2], 8);
  EXPECT_DOUBLE_EQ(a.ANK[2], 2.0e4);
  EXPECT_EQ(a.ANF0[2], 0.0);
  EXPECT_EQ(a.ANPRE[2], 0.0);
  EXPECT_EQ(e.stations.SBASE[8], 2.0e4);
  EXPECT_EQ(e.lists.ZSUP1, 3.0);
  EXPECT_EQ(e.lists.ZSUPN, 4.0);
  EXPECT_EQ(e.lists.NLOAD, 0);  // an empty first list: no couple corrections later
  EXPECT_TRUE(step.has_block({
      "                            MODULUS    LENGTH    ANGLE    SPACING  ",
      "           M        M**2    KN/ M**2      M       DEG        M",
      "       4.000E+00 2.000E-03 2.000E+08 5.000E+00 0.000E+00 4.000E+00",
  }));
  // No wales: no wale line, no wale record.
  EXPECT_EQ(step.lines().back(),
            "       4.000E+00 2.000E-03 2.000E+08 5.000E+00 0.000E+00 4.000E+00");
  EXPECT_EQ(step.next_int(), 77);
}

TEST(StationLists, AnchorThatWouldDivideByZeroEndsTheRunNamingIt) {
  struct Case {
    // In the messages struts are numbered from 1 again, even when a tie back comes before them in
    // the tables.
    int ntb, nstrut;
    // WMODEL is a divisor as well, since the spacing enters as spacing / WMODEL; a zero is
    // reported at the anchor that needs it.
    double wmodel;
    const char* records;
    const char* line;
  };
  const Case cases[] = {
      {1, 0, 12.0, "10 1 29e6 20 0 0 5e4\n", "     ERROR -- TIE BACK   1: SPACING IS ZERO"},
      {2, 0, 12.0, "10 1 29e6 20 0 8 5e4\n12 1 29e6 0 0 8 5e4\n",
       "     ERROR -- TIE BACK   2: UNBONDED LENGTH IS ZERO"},
      {1, 1, 12.0, "10 1 29e6 20 0 8 5e4\n12 1 29e6 20 0 0\n",
       "     ERROR -- STRUT/RAKER   1: SPACING IS ZERO"},
      {0, 1, 0.0, "12 1 29e6 20 0 8\n",
       "     ERROR -- STRUT/RAKER   1: MODEL WIDTH WMODEL IS ZERO"},
  };
  for (const Case& c : cases) {
    StepIO step(std::string("0\n0\n") + c.records);
    Engine& e = *step.engine;
    us_problem(e);
    e.control.NTB = c.ntb;
    e.control.NSTRUT = c.nstrut;
    e.control.WMODEL = c.wmodel;
    EXPECT_EQ(read_station_lists(e, step.io), Flow::EndRun) << c.line;
    EXPECT_EQ(step.lines().back(), c.line);
  }
}

TEST(StationLists, CountsAndStationsBeyondTheirTablesEndTheRunInOrder) {
  struct Case {
    const char* name;
    // A count that is too large stands without its records, so it has to be refused before the
    // first of them is read.
    std::string input;
    // Tie backs and struts share one table, so it is their sum, 15 + 6 = 21, that does not fit.
    int nws, ntb, nstrut, kwale;
  };
  const Case cases[] = {
      {"52 first-list records", "52\n", 0, 0, 0, 0},
      {"21 spring records", "0\n21\n", 0, 0, 0, 0},
      {"21 anchors", "0\n0\n", 0, 15, 6, 0},
      {"21 wales", "0\n0\n10 1 1 1 0 1 0\n21\n", 0, 1, 0, 1},
      {"first-list station 413", "1\n1 0 413 1 0 0\n", 0, 0, 0, 0},
      {"first-list station -4", "1\n1 -4 0 1 0 0\n", 0, 0, 0, 0},
      {"spring TO 413 opening a range", "0\n1\n0 413 2 1 0\n", 0, 0, 0, 0},
      {"anchor at station 414", "0\n0\n207 1 1 1 0 1 0\n", 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    StepIO step(c.input);
    Engine& e = *step.engine;
    us_problem(e);
    e.control.NWS = c.nws;
    e.control.NCS = 1;
    e.control.NTB = c.ntb;
    e.control.NSTRUT = c.nstrut;
    e.control.KWALE = c.kwale;
    e.wallsec.XSBOT[1] = 10.0;
    // Stations are checked at both ends, below zero as well as above, and also in a record that
    // only opens a range. An anchor's station comes from its depth: 207 ft gives 414.
    EXPECT_EQ(read_station_lists(e, step.io), Flow::EndRun) << c.name;
    EXPECT_TRUE(step.has_line(kTooMuchData)) << c.name;
    // A count that does not fit is not kept.
    EXPECT_LE(e.lists.NLOAD, kMaxLoadRecords) << c.name;
    EXPECT_LE(e.lists.NSPR, kMaxSpringRecords) << c.name;
    EXPECT_LE(e.wales.NWALE, kMaxWales) << c.name;
  }
}

TEST(StationLists, WallSectionOfACrossSectionBeyondNcsOrTheTablesEndsTheRun) {
  struct Case {
    int ncs, isecx;
    double bottom;
  };
  // The cases are an index above NCS, a negative one, one above an NCS of 20, and a valid section
  // whose bottom lies at station 2e30. No int holds that number, so it must be rejected before any
  // conversion to one.
  const Case cases[] = {{1, 2, 10.0}, {1, -1, 10.0}, {20, 21, 10.0}, {1, 1, 1e30}};
  for (const Case& c : cases) {
    // No input is needed, since the run ends at the wall sections, before the first count.
    StepIO step("");
    Engine& e = *step.engine;
    us_problem(e);
    e.control.NWS = 1;
    e.control.NCS = c.ncs;
    e.wallsec.XSBOT[1] = c.bottom;
    e.wallsec.ISECX[1] = c.isecx;
    EXPECT_EQ(read_station_lists(e, step.io), Flow::EndRun) << c.isecx;
    EXPECT_TRUE(step.has_line(kTooMuchData)) << c.isecx;
  }
}

}  // namespace
}  // namespace torven
