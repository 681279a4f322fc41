#pragma once
// One text file being written: its stream and the line being built. Every writer (the layout
// writer, the free-format writer and the report helpers) writes through it, so that a line left
// open by one of them is continued by the next.
//
// The line is built in a buffer of its own: fields are written in place with room() and
// commit(), and a finished line goes to the stream in one write, alone or with the lines before
// it (LineFlush). The buffer is not cleared when it is made: only what was written is read, and a
// block's pages are touched only as far as the file's text reaches. What the buffer holds so far
// reaches the stream on flush() and when the TextOut is destroyed, so nothing written is lost on
// any way out of a run.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string_view>
#include <utility>

namespace torven {

// When finished lines go to the stream: each on its own (every stream another writer may share),
// or gathered into blocks of about kBlock characters (a file only this TextOut writes, such as the
// report, the plot file and the log of a run).
enum class LineFlush : std::uint8_t { EachLine, InBlocks };

class TextOut {
 public:
  explicit TextOut(std::ostream& os, LineFlush flush = LineFlush::EachLine)
      : os_(&os),
        flush_(flush),
        cap_(flush == LineFlush::InBlocks ? kBlock + kInitialRoom : kInitialRoom),
        buf_(std::make_unique_for_overwrite<char[]>(cap_)) {}
  ~TextOut() { write_pending(); }
  TextOut(TextOut&& other) noexcept
      : os_(other.os_),
        flush_(other.flush_),
        cap_(other.cap_),
        buf_(std::move(other.buf_)),
        used_(other.used_),
        column_(other.column_) {
    other.cap_ = other.used_ = 0;
  }
  TextOut(const TextOut&) = delete;
  TextOut& operator=(const TextOut&) = delete;
  TextOut& operator=(TextOut&&) = delete;

  // Room for n more characters of the current line; commit() then says how many were written.
  char* room(std::size_t n) {
    if (n > cap_ - used_) grow(n);
    return buf_.get() + used_;
  }
  void commit(std::size_t n) {
    used_ += n;
    column_ += n;
  }

  void put(std::string_view text) {
    std::memcpy(room(text.size()), text.data(), text.size());
    commit(text.size());
  }
  void put(char c, std::size_t count = 1) {
    // A few blanks are the usual case: a fixed 16 of them (room is taken for them) is a store or
    // two, where a fill of the exact count is a call.
    constexpr std::size_t kShort = 16;
    if (count <= kShort) {
      std::memset(room(kShort), c, kShort);
    } else {
      std::memset(room(count), c, count);
    }
    commit(count);
  }
  void end_line() {
    *room(1) = '\n';
    ++used_;
    column_ = 0;
    if (flush_ == LineFlush::EachLine || used_ >= kBlock) write_pending();
  }
  // Characters written on the current line so far; 0 at the start of a line.
  std::size_t column() const { return column_; }
  // The stream, with everything written so far in it.
  std::ostream& stream() {
    write_pending();
    return *os_;
  }
  void flush() {
    write_pending();
    os_->flush();
  }

 private:
  static constexpr std::size_t kInitialRoom = 1024;
  static constexpr std::size_t kBlock = std::size_t{1} << 16;

  // A stream in order and tied to no other goes straight to its buffer, without the checks of a
  // formatted write; a failed write marks the stream as one would.
  void write_pending() {
    if (used_ == 0) return;
    const auto n = static_cast<std::streamsize>(used_);
    used_ = 0;
    if (os_->good() && os_->tie() == nullptr) {
      if (os_->rdbuf()->sputn(buf_.get(), n) != n) os_->setstate(std::ios::badbit);
    } else {
      os_->write(buf_.get(), n);
    }
  }
  // Lines of any length are written whole: a long one doubles the buffer as often as it needs.
  void grow(std::size_t n) {
    std::size_t cap = cap_ * 2;
    while (cap - used_ < n) cap *= 2;
    auto bigger = std::make_unique_for_overwrite<char[]>(cap);
    std::memcpy(bigger.get(), buf_.get(), used_);
    buf_ = std::move(bigger);
    cap_ = cap;
  }

  std::ostream* os_;
  LineFlush flush_;
  std::size_t cap_;
  std::unique_ptr<char[]> buf_;
  std::size_t used_ = 0;    // characters in the buffer not yet written to the stream
  std::size_t column_ = 0;  // characters of the current line, written or not
};

}  // namespace torven
