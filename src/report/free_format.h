#pragma once
// The free-format writer of the plot file, the iteration log and the intermediate files: every line
// starts with one blank, an integer takes 12 columns, a double 24 columns with 15 significant
// digits, and a value that would pass column 80 starts a new line.

#include <cstdint>
#include <initializer_list>

#include "common/text_out.h"

namespace torven {

// One free-format record. Add its values, then end() it (the destructor ends it if not yet done).
// A record without values only ends the current line.
class FreeRecord {
 public:
  explicit FreeRecord(TextOut& out) : out_(out) {}
  ~FreeRecord() {
    if (!ended_) end();
  }
  FreeRecord(const FreeRecord&) = delete;
  FreeRecord& operator=(const FreeRecord&) = delete;

  FreeRecord& add(long long value);
  FreeRecord& add(int value) { return add(static_cast<long long>(value)); }
  FreeRecord& add(long value) { return add(static_cast<long long>(value)); }
  FreeRecord& add(double value);
  void end();

 private:
  TextOut& out_;
  bool ended_ = false;
};

// A free-format value for the one-call form below.
struct FreeItem {
  FreeItem(int v) : is_real(false), i(v) {}
  FreeItem(long v) : is_real(false), i(v) {}
  FreeItem(long long v) : is_real(false), i(v) {}
  FreeItem(double v) : is_real(true), d(v) {}
  bool is_real;
  long long i = 0;
  double d = 0.0;
};

// Writes one whole record.
void write_free(TextOut& out, std::initializer_list<FreeItem> values = {});

}  // namespace torven
