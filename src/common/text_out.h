#pragma once
// One text file being written: the stream and the column of the current line. Every writer (the
// layout writer, the free-format writer and the report helpers) writes through it, so that a line
// left open by one of them is continued by the next.

#include <array>
#include <cstddef>
#include <ostream>
#include <string_view>

namespace torven {

class TextOut {
 public:
  explicit TextOut(std::ostream& os) : os_(&os) {}

  void put(std::string_view text) {
    os_->write(text.data(), static_cast<std::streamsize>(text.size()));
    column_ += text.size();
  }
  void put(char c, std::size_t count = 1) {
    if (count == 0) return;
    if (count == 1) {
      os_->put(c);
    } else {
      // Runs of blanks are common: write them in chunks rather than one character at a time.
      std::array<char, 64> chunk;
      chunk.fill(c);
      for (std::size_t left = count; left > 0;) {
        const std::size_t n = left < chunk.size() ? left : chunk.size();
        os_->write(chunk.data(), static_cast<std::streamsize>(n));
        left -= n;
      }
    }
    column_ += count;
  }
  void end_line() {
    os_->put('\n');
    column_ = 0;
  }
  // Characters written on the current line so far; 0 at the start of a line.
  std::size_t column() const { return column_; }
  std::ostream& stream() { return *os_; }
  void flush() { os_->flush(); }

 private:
  std::ostream* os_;
  std::size_t column_ = 0;
};

}  // namespace torven
