#pragma once
// Filling a 1-based table from a list in a test: entries 1, 2, ... take the values in order and
// the entries after them keep what they held.

#include <initializer_list>
#include <type_traits>

#include "common/table.h"

namespace torven::testing {

template <class T, int N>
void assign(Table<T, N>& table, std::type_identity_t<std::initializer_list<T>> values) {
  int i = 1;
  for (const T& v : values) table[i++] = v;
}

}  // namespace torven::testing
