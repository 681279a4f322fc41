#pragma once
// A step of a problem run against string streams: the input text, a fresh engine and the report
// captured in memory.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/engine.h"
#include "common/run_io.h"

namespace torven::testing {

struct StepIO {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  std::istringstream in;
  RecordReader reader;
  std::ostringstream report_text, log_text, plot_text;
  TextOut report{report_text}, log{log_text}, plot{plot_text};
  RunIO io{reader, report, log, plot};

  explicit StepIO(std::string input) : in(std::move(input)), reader(in, "case.dat") {}

  // The report lines written so far, without their line ends.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    std::istringstream text(report_text.str());
    for (std::string line; std::getline(text, line);) out.push_back(line);
    return out;
  }
  // Whether the report holds `block` as consecutive lines.
  bool has_block(const std::vector<std::string>& block) const {
    const std::vector<std::string> all = lines();
    for (std::size_t i = 0; i + block.size() <= all.size(); ++i) {
      if (std::equal(block.begin(), block.end(), all.begin() + static_cast<std::ptrdiff_t>(i))) {
        return true;
      }
    }
    return false;
  }
  bool has_line(const std::string& line) const { return has_block({line}); }
  // The next integer record of the input: shows where a step left the file.
  int next_int() {
    int value = 0;
    reader.read(value);
    return value;
  }
};

inline std::string blanks(std::size_t n) {
  return std::string(n, ' ');
}

inline constexpr const char* kTooMuchData = "     TOO MUCH DATA FOR AVAILABLE STORAGE";
inline constexpr const char* kNotInOrder = "     ERROR STOP -- STATIONS NOT IN ORDER";

}  // namespace torven::testing
