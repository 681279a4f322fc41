#include "input/nonlinear_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/section_records.h"
#include "input/sections.h"
#include "input/step_io.h"
#include "support/tables.h"

namespace torven {
namespace {

using testing::assign;
using testing::blanks;
using testing::ElasticRecords;
using testing::kTooMuchData;
using testing::NonlinearRecords;
using testing::one_wall_section;
using testing::set_section_control;
using testing::StepIO;

// A number as WRREAL prints it in 14 columns (the digits worked out by hand).
std::string n14(const std::string& digits) {
  return blanks(14 - digits.size()) + digits;
}
// A point row: number, curvature, moment and, when the curvature is above 0, the EI.
std::string point(int k, const std::string& phi, const std::string& m, const std::string& ei) {
  return blanks(5) + blanks(4) + std::to_string(k) + blanks(4) + n14(phi) + blanks(4) + n14(m) +
         blanks(4) + (ei.empty() ? "" : n14(ei)) + " ";
}
// The heading of set n with its axial load, in US words.
std::vector<std::string> set_heading(int n, const std::string& axial) {
  return {"",
          blanks(5) + "   SET          =  " + blanks(4) + std::to_string(n),
          "",
          blanks(5) + "   AXIAL THRUST =  " + blanks(10 - axial.size()) + axial + "   LBS",
          "",
          blanks(5) + "   N  " + blanks(9) + " CURVATURE " + blanks(7) + " MOMENT " + blanks(7) +
              "   EI   ",
          blanks(22) + "RAD/IN" + blanks(9) + " LBS-IN" + blanks(9) + " LBS-IN**2"};
}

// A round concrete shaft of diameter 30 (type 2), nothing else given.
NonlinearRecords shaft() {
  NonlinearRecords s;
  s.n1 = "30 0 0 0 0 0 0 0 3e6";
  s.n2 = "2 0 0 30 0 0 0 0 0 0 0";
  return s;
}
// A user-defined-EI section of diameter 24 taking user set `set`.
NonlinearRecords user_defined(int set, int inlin = 1) {
  NonlinearRecords s;
  s.inlin = inlin;
  s.n1 = "24 0 0 0 0 0 0 0 0";
  s.n2 = "10 0 0 0 0 0 0 0 0 0 0";
  s.n12 = std::to_string(set) + " 0 0 0 0 0 0 0 0 0 0";
  return s;
}

const std::string kOneSet = "0 1\n0 0\n0 2\n1 0.001\n2 0.002\n";

// The sections step over one wall section of cross section 1 and the records given.
struct Case {
  StepIO step;
  Case(const std::string& records, int ncs, int nnlei = 0, int kadjwp = 0)
      : step(one_wall_section() + records) {
    set_section_control(*step.engine, 1, 1, ncs, nnlei);
    step.engine->control.KADJWP = kadjwp;
  }
  Flow run() { return read_sections(*step.engine, step.io); }
  // The report from the line `first` on.
  std::vector<std::string> from(const std::string& first) const {
    const std::vector<std::string> all = step.lines();
    std::size_t k = 0;
    while (k < all.size() && all[k] != first) ++k;
    return {all.begin() + static_cast<std::ptrdiff_t>(k), all.end()};
  }
};

TEST(NonlinearData, RecordsGoToTheirFieldsInOrder) {
  // NLINT(c) = 100 + c and NLDIM(c) = c + 0.25 wherever a value is not a count.
  const auto reals = [](int first, int last) {
    std::string t;
    for (int c = first; c <= last; ++c) t += std::to_string(c) + ".25 ";
    return t;
  };
  NonlinearRecords s;
  s.name = "'PILE 1'";
  s.n1 = "1.5 2.5 3.5 4.5 5.5 6.5 7.5 8.5 9.5";
  s.n2 = "101 " + reals(1, 10);
  s.n3 = reals(11, 16) + "102 103 104 105";
  s.n4 = "'HP 14X73'";
  s.n5 = "106 107 108 109 1 " + reals(17, 21) + "111";
  s.n6 = "112 113 114 115 116 117 " + reals(22, 25);
  s.bars = {"1 2 3 4 5"};
  s.n8 = "118 119 121 120 1 " + reals(26, 30) + reals(37, 38);
  s.strands = {"6 7 8 9 10"};
  s.n10 = "2 124 125 " + reals(31, 32);
  s.n11 = {"0.1", "0.2"};
  s.n12 = "129 130 126 127 128 131 132 " + reals(33, 36);
  s.n13 = "133 2 1 134 " + reals(39, 40);
  s.n14 = {"0.3", "0.4"};
  Case c(s.text() + kOneSet + "77\n", 1);
  // Stiffness values left by an earlier problem.
  SectionStiffness& stiff = c.step.engine->stiff;
  stiff.SECI[1] = 11.0;
  stiff.SECE[1] = 12.0;
  stiff.SECIB[1] = 13.0;
  stiff.SECEB[1] = 14.0;
  ASSERT_EQ(c.run(), Flow::Continue);
  EXPECT_EQ(c.step.next_int(), 77);

  const CrossSections& x = c.step.engine->xsect;
  EXPECT_EQ(x.DIMT[1][1], 1.5);
  EXPECT_EQ(x.PROPTX[1], 2.5);
  CrossSections::Props top;
  assign(top, {0, 3.5, 4.5, 5.5, 0, 6.5, 7.5, 8.5, 9.5, 0});
  EXPECT_EQ(x.PROPT[1], top);
  // N1 is copied to the bottom.
  EXPECT_EQ(x.DIMB[1][1], 1.5);
  EXPECT_EQ(x.PROPB[1], top);
  EXPECT_EQ(x.PROPBX[1], 2.5);
  for (int k = 1; k <= 36; ++k) {
    const int v = x.NLINT[1][k];
    if (k == 10 || k == 22 || k == 36) {
      EXPECT_EQ(v, 1) << "NLINT " << k;
    } else if (k == 23 || k == 35) {
      EXPECT_EQ(v, 2) << "NLINT " << k;
    } else {
      EXPECT_EQ(v, 100 + k) << "NLINT " << k;
    }
  }
  for (int k = 1; k <= 40; ++k) {
    EXPECT_EQ(x.NLDIM[1][k], k + 0.25) << "NLDIM " << k;
  }
  EXPECT_EQ(x.NLNAME[1], "HP 14X73" + blanks(72));
  CrossSections::Bar bar;
  assign(bar, {1, 2, 3, 4, 5});
  CrossSections::Bar strand;
  assign(strand, {6, 7, 8, 9, 10});
  EXPECT_EQ(x.NLBAR[1][1], bar);
  EXPECT_EQ(x.NLSTR[1][1], strand);
  EXPECT_EQ(x.NLLST1[1][2], 0.2);
  EXPECT_EQ(x.NLLST2[1][2], 0.4);
  // A nonlinear section leaves the stiffness values as they were.
  EXPECT_EQ(stiff.SECI[1], 11.0);
  EXPECT_EQ(stiff.SECE[1], 12.0);
  EXPECT_EQ(stiff.SECIB[1], 13.0);
  EXPECT_EQ(stiff.SECEB[1], 14.0);
}

TEST(NonlinearData, FurtherListIsReadOnlyWhenItsFlagIsSet) {
  NonlinearRecords s = shaft();
  s.n13 = "0 3 0 0 0 0";  // three values, flag 0
  Case c(s.text() + kOneSet + "77\n", 1);
  ASSERT_EQ(c.run(), Flow::Continue);
  EXPECT_EQ(c.step.next_int(), 77);
}

TEST(NonlinearData, ReadingClearsTheDoublesAndListsButNotTheIntegers) {
  ElasticRecords s;
  Case c(s.text() + "0 0\n", 1);
  CrossSections& x = c.step.engine->xsect;
  // Left by an earlier problem.
  x.NLDIM[1][38] = 5.0;
  x.NLDIM[1][39] = 6.0;
  x.NLINT[1][10] = 7;
  x.NLBAR[1][3][2] = 8.0;
  x.NLSTR[1][3][2] = 8.0;
  x.NLLST1[1][3] = 8.0;
  x.NLLST2[1][3] = 9.0;
  ASSERT_EQ(c.run(), Flow::Continue);
  EXPECT_EQ(x.NLDIM[1][38], 0.0);
  EXPECT_EQ(x.NLDIM[1][39], 6.0);
  EXPECT_EQ(x.NLINT[1][10], 7);
  EXPECT_EQ(x.NLBAR[1][3][2], 0.0);
  EXPECT_EQ(x.NLSTR[1][3][2], 0.0);
  EXPECT_EQ(x.NLLST1[1][3], 0.0);
  EXPECT_EQ(x.NLLST2[1][3], 9.0);
}

TEST(NonlinearData, GeneratedEchoPrintsTheFirstOfTwoAxialLoads) {
  // Set 1: a point at the origin and one of negative curvature (no EI column for either) and
  // two more; set 2 is read past.
  Case c(shaft().text() +
             "0 2\n500 7\n0 4\n0 0\n100 0.001\n300 0.004\n-7 -0.5\n900 0\n0 2\n1 1\n2 2\n77\n",
         1);
  ASSERT_EQ(c.run(), Flow::Continue);
  EXPECT_EQ(c.step.next_int(), 77);
  std::vector<std::string> expected = {"", "     * INTERNALLY GENERATED NONLINEAR EI *"};
  for (const std::string& l : set_heading(1, "500.0000")) expected.push_back(l);
  expected.push_back(point(1, "0.00000", "0.00000", ""));
  expected.push_back(point(2, "1.00000E-03", "100.000", "1.00000E+05"));
  expected.push_back(point(3, "4.00000E-03", "300.000", "75000.0"));
  expected.push_back(point(4, "-0.50000", "-7.00000", ""));
  expected.push_back(" ");
  const std::vector<std::string> all = c.step.lines();
  ASSERT_GE(all.size(), expected.size());
  EXPECT_EQ(
      std::vector<std::string>(all.end() - static_cast<std::ptrdiff_t>(expected.size()), all.end()),
      expected);
  EXPECT_EQ(point(1, "0.00000", "0.00000", "").size(), 51u);
  EXPECT_EQ(point(2, "1.00000E-03", "100.000", "1.00000E+05").size(), 65u);

  // The stiffness update sees set 1 only.
  const MomentCurvatureSets& mc = c.step.engine->mcsets;
  EXPECT_EQ(mc.CNTAX[1][0], 2);
  EXPECT_EQ(mc.CNTAX[1][1], 4);
  EXPECT_EQ(mc.CNTAX[1][2], 2);
  EXPECT_EQ(mc.AXGEN[1][1], 500.0);
  EXPECT_EQ(mc.AXGEN2[1][1], 7.0);
  EXPECT_EQ(mc.AXGEN[1][2], 900.0);
  EXPECT_EQ(mc.MGEN[1][3], 300.0);
  EXPECT_EQ(mc.PHIGEN[1][3], 0.004);
}

TEST(NonlinearData, ElasticSectionsReadTheirGroupsAndHaveNoGeneratedEcho) {
  ElasticRecords s;
  s.dims = "12 0 0 0 0 0 0 0";
  Case c(s.text() + s.text() + "0 0\n0 1\n5 6\n0 2\n1 0.001\n2 0.002\n77\n", 2);
  ASSERT_EQ(c.run(), Flow::Continue);
  EXPECT_EQ(c.step.next_int(), 77);
  EXPECT_EQ(c.step.engine->mcsets.CNTAX[2][1], 2);
  EXPECT_EQ(c.step.engine->mcsets.AXGEN[2][1], 5.0);
  EXPECT_FALSE(c.step.has_line("     * INTERNALLY GENERATED NONLINEAR EI *"));
}

TEST(NonlinearData, UserSetCopiedIntoAUserDefinedEiSection) {
  // Section 1 a shaft, section 2 user-defined EI taking user set 1. A user set prints when the
  // cross section of its own number is user-defined EI: set 2 prints, set 1 does not.
  const std::string user_sets = "0\n250\n0 2\n10 0.001\n30 0.004\n400\n0 1\n0 0\n";
  const std::string groups = kOneSet +
                             "0 2\n600 1\n0 3\n1 1\n2 2\n3 3\n700 0\n0 4\n1 1\n2 2\n3 3\n"
                             "4 4\n";
  Case c(shaft().text() + user_defined(1).text() + user_sets + groups + "77\n", 2, 2);
  ASSERT_EQ(c.run(), Flow::Continue);
  EXPECT_EQ(c.step.next_int(), 77);

  std::vector<std::string> expected = {"", "     * USER DEFINED NONLINEAR EI *"};
  for (const std::string& l : set_heading(2, "400.0000")) expected.push_back(l);
  expected.push_back(point(1, "0.00000", "0.00000", ""));
  expected.push_back(" ");
  expected.push_back("");
  expected.push_back("     * INTERNALLY GENERATED NONLINEAR EI *");
  for (const std::string& l : set_heading(1, "0.0000")) expected.push_back(l);
  expected.push_back(point(1, "1.00000E-03", "1.00000", "1000.00"));
  expected.push_back(point(2, "2.00000E-03", "2.00000", "1000.00"));
  expected.push_back(" ");
  EXPECT_EQ(c.from("     * USER DEFINED NONLINEAR EI *").size() + 1, expected.size());
  EXPECT_TRUE(c.step.has_block(expected));

  // Set 1 of section 2 is now user set 1; its own set 2 stays as read.
  const MomentCurvatureSets& mc = c.step.engine->mcsets;
  EXPECT_EQ(mc.CNTAX[2][0], 1);
  EXPECT_EQ(mc.CNTAX[2][1], 2);
  EXPECT_EQ(mc.CNTAX[2][2], 4);
  EXPECT_EQ(mc.AXGEN[2][1], 250.0);
  EXPECT_EQ(mc.AXGEN2[2][1], 0.0);
  EXPECT_EQ(mc.MGEN[2][2], 30.0);
  EXPECT_EQ(mc.PHIGEN[2][2], 0.004);
  EXPECT_EQ(mc.AXGEN[2][2], 700.0);
}

TEST(NonlinearData, UserBlockWithoutUserDefinedSectionsIsItsClosingLine) {
  // INLIN 2 is nonlinear but takes no user set and prints none; INLIN 1 of another type neither.
  struct Variant {
    std::string section;
    bool heading;
  };
  const Variant variants[] = {{shaft().text(), false}, {user_defined(1, 2).text(), true}};
  for (const Variant& v : variants) {
    Case c(v.section + "0\n250\n0 1\n10 0.001\n" + kOneSet + "77\n", 1, 1);
    ASSERT_EQ(c.run(), Flow::Continue);
    EXPECT_EQ(c.step.next_int(), 77);
    EXPECT_EQ(c.step.has_line("     * USER DEFINED NONLINEAR EI *"), v.heading);
    EXPECT_FALSE(c.step.has_line(blanks(5) + "   AXIAL THRUST =    250.0000   LBS"));
    // INLIN 2 keeps its own set 1.
    EXPECT_EQ(c.step.engine->mcsets.MGEN[1][2], 2.0);
  }
}

TEST(NonlinearData, OtherNonzeroInlinIsNonlinearButHasNoRowsInTheTables) {
  // INLIN 1 has its row in the properties table and its set in the generated block; INLIN 2
  // brings both headings but neither row.
  struct Variant {
    int inlin;
    std::vector<std::string> row, set;
  };
  std::vector<std::string> set = set_heading(1, "0.0000");
  set.push_back(point(1, "1.00000E-03", "1.00000", "1000.00"));
  set.push_back(point(2, "2.00000E-03", "4.00000", "2000.00"));
  const Variant variants[] = {{1, {blanks(9) + "1" + blanks(6) + n14("30.0000") + " "}, set},
                              {2, {}, {}}};
  for (const Variant& v : variants) {
    NonlinearRecords s = shaft();
    s.inlin = v.inlin;
    Case c(s.text() + "0 1\n0 0\n0 2\n1 0.001\n4 0.002\n", 1);
    ASSERT_EQ(c.run(), Flow::Continue);
    std::vector<std::string> expected = {"     * CROSS SECTIONS PROPERTIES *", "",
                                         blanks(5) + "         NONLINEAR SECTIONS       ", "",
                                         "       SECT           DIAM,IN"};
    expected.insert(expected.end(), v.row.begin(), v.row.end());
    expected.push_back("");
    expected.push_back("     * INTERNALLY GENERATED NONLINEAR EI *");
    expected.insert(expected.end(), v.set.begin(), v.set.end());
    expected.push_back(" ");
    EXPECT_EQ(c.from("     * CROSS SECTIONS PROPERTIES *"), expected) << "INLIN " << v.inlin;
  }
}

TEST(NonlinearData, FaultsEndTheRunInOrderNamingTheSection) {
  struct Fault {
    const char* name;
    std::string records;
    int ncs, nnlei, kadjwp;
    std::string message;
  };
  // A shaft with one record changed.
  const auto changed = [](std::string NonlinearRecords::*record, const std::string& value) {
    NonlinearRecords s = shaft();
    s.*record = value;
    return s.text();
  };
  const std::string error = "     ERROR -- CROSS SECTION   ";
  const Fault faults[] = {
      {"101 bars", changed(&NonlinearRecords::n5, "0 0 0 0 101 0 0 0 0 0 0"), 1, 0, 0,
       kTooMuchData},
      {"101 strands", changed(&NonlinearRecords::n8, "0 0 0 0 101 0 0 0 0 0 0 0"), 1, 0, 0,
       kTooMuchData},
      {"101 values of N11", changed(&NonlinearRecords::n10, "101 0 0 0 0"), 1, 0, 0, kTooMuchData},
      {"101 values of N14", changed(&NonlinearRecords::n13, "0 101 1 0 0 0"), 1, 0, 0,
       kTooMuchData},
      {"user set 3 of 2", user_defined(3).text() + "0\n1\n0 0\n2\n0 0\n0 0\n", 1, 2, 0,
       error + "1: USER SET   3 IS NOT GIVEN"},
      {"user set 0", user_defined(0).text() + "0\n1\n0 0\n0 0\n", 1, 1, 0,
       error + "1: USER SET   0 IS NOT GIVEN"},
      {"no user sets", user_defined(1).text() + "0 0\n", 1, 0, 0,
       error + "1: USER SET   1 IS NOT GIVEN"},
      {"one point", shaft().text() + "0 1\n0 0\n0 1\n1 0.001\n", 1, 0, 0,
       error + "1: FIRST MOMENT-CURVATURE SET HAS FEWER THAN TWO POINTS"},
      {"no set", shaft().text() + "0 0\n", 1, 0, 0,
       error + "1: FIRST MOMENT-CURVATURE SET HAS FEWER THAN TWO POINTS"},
      {"second curvature 0", shaft().text() + "0 1\n0 0\n0 2\n0 0\n5 0\n", 1, 0, 0,
       error + "1: CURVATURE OF POINT 2 OF THE FIRST MOMENT-CURVATURE SET IS ZERO"},
      {"no width", changed(&NonlinearRecords::n2, "11 0 0 0 0 0 0 0 0 0 0") + kOneSet, 1, 0, 1,
       error + "1: MAIN WIDTH IS ZERO: THE WIDTH ADJUSTMENT CANNOT BE MADE"},
  };
  for (const Fault& f : faults) {
    Case c(f.records, f.ncs, f.nnlei, f.kadjwp);
    EXPECT_EQ(c.run(), Flow::EndRun) << f.name;
    EXPECT_TRUE(c.step.has_line(f.message)) << f.name;
    const CrossSections& x = c.step.engine->xsect;
    EXPECT_LE(x.NLINT[1][10], kMaxBars) << f.name;
    EXPECT_LE(x.NLINT[1][22], kMaxStrands) << f.name;
    EXPECT_LE(x.NLINT[1][23], kMaxListValues) << f.name;
    EXPECT_LE(x.NLINT[1][35], kMaxListValues) << f.name;
  }
}

TEST(NonlinearData, SectionsTheWallIsNotBuiltOfAreNotChecked) {
  // Section 2 has no set, but the wall is built of section 1 alone; without the width
  // adjustment section 1, of a type without a main width, is sound.
  NonlinearRecords no_width = shaft();
  no_width.n2 = "11 0 0 0 0 0 0 0 0 0 0";
  Case c(no_width.text() + shaft().text() + kOneSet + "0 0\n77\n", 2);
  ASSERT_EQ(c.run(), Flow::Continue);
  EXPECT_EQ(c.step.next_int(), 77);
  EXPECT_EQ(c.step.engine->xsect.WSEC[1], 0.0);
}

}  // namespace
}  // namespace torven
