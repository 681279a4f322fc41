#pragma once
// The free-format record reader. Items are separated by blanks or commas, a record may continue
// over lines, a slash ends it early, r*v repeats v, r* and empty items leave a variable as it was,
// and a text item is a word or a quoted text. The end of the file inside a record, or an item that
// cannot be read as its variable's type, throws FatalReadError naming the file.
//
// A file or string stream is read whole when its first line is asked for, and its lines and items
// are scanned in place; any other stream is read a line at a time as it is needed.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace torven {

// A variable a record reads into.
class Target {
 public:
  enum class Kind : std::uint8_t { Integer, Real, Text };
  Target(int& v) : kind_(Kind::Integer), p_(&v) {}
  Target(double& v) : kind_(Kind::Real), p_(&v) {}
  Target(std::string& v) : kind_(Kind::Text), p_(&v) {}
  // A text of a fixed length: the item is cut to `width` characters and padded with blanks to
  // `width`, as a text variable of that length receives it.
  Target(std::string& v, std::size_t width) : kind_(Kind::Text), p_(&v), width_(width) {}

  Kind kind() const { return kind_; }
  int& integer() const { return *static_cast<int*>(p_); }
  double& real() const { return *static_cast<double*>(p_); }
  std::string& text() const { return *static_cast<std::string*>(p_); }
  // Length of a fixed-length text; 0 keeps the text as long as the item.
  std::size_t width() const { return width_; }

 private:
  Kind kind_;
  void* p_;
  std::size_t width_ = 0;
};

// What the variadic read takes: an int, double or std::string lvalue, or a Target.
template <class T>
concept ReadVariable = std::is_constructible_v<Target, T>;

class RecordReader {
 public:
  RecordReader(std::istream& in, std::string file_name);

  // Reads one record into the targets, in order. Every record starts on a new line; when all
  // targets are filled the rest of the line is skipped.
  void read(std::span<const Target> targets);
  // The variables may be int, double, std::string or a Target (for a fixed-length text).
  template <ReadVariable... T>
  void read(T&&... vars) {
    if constexpr (sizeof...(T) == 0) {
      read(std::span<const Target>());
    } else {
      const Target targets[] = {Target(std::forward<T>(vars))...};
      read(std::span<const Target>(targets, sizeof...(T)));
    }
  }
  // Reads one record into every element of the span.
  void read_all(std::span<int> values);
  void read_all(std::span<double> values);

  // Reads the next line as a title: its first 70 characters, padded with blanks to 80.
  std::string read_title();

  const std::string& file_name() const { return file_name_; }

 private:
  enum class ItemKind : std::uint8_t { Null, Word, Quoted };
  struct Item {
    ItemKind kind = ItemKind::Null;
    std::size_t repeat = 1;
    std::string_view text;  // the word in the line, or the decoded quoted text
  };

  bool next_line();
  bool next_line_of_text();
  void read_whole();
  Item next_item(std::size_t index, std::size_t count);
  void read_quoted(char delimiter);
  void store(const Target& target, std::size_t index, std::size_t count, const Item& item);
  [[noreturn]] void fail_bad_value(std::size_t index, std::size_t count, std::string_view text,
                                   std::string_view what) const;
  [[noreturn]] void fail_end_of_file(std::string_view where) const;

  std::istream& in_;
  std::string file_name_;
  std::vector<Target> scratch_;
  bool started_ = false;   // the first line has been asked for
  bool whole_ = false;     // the file is in text_
  std::string text_;       // the whole file
  std::size_t next_ = 0;   // start of the next line in text_
  std::string line_text_;  // the current line, when read from the stream line by line
  std::string_view line_;  // the current line, without its line end
  std::size_t pos_ = 0;    // next character of line_ to read
  long long line_no_ = 0;  // number of the current line in the file
  std::string quoted_;     // the decoded quoted text of the current item
  std::string number_;     // a real item rewritten for the conversion
};

}  // namespace torven
