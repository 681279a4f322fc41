#pragma once
// Columns 1.. of a 1-based table row (column 0 is unused), for reading a whole row in one record.

#include <array>
#include <cstddef>
#include <span>

namespace torven {

template <class T, std::size_t N>
std::span<T> columns(std::array<T, N>& row) {
  return std::span<T>(row).subspan(1);
}

}  // namespace torven
