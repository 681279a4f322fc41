/*
 * Checks the result tables in the report, the outcome lines in the log and the values kept in the
 * engine's results. A test builds a WallCase, sets deflections, stiffnesses, couples, springs or
 * anchors by hand in its Engine, calls results() with an IterationOutcome, and then compares
 * printed lines or stored values. Since the deflections are given rather than solved for, moments,
 * slopes, shears and net forces can be worked out by hand from differences between neighbouring
 * stations. All input must be set before results(), which also overwrites the deflections just
 * outside both ends of the wall.
 */
#include "report/result_tables.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "solver/case_name.h"
#include "support/wall_case.h"

namespace torven {
namespace {

using testing::blanks;
using testing::WallCase;

const std::string kCompleted = "     ***** ANALYSIS COMPLETED *****";
const std::string kTableHeading =
    "   STA I      X         DEFL.       SLOPE      MOMENT      SHEAR    SOIL_REACT NET_FORCE/STA "
    "   EI";

// A wall of 10 increments of 0.5 m whose deflections and stiffness a test sets by hand.
struct Tables : ::testing::Test {
  WallCase wall{10, 0.5, 0.0};
  // Refers into wall, so wall must stay declared before it: members are initialized in the order
  // of their declaration.
  Engine& e = wall.e;
  // The default outcome counts as completed, so write() without arguments produces the tables and
  // not just an outcome message.
  void write(IterationOutcome outcome = {IterationEnd::Converged, 3, 0, 0}) {
    wall.results(outcome);
  }
  std::vector<std::string> log_lines() const { return wall.log_lines(); }
};

// ---------------------------------------------------------------------------------------------
// Heading and outcome.

struct OutcomeCase {
  std::string name;
  int MAXIT;
  IterationOutcome outcome;
  std::vector<std::string> lines;  // after the heading, in the report and in the log
  bool completed;
  // GoogleTest prints a failing parameter with this operator; without it the message would show
  // the raw bytes of the struct.
  friend std::ostream& operator<<(std::ostream& os, const OutcomeCase& c) { return os << c.name; }
};

class Outcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(Outcome, IsWrittenToTheReportAndTheLog) {
  const OutcomeCase& c = GetParam();
  WallCase wall(10, 0.5, 0.0);
  wall.e.control.MAXIT = c.MAXIT;
  // FAIL starts at the opposite of the value expected for a completed run, so the check at the end
  // sees a real change from 1 to 0. In the other cases it starts at 0 and has to stay there.
  wall.e.run.FAIL = c.completed ? 1 : 0;
  wall.e.results.NLAST = 77;  // what an earlier problem kept
  wall.e.results.WOUT[1] = 5.0;
  wall.results(c.outcome);

  // The count is right-justified in three columns. The subtraction from 3 is unsigned, so a count
  // in these cases may have at most three digits.
  const std::string count = std::to_string(c.outcome.count);
  std::vector<std::string> report = {
      "", "", "     RESULTS", "     -------",
      "     NUMBER OF ITERATIONS : " + blanks(3 - count.size()) + count};
  report.insert(report.end(), c.lines.begin(), c.lines.end());
  EXPECT_TRUE(wall.has_block(report));
  const std::vector<std::string> log = wall.log_lines();
  EXPECT_EQ(log, c.lines);
  EXPECT_EQ(wall.has_line(kTableHeading), c.completed);
  // Only a completed analysis replaces the kept rows: NLAST becomes 10 + 1 = 11 and the deflection
  // 0. After a failed one the 77 and the 5.0 of the earlier problem must survive.
  EXPECT_EQ(wall.e.results.NLAST, c.completed ? 11 : 77);
  EXPECT_EQ(wall.e.results.WOUT[1], c.completed ? 0.0 : 5.0);
  EXPECT_EQ(wall.e.run.FAIL, c.completed ? 0 : 1);
}

// Reaching the iteration limit is a failure only when the third value is not zero: 5 gives the
// not-closed message, 0 completes. The fourth value, 7, is the station count printed in the
// deflection message. With MAXIT = 0 the analysis completes even though both values are 9.
INSTANTIATE_TEST_SUITE_P(
    Results, Outcome,
    ::testing::Values(
        OutcomeCase{
            "Excessive",
            10,
            {IterationEnd::Excessive, 4, 3, 7},
            {"", "     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***   7  *** STATIONS *****"},
            false},
        OutcomeCase{"NotClosed",
                    10,
                    {IterationEnd::Limit, 10, 5, 0},
                    {"", "     ***** MAXIMUM NUMBER OF ITERATIONS  REACHED *****",
                     "     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED TOLERANCE *****"},
                    false},
        OutcomeCase{"Completed", 10, {IterationEnd::Converged, 3, 0, 0}, {"", kCompleted}, true},
        OutcomeCase{
            "LimitWithNothingChanging", 2, {IterationEnd::Limit, 2, 0, 0}, {"", kCompleted}, true},
        OutcomeCase{"MaxitZeroCompletesWhateverTheCounts",
                    0,
                    {IterationEnd::Single, 0, 9, 9},
                    {"", kCompleted},
                    true}),
    case_name<OutcomeCase>);

// ---------------------------------------------------------------------------------------------
// The main table.

TEST(MainTable, HeadingUnitsAndRowsUS) {
  WallCase us(2, 6.0, 0.0);
  us.e.control.IUNIT = 1;
  SETUNT(us.e.unitw, 1);
  for (int s = -1; s <= 3; ++s) us.e.stations.W[s] = 0.5 * s * s;  // curvature 1 / 36 per inch
  for (int s = 0; s <= 2; ++s) us.e.stations.EI[s] = 3600.0;       // moment 100
  us.e.stations.PSOIL[1] = -2.5;
  us.results({IterationEnd::Converged, 3, 0, 0});
  // In the row of station 0 the net force is not zero: the moment above the top is 0, so it is (0
  // - 2 x 100 + 100) / 6 = -16.67. The depth column is in feet, 6 in / 12 = 0.5, although the
  // stations are spaced in inches.
  const std::vector<std::string> expected = {
      "",
      kTableHeading,
      blanks(12) + " FT" + blanks(9) + " IN" + blanks(10) + "RAD" + blanks(6) + "LBS-IN" +
          blanks(7) + " LBS" + blanks(7) + "LBS/IN" + blanks(7) + " LBS" + blanks(6) + "LBS-IN**2",
      "   ------    ----        ----       -----      ------      ------    ---------   "
      "---------   ---------",
      // Station 1 at 0.5 ft: deflection 0.5, slope 1/6, moment 100, shear 0 and net force 0
      // between equal moments, soil reaction -2.5.
      "     0   0.000E+00   0.000E+00   0.000E+00   1.000E+02   0.000E+00   0.000E+00  "
      "-1.667E+01   3.600E+03",
      "     1   5.000E-01   5.000E-01   1.667E-01   1.000E+02   0.000E+00  -2.500E+00   "
      "0.000E+00   3.600E+03",
  };
  EXPECT_TRUE(us.has_block(expected));
  // Kept rows: depth in inches, one row beyond the wall, NLAST = NINC + 1.
  EXPECT_EQ(us.e.results.NLAST, 3);
  // These kept rows are numbered from 1 for station 0, so index 2 is station 1 at 6 in and index 4
  // is station 3, one beyond the wall, at 18 in. SLOUT, by contrast, is indexed by the station
  // itself in the tests below.
  EXPECT_EQ(us.e.results.XOUT[2], 6.0);
  EXPECT_EQ(us.e.results.XOUT[4], 18.0);
  EXPECT_EQ(us.e.results.PSOUT[2], -2.5);
  EXPECT_EQ(us.e.results.EIOUT[3], 3600.0);
}

TEST_F(Tables, DeflectionsAreExtendedOneStationBeyondBothEnds) {
  for (int s = -1; s <= 11; ++s) e.stations.W[s] = 1.0 + s;
  // The 99s have to be replaced by the straight line through the two stations next to them: 2 x 0
  // - 1 = -1 above and 2 x 12 - 11 = 13 below. If W(-2) stayed 99, the slope at station -1 would
  // be (1 - 99) / (2 x 0.5) = -98 instead of 2.
  e.stations.W[-2] = e.stations.W[12] = 99.0;
  write();
  EXPECT_EQ(e.stations.W[-2], -1.0);
  EXPECT_EQ(e.stations.W[12], 13.0);
  EXPECT_DOUBLE_EQ(e.results.SLOUT[-1], 2.0);
  EXPECT_DOUBLE_EQ(e.results.SLOUT[11], 2.0);
}

TEST_F(Tables, ACoupleAtStationFiveCorrectsShearAndNetForceBesideIt) {
  constexpr double c = 4.0;
  e.lists.NLOAD = 2;
  e.lists.MST[1] = 5;
  e.lists.MCP[1] = c;
  e.lists.MST[2] = 0;  // a record without torque: a zero couple at station 0
  write();
  // Without deflections every moment is 0, so these numbers come from the couple alone: the full c
  // at its own station, half of it in the shear on either side, and net forces of -4 and +4 at the
  // neighbours, which cancel in the sum.
  const double shear[] = {0, 0, 0, 0, -c / 2, -c, -c / 2, 0, 0, 0, 0};
  const double net[] = {0, 0, 0, 0, -c, 0, c, 0, 0, 0, 0};
  for (int s = 0; s <= 10; ++s) {
    EXPECT_EQ(wall.shear(s), shear[s]) << "station " << s;
    EXPECT_EQ(wall.net(s), net[s]) << "station " << s;
  }
}

// Per station the corrections follow the first list's order: the top load replaces SHEAR(0) when
// the entry of a couple at station 0 comes, and entries after it still correct it.
TEST(Couples, CorrectionsAtTheTopInTheOrderOfTheFirstList) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, double>> couples;  // MST, MCP in list order
    std::array<double, 3> shear, net;             // at stations 0, 1, 2
  };
  constexpr double c = 4.0;
  // In the first case the shear at station 0 is set to 7 and then corrected by -2, giving 5. In
  // the second the -2 comes first and is lost when 7 replaces it. A couple at -1 still reaches
  // station 0 as its neighbour, but does not bring in the top load.
  const Case cases[] = {
      {"zero couple, then a couple at 1", {{0, 0.0}, {1, c}}, {7 - c / 2, -c, -c / 2}, {-c, 0, c}},
      {"couple at 1, then zero couple", {{1, c}, {0, 0.0}}, {7, -c, -c / 2}, {-c, 0, c}},
      {"couple at 0", {{0, c}}, {7, -c / 2, 0}, {0, c, 0}},
      {"couple above the top at -1", {{-1, c}}, {-c / 2, 0, 0}, {c, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    WallCase wall(10, 0.5, 0.0);  // no deflection: every moment, shear and net force is 0
    wall.e.stations.QBASE[0] = 7.0;
    StationLists& lists = wall.e.lists;
    for (const auto& [station, force] : k.couples) {
      // The list is filled from index 1, so the count is raised before it is used as the index;
      // NLOAD is then both the count and the last entry.
      const int n = ++lists.NLOAD;
      lists.MST[n] = station;
      lists.MCP[n] = force;
    }
    wall.results({IterationEnd::Converged, 3, 0, 0});
    for (int s = 0; s <= 2; ++s) {
      EXPECT_EQ(wall.shear(s), k.shear[static_cast<std::size_t>(s)]) << "station " << s;
      EXPECT_EQ(wall.net(s), k.net[static_cast<std::size_t>(s)]) << "station " << s;
    }
  }
}

// W = s^2 on stations -1..NINC+1 and EI = 2 (h = 0.5): moment 16 on the wall; the extension puts
// W(NINC+2) on the line of the last two, so the moment at NINC+1 is 0, and the moment at NINC+2
// takes the unextended W(NINC+3) = 10: 2 (25 - 68 + 10) / 0.25 = -264.
TEST(MainTable, ExtendedDeflectionsGiveTheRowBeyondTheWall) {
  WallCase wall(4, 0.5, 0.0);
  StationTable& W = wall.e.stations.W;
  // The stiffness has to reach past the wall, because the shear and net force at station 5 use the
  // moment at station 6.
  for (int s = -3; s <= 10; ++s) wall.e.stations.EI[s] = 2.0;
  for (int s = -1; s <= 5; ++s) W[s] = s * s;
  W[-2] = W[6] = 99.0;
  W[7] = 10.0;
  wall.results({IterationEnd::Converged, 3, 0, 0});
  EXPECT_EQ(W[-2], 2.0);
  EXPECT_EQ(W[6], 34.0);
  const RESULTS& kept = wall.e.results;
  EXPECT_EQ(kept.SLOUT[-1], -2.0);
  EXPECT_EQ(kept.SLOUT[5], 18.0);
  EXPECT_EQ(kept.NLAST, 5);
  struct Row {
    int s;
    double moment, shear, net;
  };
  // SHEAR(0) = (M1 - M0) / h; NET(0) takes M(-1) = 0; NET(5) = (16 - 0 - 264) / 0.5.
  const Row rows[] = {{0, 16, 0, -32}, {2, 16, 0, 0}, {4, 16, -16, -32}, {5, 0, -280, -496}};
  // Shear inside the wall spans two increments: at station 4 it is (0 - 16) / (2 x 0.5) = -16, and
  // at station 5 it is (-264 - 16) / 1 = -280. The net force at station 4 is (16 - 2 x 16 + 0) /
  // 0.5 = -32.
  for (const Row& r : rows) {
    EXPECT_EQ(wall.moment(r.s), r.moment) << "station " << r.s;
    EXPECT_EQ(wall.shear(r.s), r.shear) << "station " << r.s;
    EXPECT_EQ(wall.net(r.s), r.net) << "station " << r.s;
  }
}

TEST_F(Tables, ShearAtTheTopIsTheTopLoadWhenTheFirstListHasAZeroCouple) {
  for (int s = -1; s <= 11; ++s) e.stations.W[s] = 0.01 * s * s * s;
  for (int s = 0; s <= 10; ++s) e.stations.EI[s] = 100.0;
  e.stations.QBASE[0] = 7.0;
  write();
  // The cubic deflection gives a moment of 24 per station number, so this is (24 - 0) / 0.5 = 48.
  // The check that it differs from 7 matters, since equal values could not show which rule set the
  // shear.
  const double by_moments = (wall.moment(1) - wall.moment(0)) / 0.5;
  EXPECT_NE(by_moments, 7.0);
  EXPECT_EQ(wall.shear(0), by_moments);  // NLOAD = 0

  WallCase again(10, 0.5, 0.0);
  again.e.stations = e.stations;
  again.e.lists.NLOAD = 1;  // MST = 0, MCP = 0
  again.results({IterationEnd::Converged, 3, 0, 0});
  EXPECT_EQ(again.shear(0), 7.0);
  // The top load replaces the shear at station 0 only; station 1 keeps the value taken from the
  // moments.
  EXPECT_EQ(again.shear(1), wall.shear(1));
}

// ---------------------------------------------------------------------------------------------
// Restraints, anchors, wales and node reactions.

TEST_F(Tables, RestraintsOfEveryStationOfEachSpringRecordButBackwardRanges) {
  for (int s = -1; s <= 11; ++s) e.stations.W[s] = 0.002 * s;  // slope 0.004
  wall.spring(3, 2, 1.0);
  e.lists.NSPR = 2;
  e.lists.SPFROM[2] = 5;
  e.lists.SPTO[2] = 6;
  e.lists.SPRS[2] = 1000.0;
  e.lists.SPRR[2] = 500.0;
  write();
  // Station 5 moves 0.002 x 5 = 0.01, so the force is 1000 x 0.01 = 10 and the moment 500 x 0.004
  // = 2. Station 6 gives 12 and the same moment, as the slope is constant. The backward range 3 to
  // 2 adds no row.
  const std::vector<std::string> expected = {
      "",
      "",
      "     LATERAL AND ROTATIONAL RESTRAINT RESULTS",
      "     ----------------------------------------",
      "",
      "     STA         X             FORCE           MOMENT",
      blanks(15) + "  M" + blanks(14) + " KN" + blanks(11) + " KN-  M",
      "    -----    ---------       ---------       ---------",
      "       5     2.500E+00       1.0000E+01       2.0000E+00",
      "       6     3.000E+00       1.2000E+01       2.0000E+00",
  };
  EXPECT_TRUE(wall.has_block(expected));
}

TEST_F(Tables, TieBackForcesPerStationAlongTheAnchorAndPerAnchor) {
  e.control.NTB = 2;
  e.control.IUNIT = 1;
  SETUNT(e.unitw, 1);
  e.control.WMODEL = 12.0;
  e.stations.W[4] = 0.5;
  Anchors& a = e.anchors;
  a.ANSTA[1] = 4;  // angle 0, WMODEL = 12 x spacing: all three forces equal
  a.ANDEP[1] = 2.0;
  a.ANK[1] = 100.0;
  a.ANF0[1] = -50.0;
  a.ANSPAC[1] = 1.0;
  a.ANSTA[2] = 8;  // angle 60 (cosine 0.5 to single-precision pi), spacing 2
  a.ANDEP[2] = 4.0;
  a.ANF0[2] = -10.0;
  a.ANANG[2] = 60.0;
  a.ANSPAC[2] = 2.0;
  write();
  // The horizontal force is the initial force less stiffness times deflection: -50 - 100 x 0.5 =
  // -100.
  EXPECT_EQ(e.results.HORF[1], -100.0);
  EXPECT_EQ(e.results.FSTA[1], -100.0);
  EXPECT_EQ(e.results.FANC[1], -100.0);
  // The cosine is taken with 3.1416 in single precision; exact pi, or 3.1416 typed as a double,
  // would move both forces by far more than a rounding.
  const double ca = std::cos(60.0 * 3.1415998935699463 / 180.0);
  // Dividing by the cosine turns the horizontal -10 into about -20 along the anchor. The force per
  // anchor is then about -40, for a spacing of 2 ft or 24 in on a model width of 12 in.
  EXPECT_DOUBLE_EQ(e.results.FSTA[2], -10.0 / ca);
  EXPECT_DOUBLE_EQ(e.results.FANC[2], -10.0 / ca * 12.0 * 2.0 / 12.0);
  // Guards the two checks above: the force is about -20.00008, far enough from the -20 of an exact
  // pi to tell the constants apart.
  EXPECT_GT(std::fabs(-10.0 / ca + 20.0), 1e-5);
  EXPECT_TRUE(wall.has_block({
      "   -----  -----    --------    " + std::string(" --------------   --------------   ") +
          "--------------",
      "     1      4     2.000E+00      -1.0000E+02      -1.0000E+02      -1.0000E+02",
  }));
}

TEST_F(Tables, WaleMomentOfASimplySupportedSpanIsAQuarterMoreThanOfAContinuousOne) {
  for (const int KWSUP : {1, 2}) {
    WallCase w(10, 0.5, 0.0);
    Engine& en = w.e;
    en.control.NTB = 1;
    // Tie-backs and struts share the anchor arrays, tie-backs first, so with one of each, index 1
    // is the tie-back and index 2 the strut.
    en.control.NSTRUT = 1;
    en.control.KWALE = 1;
    en.control.KWSUP = KWSUP;
    for (const int j : {1, 2}) {
      en.anchors.ANSTA[j] = 2;
      en.anchors.ANDEP[j] = 1.0;
      en.anchors.ANF0[j] = -100.0;
      en.anchors.ANSPAC[j] = 2.0;
    }
    w.results({IterationEnd::Converged, 3, 0, 0});
    // Reaction |HORF| x spacing / WMODEL = 200 over the spacing: 100 per metre.
    const double mmax = KWSUP == 1 ? 50.0 : 40.0;
    // For a load of 100 on a span of 2, the moment is 100 x 2 x 2 / 8 = 50 when simply supported
    // and 100 x 2 x 2 / 10 = 40 when continuous.
    for (const int j : {1, 2}) {
      EXPECT_EQ(en.results.WTYPE[j], KWSUP);
      EXPECT_EQ(en.results.WREAC[j], 200.0);
      EXPECT_EQ(en.results.WLOAD[j], 100.0);
      EXPECT_EQ(en.results.WMMAX[j], mmax);
    }
    const std::string type = KWSUP == 1 ? "SIMPLY SUP." : "CONTINUOUS ";
    const std::string row = "     1    " + type + blanks(7) + "1.000E+00" + blanks(7) +
                            "2.0000E+00" + blanks(7) + "2.0000E+02" + blanks(7) + "1.0000E+02" +
                            blanks(7) + (KWSUP == 1 ? "5.0000E+01" : "4.0000E+01");
    EXPECT_TRUE(w.has_block({
        "   -----  -----------    --------------   --------------   --------------   "
        "--------------   --------------",
        row,
        "",
    })) << KWSUP;
    EXPECT_TRUE(w.has_line("     STRUT/RAKER RESULTS"));
  }
}

TEST_F(Tables, NodeReactionsAreTheNetForcesAtTheSpecifiedPoints) {
  e.control.NSPEC = 2;
  // The two points lie on either side of the couple at station 5, where its net forces of -3 and
  // +3 appear; station 5 itself would show 0.
  e.specified.STASP[1] = 4;
  e.specified.STASP[2] = 6;
  e.lists.NLOAD = 1;
  e.lists.MST[1] = 5;
  e.lists.MCP[1] = 3.0;
  write();
  EXPECT_TRUE(wall.has_block({
      "     N     STA         X            FORCE    ",
      blanks(21) + "  M" + blanks(12) + " KN",
      "   -----  -----    --------    --------------",
      "     1      4     2.000E+00      -3.0000E+00",
      "     2      6     3.000E+00       3.0000E+00",
  }));
}

// Values that no input step should let through still keep every read inside the tables.
TEST_F(Tables, CountsAndStationsBeyondTheTablesStayInsideThem) {
  e.control.NSPEC = 40;
  e.specified.STASP[1] = 5000;
  e.specified.STASP[2] = -1;
  e.lists.NLOAD = 100;
  // These are the largest and smallest int, for which the station after or before has no int
  // value. The smallest is written as a difference because 2147483648 is not an int literal.
  e.lists.MST[1] = 2147483647;
  e.lists.MST[2] = -2147483647 - 1;
  e.lists.NSPR = 50;
  e.lists.SPFROM[1] = -100;
  e.lists.SPTO[1] = -2;
  e.control.NTB = 30;
  e.control.NSTRUT = 5;
  e.control.KWALE = 1;
  e.anchors.ANSTA[1] = 9999;
  write();
  // The station is printed as given and its depth is still 5000 x 0.5 = 2500, while the force
  // beyond the tables reads as 0.
  EXPECT_TRUE(wall.has_line("     1   5000     2.500E+03       0.0000E+00"));
  // A row from the range -100 to -2: the depth -3 x 0.5 = -1.5 is negative above the top.
  EXPECT_TRUE(wall.has_line("      -3    -1.500E+00       0.0000E+00       0.0000E+00"));
}

}  // namespace
}  // namespace torven
