/*
 * Compares, character for character, what write_free and FreeRecord send through a TextOut into a
 * string stream. Reals take 24 columns and integers 12, after one blank that starts a line. The
 * record tests depend on call order, since a TextOut remembers whether its line is still open. The
 * streams are read without a flush, so a finished record must already have reached them.
 */
#include "report/free_format.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

#include "report/layout_writer.h"

namespace torven {
namespace {

std::string one_real(double v) {
  std::ostringstream os;
  TextOut out(os);
  write_free(out, {v});
  return os.str();
}

TEST(FreeFormat, RealsInFixedOrScientificForm) {
  // A value is fixed when its rounding to 15 digits lies from 0.1 up to below 1e15. Five blanks
  // then stand where the scientific form has its exponent, so both fill 24 columns.
  const struct {
    double value;
    const char* expected;  // after the leading blank of the line
  } cases[] = {
      {1.0, "   1.00000000000000     "},
      {0.0, "  0.000000000000000E+000"},
      {-0.0, "  0.000000000000000E+000"},
      {1e20, "  1.000000000000000E+020"},
      {-1.5, "  -1.50000000000000     "},
      {0.1, "  0.100000000000000     "},
      {0.09999999999999999, "  0.100000000000000     "},  // rounds up to 0.1 in 15 digits
      {0.099, "  9.900000000000000E-002"},
      {123456789012345.0, "   123456789012345.     "},
      // 1e15 in 15 digits, so the scientific form, which has 16.
      {999999999999999.9, "  9.999999999999999E+014"},
      {-2.5e-300, " -2.500000000000000E-300"},
      {1.0 / 3.0, "  0.333333333333333     "},
      {2.0 / 3.0, "  0.666666666666667     "},
      {123456789012345.5, "   123456789012346.     "},  // exact halfway: away from zero
      {std::numeric_limits<double>::quiet_NaN(), "                     NaN"},
      {-std::numeric_limits<double>::infinity(), "                    -Inf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(one_real(c.value), std::string(" ") + c.expected + "\n") << c.value;
  }
}

// Near 0.05 and 2e15 the magnitude alone says the form; on either side of those points, and of 0.1
// and 10^15 where the form changes, the rounding to 15 digits decides.
TEST(FreeFormat, TheFormFollowsTheFifteenDigitRoundingOnEitherSideOfItsLimits) {
  // 0.0999999999999994 stays below 0.1 at 15 digits and prints scientifically, while
  // 0.19999999999999998 becomes 0.2 there.
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      {0.05, "  5.000000000000000E-002"},
      {0.04999999999999999, "  4.999999999999999E-002"},
      {0.05000000000000001, "  5.000000000000001E-002"},
      {0.0999999999999994, "  9.999999999999939E-002"},
      {0.2, "  0.200000000000000     "},
      {0.19999999999999998, "  0.200000000000000     "},
      {900000000000000.0, "   900000000000000.     "},
      {1e15, "  1.000000000000000E+015"},
      {1500000000000000.0, "  1.500000000000000E+015"},
      {2e15, "  2.000000000000000E+015"},
      {1999999999999999.8, "  2.000000000000000E+015"},  // 1999999999999999.75: 16 digits carry
      {-2e15, " -2.000000000000000E+015"},
      {-0.0625, " -6.250000000000000E-002"},
      {1e-18, "  1.000000000000000E-018"},
      {1.25e-17, "  1.250000000000000E-017"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(one_real(c.value), std::string(" ") + c.expected + "\n") << c.value;
  }
}

TEST(FreeFormat, IntegersTakeTwelveColumns) {
  std::ostringstream os;
  TextOut out(os);
  // Written as a subtraction because 2147483648 does not fit a 32-bit int, and negating it would
  // give a wider type.
  write_free(out, {42, -2147483647 - 1});
  EXPECT_EQ(os.str(), "           42 -2147483648\n");
}

TEST(FreeFormat, ValuesThatPassColumn80StartANewLine) {
  const struct {
    // The list only refers to its items. They live as long as the array because it is
    // brace-initialized in place; a list copied out would dangle.
    std::initializer_list<FreeItem> values;
    std::string expected;
  } cases[] = {
      {{1.0, 2.0, 3.0, 4.0},
       "    1.00000000000000        2.00000000000000        3.00000000000000     \n"
       "    4.00000000000000     \n"},
      {{1, 2, 3, 4, 5, 6, 7},
       "            1           2           3           4           5           6\n"
       "            7\n"},
      {{1, 1.0, 2.0, 3.0},
       "            1   1.00000000000000        2.00000000000000     \n"
       "    3.00000000000000     \n"},
  };
  // Three reals end at column 1 + 3 * 24 = 73 and a fourth would reach 97; a seventh integer would
  // reach 85.
  for (const auto& c : cases) {
    std::ostringstream os;
    TextOut out(os);
    write_free(out, c.values);
    EXPECT_EQ(os.str(), c.expected);
  }
}

TEST(FreeFormat, ARecordWithoutValuesOnlyEndsTheLine) {
  std::ostringstream os;
  TextOut out(os);
  write_free(out, {7});
  write_free(out);  // after a finished line: an empty line
  // The $ leaves the line open, so the next empty record has something to end.
  write(out, Layout("(' open',$)"));
  write_free(out);  // after an open line: ends it, nothing added
  EXPECT_EQ(os.str(), "            7\n\n open\n");
}

TEST(FreeFormat, ARecordContinuesAnOpenLineAndEndsWithItsScope) {
  std::ostringstream os;
  TextOut out(os);
  write(out, Layout("(A,$)"), {"head"});
  {
    // The inner scope matters: the record's destructor ends the line, which has to happen before
    // the stream is read. No starting blank follows "head", as the line is already begun.
    FreeRecord record(out);
    record.add(1).add(2.0);
  }
  EXPECT_EQ(os.str(), "head           1   2.00000000000000     \n");
}

}  // namespace
}  // namespace torven
