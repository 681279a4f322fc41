#pragma once
// Expected free-format records of integers, as the plot file and the iteration log hold them.

#include <string>
#include <vector>

namespace torven::testing {

// One blank, then each integer right-aligned in 12 columns.
inline std::string int_record(const std::vector<int>& values) {
  std::string line = " ";
  for (const int v : values) {
    const std::string digits = std::to_string(v);
    line.append(12 - digits.size(), ' ');
    line += digits;
  }
  return line;
}

}  // namespace torven::testing
