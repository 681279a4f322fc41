// The driver of the p-y generation: the sublayers with the cut at the second station below the wall
// tip, the unit-weight and strength rows, the curve depths, the soil echo, the p-y curve file and
// its read-back, and the values it sets for the models.
#include "pycurves/pygen.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "input/curve_table.h"
#include "pycurves/py_case.h"

namespace torven {
namespace {

using testing::blanks;
using testing::PyCase;

// One problem and the tables PYGEN must leave for it. The layers' depths count from the wall top,
// but the expected depths count from the excavation: with the excavation at 120, a layer from 120
// to 180 becomes a sublayer from 0 to 60.
struct SublayerCase {
  const char* what;
  int ninc;
  std::vector<std::vector<double>> layers;  // code, top, bottom, C top, C bottom, KPY top, bottom
  int nsub;
  std::vector<double> tops, bots;          // TOPS, XBOT
  // Two rows per sublayer, top then bottom. Where two sublayers meet the depth stands twice, so
  // that the strength can step there, as from 2.0 to 4.0 at depth 60.
  std::vector<double> xstr, cstr, kpystr;  // the strength rows
  std::vector<double> xcrv;                // the curve depths
  // First and last curve number of each sublayer, counted from 1; a sublayer without curves of its
  // own has 0 in both.
  std::vector<int> kfrst, klast;
  int ngam;
};

// US, 6 in increments, the excavation at 120 in: XLIM = 6 NINC + 12 - 120.
const SublayerCase kSublayers[] = {
    {"a layer the excavation cuts keeps its top values; a long wall does not cut it",
     100,
     {{1, 0, 480, 1.0, 3.0, 7.0, 9.0}},
     1,
     {0},
     {360},
     {0, 360},
     {1.0, 3.0},
     {7.0, 7.0},
     {0.1, 90, 180, 270, 359.9},
     {1},
     {5},
     2},
    {"the second station below the tip cuts the layer and its values are interpolated there",
     40,
     {{1, 0, 480, 1.0, 3.0, 7.0, 9.0}},
     1,
     {0},
     {132},
     {0, 132},
     {1.0, 1.0 + 2.0 * 132.0 / 360.0},
     {7.0, 7.0 + 2.0 * 132.0 / 360.0},
     {0.1, 33, 66, 99, 131.9},
     {1},
     {5},
     2},
    {"a bottom exactly at the cut is cut: the bottom values, the modulus's too",
     40,
     {{1, 0, 252, 1.0, 3.0, 7.0, 9.0}},
     1,
     {0},
     {132},
     {0, 132},
     {1.0, 3.0},
     {7.0, 9.0},
     {0.1, 33, 66, 99, 131.9},
     {1},
     {5},
     2},
    {"a layer ending at the excavation is skipped; layers below the cut keep their weight rows",
     40,
     {{4, 0, 120, 50, 50, 0, 0},
      {1, 120, 180, 2.0, 2.0, 0, 0},
      {1, 180, 400, 4.0, 6.0, 0, 0},
      {1, 400, 500, 8.0, 8.0, 0, 0}},
     2,
     {0, 60},
     {60, 132},
     {0, 60, 60, 132},
     {2.0, 2.0, 4.0, 4.0 + 2.0 * 72.0 / 220.0},
     {0, 0, 0, 0},
     {0.1, 15, 30, 45, 59.9, 60.1, 78, 96, 114, 131.9},
     {1, 6},
     {5, 10},
     6},
    {"a sublayer thinner than the margin gives its curves to the next one",
     100,
     {{1, 0, 120.05, 1.0, 1.0, 0, 0}, {1, 120.05, 480, 2.0, 2.0, 0, 0}},
     2,
     {0, 0.05},
     {0.05, 360},
     {0, 0.05, 0.05, 360},
     {1.0, 1.0, 2.0, 2.0},
     {0, 0, 0, 0},
     {},
     {0, 1},
     {0, 10},
     4},
};

class Sublayers : public ::testing::TestWithParam<SublayerCase> {};

// Runs the whole generation for each case and then compares the common block it leaves behind,
// since the sublayer tables are not returned.
TEST_P(Sublayers, CutRowsAndCurves) {
  const SublayerCase& c = GetParam();
  PyCase p(1, c.ninc, 6.0, 120.0, 48.0, 12.0);
  // The case rows leave out E50, which layer() takes between the strengths and the moduli; 0.01
  // goes in for it here.
  for (const auto& l : c.layers) p.layer(int(l[0]), l[1], l[2], 0.06, l[3], l[4], 0.01, l[5], l[6]);
  p.unit_weights();
  p.e.soilin.KCYC = 1;
  // Only soft clay sublayers get curves: the sand layer lies above the excavation.
  ASSERT_EQ(p.run(), Flow::Continue);
  const PYCOM& py = p.e.pycom;
  ASSERT_EQ(py.NSUB, c.nsub);
  EXPECT_EQ(py.NSTR, 2 * c.nsub);
  // Five curves per sublayer hold in total even when one sublayer is too thin: in the last case
  // the second sublayer takes curves 1 to 10.
  EXPECT_EQ(py.NCURV, 5 * c.nsub);
  // NGAM can exceed NSTR, because layers below the cut keep their weight rows: the fourth case has
  // 2 sublayers, so 4 strength rows, but 6 weight rows from its 3 layers below the excavation.
  EXPECT_EQ(py.NGAM, c.ngam);
  for (int j = 1; j <= c.nsub; ++j) {
    const auto i = static_cast<std::size_t>(j - 1);
    EXPECT_NEAR(py.TOPS[j], c.tops[i], 1e-9) << "sublayer " << j;
    EXPECT_NEAR(py.XBOT[j], c.bots[i], 1e-9) << "sublayer " << j;
    EXPECT_EQ(py.KFRST[j], c.kfrst[i]) << "sublayer " << j;
    EXPECT_EQ(py.KLAST[j], c.klast[i]) << "sublayer " << j;
  }
  for (int r = 1; r <= 2 * c.nsub; ++r) {
    const auto i = static_cast<std::size_t>(r - 1);
    EXPECT_NEAR(py.XSTR[r], c.xstr[i], 1e-9) << "row " << r;
    EXPECT_NEAR(py.CSTR[r], c.cstr[i], 1e-12) << "row " << r;
    // A sublayer that is not cut repeats its top modulus in the bottom row (7.0 and 7.0 in the
    // first case), while a cut one gets the value at the cut, 7 + 2 x 132 / 360.
    EXPECT_NEAR(py.KPYSTR[r], c.kpystr[i], 1e-12) << "row " << r;
  }
  // The margin is the single-precision 0.1 under unit system 1.
  for (std::size_t k = 0; k < c.xcrv.size(); ++k) {
    // The five depths are the two ends moved inward by the margin and the quarter points: 60 to
    // 132 gives 60.1, 78, 96, 114 and 131.9. The margin is about 1.5e-9 above the decimal 0.1,
    // which is why the tolerance is wider than that of the sublayer depths.
    EXPECT_NEAR(py.XCRV[int(k) + 1], c.xcrv[k], 2e-9) << "curve " << k + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Driver, Sublayers, ::testing::ValuesIn(kSublayers),
                         [](const ::testing::TestParamInfo<SublayerCase>& p) {
                           // GoogleTest does not accept blanks in a test name, so the index is
                           // used and not the sentence in `what`.
                           return "Case" + std::to_string(p.index);
                         });

TEST(UnitWeightRows, SubmergedBelowTheBackfillWaterTableWithAStepAtIt) {
  // The water's unit weight is a widened single-precision value. The decimal 0.036 would differ by
  // far more than EXPECT_DOUBLE_EQ allows.
  const double gw = double(0.036f);
  const struct {
    const char* what;
    double xwb;
    std::vector<double> depths, weights;  // the rows of the echo's unit-weight table
  } kCases[] = {
      // Its bottom row steps at the water table, and the next sublayer's submerged top row moves
      // up to it.
      {"water inside the upper layer", 180.0, {0, 60, 60, 360}, {0.07, 0.07, 0.08 - gw, 0.08 - gw}},
      // The echo appends two submerged rows down to the last strength row.
      {"water inside the deepest layer",
       300.0,
       {0, 120, 120, 180, 180, 360},
       {0.07, 0.07, 0.08, 0.08, 0.08 - gw, 0.08 - gw}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    PyCase p(1, 100, 6.0, 120.0, 48.0, 12.0);
    p.layer(1, 0, 240, 0.07, 1.0, 1.0);
    p.layer(1, 240, 480, 0.08, 1.0, 1.0);
    // Measured from the wall top, so 180 and 300 lie 60 and 180 below the excavation, the depths
    // where the rows step. XWE stays far below the wall.
    p.e.soilin.XWB = c.xwb;
    p.unit_weights();
    ASSERT_EQ(p.run(), Flow::Continue);
    const PYCOM& py = p.e.pycom;
    ASSERT_EQ(py.NGAM, int(c.depths.size()));
    for (int r = 1; r <= py.NGAM; ++r) {
      EXPECT_DOUBLE_EQ(py.XGAM[r], c.depths[std::size_t(r - 1)]) << "row " << r;
      EXPECT_DOUBLE_EQ(py.GAMS[r], c.weights[std::size_t(r - 1)]) << "row " << r;
    }
    // The heading counts the rows.
    EXPECT_TRUE(p.has_line(blanks(27) + " " + std::to_string(py.NGAM) + " POINTS"));
  }
}

// The echo prints depths in feet from the wall top, unlike the rows in PYCOM: the excavation at
// 120 in and the layer's bottom at 480 in appear as 10 and 40.
TEST(SoilEcho, TheExcavationTheSublayersAndBothTables) {
  PyCase p(1, 100, 6.0, 120.0, 48.0, 12.0);
  // The moduli at top and bottom differ on purpose: the layer is not cut, so both echoed rows show
  // 25 and the 30 does not appear.
  p.layer(1, 0, 480, 0.07, 1.0, 3.0, 0.01, 25.0, 30.0);
  p.e.soilin.PHITOP[1] = 0.0;
  p.unit_weights();
  ASSERT_EQ(p.run(), Flow::Continue);
  const std::string stars = blanks(6) + std::string(50, '*');
  EXPECT_TRUE(p.has_block({
      "",
      "",
      stars,
      "      *        SOIL LAYERS AND STRENGTH DATA           *",
      stars,
      "",
      "",
      "         X AT THE SURFACE OF EXCAVATION SIDE     =      10.00 FT",
      "",
      "         1 LAYER(S) OF SOIL",
      "",
      "         LAYER  1",
      "         THE SOIL IS A SOFT CLAY",
      "",
      "",
      "         DISTRIBUTION OF EFFECTIVE UNIT WEIGHT WITH DEPTH",
      blanks(27) + " 2 POINTS",
      "",
      "                X,FT   WEIGHT,LBS/IN**3",
      "             10.0000     7.0000E-02",
      "             40.0000     7.0000E-02",
      "",
      "",
      "         DISTRIBUTION OF STRENGTH PARAMETERS WITH DEPTH",
      blanks(27) + " 2 POINTS",
      "",
      "                X,FT     C,LBS/IN**2      PHI,DEGREE       E50      KPY,LBS/IN**3",
      "               10.00     1.0000E+00          0.000     1.0000E-02     2.5000E+01",
      "               40.00     3.0000E+00          0.000     1.0000E-02     2.5000E+01",
      "",
      "",
      "        P-Y CURVES DATA",
      "",
  }));
  // The console line of the start.
  EXPECT_EQ(p.console_text.str(), " READ SOIL DATA....\n");
}

// The cyclic line depends on both values: with KCYC 0 it follows codes 0, 1, 2 and 5 but not 6, 7
// or 9. Code 0 has no soil text and still gets the line.
TEST(SoilEcho, SoilTextsAndTheCyclicLineByCodeAndLoading) {
  const std::string cyclic = "                       CYCLIC MODEL";
  const struct {
    int code, kcyc;
    std::vector<std::string> after_layer;  // the lines after "LAYER  1", up to the empty line
  } kCases[] = {
      {1, 0, {"         THE SOIL IS A SOFT CLAY", cyclic}},
      {1, 2, {"         THE SOIL IS A SOFT CLAY"}},
      {2, 0, {"         THE SOIL IS A STIFF CLAY WITH FREE WATER      ", cyclic}},
      {3, 1, {"         THE SOIL IS A STIFF CLAY WITHOUT FREE WATER   "}},
      {5, 0, {"         THE SOIL IS A SILT", cyclic}},
      {6, 0, {"         THE LAYER IS ROCK"}},
      {7, 0, {"         THE LAYER IS WEAK ROCK"}},
      {9, 0, {}},
      {0, 0, {cyclic}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code);
    PyCase p(1, 100, 6.0, 120.0, 48.0, 12.0);
    p.layer(c.code, 0, 480, 0.07, 1.0, 3.0, 0.01);
    p.e.soilin.KCYC = c.kcyc;
    p.unit_weights();
    p.run();
    std::vector<std::string> block = {"         LAYER  1"};
    block.insert(block.end(), c.after_layer.begin(), c.after_layer.end());
    // The closing empty line makes the match strict: a cyclic line or soil text that should not be
    // there would stand before it and break the block. For code 9 it follows the layer number at
    // once.
    block.push_back("");
    EXPECT_TRUE(p.has_block(block));
  }
}

// The count is printed in a field one character wide, so 10 comes out as an asterisk. The stored
// NSUB keeps its value.
TEST(SoilEcho, TenSublayersOverflowTheirCountAndTheRowsAreEchoedAsStored) {
  PyCase p(1, 100, 6.0, 120.0, 48.0, 12.0);
  // Ten layers of 30 in, from 120 down to 420. The second station below the tip lies at 612, so
  // none of them is cut.
  for (int l = 0; l < 10; ++l) p.layer(1, 120 + 30 * l, 150 + 30 * l, 0.07, 1.0, 1.0);
  p.e.soilin.TOPD[1] = 0.0;  // the first layer from the backfill surface down
  // The thickness changes together with the top so that the bottom stays at 150, where the second
  // layer begins.
  p.e.soilin.THKIN[1] = 150.0;
  p.e.pymod.NPYM = p.e.pymod.NPYM2 = 1;
  p.e.pymod.DRF[1] = 120.0;
  p.e.pymod.PRF[1] = 0.5;
  p.e.pymod.YRF[1] = 0.25;
  p.unit_weights();
  ASSERT_EQ(p.run(), Flow::Continue);
  EXPECT_EQ(p.e.pycom.NSUB, 10);
  EXPECT_TRUE(p.has_line("         * LAYER(S) OF SOIL"));
  EXPECT_TRUE(p.has_block({
      "",
      "         REDUCTION FACTORS FOR CLOSELY-SPACED WALL ELEMENTS",
      blanks(40),
      "             DEPTH     P-FACTOR     Y-FACTOR        ",
      "",
      "             120.00      0.50        0.25",
      "",
      "",
      "        P-Y CURVES DATA",
  }));
}

TEST(CurveFile, CountUserCurvesThenPerGeneratedCurveAHeaderAnd34Points) {
  // Two user curves of 3 points and two sublayers: the count record holds 12.
  PyCase p(1, 100, 6.0, 120.0, 48.0, 12.0);
  p.layer(1, 0, 240, 0.07, 1.0, 1.0, 0.01);
  p.layer(1, 240, 480, 0.07, 2.0, 2.0, 0.01);
  p.unit_weights();
  Engine& e = p.e;
  e.control.NPYU = 2;
  for (int c = 1; c <= 2; ++c) {
    e.upyc.UPYSTA[c] = 20 + c;
    e.upyc.UPYNPT[c] = 3;
    for (int k = 1; k <= 3; ++k) {
      // Deflections -1, 0 and 1 with resistances falling from 10 c to -10 c, the sign convention
      // of the curve table.
      e.upyc.UPYY[c][k] = k - 2.0;
      e.upyc.UPYP[c][k] = 10.0 * c * (2.0 - k);
    }
  }
  ASSERT_EQ(p.run(), Flow::Continue);
  const std::vector<std::string> lines = testing::split_lines(p.file_text.str());
  // One count record, two user curves of a header and 3 points, and ten generated curves of a
  // header and 34 points: 359 lines.
  ASSERT_EQ(lines.size(), 1u + 2u * 4u + 10u * 35u);
  // The first number of a record ends in column 13 and the next one 12 columns further on.
  EXPECT_EQ(lines[0], blanks(11) + "12");
  EXPECT_EQ(lines[1], blanks(11) + "21" + blanks(11) + "3");
  const std::vector<testing::FileCurve> curves = p.file_curves(2);
  ASSERT_EQ(curves.size(), 10u);
  for (std::size_t k = 0; k < curves.size(); ++k) {
    // XCRV counts from the excavation, the file from the wall top, 120 in higher.
    EXPECT_NEAR(curves[k].depth, e.pycom.XCRV[int(k) + 1] + 120.0, 1e-12);
    EXPECT_EQ(curves[k].points, 34);
    for (std::size_t n = 1; n <= 17; ++n) {
      EXPECT_EQ(curves[k].number_e[n], int(n));
      EXPECT_EQ(curves[k].number_b[n], int(n));
    }
  }

  // Read back: the user curves stand in the table already; each generated curve becomes 33
  // points ascending in deflection, the backfill side mirrored, resistances per station.
  e.control.DELX = 6.0;
  // Starting from zero shows that the final count of 12 comes from reading the file.
  e.curves.NCRV = 0;
  std::istringstream file(p.file_text.str());
  testing::StepIO step("");
  ASSERT_EQ(read_py_curve_file(e, step.io, file, "case.pyc"), Flow::Continue);
  ASSERT_EQ(e.curves.NCRV, 12);
  for (int j = 3; j <= 12; ++j) {
    const testing::FileCurve& f = curves[static_cast<std::size_t>(j - 3)];
    // 33 and not 34, because both sides begin with a point 1 and the table keeps the backfill
    // side's.
    EXPECT_EQ(e.curves.NPCRV[j], 33);
    for (int k = 1; k <= 17; ++k) {
      // Runs from point 17 down to point 1, so that the negated deflections ascend.
      const auto b = static_cast<std::size_t>(18 - k);
      EXPECT_EQ(e.curves.CRVY[j][k], -f.y_b[b]);
      // A resistance per inch times the station spacing of 6 in.
      EXPECT_EQ(e.curves.CRVP[j][k], f.p_b[b] * 6.0);
    }
    for (int k = 18; k <= 33; ++k) {
      // Starts at point 2 (k = 18) and ends at point 17 (k = 33).
      const auto x = static_cast<std::size_t>(k - 16);
      EXPECT_EQ(e.curves.CRVY[j][k], f.y_e[x]);
      EXPECT_EQ(e.curves.CRVP[j][k], -f.p_e[x] * 6.0);
    }
    // Equal neighbours are allowed; a step back is not.
    for (int k = 1; k < 33; ++k) EXPECT_LE(e.curves.CRVY[j][k], e.curves.CRVY[j][k + 1]);
  }
}

TEST(Driver, CyclesSpacingRatioAndTheValuesForTheModels) {
  const struct {
    int kcyc;
    double ncyc, expected;
  } kCycles[] = {{0, 0.0, 100.0}, {0, 25.0, 25.0}, {2, 0.0, 0.0}, {1, 0.0, 0.0}};
  // Zero cycles under KCYC 0 become 100, while a count that was given, here 25, is kept. Under
  // KCYC 1 and 2 the zero stays.
  for (const auto& c : kCycles) {
    PyCase p(1, 40, 6.0, 120.0, 24.0, 12.0);
    p.e.soilin.KCYC = c.kcyc;
    p.e.soilin.NCYC = c.ncyc;
    ASSERT_EQ(p.run(), Flow::Continue);
    EXPECT_EQ(p.e.soilin.NCYC, c.expected) << "KCYC " << c.kcyc << " NCYC " << c.ncyc;
    EXPECT_EQ(p.e.pycom.SRATIO, 2.0);
    EXPECT_EQ(p.e.pycom.WIDTH, 12.0);
    // 40 increments of 6 in.
    EXPECT_EQ(p.e.pycom.WLEN, 240.0);
    EXPECT_EQ(p.e.control.XEXC2, 120.0);
    // The single-precision 3.14159 widened to double, not the full value of pi; the comparison is
    // exact.
    EXPECT_EQ(p.e.pycom.PI, 3.141590118408203);
    EXPECT_EQ(p.e.pycom.MODE, 0);
    EXPECT_EQ(p.e.pycom.PRINT, 1);
  }
  // WA / WP is 0.5 here, and the ratio is raised to 1.
  PyCase narrow(2, 40, 0.25, 3.0, 0.5, 1.0);
  ASSERT_EQ(narrow.run(), Flow::Continue);
  EXPECT_EQ(narrow.e.pycom.SRATIO, 1.0);
  EXPECT_EQ(narrow.e.unitw.UDEP3, "  M     ");  // the SI words, set again
  // No layer below the excavation: the count record holds the user curves alone, here none.
  EXPECT_EQ(narrow.file_text.str(), blanks(12) + "0\n");
  EXPECT_EQ(narrow.e.pycom.NSUB, 0);
}

TEST(Driver, AWidthForSoilResistanceOfZeroOrLessEndsTheRunBeforeAnyCurve) {
  for (const double wp : {0.0, -12.0}) {
    PyCase p(1, 40, 6.0, 120.0, 24.0, wp);
    p.layer(1, 0, 480, 0.07, 1.0, 1.0);
    p.unit_weights();
    ASSERT_EQ(p.run(), Flow::EndRun);
    // Not even the count record is written, in contrast to a run without layers, which writes a
    // count of 0.
    EXPECT_TRUE(p.file_text.str().empty());
    std::ostringstream line;
    // Both endings fill the same 11 columns, the number right-justified.
    line << "     ERROR -- WIDTH FOR SOIL RESISTANCE WP IS NOT POSITIVE: WP ="
         << (wp == 0.0 ? "  0.000E+00" : " -1.200E+01");
    // Compares the whole report, so the soil echo must not have started before the error line.
    EXPECT_EQ(p.lines(), (std::vector<std::string>{"", "", line.str()}));
  }
}

TEST(Driver, EveryLayerTheSoilInputHoldsFitsTheTables) {
  // 21 layers below the excavation, the water table inside the deepest: 21 sublayers of five
  // curves each and 44 rows of the echo's unit-weight table.
  PyCase p(1, 400, 6.0, 0.0, 48.0, 12.0);
  for (int l = 0; l < kMaxLayers; ++l) p.layer(1, 100.0 * l, 100.0 * (l + 1), 0.07, 1.0, 1.0, 0.01);
  // Inside the deepest layer, from 2000 to 2100, so the echo appends its two submerged rows: 2 x
  // 21 + 2 = 44.
  p.e.soilin.XWB = 2050.0;
  p.unit_weights();
  ASSERT_EQ(p.run(), Flow::Continue);
  EXPECT_EQ(p.e.pycom.NSUB, kMaxLayers);
  EXPECT_EQ(p.e.pycom.NGAM, 2 * kMaxLayers + 2);
  EXPECT_EQ(p.file_curves().size(), std::size_t{5 * kMaxLayers});
}

TEST(Driver, EverySoilCodeGeneratesItsCurves) {
  // Codes outside 1 to 7 are modelled as soft clay.
  for (const int code : {1, 2, 3, 4, 5, 6, 7, 0, 9}) {
    PyCase p(1, 100, 6.0, 120.0, 48.0, 12.0);
    // The upper sublayer is soft clay in each run and gives five curves, so a total of 10 shows
    // that the code under test gave its own five.
    p.layer(1, 0, 240, 0.07, 1.0, 1.0, 0.01);
    p.layer(code, 240, 480, 0.07, 1.0, 1.0, 0.01);
    p.unit_weights();
    ASSERT_EQ(p.run(), Flow::Continue) << code;
    EXPECT_EQ(p.file_curves().size(), 10u) << code;
  }
}

}  // namespace
}  // namespace torven
