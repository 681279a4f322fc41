/*
 * Feeds read_sections text records through a StepIO and checks the Flow it returns, the Engine
 * blocks it fills and the report lines it prints. Control values have to be set first, because the
 * reader takes its record counts from them and not from the text. Input runs in a fixed order:
 * wall sections, cross sections, user sets when NNLEI is positive, then one moment-curvature group
 * per cross section. Several tests put 77 after the last record, and reading it back shows that
 * the reader stopped exactly there.
 */
#include "input/sections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/step_io.h"
#include "support/tables.h"

namespace torven {
namespace {

using testing::assign;
using testing::blanks;
using testing::kTooMuchData;
using testing::StepIO;

// Control values of a problem with wall sections, before step 12.
void set_control(Engine& engine, int iunit, int nws, int ncs, int nnlei = 0) {
  engine.control.IUNIT = iunit;
  engine.control.NWS = nws;
  engine.control.NCS = ncs;
  engine.control.NNLEI = nnlei;
  // SETUNT takes a sign and not the unit code: 1 for IUNIT 1 (US) and -1 for any other value,
  // which the SI test reaches with IUNIT 2.
  SETUNT(engine.unitw, iunit == 1 ? 1 : -1);
}

// Records of one uniform elastic cross section: header, name, E1, E2, E5, E6.
std::string uniform_section(int shape, const std::string& dims, double inertia, double modulus) {
  // The last value of E2 is the taper, fixed at 0 here, so the codes follow with no bottom records
  // between. std::to_string writes six decimals: 2.0e8 becomes 200000000.000000, while a value
  // below 0.0000005 would turn into zero.
  return "1 1 " + std::to_string(shape) + " 0\n'S'\n" + dims + "\n0 0 0 " +
         std::to_string(inertia) + " 0 0 0 0 " + std::to_string(modulus) +
         " 0 0 0\n0 0 0 0 0 0 0 0 0\n'NONE'\n";
}

TEST(Sections, UsProblemWithUniformAndTaperedSection) {
  StepIO step(
      "0 10 2\n"
      // Cross section 1: uniform general section; a name without delimiters ends at its blank.
      "1 1 0 0\n"
      "PZ 22\n"
      "24 0 0 0 0 0 0 0\n"
      "0 0 0 1500 0 0 0 0 29e6 0 0 0\n"
      "0 0 0 0 0 0 0 0 0\n"
      "NONE\n"
      // Cross section 2: tapered pipe, bottom records E3 and E4.
      "2 2 1 0\n"
      "'BIG PIPE'\n"
      "30 28 0 0 0 0 0 0\n"
      "0 0 0 2000 0 0 0 0 3e6 0 7 1\n"
      "20 18 0 0 0 0 0 0\n"
      "0 0 0 800 0 0 0 0 4e6 0 9\n"
      "12 5 0.5 1 2 3 4 6 8\n"
      "'HSS 10'\n"
      // Moment-curvature groups: two sets for section 1, none for section 2.
      "0 2\n500 3\n0 3\n100 0.001\n180 0.002\n220 0.004\n900 0\n0 2\n1 1\n2 2\n"
      "0 0\n"
      "77\n");
  Engine& e = *step.engine;
  // One wall section and two cross sections, matching the records above; with other counts the
  // reader would take later records for something else.
  set_control(e, 1, 1, 2);
  ASSERT_EQ(read_sections(e, step.io), Flow::Continue);
  EXPECT_EQ(step.next_int(), 77);

  const std::vector<std::string> expected = {
      "",
      "     * WALL SECTIONS *",
      "",
      "       SECT          TOP        BOTTOM     SECTION",
      blanks(21) + "FT" + blanks(12) + "FT",
      // The 48-character row: 5 blanks, I5, a blank, two numbers of 14, 3 blanks, I5, a blank.
      "         1        0.00000       10.0000       2 ",
      " ",
      "",
      "     * CROSS SECTIONS *",
      // The echo of each section: 5 blanks and a 23-character label, a name in 32 columns,
      // numbers in 13 with their units.
      "",
      "      CROSS SECTION       :     1",
      "      SECTION NAME        : PZ" + blanks(30),
      "      TYPE                :  ELASTIC",
      "      CROSS SECTION TYPE  : GENERAL SECTION  ",
      "      EQUIVALENT DIAMETER :       24.0000 IN",
      "      YOUNG MODULUS       :   2.90000E+07 LBS/IN**2",
      "",
      "      CROSS SECTION       :     2",
      "      SECTION NAME        : BIG PIPE" + blanks(24),
      "      TYPE                :  ELASTIC",
      "      CROSS SECTION TYPE  : CIRCULAR PIPE    ",
      "      TAPERED SECTION                TOP                  BOTTOM",
      "      EXTERNAL DIAMETER   :       30.0000 IN             20.0000 IN",
      "      INTERNAL DIAMETER   :       28.0000 IN             18.0000 IN",
      "      YOUNG MODULUS       :   3.00000E+06 LBS/IN**2  4.00000E+06 LBS/IN**2",
      "",
      "",
      "     * CROSS SECTIONS PROPERTIES *",
      "",
      "              ELASTIC SECTIONS         ",
      "",
      "       SECT           DIAM,IN       I,IN**4",
      "         1             24.0000       1500.00 ",
      "         2  TOP        30.0000       2000.00 ",
      "            BOT        20.0000       800.000 ",
  };
  EXPECT_EQ(step.lines(), expected);
  EXPECT_EQ(expected[5].size(), 48u);

  EXPECT_EQ(e.wallsec.XSTOP[1], 0.0);
  EXPECT_EQ(e.wallsec.XSBOT[1], 10.0);
  EXPECT_EQ(e.wallsec.ISECX[1], 2);
  // Names are stored padded with blanks to 80 characters: 2 + 78 here, 8 + 72 and 6 + 74 below.
  // The 22 after PZ is dropped with the rest of its line and does not become the first dimension.
  EXPECT_EQ(e.xsect.CSNAME[1], "PZ" + blanks(78));
  EXPECT_EQ(e.xsect.CSNAME[2], "BIG PIPE" + blanks(72));
  EXPECT_EQ(e.xsect.STNAME[2], "HSS 10" + blanks(74));
  // US: the moment of inertia as read; uniform bottom = top.
  EXPECT_EQ(e.stiff.SECI[1], 1500.0);
  EXPECT_EQ(e.stiff.SECE[1], 29e6);
  EXPECT_EQ(e.stiff.SECIB[1], 1500.0);
  EXPECT_EQ(e.stiff.SECEB[1], 29e6);
  EXPECT_EQ(e.xsect.DIMB[1], e.xsect.DIMT[1]);
  // Tapered: the bottom from E3 and E4, every field kept.
  EXPECT_EQ(e.stiff.SECI[2], 2000.0);
  EXPECT_EQ(e.stiff.SECE[2], 3e6);
  EXPECT_EQ(e.stiff.SECIB[2], 800.0);
  EXPECT_EQ(e.stiff.SECEB[2], 4e6);
  // PROPTX and PROPBX are the eleventh values of E2 and E4. E2 has a twelfth, the taper, where E4
  // ends.
  EXPECT_EQ(e.xsect.PROPTX[2], 7.0);
  EXPECT_EQ(e.xsect.PROPBX[2], 9.0);
  EXPECT_EQ(e.xsect.DIMB[2][2], 18.0);
  // WTHK sits third in the codes record, between ICSB(2) and ICSB(3), so the nine values 12 5 0.5
  // 1 2 3 4 6 8 leave eight integer codes once 0.5 is taken out.
  EXPECT_EQ(e.xsect.WTHK[2], 0.5);
  CrossSections::Codes codes;
  assign(codes, {12, 5, 1, 2, 3, 4, 6, 8});
  EXPECT_EQ(e.xsect.ICSB[2], codes);
  EXPECT_EQ(e.xsect.ISHAPE[2], 1);
  EXPECT_EQ(e.xsect.ICSD[2], 2);
  // Main widths: the diameter of both.
  EXPECT_EQ(e.xsect.WSEC[1], 24.0);
  EXPECT_EQ(e.xsect.WSEC[2], 30.0);
  // Set 1 of section 1 is kept point by point; set 2 is counted and passed.
  EXPECT_EQ(e.mcsets.CNTAX[1][0], 2);
  EXPECT_EQ(e.mcsets.CNTAX[1][1], 3);
  EXPECT_EQ(e.mcsets.CNTAX[1][2], 2);
  EXPECT_EQ(e.mcsets.AXGEN[1][1], 500.0);
  EXPECT_EQ(e.mcsets.AXGEN2[1][1], 3.0);
  // Axial values are kept for both sets. MGEN and PHIGEN are indexed by section and point with no
  // index for the set, which leaves room for the points of one set per section.
  EXPECT_EQ(e.mcsets.AXGEN[1][2], 900.0);
  EXPECT_EQ(e.mcsets.MGEN[1][2], 180.0);
  EXPECT_EQ(e.mcsets.PHIGEN[1][3], 0.004);
  EXPECT_EQ(e.mcsets.CNTAX[2][0], 0);
}

TEST(Sections, SiMomentOfInertiaIsDividedBySinglePrecisionTenToTheTwelve) {
  StepIO step("0 5 1\n" + uniform_section(0, "300 0 0 0 0 0 0 0", 2.0e8, 2.0e8) + "0 0\n");
  Engine& e = *step.engine;
  set_control(e, 2, 1, 1);
  ASSERT_EQ(read_sections(e, step.io), Flow::Continue);
  // 1e12 in single precision is 999999995904, and 2.0e8 / 999999995904 = 0.0002000000008192; a
  // double-precision divisor would give 0.0002 and fail. The modulus is not divided.
  EXPECT_DOUBLE_EQ(e.stiff.SECI[1], 0.0002000000008192);
  EXPECT_DOUBLE_EQ(e.stiff.SECIB[1], 0.0002000000008192);
  EXPECT_EQ(e.stiff.SECE[1], 2.0e8);
  // The table shows the value as read, with the SI unit words.
  EXPECT_TRUE(step.has_line("       SECT           DIAM,MM       I,MM**4"));
  EXPECT_TRUE(step.has_line("         1             300.000   2.00000E+08 "));
}

TEST(Sections, NegativeTaperReadsNoBottomRecordsButIsLabelledTop) {
  StepIO step(
      "0 5 1\n1 1 0 0\n'S'\n12 0 0 0 0 0 0 0\n0 0 0 100 0 0 0 0 5e6 0 0 -1\n"
      "0 0 0 0 0 0 0 0 0\n'NONE'\n0 0\n77\n");
  Engine& e = *step.engine;
  set_control(e, 1, 1, 1);
  ASSERT_EQ(read_sections(e, step.io), Flow::Continue);
  // Had the negative taper called for E3 and E4, the codes and the name line would have been used
  // up as bottom records and 77 would not be next.
  EXPECT_EQ(step.next_int(), 77);
  EXPECT_EQ(e.stiff.SECIB[1], 100.0);
  EXPECT_EQ(e.stiff.SECEB[1], 5e6);
  // The TOP label goes with any nonzero taper tested here, the bottom records with a positive one.
  // No BOT row follows, since this is the last line.
  EXPECT_EQ(step.lines().back(), "         1  TOP        12.0000       100.000 ");
}

TEST(Sections, NoCrossSectionsWritesBothHeadingsOnly) {
  StepIO step("0 5 1\n77\n");
  Engine& e = *step.engine;
  set_control(e, 1, 1, 0);
  ASSERT_EQ(read_sections(e, step.io), Flow::Continue);
  // With NCS 0 neither a section header nor a moment-curvature count is read, so 77 comes straight
  // after the wall section.
  EXPECT_EQ(step.next_int(), 77);
  const std::vector<std::string> tail = {"", "     * CROSS SECTIONS *", "", "",
                                         "     * CROSS SECTIONS PROPERTIES *"};
  const std::vector<std::string> all = step.lines();
  ASSERT_GE(all.size(), tail.size());
  EXPECT_EQ(std::vector<std::string>(all.end() - 5, all.end()), tail);
}

TEST(Sections, MainWidthOfElasticSections) {
  struct Case {
    int shape;
    int taper;
    // Expected WSEC. Shapes 0, 3 and 5 take the first dimension, 11; shape 6 takes the third, 33;
    // shapes 7 and -1 give 0. A nonzero taper then overrides the shape with the first dimension,
    // so shape 6 with taper 1 gives 11 and not 33.
    double width;
  };
  // Dimensions: diameter 11, width 33; the last applicable rule wins.
  const Case cases[] = {{0, 0, 11}, {3, 0, 11}, {5, 0, 11},  {6, 0, 33},
                        {7, 0, 0},  {-1, 0, 0}, {7, -1, 11}, {6, 1, 11}};
  for (const Case& c : cases) {
    // Bottom records go in for a positive taper alone; with -1 they would be read as the codes and
    // the name that follow E2.
    const std::string bottom = c.taper > 0 ? "11 0 33 0 0 0 0 0\n0 0 0 1 0 0 0 0 1 0 0\n" : "";
    StepIO step("0 5 1\n1 1 " + std::to_string(c.shape) + " 0\n'S'\n11 0 33 0 0 0 0 0\n" +
                "0 0 0 1 0 0 0 0 1 0 0 " + std::to_string(c.taper) + "\n" + bottom +
                "0 0 0 0 0 0 0 0 0\n'NONE'\n0 0\n");
    Engine& e = *step.engine;
    e.xsect.WSEC[1] = 99.0;  // left by an earlier problem: cleared before the section is read
    set_control(e, 1, 1, 1);
    ASSERT_EQ(read_sections(e, step.io), Flow::Continue);
    EXPECT_EQ(e.xsect.WSEC[1], c.width) << "shape " << c.shape << " taper " << c.taper;
  }
}

TEST(Sections, UserSetsAreReadBeforeTheMomentCurvatureGroups) {
  // The user set is a 0, the axial value 250, a line whose second number counts 2 points, and the
  // points. The closing 0 0 is the moment-curvature group of the section, with no sets in it.
  StepIO step("0 5 1\n" + uniform_section(0, "10 0 0 0 0 0 0 0", 1, 1) +
              "0\n250\n0 2\n10 0.1\n20 0.3\n0 0\n77\n");
  Engine& e = *step.engine;
  set_control(e, 1, 1, 1, 1);
  ASSERT_EQ(read_sections(e, step.io), Flow::Continue);
  EXPECT_EQ(step.next_int(), 77);
  EXPECT_EQ(e.usersets.AXTUS[1], 250.0);
  EXPECT_EQ(e.usersets.NPTUS[1], 2);
  EXPECT_EQ(e.usersets.MUS[1][2], 20.0);
  EXPECT_EQ(e.usersets.PHIUS[1][2], 0.3);
  // Without user-defined-EI sections the user block is its closing line alone.
  EXPECT_EQ(step.lines().back(), " ");
}

TEST(Sections, CountsBeyondTheirTablesEndTheRunInOrder) {
  struct Case {
    const char* name;
    int nws, ncs, nnlei;
    std::string input;
  };
  const std::string one = uniform_section(0, "1 0 0 0 0 0 0 0", 1, 1);
  // The first three counts are control values, refused with no input at all. The other inputs stop
  // at the excessive count, so it has to be refused before its rows are asked for. Set 2 is
  // limited like set 1 although its points are not kept.
  const Case cases[] = {
      {"21 wall sections", 21, 1, 0, ""},
      {"21 cross sections", 1, 21, 0, ""},
      {"21 user sets", 1, 1, 21, ""},
      {"101 axial sets", 1, 1, 0, "0 5 1\n" + one + "0 101\n"},
      {"201 points in set 1", 1, 1, 0, "0 5 1\n" + one + "0 1\n0 0\n0 201\n"},
      {"201 points in set 2", 1, 1, 0, "0 5 1\n" + one + "0 2\n0 0\n0 0\n0 0\n0 201\n"},
      {"101 user points", 1, 1, 1, "0 5 1\n" + one + "0\n1\n0 101\n"},
  };
  for (const Case& c : cases) {
    StepIO step(c.input);
    Engine& e = *step.engine;
    set_control(e, 1, c.nws, c.ncs, c.nnlei);
    EXPECT_EQ(read_sections(e, step.io), Flow::EndRun) << c.name;
    EXPECT_TRUE(step.has_line(kTooMuchData)) << c.name;
    // After a refusal the stored counts still have to fit their tables, or a later loop over them
    // would run too far. A case that ends before a count is read passes with the value the block
    // began with.
    EXPECT_LE(e.mcsets.CNTAX[1][0], kMaxAxialSets) << c.name;
    EXPECT_LE(e.mcsets.CNTAX[1][2], kMaxSetPoints) << c.name;
    EXPECT_LE(e.usersets.NPTUS[1], kMaxUserSetPoints) << c.name;
  }
}

}  // namespace
}  // namespace torven
