#include "report/layout_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace torven {
namespace {

std::string written(std::string_view layout, const std::vector<Value>& values) {
  std::ostringstream os;
  TextOut out(os);
  write(out, Layout(layout), values);
  return os.str();
}

struct Case {
  const char* layout;
  std::vector<Value> values;
  std::string expected;  // the whole output, newlines included
};

void check_cases(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(written(c.layout, c.values), c.expected) << c.layout;
  }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(LayoutFields, IntegerEdits) {
  check_cases({
      {"(I4)", {-123}, "-123\n"},
      {"(I3)", {-123}, "***\n"},
      {"(I3)", {1000}, "***\n"},
      {"(I6)", {0}, "     0\n"},
      {"(I2.2)", {5}, "05\n"},
      {"(I5.3)", {-7}, " -007\n"},
      {"(I3.0)", {0}, "   \n"},
      {"(I21)", {-9223372036854775807LL - 1}, " -9223372036854775808\n"},
  });
}

TEST(LayoutFields, FixedEditsRoundToTheirDecimals) {
  check_cases({
      {"(F10.3)", {1.0}, "     1.000\n"},
      {"(F5.2)", {0.125}, " 0.13\n"},  // exact halfway: away from zero
      {"(F5.2)", {-0.125}, "-0.13\n"},
      {"(F5.2)", {0.625}, " 0.63\n"},
      {"(F3.0)", {2.5}, " 3.\n"},
      {"(F5.1)", {123.45}, "123.5\n"},  // 123.45 lies above the halfway point in binary
      {"(F5.2)", {1.005}, " 1.00\n"},   // and 1.005 below it
      {"(F4.3)", {0.5}, ".500\n"},      // no room for the leading zero
      {"(F5.3)", {0.5}, "0.500\n"},
      {"(F5.3)", {-0.5}, "-.500\n"},
      {"(F6.2)", {-0.001}, "  0.00\n"},  // rounds to zero: no minus sign
      {"(F6.2)", {-0.0}, "  0.00\n"},
      {"(F3.0)", {0.3}, " 0.\n"},
      {"(F4.1)", {123.45}, "****\n"},
      {"(F4.1)", {99.96}, "****\n"},  // rounds up to 100.0
      {"(F6.2)", {3}, "  3.00\n"},    // an integer value goes in as a real
      {"(F14.1)", {1e10}, " 10000000000.0\n"},
      {"(F12.1)", {1e11}, "************\n"},
  });
}

TEST(LayoutFields, ExponentEdits) {
  check_cases({
      {"(E12.5)", {123456.7}, " 0.12346E+06\n"},
      {"(1PE12.5)", {123456.7}, " 1.23457E+05\n"},
      {"(E12.5)", {1e-120}, " 0.10000-119\n"},  // three exponent digits take the letter's place
      {"(1PE12.5)", {1e-120}, " 1.00000-120\n"},
      {"(1PE10.3)", {1e100}, " 1.000+100\n"},
      {"(E10.3)", {0.0}, " 0.000E+00\n"},
      {"(1PE10.3)", {0.0}, " 0.000E+00\n"},
      {"(E10.3)", {-0.0}, " 0.000E+00\n"},
      {"(E10.3)", {-1.0}, "-0.100E+01\n"},
      {"(E9.3)", {-1.0}, "-.100E+01\n"},
      {"(E8.3)", {-1.0}, "********\n"},
      {"(E10.3)", {0.99995}, " 0.100E+01\n"},  // the rounding carries into the exponent
      {"(1PE10.3)", {9.99951}, " 1.000E+01\n"},
      {"(E10.3)", {0.12345}, " 0.123E+00\n"},
      {"(D12.4)", {1234.5}, "  0.1235D+04\n"},  // exact halfway in the fourth digit
      {"(D10.3)", {1e-200}, " 0.100-199\n"},
      {"(2P,E11.3)", {1234.5}, "  12.35E+02\n"},
      {"(-1P,E11.3)", {1234.5}, "  0.012E+05\n"},
      {"(1P,E10.3,0P,E10.3)", {1.0, 1.0}, " 1.000E+00 0.100E+01\n"},
      {"(1P,F6.2)", {1.25}, " 12.50\n"},  // a scale factor multiplies F values
      {"(E10.3)", {2}, " 0.200E+01\n"},
  });
}

TEST(LayoutFields, NotANumberAndInfinity) {
  check_cases({
      {"(F8.2)", {kNaN}, "     NaN\n"},
      {"(E10.3)", {-kInf}, "      -Inf\n"},
      {"(1PE10.3)", {kInf}, "       Inf\n"},
      {"(F2.1)", {kInf}, "**\n"},
  });
}

TEST(LayoutFields, TextAndLogicalEdits) {
  check_cases({
      {"(A3)", {" FT     "}, " FT\n"},
      {"(A5)", {"AB"}, "   AB\n"},
      {"(A)", {"any length"}, "any length\n"},
      {"(A2)", {""}, "  \n"},
      {"(L1,L3)", {true, false}, "T  F\n"},
      {"(A,A)", {std::string_view("ab"), std::string("cd")}, "abcd\n"},
  });
}

TEST(LayoutItems, LiteralsSkipsAndGroups) {
  check_cases({
      {"('It''s',1X,\"a \"\"quote\"\"\")", {}, "It's a \"quote\"\n"},
      {"(3Habc,2X,'d')", {}, "abc  d\n"},
      {"(5X,3('-'))", {}, "     ---\n"},
      {"(I2,5X)", {1}, " 1\n"},  // blanks of an X are written only when something follows
      {"(I2,5X,'a')", {1}, " 1     a\n"},
      {"(2X,/,'a')", {}, "\na\n"},
      {"( 5x , \" NAME : \" , a4 )", {"W12"}, "      NAME :  W12\n"},
      {"(1P2E10.3)", {1.0, 2.0}, " 1.000E+00 2.000E+00\n"},
      {"(I2/I2)", {1, 2}, " 1\n 2\n"},
      {"(300('x'))", {}, std::string(300, 'x') + "\n"},
  });
}

TEST(LayoutItems, ReportLayouts) {
  check_cases({
      {"(15X,'Date:  January ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)",
       {5, 2024, 7, 3, 9},
       "               Date:  January 05, 2024     Time:  07:03:09\n"},
      {"(5X,73('-'),/,26X,'Time and Date of Analysis',/,5X,73('-'),/)",
       {},
       ("     " + std::string(73, '-') + "\n" + std::string(26, ' ') +
        "Time and Date of Analysis\n     " + std::string(73, '-') + "\n\n")},
      {"(5X,2I4,I3,1X,1P,6E10.3)",
       {1, 12, 3, 1.0, -2.5, 1e-5, 123456.7, 0.0, -0.0},
       "        1  12  3  1.000E+00-2.500E+00 1.000E-05 1.235E+05 0.000E+00 0.000E+00\n"},
  });
}

TEST(LayoutValues, FewerValuesEndTheRowAtTheFirstEmptyField) {
  check_cases({
      {"(I3,' a',I3,' b')", {1}, "  1 a\n"},
      {"('a',I3)", {}, "a\n"},
      {"(I3)", {}, "\n"},
      {"(I2,/,I2)", {1}, " 1\n\n"},
      {"(I2,:,' more')", {1}, " 1\n"},
      {"(I2,:,' more',I2)", {1, 2}, " 1 more 2\n"},
  });
}

TEST(LayoutValues, MoreValuesReuseTheLastTopLevelGroup) {
  check_cases({
      {"(10(2X,E12.5))",
       {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 11.0, 12.0},
       "   0.10000E+01   0.20000E+01   0.30000E+01   0.40000E+01   0.50000E+01"
       "   0.60000E+01   0.70000E+01   0.80000E+01   0.90000E+01   0.10000E+02\n"
       "   0.11000E+02   0.12000E+02\n"},
      // From the group with its repeat count, and on to the end of the layout.
      {"(I2,2(I3),'|')", {1, 2, 3, 4, 5, 6, 7}, " 1  2  3|\n  4  5|\n  6  7|\n"},
      // Without a group: from the start.
      {"(I2,1X,I2)", {1, 2, 3, 4, 5}, " 1  2\n 3  4\n 5\n"},
      // The scale factor in force stays over the new line.
      {"(1P,E10.3,(E10.3))", {1.0, 2.0, 3.0}, " 1.000E+00 2.000E+00\n 3.000E+00\n"},
      // The last top-level group, not a nested one.
      {"('[',2(I1,2(I1)),']')", {1, 2, 3, 4, 5, 6, 7, 8, 9}, "[123456]\n789\n"},
      // Blanks and scale factors inside a repeated group: before every field, and the blanks of
      // a field without a value are not written.
      {"(7(1X,1P,E10.3))", {1.0, 2.0, 3.0}, "  1.000E+00  2.000E+00  3.000E+00\n"},
      {"(I2,3(1X,I1))", {1, 2, 3, 4, 5, 6}, " 1 2 3 4\n 5 6\n"},
      {"(2(I1,2X))", {1, 2, 3}, "1  2\n3\n"},
      {"(2(2X),I1)", {1, 2}, "    1\n    2\n"},
  });
}

TEST(LayoutLines, DollarAndSlashContinueOrEndTheLine) {
  std::ostringstream os;
  TextOut out(os);
  static const Layout kOpen{"(5X,'INDEX : ',$)"};
  static const Layout kValue{"(I5)"};
  static const Layout kSlashFirst{"(/,'x')"};
  write(out, kOpen);
  EXPECT_EQ(out.column(), 13U);
  write(out, kValue, {42});  // continues the open line
  write(out, kSlashFirst);   // after a finished line: an empty line first
  write(out, kOpen);
  write(out, kSlashFirst);               // after an open line: ends it
  write(out, Layout("(I3,2X,$)"), {7});  // blanks of an X before the end of an open line: none
  write(out, Layout("('|')"));
  EXPECT_EQ(os.str(),
            "     INDEX :    42\n"
            "\nx\n"
            "     INDEX : \nx\n"
            "  7|\n");
}

TEST(LayoutErrors, MalformedLayoutsThrow) {
  for (const char* bad :
       {"I5",    "(I5",       "(I5,)",  "(,I5)",        "(I5,,I3)", "(Q5)",   "('abc)",
        "(F10)", "(E10)",     "(I0)",   "(0(I2))",      "(I3.4)",   "($,I2)", "((I2,$))",
        "(I5)x", "(P,E10.3)", "(-2X)",  "(A0)",         "(4Hab)",   "(I)",    "(L)",
        "(F.2)", "(999999X)", "(I256)", "(300P,E10.3)", ""}) {
    EXPECT_THROW(Layout{bad}, std::logic_error) << bad;
  }
}

TEST(LayoutErrors, ValuesOfTheWrongKindThrow) {
  const std::vector<std::pair<const char*, std::vector<Value>>> cases = {
      {"(I5)", {1.5}},
      {"(I5)", {"12"}},
      {"(F5.1)", {"1"}},
      {"(A5)", {1}},
      {"(L1)", {1}},
      {"(I5)", {true}},
      {"('x')", {1}},
      {"(I2,('x'))", {1, 2}},
      // Scale factors a field cannot take.
      {"(-3P,F5.1)", {1.0}},
      {"(2P,E10.0)", {1.0}},
      {"(E10.0)", {1.0}},
  };
  for (const auto& [layout, values] : cases) {
    EXPECT_THROW(written(layout, values), std::logic_error) << layout;
  }
}

}  // namespace
}  // namespace torven
