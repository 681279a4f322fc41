/*
 * Checks the list-directed reading of RecordReader: how items are separated, left out, repeated
 * and continued over lines, which spellings of numbers and texts are accepted, and which error a
 * bad or missing item raises. The targets of one read call form one record, and once they are
 * filled the rest of the line is dropped, so the next call starts on a new line. A null item or a
 * slash leaves its target unchanged, which is why the tests preset variables to recognisable
 * values. Failures arrive as FatalReadError, whose kind separates bad values from the end of the
 * file.
 */
#include "input/record_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/failures.h"

namespace torven {
namespace {

constexpr int kKept = -7;  // the value a variable holds before the record; a null item keeps it

// Keeps the stream and its reader together. Members are initialised in the order of their
// declaration, so in must stay above reader, which is constructed from it.
struct Input {
  std::istringstream in;
  RecordReader reader;
  explicit Input(std::string text) : in(std::move(text)), reader(in, "case.dat") {}
};

// Runs the read and returns the error it throws; fails the test when it throws none.
template <class F>
FatalReadError error_of(F&& read) {
  try {
    read();
  } catch (const FatalReadError& e) {
    return e;
  }
  // Reached only when read threw nothing. The test is marked as failed here, and the empty error
  // merely lets the caller finish its checks.
  ADD_FAILURE() << "no FatalReadError";
  return {};
}

// Each case reads one record of three integers (preset to kKept) and then one more record of one
// integer, which shows where the first record left the file.
struct IntCase {
  const char* name;
  const char* text;
  std::array<int, 3> expected;
  int next;
};

// A comma closes the item before it, so \"1,,3\" leaves the second target alone, while blanks or a
// line end around a single comma add no null: \"1\\n,2,3\" is still 1, 2, 3. In \"5*1 8\" the two
// surplus repeats and the 8 are dropped with the line. Text after the third item is not parsed at
// all, so the unclosed quote in \"4 x 'y\" does no harm. The smallest int is written as
// -2147483647 - 1 because 2147483648 does not fit an int literal.
const IntCase kIntCases[] = {
    {"blanks", "1 2 3\n99", {1, 2, 3}, 99},
    {"tabs and runs of blanks", "  1\t2 \t  3\n99", {1, 2, 3}, 99},
    {"commas", "1,2,3\n99", {1, 2, 3}, 99},
    {"comma with blanks around it", "1 , 2 ,3\n99", {1, 2, 3}, 99},
    {"signs and leading zeros", "+5 -6 007\n99", {5, -6, 7}, 99},
    {"integer range", "2147483647 -2147483648 -0\n99", {2147483647, -2147483647 - 1, 0}, 99},
    {"CR LF line ends", "1 2 3\r\n99\r\n", {1, 2, 3}, 99},
    {"rest of a complete line skipped", "1 2 3 4 x 'y\n99", {1, 2, 3}, 99},
    {"slash ends the record", "1 2 / 5\n99", {1, 2, kKept}, 99},
    {"slash right after a value", "1,2/ 5\n99", {1, 2, kKept}, 99},
    {"slash after a comma", "1,/\n99", {1, kKept, kKept}, 99},
    {"slash alone", "/\n99", {kKept, kKept, kKept}, 99},
    {"record over lines", "1\n2 3\n99", {1, 2, 3}, 99},
    {"blank lines skipped", "\n  \n1\n\t\n2,3\n99", {1, 2, 3}, 99},
    {"slash on a continuation line", "1\n/ 4\n99", {1, kKept, kKept}, 99},
    {"null between commas", "1,,3\n99", {1, kKept, 3}, 99},
    {"null between commas with blanks", "1 , , 3\n99", {1, kKept, 3}, 99},
    {"comma at the start of the record", ",2,3\n99", {kKept, 2, 3}, 99},
    {"two commas at the start", ",,3\n99", {kKept, kKept, 3}, 99},
    {"three commas fill the record", ",,,\n99", {kKept, kKept, kKept}, 99},
    {"comma at a line end continues", "1,2,\n3\n99", {1, 2, 3}, 99},
    {"comma at a line end and the next start", "1,\n,3\n99", {1, kKept, 3}, 99},
    {"a line end is a blank before a comma", "1\n,2,3\n99", {1, 2, 3}, 99},
    {"repeat", "3*4\n99", {4, 4, 4}, 99},
    {"repeat then value", "2*5 6\n99", {5, 5, 6}, 99},
    {"value then repeat", "1,2*-3\n99", {1, -3, -3}, 99},
    {"repeat beyond the targets", "5*1 8\n99", {1, 1, 1}, 99},
    {"null repeat", "2* 6\n99", {kKept, kKept, 6}, 99},
    {"null repeat before a comma", "2*,6\n99", {kKept, kKept, 6}, 99},
    {"null repeat before a slash", "1 2*/ 6\n99", {1, kKept, kKept}, 99},
    {"null repeat at a line end", "1 2*\n99", {1, kKept, kKept}, 99},
};

TEST(RecordReaderIntegers, SeparatorsNullsRepeatsAndLines) {
  for (const IntCase& c : kIntCases) {
    SCOPED_TRACE(c.name);
    Input input(c.text);
    std::array<int, 3> v{kKept, kKept, kKept};
    input.reader.read(v[0], v[1], v[2]);
    EXPECT_EQ(v, c.expected);
    int next = kKept;
    input.reader.read(next);
    EXPECT_EQ(next, c.next);
  }
}

TEST(RecordReaderIntegers, SlashOnTheLastLineIsNoEndOfFile) {
  // The text has no line end. The slash completes the record, so running out of input while
  // skipping the rest of the line is no error.
  Input input("1 /");
  int a = kKept, b = kKept;
  input.reader.read(a, b);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, kKept);
}

TEST(RecordReaderIntegers, ReadAllFillsEveryElement) {
  // The five integers span two lines: 1, then 3 twice, then 4, and the slash keeps the fifth. The
  // vector read next takes as many items as it already has elements, here three.
  Input input("1 2*3\n4 /\n2*0.5 -1.5D1\n");
  std::array<int, 5> ints{kKept, kKept, kKept, kKept, kKept};
  input.reader.read_all(ints);
  EXPECT_EQ(ints, (std::array<int, 5>{1, 3, 3, 4, kKept}));
  std::vector<double> reals(3, 0.0);
  input.reader.read_all(reals);
  EXPECT_EQ(reals, (std::vector<double>{0.5, 0.5, -15.0}));
}

struct RealCase {
  const char* text;
  double expected;
};

// An exponent may lack its letter if it has a sign, so \"-1-2\" is -1 x 10^-2 = -0.01. Too small a
// value becomes 0, as \"1e-400\" does, and a zero mantissa stays 0 however large its exponent is.
// Too large a value is an error, tested with the bad values below.
const RealCase kRealCases[] = {
    {"1", 1.0},
    {"-2.5", -2.5},
    {".5", 0.5},
    {"5.", 5.0},
    {"-.25", -0.25},
    {"1.5E3", 1500.0},
    {"1.5e-3", 1.5e-3},
    {"2D0", 2.0},
    {"1.5d+2", 150.0},
    {"+.5E1", 5.0},
    {"1.5+3", 1500.0},
    {"1.5-3", 1.5e-3},
    {"-1-2", -0.01},
    {"7E+0", 7.0},
    {"0.1000000000000000055511151231257827", 0.1},
    {"000000000000000000000012.5e-1", 1.25},
    {"0.00000000000000000000000000000000000000000000000000000000000000000000000001e74", 1.0},
    {"1.7976931348623157e308", 1.7976931348623157e308},
    {"4.9406564584124654E-324", 4.9406564584124654e-324},
    {"1e-400", 0.0},
    {"0e999999999999999999999", 0.0},
};

TEST(RecordReaderReals, FortranForms) {
  for (const RealCase& c : kRealCases) {
    SCOPED_TRACE(c.text);
    Input input(c.text);
    // No case expects -1, so a target left unset would show.
    double v = -1.0;
    input.reader.read(v);
    EXPECT_EQ(v, c.expected);
  }
}

// Random doubles written shortest (so that only the exact double reads back as them) in each
// Fortran form of the same value read back exactly.
TEST(RecordReaderReals, EveryFormReadsBackTheExactDouble) {
  std::mt19937_64 rng(5);
  // These bit patterns run from the smallest subnormal to the largest finite double. Zero,
  // infinities and NaNs are left out; signs come from the forms below.
  std::uniform_int_distribution<std::uint64_t> bits(1, 0x7fefffffffffffffULL);
  for (int i = 0; i < 20000; ++i) {
    const double value = std::bit_cast<double>(bits(rng));
    std::array<char, 40> buf{};
    const std::string text(buf.data(), std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                                     std::chars_format::scientific)
                                           .ptr);
    const std::size_t e = text.find('e');
    const std::string mantissa = text.substr(0, e);
    // to_chars puts a sign on the exponent even when it is positive, so joining mantissa and
    // exponent without a letter gives a valid form such as \"1.5+300\".
    const std::string exponent = text.substr(e + 1);  // sign and digits
    for (const std::string& form :
         {text, "+" + text, mantissa + "D" + exponent, mantissa + "d" + exponent,
          mantissa + exponent, "-" + mantissa + exponent}) {
      Input input(form);
      double v = 0.0;
      input.reader.read(v);
      ASSERT_EQ(v, form[0] == '-' ? -value : value) << form;
    }
  }
}

// Decimals of up to 17 significant digits with exponents on both sides of the quick conversion's
// limits (15 digits, 10^+-22), in the Fortran forms, against std::from_chars, which rounds
// correctly; and zeros keep their sign.
TEST(RecordReaderReals, ShortDecimalsReadAsTheCorrectlyRoundedDouble) {
  std::mt19937_64 rng(11);
  std::uniform_int_distribution<int> digit_count(1, 17);
  std::uniform_int_distribution<int> point_at(0, 17);
  std::uniform_int_distribution<int> exponent(-30, 30);
  std::uniform_int_distribution<int> digit(0, 9);
  for (int i = 0; i < 20000; ++i) {
    std::string digits;
    for (int k = digit_count(rng); k > 0; --k) digits += static_cast<char>('0' + digit(rng));
    // The point is clipped to the number of digits, so it can also stand first or last, as in
    // \".5\" and \"5.\".
    const auto point =
        std::min<std::size_t>(digits.size(), static_cast<std::size_t>(point_at(rng)));
    const std::string mantissa = digits.substr(0, point) + "." + digits.substr(point);
    const int e = exponent(rng);
    const std::string plain = mantissa + "e" + std::to_string(e);
    double expected = 0.0;
    std::from_chars(plain.data(), plain.data() + plain.size(), expected);
    // to_string writes no plus sign, but the form without a letter needs one: digits 123 with the
    // point after the first and e = 5 must give \"1.23+5\", not \"1.235\".
    const std::string sign = e < 0 ? "" : "+";
    for (const std::string& form :
         {plain, mantissa + "D" + sign + std::to_string(e), mantissa + sign + std::to_string(e),
          "-" + mantissa + "E" + std::to_string(e)}) {
      Input input(form);
      double v = 1.0;
      input.reader.read(v);
      ASSERT_EQ(v, form[0] == '-' ? -expected : expected) << form;
    }
  }
  for (const char* zero : {"0", "-0", "+0.0", "-0.000E5", "-.0d-3", "0-7"}) {
    Input input(zero);
    double v = 1.0;
    input.reader.read(v);
    EXPECT_EQ(v, 0.0) << zero;
    // -0.0 compares equal to 0.0, so the sign needs a check of its own.
    EXPECT_EQ(std::signbit(v), zero[0] == '-') << zero;
  }
}

// A file is read whole: a record that spans the blocks in which it is read, CR LF line ends and
// a last line without its line end.
TEST(RecordReaderFiles, AFileLongerThanItsReadBlocks) {
  const auto path = std::filesystem::temp_directory_path() / "torven-record-reader-test.dat";
  std::string text;
  const int count = 30000;
  // Three numbers share a line, separated by commas. The count is divisible by 3, so the last
  // number is followed by CR LF and the quoted text stands alone on the final line.
  for (int i = 1; i <= count; ++i) text += std::to_string(i) + (i % 3 == 0 ? "\r\n" : ",");
  text += "'LAST'";
  // Binary mode keeps CR LF as written. The temporary stream closes at the end of this statement,
  // so the text is on disk before the file is opened for reading.
  std::ofstream(path, std::ios::binary) << text;
  std::ifstream in(path);
  RecordReader reader(in, path.string());
  std::vector<int> values(count);
  reader.read_all(values);
  std::string last;
  reader.read(last);
  // Removed before the comparisons, because a failing ASSERT_EQ returns at once and would leave
  // the file behind.
  std::filesystem::remove(path);
  for (int i = 1; i <= count; ++i) ASSERT_EQ(values[static_cast<std::size_t>(i - 1)], i);
  EXPECT_EQ(last, "LAST");
}

TEST(RecordReaderTexts, WordsAndQuotedTexts) {
  struct Case {
    const char* text;
    std::vector<std::string> expected;
  };
  // Inside quotes, blanks, commas and slashes are ordinary characters, a doubled quote stands for
  // one, and a line end joins the two parts without a blank. Outside them a slash still ends the
  // record, so \"ab/cd\" fills only the first text. A star makes a repeat only after a number:
  // \"a*b\" is a plain word.
  const Case cases[] = {
      {"abc def", {"abc", "def"}},
      {"'a b,c/d' \"e f\"", {"a b,c/d", "e f"}},
      {"'it''s' \"say \"\"hi\"\"\"", {"it's", "say \"hi\""}},
      {"'a\"b' \"c'd\"", {"a\"b", "c'd"}},
      {"'' x", {"", "x"}},
      {"1.5E3 -2", {"1.5E3", "-2"}},
      {"a*b c'd", {"a*b", "c'd"}},
      {"2*'x y'", {"x y", "x y"}},
      {"'ab\ncd' e", {"abcd", "e"}},
      {"ab/cd", {"ab", "kept"}},
      {",'q'", {"kept", "q"}},
      {"'w',/", {"w", "kept"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Input input(c.text);
    std::string a = "kept", b = "kept";
    input.reader.read(a, b);
    EXPECT_EQ(a, c.expected[0]);
    EXPECT_EQ(b, c.expected[1]);
  }
}

TEST(RecordReaderTexts, FixedLengthTextIsCutAndPadded) {
  Input input("abcdefg 'ab'\n");
  std::string cut, padded;
  // The length given to Target fixes the size of the result: seven characters are cut to five, and
  // two are padded with blanks to five.
  input.reader.read(Target(cut, 5), Target(padded, 5));
  EXPECT_EQ(cut, "abcde");
  EXPECT_EQ(padded, "ab   ");
}

TEST(RecordReaderMixed, OneRecordOfEveryKind) {
  Input input("3, 'wall, top' 2.5E1 /\n4\n");
  int i = 0, j = kKept;
  double d = 0.0;
  std::string s;
  input.reader.read(i, s, d, j);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(s, "wall, top");
  EXPECT_EQ(d, 25.0);
  EXPECT_EQ(j, kKept);
  input.reader.read(i);
  EXPECT_EQ(i, 4);
}

TEST(RecordReaderErrors, BadValues) {
  struct Case {
    Target::Kind kind;
    // A std::string and not a C string, because one case contains a NUL character that would
    // otherwise end its text.
    std::string text;
  };
  // An integer takes no point or exponent even if the value is whole, as in \"2.\" and \"1E3\",
  // and it has to fit an int. A quoted number is no number, a repeat count of 0 is refused, and
  // nothing may follow a closing quote directly.
  const Case cases[] = {
      {Target::Kind::Integer, "1.5"},
      {Target::Kind::Integer, "1E3"},
      {Target::Kind::Integer, "2."},
      {Target::Kind::Integer, "abc"},
      {Target::Kind::Integer, "--1"},
      {Target::Kind::Integer, "+"},
      {Target::Kind::Integer, "12a"},
      {Target::Kind::Integer, "2147483648"},
      {Target::Kind::Integer, "-2147483649"},
      {Target::Kind::Integer, "'5'"},
      {Target::Kind::Integer, "0*5"},
      {Target::Kind::Integer, "2*x"},
      {Target::Kind::Real, "abc"},
      {Target::Kind::Real, "1.2.3"},
      {Target::Kind::Real, "--1"},
      {Target::Kind::Real, "."},
      {Target::Kind::Real, "-"},
      {Target::Kind::Real, "E5"},
      {Target::Kind::Real, "1.5E"},
      {Target::Kind::Real, "1.5d+"},
      {Target::Kind::Real, "1.5+"},
      {Target::Kind::Real, "1e5e5"},
      {Target::Kind::Real, "1.5x"},
      {Target::Kind::Real, "inf"},
      {Target::Kind::Real, "nan"},
      {Target::Kind::Real, "0x10"},
      {Target::Kind::Real, "1e999"},
      {Target::Kind::Real, "\"1.5\""},
      {Target::Kind::Real, "1\x01"},
      {Target::Kind::Real, std::string("1\0", 2)},
      {Target::Kind::Text, "'ab'c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Input input(c.text + "\n");
    int i = 0;
    double d = 0.0;
    std::string s;
    const Target target = c.kind == Target::Kind::Integer ? Target(i)
                          : c.kind == Target::Kind::Real  ? Target(d)
                                                          : Target(s);
    const FatalReadError e = error_of([&] { input.reader.read(target); });
    EXPECT_EQ(e.kind, ReadErrorKind::BadValue);
    EXPECT_EQ(e.file, "case.dat");
  }
}

TEST(RecordReaderErrors, BadValueNamesItemAndText) {
  Input input("1\n2 x7 3\n");
  int a = 0, b = 0, c = 0;
  input.reader.read(a);
  const FatalReadError e = error_of([&] { input.reader.read(a, b, c); });
  EXPECT_EQ(e.kind, ReadErrorKind::BadValue);
  EXPECT_NE(e.detail.find("line 2"), std::string::npos) << e.detail;
  EXPECT_NE(e.detail.find("item 2"), std::string::npos) << e.detail;
  EXPECT_NE(e.detail.find("'x7'"), std::string::npos) << e.detail;
  EXPECT_NE(e.message().find("case.dat"), std::string::npos);
}

TEST(RecordReaderErrors, EndOfFileInsideARecord) {
  // The read wants two integers and a text. In \"1 1*\" the null repeat covers the second item,
  // but the third is still missing. An open quote where an integer is due also counts as the end
  // of the file, because the text never closes.
  const char* cases[] = {"", "\n \n", "1 2", "1,\n\n", "1 1*", "1 'open", "1 'open\nstill"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    Input input(text);
    int a = 0, b = 0;
    std::string s;
    const FatalReadError e = error_of([&] { input.reader.read(a, b, s); });
    EXPECT_EQ(e.kind, ReadErrorKind::EndOfFile);
    EXPECT_EQ(e.file, "case.dat");
  }
}

// Long lines and long runs of lines are read in one pass: a reader that rescans a line per item
// would not finish these.
TEST(RecordReaderLongInput, ReadInOnePass) {
  const std::size_t n = 1'000'000;
  std::string quoted = "'";
  for (std::size_t i = 0; i < n; ++i) quoted += "''";
  // The real is 15 x 10^-(n+2) times 10^(n+1), which is 1.5. The exponent alone is beyond the
  // range of a double, so it has to be combined with the leading zeros of the fraction first. The
  // final 9 is left over and skipped with its line.
  Input input(std::string(n, ' ') + "5" + std::string(n, '\n') + "6 " + quoted + "' " +
              std::string(n, '0') + "." + std::string(n, '0') + "15e" + std::to_string(n + 1) +
              std::string(n, ' ') + "9\n");
  int a = 0, b = 0;
  std::string s;
  double d = 0.0;
  input.reader.read(a, b, s, d);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 6);
  EXPECT_EQ(s, std::string(n, '\''));
  EXPECT_EQ(d, 1.5);
}

TEST(RecordReaderTitle, CutTo70AndPaddedTo80) {
  // 76 characters: the cut at 70 keeps the 69 letters a and the b, and ten blanks fill the title
  // up to 80.
  const std::string long_line = std::string(69, 'a') + "bcdefgh";
  Input input("Wall stage 1\n" + long_line + "\n\tx\r\n\n12 /\n");
  EXPECT_EQ(input.reader.read_title(), "Wall stage 1" + std::string(68, ' '));
  EXPECT_EQ(input.reader.read_title(), std::string(69, 'a') + "b" + std::string(10, ' '));
  EXPECT_EQ(input.reader.read_title(), "\tx" + std::string(78, ' '));
  // An empty line is a title of its own and is not skipped, unlike blank lines in front of list
  // items.
  EXPECT_EQ(input.reader.read_title(), std::string(80, ' '));
  int n = 0;
  input.reader.read(n);
  EXPECT_EQ(n, 12);
  const FatalReadError e = error_of([&] { input.reader.read_title(); });
  EXPECT_EQ(e.kind, ReadErrorKind::EndOfFile);
  EXPECT_EQ(e.file, "case.dat");
}

}  // namespace
}  // namespace torven
