#include "input/record_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "common/failures.h"
#include "common/powers_of_ten.h"

namespace torven {

namespace {

constexpr std::size_t kTitleColumns = 70;
constexpr std::size_t kTitleLength = 80;
// An item shown in an error message is cut to this many characters.
constexpr std::size_t kShownItem = 40;
// A repeat count beyond this fills every target just as well.
constexpr std::size_t kRepeatCap = std::size_t{1} << 30;
// A decimal exponent beyond this is out of any double's range either way.
constexpr long long kExponentCap = 1'000'000'000'000LL;

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}
bool ends_word(char c) {
  return is_blank(c) || c == ',' || c == '/';
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t count_digits(std::string_view s, std::size_t from) {
  std::size_t i = from;
  while (i < s.size() && is_digit(s[i])) ++i;
  return i - from;
}

// The item as it appears in a message: in apostrophes, cut short, control characters shown as '?'.
std::string shown(std::string_view text) {
  std::string out = "'";
  const std::size_t n = std::min(text.size(), kShownItem);
  out.reserve(n + 5);
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    out += (c < 0x20 || c == 0x7f) ? '?' : text[i];
  }
  if (text.size() > n) out += "...";
  return out + "'";
}

enum class Conversion { Ok, NotANumber, OutOfRange };

// An integer item: an optional sign and digits only.
Conversion to_integer(std::string_view s, int& value) {
  std::size_t start = 0;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) start = 1;
  if (count_digits(s, start) == 0 || start + count_digits(s, start) != s.size()) {
    return Conversion::NotANumber;
  }
  // from_chars takes a minus sign but not a plus sign.
  if (s[0] == '+') s.remove_prefix(1);
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec == std::errc::result_out_of_range) return Conversion::OutOfRange;
  if (ec != std::errc() || end != s.data() + s.size()) return Conversion::NotANumber;
  value = v;
  return Conversion::Ok;
}

// Digits that an integer of doubles holds exactly: below 10^15 < 2^53.
constexpr std::size_t kExactDigits = 15;

// A real item straight from its text: [sign] digits [. digits] [exponent]. A value of at most 15
// significant digits whose decimal exponent, once the digits are taken as an integer, lies within
// +-22 is that integer times or divided by an exact power of ten, one correctly rounded operation
// (as std::from_chars would round it); a zero is zero with its sign. Otherwise std::from_chars
// reads it, after the Fortran-only forms are mended in a small copy (a leading plus dropped, a D
// exponent letter made an E, a sign without its letter given one). False when the item is not of
// this form, or is too large or too small, which the general conversion below decides.
bool to_real_in_place(std::string_view s, double& value) {
  constexpr std::size_t kRoom = 64;
  constexpr long long kExponentLimit = 100000;  // far beyond any double
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  std::size_t significant = 0;  // digits from the first that is not 0
  std::uint64_t mantissa = 0;   // those digits as an integer, while there are at most 15
  long long fraction_digits = 0;
  const auto take = [&](char c) {
    ++digits;
    if (significant == 0 && c == '0') return;
    if (++significant <= kExactDigits) mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
  };
  for (; i < s.size() && is_digit(s[i]); ++i) take(s[i]);
  if (i < s.size() && s[i] == '.') {
    for (++i; i < s.size() && is_digit(s[i]); ++i, ++fraction_digits) take(s[i]);
  }
  if (digits == 0) return false;
  std::size_t letter = std::string_view::npos;  // where an exponent without E starts
  long long exponent = 0;
  if (i < s.size()) {
    const char c = s[i];
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D') {
      letter = i++;
    } else if (c == '+' || c == '-') {
      letter = i;
    } else {
      return false;
    }
    bool exponent_negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) exponent_negative = s[i++] == '-';
    const std::size_t exp_from = i;
    for (; i < s.size() && is_digit(s[i]); ++i) {
      exponent = std::min(kExponentLimit, exponent * 10 + (s[i] - '0'));
    }
    if (i == exp_from || i != s.size()) return false;
    if (exponent_negative) exponent = -exponent;
  }
  const bool negative = s[0] == '-';
  if (significant == 0) {
    value = negative ? -0.0 : 0.0;
    return true;
  }
  // Of more than 15 significant digits the mantissa holds the first 15 only: such a value, and one
  // whose power of ten is not exact, goes to std::from_chars.
  const long long scale = exponent - fraction_digits;
  if (significant <= kExactDigits && scale >= -kMaxExactPowerOfTen &&
      scale <= kMaxExactPowerOfTen) {
    const auto m = static_cast<double>(mantissa);
    const double v = scale >= 0 ? m * kExactPowersOfTen[static_cast<std::size_t>(scale)]
                                : m / kExactPowersOfTen[static_cast<std::size_t>(-scale)];
    value = negative ? -v : v;
    return true;
  }
  const char* text = s.data();
  std::size_t n = s.size();
  std::array<char, kRoom> copy;
  const bool plus = s[0] == '+';
  const bool mend = letter != std::string_view::npos && s[letter] != 'e' && s[letter] != 'E';
  if (plus || mend) {
    if (n + 1 > copy.size()) return false;
    std::size_t k = 0;
    for (std::size_t j = plus ? 1 : 0; j < s.size(); ++j) {
      if (j == letter && mend) {
        copy[k++] = 'e';
        if (s[j] == 'd' || s[j] == 'D') continue;
      }
      copy[k++] = s[j];
    }
    text = copy.data();
    n = k;
  }
  double v = 0.0;
  const auto [end, ec] = std::from_chars(text, text + n, v);
  if (ec != std::errc() || end != text + n || v == 0.0) return false;
  value = v;
  return true;
}

// A real item in any of the Fortran forms: [sign] digits [. digits] [exponent], with at least one
// digit in the mantissa, and the exponent written as E, e, D or d followed by a signed or unsigned
// integer, or as a sign followed by an integer (1.5+3). The item is rewritten in buffer as
// [-]0.DIGITSeN, its significant digits behind the point, for std::from_chars.
Conversion to_real(std::string_view s, std::string& buffer, double& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const std::size_t int_from = i;
  const std::size_t int_digits = count_digits(s, i);
  i += int_digits;
  std::size_t frac_from = i;
  std::size_t frac_digits = 0;
  if (i < s.size() && s[i] == '.') {
    frac_from = ++i;
    frac_digits = count_digits(s, i);
    i += frac_digits;
  }
  if (int_digits + frac_digits == 0) return Conversion::NotANumber;

  long long exponent = 0;
  if (i < s.size()) {
    const char c = s[i];
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D') {
      ++i;
    } else if (c != '+' && c != '-') {
      return Conversion::NotANumber;
    }
    bool exponent_negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) exponent_negative = s[i++] == '-';
    const std::size_t exp_digits = count_digits(s, i);
    if (exp_digits == 0 || i + exp_digits != s.size()) return Conversion::NotANumber;
    for (; i < s.size(); ++i) {
      exponent = std::min(kExponentCap, exponent * 10 + (s[i] - '0'));
    }
    if (exponent_negative) exponent = -exponent;
  }

  // The significant digits: the integer and fraction digits without leading and trailing zeros.
  // The value is 0.DIGITS times ten to the power `scale`.
  long long scale = exponent + static_cast<long long>(int_digits);
  buffer.assign(negative ? "-0." : "0.");
  const std::size_t lead = buffer.size();
  const auto append_digits = [&](std::size_t from, std::size_t n) {
    for (std::size_t k = from; k < from + n; ++k) {
      if (buffer.size() == lead && s[k] == '0') {
        --scale;
      } else {
        buffer += s[k];
      }
    }
  };
  append_digits(int_from, int_digits);
  append_digits(frac_from, frac_digits);
  while (buffer.size() > lead && buffer.back() == '0') buffer.pop_back();
  if (buffer.size() == lead || scale < -400) {
    value = negative ? -0.0 : 0.0;
    return Conversion::Ok;
  }
  if (scale > 400) return Conversion::OutOfRange;
  buffer += 'e';
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, scale);
  buffer.append(digits, written.ptr);

  double v = 0.0;
  const auto [end, ec] = std::from_chars(buffer.data(), buffer.data() + buffer.size(), v);
  if (ec == std::errc::result_out_of_range) {
    // Too large for a double is an error; too small is zero.
    if (scale > 0) return Conversion::OutOfRange;
    v = negative ? -0.0 : 0.0;
  } else if (ec != std::errc() || end != buffer.data() + buffer.size()) {
    return Conversion::NotANumber;
  }
  value = v;
  return Conversion::Ok;
}

}  // namespace

RecordReader::RecordReader(std::istream& in, std::string file_name)
    : in_(in), file_name_(std::move(file_name)) {}

// A file or string stream is read whole at the first line asked for.
void RecordReader::read_whole() {
  started_ = true;
  std::streambuf* buf = in_.rdbuf();
  whole_ = buf != nullptr && in_.good() &&
           (dynamic_cast<std::filebuf*>(buf) != nullptr ||
            dynamic_cast<std::stringbuf*>(buf) != nullptr);
  if (!whole_) return;
  constexpr std::size_t kChunk = 1 << 16;
  for (;;) {
    const std::size_t at = text_.size();
    text_.resize(at + kChunk);
    const auto got = static_cast<std::size_t>(buf->sgetn(text_.data() + at, kChunk));
    text_.resize(at + got);
    if (got < kChunk) break;
  }
  in_.setstate(std::ios::eofbit);
}

bool RecordReader::next_line_of_text() {
  if (next_ >= text_.size()) return false;
  const char* from = text_.data() + next_;
  const auto* end = static_cast<const char*>(std::memchr(from, '\n', text_.size() - next_));
  const std::size_t length =
      end == nullptr ? text_.size() - next_ : static_cast<std::size_t>(end - from);
  line_ = std::string_view(from, length);
  next_ += length + 1;
  return true;
}

bool RecordReader::next_line() {
  pos_ = 0;
  if (!started_) read_whole();
  if (whole_) {
    if (!next_line_of_text()) {
      line_ = {};
      return false;
    }
  } else {
    if (!std::getline(in_, line_text_)) {
      line_text_.clear();
      line_ = {};
      return false;
    }
    line_ = line_text_;
  }
  ++line_no_;
  if (!line_.empty() && line_.back() == '\r') line_.remove_suffix(1);
  return true;
}

void RecordReader::fail_bad_value(std::size_t index, std::size_t count, std::string_view text,
                                  std::string_view what) const {
  throw FatalReadError{file_name_, ReadErrorKind::BadValue,
                       "line " + std::to_string(line_no_) + ", item " + std::to_string(index + 1) +
                           " of " + std::to_string(count) + ": " + shown(text) + " " +
                           std::string(what)};
}

void RecordReader::fail_end_of_file(std::string_view where) const {
  const std::string after = line_no_ == 0 ? "the file ends before its first line"
                                          : "the file ends after line " + std::to_string(line_no_);
  throw FatalReadError{file_name_, ReadErrorKind::EndOfFile, after + ", " + std::string(where)};
}

// Reads a text in delimiters, from the character after the opening one; a doubled delimiter
// stands for one, and a text that reaches the line end goes on at the start of the next line.
void RecordReader::read_quoted(char delimiter) {
  quoted_.clear();
  for (;;) {
    const std::size_t close = line_.find(delimiter, pos_);
    if (close == std::string_view::npos) {
      quoted_.append(line_.substr(pos_));
      if (!next_line()) fail_end_of_file("inside a quoted text");
      continue;
    }
    quoted_.append(line_.substr(pos_, close - pos_));
    pos_ = close + 1;
    if (pos_ < line_.size() && line_[pos_] == delimiter) {
      quoted_ += delimiter;
      ++pos_;
      continue;
    }
    return;
  }
}

// The item that starts at pos_ (not a blank, comma or slash): r*, r*v or v, with v a word or a
// quoted text. Leaves pos_ after it.
RecordReader::Item RecordReader::next_item(std::size_t index, std::size_t count) {
  Item item;
  const std::string_view line = line_;
  const std::size_t digits = count_digits(line, pos_);
  if (digits > 0 && pos_ + digits < line.size() && line[pos_ + digits] == '*') {
    std::size_t r = 0;
    for (std::size_t k = pos_; k < pos_ + digits; ++k) {
      r = std::min(kRepeatCap, r * 10 + static_cast<std::size_t>(line[k] - '0'));
    }
    if (r == 0)
      fail_bad_value(index, count, line.substr(pos_, digits + 1), "has a repeat count of zero");
    item.repeat = r;
    pos_ += digits + 1;
    if (pos_ == line.size() || ends_word(line[pos_])) return item;  // r* : r null values
  }
  const char c = line[pos_];
  if (c == '\'' || c == '"') {
    ++pos_;
    read_quoted(c);
    if (pos_ < line_.size() && !ends_word(line_[pos_])) {
      fail_bad_value(index, count, line_.substr(pos_), "follows a quoted text without a separator");
    }
    item.kind = ItemKind::Quoted;
    item.text = quoted_;
    return item;
  }
  const std::size_t from = pos_;
  while (pos_ < line.size() && !ends_word(line[pos_])) ++pos_;
  item.kind = ItemKind::Word;
  item.text = line.substr(from, pos_ - from);
  return item;
}

void RecordReader::store(const Target& target, std::size_t index, std::size_t count,
                         const Item& item) {
  if (target.kind() != Target::Kind::Text) {
    const bool integer = target.kind() == Target::Kind::Integer;
    if (item.kind == ItemKind::Quoted)
      fail_bad_value(index, count, item.text, "is a quoted text, not a number");
    if (!integer && to_real_in_place(item.text, target.real())) return;
    const Conversion result = integer ? to_integer(item.text, target.integer())
                                      : to_real(item.text, number_, target.real());
    if (result == Conversion::NotANumber) {
      fail_bad_value(index, count, item.text, integer ? "is not an integer" : "is not a number");
    }
    if (result == Conversion::OutOfRange) {
      fail_bad_value(index, count, item.text,
                     integer ? "is out of the integer range" : "is out of the range of a real");
    }
    return;
  }
  std::string& text = target.text();
  if (target.width() == 0) {
    text.assign(item.text);
  } else {
    text.assign(item.text.substr(0, target.width()));
    text.resize(target.width(), ' ');
  }
}

void RecordReader::read(std::span<const Target> targets) {
  const std::size_t count = targets.size();
  if (!next_line()) fail_end_of_file("where a record was expected");
  std::size_t filled = 0;
  // After an item a comma is only its separator; at the start of the record and after a comma,
  // a comma stands for a null value.
  bool comma_separates = false;
  while (filled < count) {
    while (pos_ < line_.size() && is_blank(line_[pos_])) ++pos_;
    if (pos_ == line_.size()) {
      // A line end counts as a blank: the record goes on with the next line.
      if (!next_line()) {
        fail_end_of_file("inside a record: " + std::to_string(filled) + " of " +
                         std::to_string(count) + " items read");
      }
      continue;
    }
    const char c = line_[pos_];
    if (c == '/') break;
    if (c == ',') {
      ++pos_;
      if (!comma_separates) ++filled;  // a null value: the variable keeps its value
      comma_separates = false;
      continue;
    }
    const Item item = next_item(filled, count);
    for (std::size_t k = 0; k < item.repeat && filled < count; ++k, ++filled) {
      if (item.kind != ItemKind::Null) store(targets[filled], filled, count, item);
    }
    comma_separates = true;
  }
  // The record is complete: whatever else its last line holds is skipped.
  pos_ = line_.size();
}

void RecordReader::read_all(std::span<int> values) {
  scratch_.assign(values.begin(), values.end());
  read(std::span<const Target>(scratch_));
}

void RecordReader::read_all(std::span<double> values) {
  scratch_.assign(values.begin(), values.end());
  read(std::span<const Target>(scratch_));
}

std::string RecordReader::read_title() {
  if (!next_line()) fail_end_of_file("where a title line was expected");
  std::string title(line_.substr(0, kTitleColumns));
  title.resize(kTitleLength, ' ');
  pos_ = line_.size();
  return title;
}

}  // namespace torven
