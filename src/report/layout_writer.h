#pragma once
// The layout writer: fixed-column lines described in Fortran-style field notation, for example
//   (/,/,6X,'NO OF WALL SECTIONS  = ',I2)   or   (5X,2I4,I3,1X,1P,6E10.3)   or   (10(2X,E12.5))
// A Layout is parsed once (keep it in a function-local `static const`) and written many times.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "common/text_out.h"

namespace torven {

// One value handed to a layout: an integer (I), a real (F, E, D), a text (A) or a logical (L).
class Value {
 public:
  enum class Kind : std::uint8_t { Integer, Real, Text, Logical };

  Value(int v) : kind_(Kind::Integer), i_(v) {}
  Value(long v) : kind_(Kind::Integer), i_(v) {}
  Value(long long v) : kind_(Kind::Integer), i_(v) {}
  Value(double v) : kind_(Kind::Real), d_(v) {}
  Value(std::string_view v) : kind_(Kind::Text), size_(v.size()), s_(v.data()) {}
  Value(const std::string& v) : Value(std::string_view(v)) {}  // must outlive the write
  Value(const char* v) : Value(std::string_view(v)) {}
  Value(bool v) : kind_(Kind::Logical), i_(v ? 1 : 0) {}

  Kind kind() const { return kind_; }
  long long integer() const { return i_; }
  double real() const { return d_; }
  std::string_view text() const { return {s_, size_}; }
  bool logical() const { return i_ != 0; }

 private:
  // A list of values is built for every line written, so a value is kept small: its kind, and
  // the one member that kind uses.
  Kind kind_;
  std::size_t size_ = 0;  // of a text
  union {
    long long i_;
    double d_;
    const char* s_;
  };
};

class Layout {
 public:
  // Parses the layout text. A malformed layout throws std::logic_error: it is a programming error.
  explicit Layout(std::string_view text);
  ~Layout();
  Layout(const Layout&) = delete;
  Layout& operator=(const Layout&) = delete;

  struct Parsed;
  const Parsed& parsed() const { return *parsed_; }

 private:
  std::unique_ptr<Parsed> parsed_;
};

// Writes the values through the layout. Without a final $ the line is ended after the last item
// written; with it the line stays open for the next write.
void write(TextOut& out, const Layout& layout, std::span<const Value> values);
inline void write(TextOut& out, const Layout& layout, std::initializer_list<Value> values = {}) {
  write(out, layout, std::span<const Value>(values.begin(), values.size()));
}

}  // namespace torven
