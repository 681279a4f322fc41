#pragma once
// A fixed-size table indexed from 1 to N, the way the input numbers its curves, sections, layers
// and rows. Index it by that number everywhere; it checks the range in debug builds. A table whose
// entry 0 holds a count (the set count ahead of the per-set point counts) starts at First = 0.
//
// Made with {} a table starts at zero (or empty strings); declared bare it is left as its storage
// was, which the large tables of the engine's blocks rely on (see common/engine.h).

#include <array>
#include <cassert>
#include <cstddef>

namespace torven {

template <class T, int N, int First = 1>
class Table {
  static_assert(N >= First);

 public:
  static constexpr int size = N - First + 1;

  T& operator[](int i) {
    assert(i >= First && i <= N);
    return values_[static_cast<std::size_t>(i - First)];
  }
  const T& operator[](int i) const {
    assert(i >= First && i <= N);
    return values_[static_cast<std::size_t>(i - First)];
  }
  // Whether i is an index of the table.
  static constexpr bool holds(int i) { return i >= First && i <= N; }
  void fill(const T& v) { values_.fill(v); }
  T* begin() { return values_.data(); }
  T* end() { return values_.data() + size; }
  const T* begin() const { return values_.data(); }
  const T* end() const { return values_.data() + size; }
  bool operator==(const Table&) const = default;

 private:
  std::array<T, static_cast<std::size_t>(size)> values_;
};

}  // namespace torven
