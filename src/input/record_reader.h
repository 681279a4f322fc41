#pragma once
// The free-format record reader. Items are separated by blanks or commas, a record may continue
// over lines, a slash ends it early, r*v repeats v, r* and empty items leave a variable as it was,
// and a text item is a word or a quoted text. The end of the file inside a record, or an item that
// cannot be read as its variable's type, throws FatalReadError naming the file.

#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <vector>

namespace torven {

// A variable a record reads into.
class Target {
 public:
  enum class Kind : std::uint8_t { Integer, Real, Text };
  Target(int& v) : kind_(Kind::Integer), p_(&v) {}
  Target(double& v) : kind_(Kind::Real), p_(&v) {}
  Target(std::string& v) : kind_(Kind::Text), p_(&v) {}

  Kind kind() const { return kind_; }
  int& integer() const { return *static_cast<int*>(p_); }
  double& real() const { return *static_cast<double*>(p_); }
  std::string& text() const { return *static_cast<std::string*>(p_); }

 private:
  Kind kind_;
  void* p_;
};

class RecordReader {
 public:
  RecordReader(std::istream& in, std::string file_name);

  // Reads one record into the targets, in order.
  void read(std::span<const Target> targets);
  template <class... T>
  void read(T&... vars) {
    const Target targets[] = {Target(vars)...};
    read(std::span<const Target>(targets, sizeof...(T)));
  }
  // Reads one record into every element of the span.
  void read_all(std::span<int> values);
  void read_all(std::span<double> values);

  // Reads the next line as a title: its first 70 characters, padded with blanks to 80.
  std::string read_title();

  const std::string& file_name() const { return file_name_; }

 private:
  std::istream& in_;
  std::string file_name_;
  std::vector<Target> scratch_;
};

}  // namespace torven
