/*
 * Runs the sections step on small hand-built inputs and compares the text it writes back with
 * expected lines in which blanks, digits and units are spelled out. A test fills ElasticRecords or
 * NonlinearRecords, passes their text to an EchoCase, calls run(), and then reads the echoed lines
 * and the main width left in the engine. The run has to come first, since both results are
 * produced by it. Expected lines are put together by line() and n13(), so the column layout is
 * held in those two helpers. The table tests build a new EchoCase for every row, so no output or
 * engine state passes from one row to the next.
 */
#include "input/section_echo.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "input/section_records.h"
#include "input/sections.h"
#include "input/step_io.h"

namespace torven {
namespace {

using testing::blanks;
using testing::ElasticRecords;
using testing::NonlinearRecords;
using testing::one_wall_section;
using testing::set_section_control;
using testing::StepIO;

// A line of the echo: 5 blanks, then the label and what follows it.
std::string line(const std::string& label, const std::string& rest = "") {
  // Nothing is inserted between the label and the rest, so each label has to bring its own blanks
  // and colon. That is why the labels are padded to a common width.
  return blanks(5) + label + rest;
}
// A number as WRREAL prints it in 13 columns (the digits worked out by hand).
std::string n13(const std::string& digits) {
  // Right-aligns the digits: "12.0000" has 7 characters and gets 6 blanks in front. The digits
  // must not exceed 13 characters, because the subtraction is unsigned and would wrap to a huge
  // count.
  return blanks(13 - digits.size()) + digits;
}
// The leading blank belongs to the unit text and makes it 10 characters long. The SI stress word
// used below starts with two blanks and has the same length, so lines have equal widths in both
// unit systems.
const std::string kUsStress = " LBS/IN**2";
// A moment-curvature group of one set of two points, and a user set of two points.
const std::string kOneSet = "0 1\n0 0\n0 2\n1 0.001\n2 0.002\n";
// Differs from kOneSet in its first record, which holds one number instead of two. The two texts
// are therefore not interchangeable, and a user set goes ahead of the moment-curvature groups in
// the input.
const std::string kUserSet = "0\n0\n0 2\n1 0.001\n2 0.002\n";

// Runs the sections step over one wall section of cross section 1 and the cross sections given,
// then `sets` (by default a moment-curvature group of one set of two points for each section).
struct EchoCase {
  // Owns the engine and the captured output. It is built from the whole input text before the
  // constructor body runs, so the body can already write control values into the engine.
  StepIO step;
  // iunit 1 gives inches and pounds in the echo, 2 gives millimetres and kilonewtons. A test that
  // passes a user set through `sets` also passes nnlei as 1, so that the control values agree with
  // the text.
  explicit EchoCase(const std::vector<std::string>& sections, int iunit = 1,
                    const std::string& sets = "", int nnlei = 0)
      : step(input(sections, sets)) {
    // The section count comes from the same vector that input() turns into records, so the control
    // value and the text cannot drift apart.
    set_section_control(*step.engine, iunit, 1, static_cast<int>(sections.size()), nnlei);
  }
  // Static because it is called in the member initializer, before step exists. `sets` is taken by
  // value because the default is appended to this copy.
  static std::string input(const std::vector<std::string>& sections, std::string sets) {
    std::string text = one_wall_section();
    for (const std::string& s : sections) text += s;
    // A non-empty `sets` replaces the default entirely. A caller that adds a user set must
    // therefore supply the moment-curvature part as well.
    if (sets.empty()) {
      for (std::size_t i = 0; i < sections.size(); ++i) sets += kOneSet;
    }
    return text + sets;
  }
  // Call once, before echo(), body() or wsec(). The tests assert Flow::Continue here because a
  // failed ASSERT leaves the test at once, before the readers look for headings that may not have
  // been written.
  Flow run() { return read_sections(*step.engine, step.io); }
  std::vector<std::string> echo() const {
    const std::vector<std::string> all = step.lines();
    std::size_t first = 0;
    while (first < all.size() && all[first] != "     * CROSS SECTIONS *") ++first;
    // The second search starts where the first one stopped, so a properties heading earlier in the
    // output could not end the range too soon.
    std::size_t last = first;
    while (last < all.size() && all[last] != "     * CROSS SECTIONS PROPERTIES *") ++last;
    // From the empty line before the first block to the last line of the last block.
    return {all.begin() + static_cast<std::ptrdiff_t>(first + 1),
            all.begin() + static_cast<std::ptrdiff_t>(last - 2)};
  }
  // The lines of the block after its three opening lines.
  std::vector<std::string> body() const {
    // Four lines are dropped: the empty line and the number, name and type lines. This fits a case
    // with one section, where a block without further lines gives an echo of exactly 4 lines and
    // an empty body.
    const std::vector<std::string> e = echo();
    return {e.begin() + 4, e.end()};
  }
  // WSEC is indexed by cross section number, starting at 1, so the default reads the first
  // section.
  double wsec(int i = 1) const { return step.engine->xsect.WSEC[i]; }
};

TEST(SectionEcho, UniformElasticISectionInUsUnits) {
  ElasticRecords s;
  s.shape = 3;
  // The quotes delimit the name in the input and are not echoed. The name is padded to 32
  // characters: 11 for the text here plus 21 blanks.
  s.name = "'W14X90 BEAM'";
  s.dims = "12 0 10 14 0 0 0.5 0.3";
  s.modulus = "29e6";
  EchoCase c({s.text()});
  ASSERT_EQ(c.run(), Flow::Continue);
  const std::vector<std::string> expected = {
      "",
      line(" CROSS SECTION       : ", "    1"),
      line(" SECTION NAME        : ", "W14X90 BEAM" + blanks(21)),
      line(" TYPE                : ", " ELASTIC"),
      line(" CROSS SECTION TYPE  :", " I SECTION        "),
      line(" EQUIVALENT DIAMETER : ", n13("12.0000") + " IN"),
      line(" EXTERNAL WIDTH      : ", n13("10.0000") + " IN"),
      line(" EXTERNAL DEPTH      : ", n13("14.0000") + " IN"),
      line(" FLANGE THICKNESS    : ", n13("0.50000") + " IN"),
      line(" WEB THICKNESS       : ", n13("0.30000") + " IN"),
      line(" YOUNG MODULUS       : ", n13("2.90000E+07") + kUsStress),
  };
  // Compares echo() rather than body(), so the empty separator line and the three opening lines
  // are checked as well.
  EXPECT_EQ(c.echo(), expected);
  EXPECT_EQ(c.wsec(), 12.0);
}

TEST(SectionEcho, TaperedCircularPipeInSiUnitsHasTwoColumns) {
  ElasticRecords s;
  s.shape = 1;
  // A positive flag makes the step read the bottom records too, so bottom_dims and bottom_modulus
  // must be filled in.
  s.taper = 1;
  s.dims = "600 560 0 0 0 0 0 0";
  s.modulus = "2e8";
  s.bottom_dims = "500 460 0 0 0 0 0 0";
  s.bottom_modulus = "2.1e8";
  EchoCase c({s.text()}, 2);
  ASSERT_EQ(c.run(), Flow::Continue);
  const std::string si_stress = "  KN/ M**2";
  const std::vector<std::string> expected = {
      line(" CROSS SECTION TYPE  :", " CIRCULAR PIPE    "),
      line(" TAPERED SECTION       ", "         TOP                  BOTTOM"),
      line(" EXTERNAL DIAMETER   : ", n13("600.000") + " MM" + blanks(7) + n13("500.000") + " MM"),
      line(" INTERNAL DIAMETER   : ", n13("560.000") + " MM" + blanks(7) + n13("460.000") + " MM"),
      line(" YOUNG MODULUS       : ",
           n13("2.00000E+08") + si_stress + n13("2.10000E+08") + si_stress),
  };
  EXPECT_EQ(c.body(), expected);
  // The two length lines are 67 characters; the modulus line, with its longer unit between and
  // after the values, 74.
  EXPECT_EQ(expected[2].size(), 67u);
  EXPECT_EQ(expected[3].size(), 67u);
  // The count is 5 blanks, 23 for the label, then twice 13 for a number and 10 for its unit, which
  // gives 74. The length lines have 3-character units and 7 blanks between the columns: 5 + 23 +
  // 13 + 3 + 7 + 13 + 3 = 67.
  EXPECT_EQ(expected[4].size(), 74u);
  // A tapered section takes its main width from the top diameter, 600, and not from the bottom
  // one, 500.
  EXPECT_EQ(c.wsec(), 600.0);
}

TEST(SectionEcho, UnknownShapeWritesOnlyItsOpeningAndModulusLines) {
  ElasticRecords s;
  // A shape code without a type line. The dimensions below are still given, which shows that they
  // are read but not echoed.
  s.shape = 7;
  s.dims = "12 0 10 14 0 0 0.5 0.3";
  s.modulus = "29e6";
  EchoCase c({s.text()});
  ASSERT_EQ(c.run(), Flow::Continue);
  const std::vector<std::string> expected = {
      line(" YOUNG MODULUS       : ", n13("2.90000E+07") + kUsStress)};
  EXPECT_EQ(c.body(), expected);
  // Four opening lines plus the modulus line. body() alone would not show that the opening lines
  // are still written.
  EXPECT_EQ(c.echo().size(), 5u);
  // With no known shape there is no dimension to take as the main width, so the stored value is 0
  // even though the input holds a diameter of 12.
  EXPECT_EQ(c.wsec(), 0.0);
}

TEST(SectionEcho, SheetPilingSourceTypeAndFlangeLines) {
  struct Case {
    int source, type;
    std::string source_word, type_word;  // no type line when empty
    bool flange;
  };
  // The type word depends on source and type together: type 2 is PZ for source 1 but PAN for
  // source 2. Source 0 shows neither a type word nor a flange line. The two do not go together,
  // though: type 7 of source 1 has no word and still prints its flange.
  const Case cases[] = {
      {1, 3, "NUCOR", "SCZ/SKZ", false},
      {1, 2, "NUCOR", "PZ", true},
      {0, 2, "USS", "", false},
      {2, 2, "USER DEFINED", "PAN", true},
      {5, 1, "USER DEFINED", " Z", false},
      {1, 7, "NUCOR", "", true},
  };
  for (const Case& k : cases) {
    ElasticRecords s;
    s.shape = 6;
    s.dims = "0 0 24 12 0 0 0.5 0.4";
    s.modulus = "29e6";
    // Source and type are the seventh and eighth codes. The other codes stay 0 because sheet
    // piling lines do not show them.
    s.codes = "0 0 0 0 0 0 " + std::to_string(k.source) + " " + std::to_string(k.type) + " 0";
    s.stname = "'PZ 27'";
    EchoCase c({s.text()});
    ASSERT_EQ(c.run(), Flow::Continue);
    std::vector<std::string> expected = {line(" CROSS SECTION TYPE  :", " SHEET PILING     ")};
    expected.push_back(line(" SOURCE              : ", k.source_word));
    if (!k.type_word.empty()) expected.push_back(line(" TYPE                : ", k.type_word));
    expected.push_back(line(" SECTION NAME        : ", "PZ 27" + blanks(27)));
    expected.push_back(line(" WIDTH               : ", n13("24.0000") + " IN"));
    expected.push_back(line(" DEPTH               : ", n13("12.0000") + " IN"));
    expected.push_back(line(" WEB THICKNESS       : ", n13("0.40000") + " IN"));
    if (k.flange) expected.push_back(line(" FLANGE THICKNESS    : ", n13("0.50000") + " IN"));
    expected.push_back(line(" YOUNG MODULUS       : ", n13("2.90000E+07") + kUsStress));
    EXPECT_EQ(c.body(), expected) << "source " << k.source << " type " << k.type;
    // The diameter in the dimensions is 0 for sheet piling, so the main width is the external
    // width, 24.
    EXPECT_EQ(c.wsec(), 24.0);
  }
}

TEST(SectionEcho, AiscFamiliesNameTheirTypeAndDimensions) {
  struct Case {
    int family, diameter_label;
    std::string text;
    std::vector<std::string> dims;
  };
  const std::vector<std::string> i_or_h = {line(" EXTERNAL WIDTH      : ", n13("10.0000") + " IN"),
                                           line(" EXTERNAL DEPTH      : ", n13("14.0000") + " IN"),
                                           line(" FLANGE THICKNESS    : ", n13("0.50000") + " IN"),
                                           line(" WEB THICKNESS       : ", n13("0.30000") + " IN")};
  const std::vector<std::string> pipe = {line(" INTERNAL DIAMETER   : ", n13("11.0000") + " IN"),
                                         line(" THICKNESS           : ", n13("0.25000") + " IN")};
  // Families 0 to 3, 11 and 12 have a word of their own, while 7 and 13 get blanks in its place.
  // The dimensions follow the family too: 12 and 13 list pipe values, and the others, including
  // 11, list width, depth, flange and web.
  const Case cases[] = {
      {0, 0, " AISC SECTION (W) ", i_or_h},    {1, 0, " AISC SECTION (M) ", i_or_h},
      {2, 0, " AISC SECTION (S) ", i_or_h},    {3, 0, " AISC SECTION (HP)", i_or_h},
      {11, 1, " AISC SECTION (HSS) ", i_or_h}, {12, 1, " AISC SECTION (PIPE)", pipe},
      {7, 0, " AISC SECTION       ", i_or_h},  {13, 1, " AISC SECTION       ", pipe},
  };
  for (const Case& k : cases) {
    ElasticRecords s;
    s.shape = 5;
    s.dims = "12 11 10 14 0 0 0.5 0.3";
    s.modulus = "29e6";
    // The first code is the family, the third the pipe wall thickness of 0.25, which is not among
    // the dimensions, and the fourth selects the label of the diameter line.
    s.codes =
        std::to_string(k.family) + " 0 0.25 " + std::to_string(k.diameter_label) + " 0 0 0 0 0";
    s.stname = "'W12X26'";
    EchoCase c({s.text()});
    ASSERT_EQ(c.run(), Flow::Continue);
    std::vector<std::string> expected = {
        line(" CROSS SECTION TYPE  :", k.text),
        line(" AISC SECTION NAME   : ", "W12X26" + blanks(26)),
        line(k.diameter_label == 0 ? " EQUIVALENT DIAMETER : " : " EXTERNAL DIAMETER   : ",
             n13("12.0000") + " IN")};
    expected.insert(expected.end(), k.dims.begin(), k.dims.end());
    expected.push_back(line(" YOUNG MODULUS       : ", n13("2.90000E+07") + kUsStress));
    EXPECT_EQ(c.body(), expected) << "family " << k.family;
  }
}

// A type 3 shaft with a casing, an embedded H section and two bars of a circular layout. It is
// confined, but a shaft with a casing has no confinement lines.
NonlinearRecords cased_shaft() {
  NonlinearRecords s;
  s.name = "'SHAFT'";
  // The first value is the equivalent diameter and the last the equivalent modulus.
  s.n1 = "36 0 0 0 0 0 0 0 3.6e6";
  // The section type, then NLDIM(1) to (10): width 14, depth 14.5, concrete diameter 36, void,
  // chamfer, web 0.68, flange 0.69, casing diameter 38, casing thickness 0.5 and steel diameter.
  s.n2 = "3 14 14.5 36 0 0 0.68 0.69 38 0.5 0";
  // NLDIM(11) to (16), then NLINT(2) to (5). Here that is concrete strength 4000, modulus and
  // yield of the casing, modulus and yield of the steel, then 2 and 1 for an embedded H section.
  s.n3 = "0 4000 29e6 36000 29e6 50000 2 1 0 0";
  // The fifth value is the number of bars and agrees with the two rows in `bars`. Area comes
  // before diameter here, while a bar row has the diameter first. The last value marks the section
  // as confined.
  s.n5 = "0 0 0 0 2 1.0 1.128 3 29e6 60000 1";
  s.bars = {"0 1.128 1.0 12.5 0", "0 1.128 1.0 -12.5 0"};
  return s;
}

TEST(SectionEcho, CasedShaftWithEmbeddedHSectionAndBars) {
  EchoCase c({cased_shaft().text()});
  ASSERT_EQ(c.run(), Flow::Continue);
  const std::vector<std::string> expected = {
      "",
      line(" CROSS SECTION       : ", "    1"),
      line(" SECTION NAME        : ", "SHAFT" + blanks(27)),
      line(" TYPE                : ", " NONLINEAR"),
      line(" CROSS SECTION TYPE  :", " ROUND CONC. SHAFT, CASING (AND STEEL SECTION)"),
      line(" CONCRETE DIAMETER   : ", n13("36.0000") + " IN"),
      line(" CONCRETE FC         : ", n13("4000.00") + kUsStress),
      line(" DIAMETER CASING     : ", n13("38.0000") + " IN"),
      line(" THICKNESS CASING    : ", n13("0.50000") + " IN"),
      line(" ES CASING           : ", n13("2.90000E+07") + kUsStress),
      line(" FY CASING           : ", n13("36000.0") + kUsStress),
      line(" EMBEDDED STEEL SECT : H   "),
      line(" EXTERNAL WIDTH      : ", n13("14.0000") + " IN"),
      line(" EXTERNAL DEPTH      : ", n13("14.5000") + " IN"),
      line(" FLANGE THICKNESS    : ", n13("0.69000") + " IN"),
      line(" WEB THICKNESS       : ", n13("0.68000") + " IN"),
      line(" ES STEEL            : ", n13("2.90000E+07") + kUsStress),
      line(" FY STEEL            : ", n13("50000.0") + kUsStress),
      line(" NUMBER REBARS       : ", n13("2")),
      line(" DIAMETER REINF.     : ", n13("1.12800") + " IN"),
      line(" AREA REINFORCEMENT  : ", n13("1.00000") + " IN**2"),
      line(" ES REINFORCEMENT    : ", n13("2.90000E+07") + kUsStress),
      line(" FY REINFORCEMENT    : ", n13("60000.0") + kUsStress),
      line(" REINF. LAYOUT       : ", blanks(5) + " CIRCULAR    "),
      line(" COVER               : ", n13("3.00000") + " IN"),
      line(" REINF. COORDS       : ", blanks(7) + " IN" + blanks(13) + " IN"),
      // Each coordinate row shows columns 3 and 4 of its bar.
      line(" - REBAR    1" + blanks(7) + " : ", n13("1.00000") + blanks(3) + n13("12.5000")),
      line(" - REBAR    2" + blanks(7) + " : ", n13("1.00000") + blanks(3) + n13("-12.5000")),
      line(" EQ. YOUNG MODULUS   : ", n13("3.60000E+06") + kUsStress),
  };
  EXPECT_EQ(c.echo(), expected);
  // The casing diameter, then the width of the embedded H section.
  EXPECT_EQ(c.wsec(), 14.0);

  // A casing of no thickness is no casing.
  NonlinearRecords bare = cased_shaft();
  // The thickness decides, not the diameter: 38 is still in the record, yet the echo says NO
  // CASING.
  bare.n2 = "3 14 14.5 36 0 0 0.68 0.69 38 0 0";
  EchoCase b({bare.text()});
  ASSERT_EQ(b.run(), Flow::Continue);
  EXPECT_TRUE(b.step.has_block({line(" CONCRETE FC         : ", n13("4000.00") + kUsStress),
                                line(" DIAMETER CASING     : NO CASING"),
                                line(" EMBEDDED STEEL SECT : H   ")}));
  // The embedded H section sets the main width with or without a casing, so it remains 14.
  EXPECT_EQ(b.wsec(), 14.0);
}

TEST(SectionEcho, PrestressedPileWithManualStrandLayout) {
  NonlinearRecords s;
  s.n1 = "16 0 0 0 0 0 0 0 4.5e6";
  s.n2 = "4 0 0 16 6 0 0 0 0 0 0";
  s.n3 = "0 6000 0 0 0 0 0 0 0 0";
  // Layout code 2 in the fourth place means manual, and 4 is the number of strand rows. Unlike the
  // bar record, this one has the diameter before the area.
  s.n8 = "0 0 0 2 4 0.5 0.153 3 270000 28.9 0 0";
  s.strands = {"0 0.5 0.153 5.5 0", "0 0.5 0.153 0 5.5", "0 0.5 0.153 -5.5 0",
               "0 0.5 0.153 0 -5.5"};
  EchoCase c({s.text()});
  ASSERT_EQ(c.run(), Flow::Continue);
  // A table row is 5 blanks, 4 more, the strand number and four columns of 3 blanks and 13 digits,
  // so 5 + 4 + 1 + 64 = 74 characters for a one-digit number.
  const auto row = [](const std::string& k, const std::string& y, const std::string& z) {
    return blanks(5) + "    " + k + blanks(3) + n13("0.50000") + blanks(3) + n13("0.15300") +
           blanks(3) + n13(y) + blanks(3) + n13(z);
  };
  // A manual layout gives diameter and area for each strand in the table, so the single diameter,
  // area and cover lines of a circular layout are absent.
  const std::vector<std::string> expected = {
      line(" CROSS SECTION TYPE  :", " ROUND PRESTRESSED PILE     "),
      line(" EXTERNAL DIAMETER   : ", n13("16.0000") + " IN"),
      line(" VOID DIAMETER       : ", n13("6.00000") + " IN"),
      line(" CONCRETE FC         : ", n13("6000.00") + kUsStress),
      line(" NUMBER STRANDS      : ", n13("4")),
      line(" FU STRAND           : ", n13("2.70000E+05") + kUsStress),
      line(" INITIAL PRESS. FORCE: ", n13("28.9000") + " LBS"),
      line(" STRAND LAYOUT       : ", blanks(5) + " MANUAL      "),
      line("  STRAND  ", blanks(5) + "DIAM IN" + blanks(6) + "AREA IN**2" + blanks(6) + "COORDYIN" +
                             blanks(6) + "COORDZIN"),
      row("1", "5.50000", "0.00000"),
      row("2", "0.00000", "5.50000"),
      row("3", "-5.50000", "0.00000"),
      row("4", "0.00000", "-5.50000"),
      line(" EQ. YOUNG MODULUS   : ", n13("4.50000E+06") + kUsStress),
  };
  EXPECT_EQ(c.body(), expected);
  // Indices 9 to 12 are the four strand rows, after eight lines and the table heading. A line
  // added above them shifts this range.
  for (std::size_t k = 9; k <= 12; ++k) EXPECT_EQ(expected[k].size(), 74u);
  EXPECT_EQ(c.wsec(), 16.0);
}

TEST(SectionEcho, BarLayoutCodeThreeLeavesTheLayoutLineOpen) {
  NonlinearRecords s;
  s.n1 = "30 0 0 0 0 0 0 0 3e6";
  s.n2 = "2 0 0 30 0 0 0 0 0 0 0";
  s.n3 = "0 4000 0 0 0 0 0 0 0 0";
  // The second value is the layout code. The bar's area, diameter and cover are filled in, but
  // none of them is echoed for code 3.
  s.n5 = "0 3 0 0 1 0.79 1 3 29e6 60000 0";
  s.bars = {"0 1 0.79 10 0"};
  EchoCase c({s.text()});
  ASSERT_EQ(c.run(), Flow::Continue);
  const std::vector<std::string> expected = {
      line(" CROSS SECTION TYPE  :", " ROUND CONCRETE SHAFT       "),
      line(" EXTERNAL DIAMETER   : ", n13("30.0000") + " IN"),
      line(" CONCRETE FC         : ", n13("4000.00") + kUsStress),
      line(" NUMBER REBARS       : ", n13("1")),
      line(" ES REINFORCEMENT    : ", n13("2.90000E+07") + kUsStress),
      line(" FY REINFORCEMENT    : ", n13("60000.0") + kUsStress),
      // No word, no cover and no rows: the modulus line continues the layout line.
      line(" REINF. LAYOUT       : ",
           blanks(5) + " EQ. YOUNG MODULUS   : " + n13("3.00000E+06") + kUsStress),
  };
  EXPECT_EQ(c.body(), expected);
}

TEST(SectionEcho, ConfinedRectangularPileWithStrainHardening) {
  NonlinearRecords s;
  s.n1 = "20 0 0 0 0 0 0 0 3e6";
  s.n2 = "1 18 24 0 0 0 0 0 0 0 0";
  // For a rectangular pile the width of 18 and depth of 24 are echoed, but the main width checked
  // at the end is the equivalent diameter of 20.
  s.n3 = "0 5000 0 0 0 0 0 0 0 0";
  s.n5 = "0 1 0 0 0 0 0 0 0 0 1";         // no bars; confined
  // As in the bar record, area (0.2) comes before diameter (0.5), and the echo prints them the
  // other way round. The hoop code has no line of its own here, since the transverse type line is
  // written for round shafts and not for this pile.
  s.n6 = "1 0 0 12 2 3 0.2 0.5 4 60000";  // hoops, 12 bars, 2 and 3 legs
  s.n13 = "1 0 0 0 0 0";                  // strain hardening
  // The last three values are ESH, ESU and FU/FY. The first two lie on either side of a change in
  // number format: 0.01 prints as 1.00000E-02, while 0.09 prints as 0.0900000.
  s.n12 = "0 0 0 0 0 0 0 0 0.01 0.09 1.5";
  EchoCase c({s.text()});
  ASSERT_EQ(c.run(), Flow::Continue);
  const std::vector<std::string> expected = {
      line(" CROSS SECTION TYPE  :", " RECTANGULAR CONCRETE PILE  "),
      line(" EQUIVALENT DIAMETER : ", n13("20.0000") + " IN"),
      line(" EXTERNAL WIDTH      : ", n13("18.0000") + " IN"),
      line(" EXTERNAL DEPTH      : ", n13("24.0000") + " IN"),
      line(" CONCRETE FC         : ", n13("5000.00") + kUsStress),
      line(" EQ. YOUNG MODULUS   : ", n13("3.00000E+06") + kUsStress),
      line(" CONFINED SECTION      "),
      line(" NUMBER TR. REBARS   : ", n13("12")),
      line(" NUMBER LEGS Y       : ", n13("2")),
      line(" NUMBER LEGS Z       : ", n13("3")),
      line(" DIAMETER TR. REINF. : ", n13("0.50000") + " IN"),
      line(" AREA TRANSV. REINF. : ", n13("0.20000") + " IN**2"),
      line(" SPACING TR. REINF.  : ", n13("4.00000") + " IN"),
      line(" FY TRANSV. REINF.   : ", n13("60000.0") + kUsStress),
      line(" USE STRAIN HARDENING MODEL "),
      line(" ESH                 : ", n13("1.00000E-02")),
      line(" ESU                 : ", n13("0.0900000")),
      line(" FU/FY               : ", n13("1.50000")),
  };
  EXPECT_EQ(c.body(), expected);
  EXPECT_EQ(c.wsec(), 20.0);
}

TEST(SectionEcho, UserDefinedEiShowsItsDiameterAndSetIndex) {
  NonlinearRecords s;
  s.n1 = "24 0 0 0 0 0 0 0 0";
  s.n2 = "10 0 0 0 0 0 0 0 0 0 0";
  // The first value is the index of the user set the section uses, echoed as an integer in five
  // columns. The concrete, steel and modulus lines do not appear for this type.
  s.n12 = "1 0 0 0 0 0 0 0 0 0 0";
  EchoCase c({s.text()}, 1, kUserSet + "0 0\n", 1);
  ASSERT_EQ(c.run(), Flow::Continue);
  const std::vector<std::string> expected = {
      line(" CROSS SECTION TYPE  :", " USER DEFINED EI            "),
      line(" EQUIVALENT DIAMETER : ", n13("24.0000") + " IN"),
      line(" NONLINEAR EI INDEX  : ", "    1"),
  };
  EXPECT_EQ(c.body(), expected);
  EXPECT_EQ(c.wsec(), 24.0);
}

TEST(SectionEcho, MainWidthOfEveryNonlinearType) {
  // NLDIM(1) = 11, (3) = 33, (10) = 100; the equivalent diameter 7.
  struct Case {
    int type;
    std::string n3_ints;  // NLINT(2..5): embedded section, I or H, AISC family, further
    std::string casing;   // NLDIM(8), (9)
    double width;
  };
  // Three inputs compete for the width of type 3. An embedded I, H or AISC section wins, so code 2
  // gives 11 despite a casing of 44. An embedded pipe (code 1) does not, so the casing's 44 stays.
  // Without casing thickness the concrete diameter of 33 is used. For AISC sections family 12
  // takes the steel diameter, 100, and family 11 the width, 11.
  const Case cases[] = {
      {1, "0 0 0 0", "0 0", 7},   {2, "0 0 0 0", "0 0", 33},    {3, "0 0 0 0", "0 0", 33},
      {3, "0 0 0 0", "44 1", 44}, {3, "0 0 0 0", "44 0", 33},   {3, "1 0 0 0", "44 1", 44},
      {3, "2 0 0 0", "44 1", 11}, {3, "3 0 12 0", "44 1", 100}, {3, "3 0 11 0", "0 0", 11},
      {4, "0 0 0 0", "0 0", 33},  {5, "0 0 0 0", "0 0", 33},    {6, "0 0 0 0", "0 0", 7},
      {7, "0 0 0 0", "0 0", 100}, {8, "0 0 0 0", "0 0", 11},    {9, "0 0 12 0", "0 0", 100},
      {9, "0 0 11 0", "0 0", 11}, {10, "0 0 0 0", "0 0", 7},    {11, "0 0 0 0", "0 0", 0},
  };
  for (const Case& k : cases) {
    NonlinearRecords s;
    s.n1 = "7 0 0 0 0 0 0 0 1";
    s.n2 = std::to_string(k.type) + " 11 0 33 0 0 0 0 " + k.casing + " 100";
    s.n3 = "0 0 0 0 0 0 " + k.n3_ints;
    s.n12 = "1 1 0 0 0 0 0 0 0 0 0";  // type 10 takes user set 1
    EchoCase c({s.text()}, 1, kUserSet + kOneSet, 1);
    // Set before the run so that a width which is never written shows up as 99. This matters for
    // type 11, whose expected 0 would otherwise be met by an untouched zero.
    c.step.engine->xsect.WSEC[1] = 99.0;  // left by an earlier problem
    ASSERT_EQ(c.run(), Flow::Continue);
    EXPECT_EQ(c.wsec(), k.width) << "type " << k.type << " ints " << k.n3_ints << " casing "
                                 << k.casing;
  }
}

TEST(SectionEcho, NegativeTaperUsesTheTwoColumnLinesWithTheTopAsBottom) {
  // A negative flag reads no bottom records; the echo is that of a tapered section, labelled
  // by shape (a shape outside 0..3 as an H section) with the I or H columns for shape 5.
  struct Case {
    int shape;
    std::string text;
    std::vector<std::pair<std::string, std::string>> columns;  // label, value
  };
  const Case cases[] = {
      {2,
       " RECTANGULAR PIPE ",
       {{" EQUIVALENT DIAMETER : ", "12.0000"},
        {" EXTERNAL WIDTH      : ", "10.0000"},
        {" EXTERNAL DEPTH      : ", "14.0000"},
        {" INTERNAL WIDTH      : ", "9.00000"},
        {" INTERNAL DEPTH      : ", "13.0000"}}},
      {5,
       " H SECTION        ",
       {{" EQUIVALENT DIAMETER : ", "12.0000"},
        {" EXTERNAL WIDTH      : ", "10.0000"},
        {" EXTERNAL DEPTH      : ", "14.0000"},
        {" FLANGE THICKNESS    : ", "0.50000"},
        {" WEB THICKNESS       : ", "0.30000"}}},
  };
  for (const Case& k : cases) {
    ElasticRecords s;
    s.shape = k.shape;
    s.taper = -1;
    // The eight values all differ, so a column taken from the wrong place cannot match by chance.
    s.dims = "12 0 10 14 9 13 0.5 0.3";
    s.modulus = "29e6";
    EchoCase c({s.text()});
    ASSERT_EQ(c.run(), Flow::Continue);
    std::vector<std::string> expected = {
        line(" CROSS SECTION TYPE  :", k.text),
        line(" TAPERED SECTION       ", "         TOP                  BOTTOM")};
    for (const auto& [label, value] : k.columns) {
      // The same digits stand in both columns because the bottom repeats the top.
      expected.push_back(line(label, n13(value) + " IN" + blanks(7) + n13(value) + " IN"));
    }
    expected.push_back(line(" YOUNG MODULUS       : ",
                            n13("2.90000E+07") + kUsStress + n13("2.90000E+07") + kUsStress));
    EXPECT_EQ(c.body(), expected) << "shape " << k.shape;
    EXPECT_EQ(c.wsec(), 12.0) << "shape " << k.shape;
  }
}

TEST(SectionEcho, NonlinearTypesWriteTheLinesOfTheirParts) {
  // NLDIM: 1 width 11, 2 depth 12, 3 diameter 13, 4 void 4, 5 chamfer 5, 6 web 0.6, 7 flange
  // 0.7, 10 steel diameter 10, 11 steel thickness 0.25, 12 fc 4000, 15 Es 29e6, 16 Fy 50000; no
  // casing; the equivalent diameter 7 and modulus 3e6; no bars, no strands.
  const auto v = [](const std::string& label, const std::string& digits,
                    const std::string& unit = " IN") { return line(label, n13(digits) + unit); };
  const std::string fc = line(" CONCRETE FC         : ", n13("4000.00") + kUsStress);
  const std::string eq_modulus = line(" EQ. YOUNG MODULUS   : ", n13("3.00000E+06") + kUsStress);
  const std::vector<std::string> steel = {
      line(" ES STEEL            : ", n13("2.90000E+07") + kUsStress),
      line(" FY STEEL            : ", n13("50000.0") + kUsStress)};
  const std::vector<std::string> pipe = {v(" DIAMETER STEEL      : ", "10.0000"),
                                         v(" THICKNESS STEEL     : ", "0.25000")};
  const std::vector<std::string> i_or_h = {
      v(" EXTERNAL WIDTH      : ", "11.0000"), v(" EXTERNAL DEPTH      : ", "12.0000"),
      v(" FLANGE THICKNESS    : ", "0.70000"), v(" WEB THICKNESS       : ", "0.60000")};
  const std::string equivalent = v(" EQUIVALENT DIAMETER : ", "7.00000");
  const std::string name = line(" AISC SECTION NAME   : ", "HP 14X73" + blanks(24));
  const std::string no_casing = line(" DIAMETER CASING     : NO CASING");
  const std::string type = " CROSS SECTION TYPE  :";
  // Flattens groups of lines into one list in the order given, so an expected block can be written
  // as the parts it shares with other types.
  const auto join = [](std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  struct Case {
    // Despite its name, print_equivalent writes the equivalent diameter line of a type 9 section
    // when it is 0 and leaves it out when it is 1.
    int t, embedded, i_or_h_code, family, print_equivalent;  // NLINT 1, 2, 3, 4, 30
    std::vector<std::string> body;
  };
  // The opening lines of a type 3 shaft without a casing.
  const std::vector<std::string> shaft = {
      line(type, " ROUND CONC. SHAFT, CASING (AND STEEL SECTION)"),
      v(" CONCRETE DIAMETER   : ", "13.0000"), fc, no_casing};
  // Returns a list of one line, so that it can stand among the groups passed to join().
  const auto embedded = [](const char* word) {
    return std::vector<std::string>{line(std::string(" EMBEDDED STEEL SECT : ") + word)};
  };
  const std::vector<std::string> width = {v(" EXTERNAL WIDTH      : ", "11.0000")};
  const std::vector<std::string> void_diameter = {v(" VOID DIAMETER       : ", "4.00000")};
  const Case cases[] = {
      {5, 0, 0, 0, 0,
       join({{line(type, " SQUARE PRESTRESSED PILE    "), equivalent},
             width,
             {v(" CORNER CHAMFER      : ", "5.00000")},
             void_diameter,
             {fc, eq_modulus}})},
      {6, 0, 0, 0, 0,
       join({{line(type, " OCTOGONAL PRESTRESSED PILE "), equivalent},
             width,
             void_diameter,
             {fc, eq_modulus}})},
      {7, 0, 0, 0, 0, join({{line(type, " STEEL PIPE PILE            ")}, pipe, steel})},
      {8, 0, 0, 0, 0,
       join({{line(type, " STEEL I SECTION PILE       "), equivalent}, i_or_h, steel})},
      {8, 0, 3, 0, 0,
       join({{line(type, " STEEL H SECTION PILE       "), equivalent}, i_or_h, steel})},
      {9, 0, 0, 12, 0,
       join({{line(type, " STEEL AISC SECTION PILE    "), name, equivalent}, pipe, steel})},
      {9, 0, 0, 11, 1, join({{line(type, " STEEL AISC SECTION PILE    "), name}, i_or_h, steel})},
      {3, 0, 0, 0, 0, join({shaft, embedded("NONE"), {eq_modulus}})},
      {3, 1, 0, 0, 0, join({shaft, embedded("PIPE"), pipe, steel, {eq_modulus}})},
      {3, 2, 0, 0, 0, join({shaft, embedded("I   "), i_or_h, steel, {eq_modulus}})},
      // An I or H code other than 0 and 1 names no embedded section.
      {3, 2, 2, 0, 0, join({shaft, i_or_h, steel, {eq_modulus}})},
      // An embedded AISC section prints no equivalent diameter, whatever NLINT(30) says.
      {3, 3, 0, 12, 0, join({shaft, embedded("AISC"), {name}, pipe, steel, {eq_modulus}})},
      // An embedded code beyond 3 has no line but counts for the steel values.
      {3, 4, 0, 0, 0, join({shaft, steel, {eq_modulus}})},
      // A type outside 1..10: no type line; below 1 the concrete lines of the low types.
      {0, 0, 0, 0, 0, {fc, eq_modulus}},
      {11, 0, 0, 0, 0, {}},
  };
  for (const Case& k : cases) {
    NonlinearRecords s;
    s.n1 = "7 0 0 0 0 0 0 0 3e6";
    s.n2 = std::to_string(k.t) + " 11 12 13 4 5 0.6 0.7 0 0 10";
    s.n3 = "0.25 4000 0 0 29e6 50000 " + std::to_string(k.embedded) + " " +
           std::to_string(k.i_or_h_code) + " " + std::to_string(k.family) + " 0";
    s.n4 = "'HP 14X73'";
    // The second value is NLINT(30). The first stays 0 because these cases refer to no user set.
    s.n12 = "0 " + std::to_string(k.print_equivalent) + " 0 0 0 0 0 0 0 0 0";
    EchoCase c({s.text()});
    ASSERT_EQ(c.run(), Flow::Continue);
    EXPECT_EQ(c.body(), k.body) << "type " << k.t << " embedded " << k.embedded << " code "
                                << k.i_or_h_code << " family " << k.family;
  }
}

TEST(SectionEcho, RoundShaftConfinementAndCircularStrandCoordinates) {
  // A confined round shaft: the transverse type word follows its label; a code outside 0 and 1
  // leaves the line open for the count line.
  struct Confined {
    int code;
    std::string type_line;
  };
  // For code 2 the count line is nested in the type line: the label has no line end, so the next
  // line follows it with its own 5 blanks.
  const Confined confined[] = {
      {0, line(" TRANSV. REINF. TYPE : ", blanks(5) + " SPIRAL      ")},
      {1, line(" TRANSV. REINF. TYPE : ", blanks(5) + " HOOP        ")},
      {2, line(" TRANSV. REINF. TYPE : ", line(" NUMBER TR. REBARS   : ", n13("8")))},
  };
  for (const Confined& k : confined) {
    NonlinearRecords s;
    s.n1 = "30 0 0 0 0 0 0 0 3e6";
    s.n2 = "2 0 0 30 0 0 0 0 0 0 0";
    s.n3 = "0 4000 0 0 0 0 0 0 0 0";
    s.n5 = "0 0 0 0 0 0 0 0 0 0 1";
    // The leg counts 2 and 3 are given on purpose, to show that a round shaft leaves them out of
    // the echo.
    s.n6 = std::to_string(k.code) + " 0 0 8 2 3 0.31 0.625 6 60000";
    EchoCase c({s.text()});
    ASSERT_EQ(c.run(), Flow::Continue);
    std::vector<std::string> expected = {
        line(" CROSS SECTION TYPE  :", " ROUND CONCRETE SHAFT       "),
        line(" EXTERNAL DIAMETER   : ", n13("30.0000") + " IN"),
        line(" CONCRETE FC         : ", n13("4000.00") + kUsStress),
        line(" EQ. YOUNG MODULUS   : ", n13("3.00000E+06") + kUsStress),
        line(" CONFINED SECTION      "),
        k.type_line};
    // For code 2 the count has already been written as the tail of the type line, so adding it
    // here would expect it twice.
    if (k.code <= 1) expected.push_back(line(" NUMBER TR. REBARS   : ", n13("8")));
    // No leg counts for a round shaft; no strain-hardening lines with NLINT(33) of 0.
    expected.push_back(line(" DIAMETER TR. REINF. : ", n13("0.62500") + " IN"));
    expected.push_back(line(" AREA TRANSV. REINF. : ", n13("0.31000") + " IN**2"));
    expected.push_back(line(" SPACING TR. REINF.  : ", n13("6.00000") + " IN"));
    expected.push_back(line(" FY TRANSV. REINF.   : ", n13("60000.0") + kUsStress));
    EXPECT_EQ(c.body(), expected) << "code " << k.code;
  }

  // A round prestressed pile of two strands in a circular layout, in SI words.
  NonlinearRecords p;
  p.n1 = "400 0 0 0 0 0 0 0 3e7";
  p.n2 = "4 0 0 400 0 0 0 0 0 0 0";
  p.n3 = "0 40000 0 0 0 0 0 0 0 0";
  // Layout code 0 means circular, which brings back the single diameter, area and cover lines and
  // replaces the table with coordinate rows.
  p.n8 = "0 0 0 0 2 12.7 98.7 75 1.86e6 140 0 0";
  p.strands = {"0 12.7 98.7 150 0", "0 12.7 98.7 -150 0"};
  EchoCase c({p.text()}, 2);
  ASSERT_EQ(c.run(), Flow::Continue);
  const std::string si_stress = "  KN/ M**2";
  // The strand rows show columns 3 and 4 of the input, area and first coordinate, under a heading
  // that names two lengths. Their labels have one blank less than the bar rows, since STRAND is a
  // letter longer than REBAR and the colons have to line up.
  const std::vector<std::string> expected = {
      line(" CROSS SECTION TYPE  :", " ROUND PRESTRESSED PILE     "),
      line(" EXTERNAL DIAMETER   : ", n13("400.000") + " MM"),
      line(" VOID DIAMETER       : ", n13("0.00000") + " MM"),
      line(" CONCRETE FC         : ", n13("40000.0") + si_stress),
      line(" NUMBER STRANDS      : ", n13("2")),
      line(" DIAMETER STRAND     : ", n13("12.7000") + " MM"),
      line(" AREA STRAND         : ", n13("98.7000") + "  M**2"),
      line(" FU STRAND           : ", n13("1.86000E+06") + si_stress),
      line(" INITIAL PRESS. FORCE: ", n13("140.000") + "  KN"),
      line(" STRAND LAYOUT       : ", blanks(5) + " CIRCULAR    "),
      line(" COVER               : ", n13("75.0000") + " MM"),
      line(" STRAND COORDS       : ", blanks(7) + " MM" + blanks(13) + " MM"),
      line(" - STRAND    1" + blanks(6) + " : ", n13("98.7000") + blanks(3) + n13("150.000")),
      line(" - STRAND    2" + blanks(6) + " : ", n13("98.7000") + blanks(3) + n13("-150.000")),
      line(" EQ. YOUNG MODULUS   : ", n13("3.00000E+07") + si_stress),
  };
  EXPECT_EQ(c.body(), expected);
  EXPECT_EQ(c.wsec(), 400.0);
}

}  // namespace
}  // namespace torven
