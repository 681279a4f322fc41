#pragma once
// A fixed-size table indexed from 1 to N, the way the input numbers its curves, sections, layers
// and rows. Index it by that number everywhere; it checks the range in debug builds.

#include <array>
#include <cassert>
#include <cstddef>

namespace torven {

template <class T, int N>
class Table {
  static_assert(N > 0);

 public:
  static constexpr int size = N;

  T& operator[](int i) {
    assert(i >= 1 && i <= N);
    return values_[static_cast<std::size_t>(i - 1)];
  }
  const T& operator[](int i) const {
    assert(i >= 1 && i <= N);
    return values_[static_cast<std::size_t>(i - 1)];
  }
  // Whether i is an index of the table.
  static constexpr bool holds(int i) { return i >= 1 && i <= N; }
  void fill(const T& v) { values_.fill(v); }
  T* begin() { return values_.data(); }
  T* end() { return values_.data() + N; }
  const T* begin() const { return values_.data(); }
  const T* end() const { return values_.data() + N; }
  bool operator==(const Table&) const = default;

 private:
  std::array<T, static_cast<std::size_t>(N)> values_{};
};

}  // namespace torven
