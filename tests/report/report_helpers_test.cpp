/*
 * Checks the exact text the report helpers put into a TextOut over a string stream: the form of a
 * real number picked by its magnitude, right-justified integers and short texts, and the end of a
 * line. Every case writes through a fresh TextOut and compares the whole content of the stream, so
 * padding counts as much as digits. Where a line is left open, flush() has to come before the
 * comparison so that the text reaches the stream.
 */
#include "report/report_helpers.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

namespace torven {
namespace {

TEST(ReportHelpers, WrrealChoosesTheFormByMagnitude) {
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      {0.0, "0.00000"},          {-0.0, "0.00000"},
      {1e-51, "0.00000"},        {-1e-51, "0.00000"},
      {1.5, "1.50000"},          {0.5, "0.50000"},
      {-0.05, "-0.0500000"},     {0.01, "1.00000E-02"},
      {0.0001, "1.00000E-04"},   {12345.67, "12345.7"},
      {100000.0, "1.00000E+05"}, {99999.99, "100000.0"},
      {12.5, "12.5000"},         {-1.5, "-1.50000"},
      {0.05, "0.0500000"},       {1e-40, "1.00000E-40"},
      {-1e120, "-1.00000+120"},  {std::numeric_limits<double>::quiet_NaN(), "NaN"},
  };
  // The form follows the value before rounding: 99999.99 is below the limit 1e5 for five digits,
  // so it stays fixed and rounds to 100000.0, while 100000.0 itself takes an exponent. A
  // three-digit exponent drops its E, as in -1.00000+120.
  for (const auto& c : cases) {
    std::ostringstream os;
    TextOut out(os);
    WRREAL(out, 13, 5, c.value);
    const std::string text = c.expected;
    out.flush();  // the line is still open
    EXPECT_EQ(os.str(), std::string(13 - text.size(), ' ') + text) << c.value;
  }
}

TEST(ReportHelpers, WrrealLimitsAreSinglePrecisionPowersOfTen) {
  const struct {
    int digits;
    double value;
    const char* expected;
  } cases[] = {
      {1, 1.0, "1.0E+00"},            // at the lower limit 10^0
      {2, 0.1000000001, "1.00E-01"},  // below 0.1 in single precision (0.100000001490116)
      {3, 999.9, "999.9"},
      {3, 1000.0, "1.000E+03"},                  // at the upper limit
      {11, 99999998000.0, "9.99999980000E+10"},  // above 1e11 in single precision (99999997952)
      {11, 99999997000.0, "99999997000.0"},
  };
  for (const auto& c : cases) {
    std::ostringstream os;
    TextOut out(os);
    WRREAL(out, 20, c.digits, c.value);
    const std::string text = c.expected;
    out.flush();
    EXPECT_EQ(os.str(), std::string(20 - text.size(), ' ') + text) << c.value;
  }
}

TEST(ReportHelpers, BlanksIntegersAndShortTexts) {
  std::ostringstream os;
  TextOut out(os);
  WRBLNK(out, 0);
  WRBLNK(out, -3);
  WRCHR1(out, "XYZ");
  WRCHR2(out, "XYZ");
  WRCHR3(out, "XYZ");
  WRCHR3(out, "AB");
  WRBLNK(out, 2);
  WRINT(out, 4, -12);
  WRINT(out, 2, 123);
  out.flush();
  // Counts of 0 and -3 add nothing, AB is right-justified in three columns, and 123 does not fit
  // in two, so asterisks replace it.
  EXPECT_EQ(os.str(), "XXYXYZ AB   -12**");
}

TEST(ReportHelpers, ALineOfHelperCallsEndsWithABlank) {
  std::ostringstream os;
  TextOut out(os);
  WRBLNK(out, 5);
  WRINT(out, 5, 12);
  WRBLNK(out, 1);
  WRREAL(out, 14, 5, 1.5);
  WRREAL(out, 14, 5, -2.0);
  WREOL(out);
  // The fields fill 5 + 5 + 1 + 14 + 14 = 39 columns; WREOL adds the blank before the newline.
  EXPECT_EQ(os.str(), "        12        1.50000      -2.00000 \n");
  EXPECT_EQ(os.str().size(), 41U);  // 40 characters and the newline
  EXPECT_EQ(out.column(), 0U);
}

}  // namespace
}  // namespace torven
