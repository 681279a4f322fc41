#pragma once
// A fresh temporary working directory for a run: files written into it, the engine's entry run
// inside it (the working directory is restored afterwards) and the files read back as lines.

#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/engine.h"
#include "run/walmain.h"

namespace torven::testing {

namespace fs = std::filesystem;

// Changes the working directory for its lifetime.
class InDir {
 public:
  explicit InDir(const fs::path& dir) : previous_(fs::current_path()) { fs::current_path(dir); }
  ~InDir() { fs::current_path(previous_); }
  InDir(const InDir&) = delete;
  InDir& operator=(const InDir&) = delete;

 private:
  fs::path previous_;
};

// The names file of the usual test run: bare file names case.* in the working directory.
inline const std::string kCaseNames =
    "1.0\nskipped\nskipped\nskipped\ncase.dat\ncase.out\ncase.plt\ncase.log\ncase.pyc\ncase.epf\n";

class RunDir {
 public:
  RunDir() {
    std::string pattern = (fs::temp_directory_path() / "torven-run-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    if (made == nullptr) throw std::runtime_error("cannot make a temporary directory");
    path_ = fs::canonical(made);
  }
  ~RunDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  RunDir(const RunDir&) = delete;
  RunDir& operator=(const RunDir&) = delete;

  const fs::path& path() const { return path_; }
  // The directory as the banner prints it: absolute, with its closing separator.
  std::string shown() const { return path_.string() + "/"; }

  void write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name, std::ios::binary) << text;
  }
  // A case run: the usual names file and the input case.dat.
  void write_case(const std::string& input) const {
    write("NAMES.dat", kCaseNames);
    write("case.dat", input);
  }
  bool exists(const std::string& name) const { return fs::exists(path_ / name); }
  std::vector<std::string> lines(const std::string& name) const {
    std::vector<std::string> out;
    std::ifstream in(path_ / name);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  // WALMAIN with `engine`, in this directory.
  void run(Engine& engine) const {
    InDir in(path_);
    WALMAIN(engine);
  }

 private:
  fs::path path_;
};

inline std::string spaces(std::size_t n) {
  return std::string(n, ' ');
}
inline std::string rule(char c) {
  return spaces(5) + std::string(73, c);
}
// A title as A70 shows it.
inline std::string a70(const std::string& title) {
  std::string shown = title.substr(0, 70);
  shown.resize(70, ' ');
  return shown;
}

// The date line: 15 blanks, the month, the day, the year and the time.
inline bool is_date_line(const std::string& line) {
  static const std::regex kDate(
      " {15}Date:  (January|February|March|April|May|June|July|August|September|October|November|"
      "December) [0-3][0-9], [0-9]{4}     Time:  [0-2][0-9]:[0-5][0-9]:[0-6][0-9]");
  return std::regex_match(line, kDate);
}

// The lines of a banner block of a first problem; the date line is the placeholder "<date>".
inline std::vector<std::string> banner_lines(const std::string& version, const std::string& dir,
                                             const std::string& input, const std::string& report,
                                             const std::string& plot) {
  std::string v = version;
  v.resize(12, ' ');
  return {rule('='),
          "",
          spaces(20) + "  TORVEN for Windows, Version " + v,
          "",
          spaces(20) + "   A Program for the Analysis of ",
          spaces(20) + "   Flexible Retaining Walls ",
          "",
          rule('='),
          "",
          "",
          "     Path to file locations      : " + dir,
          "     Name of input data file     : " + input,
          "     Name of output file         : " + report,
          "     Name of plot output file    : " + plot,
          "",
          rule('-'),
          spaces(26) + "Time and Date of Analysis",
          rule('-'),
          "",
          "<date>"};
}

// The banner block of the usual case run.
inline std::vector<std::string> case_banner(const RunDir& dir, const std::string& version) {
  return banner_lines(version, dir.shown(), "case.dat", "case.out", "case.plt");
}

// The labels of the control echo, each up to its "= ".
inline const std::string kPoints = "      NO OF POINTS FOR SPECIFIED DEFLECTIONS AND SLOPES  = ";
inline const std::string kWallSections =
    "      NO OF WALL SECTIONS                                = ";
inline const std::string kCrossSections =
    "      NO OF CROSS SECTIONS                               = ";
inline const std::string kEarthPressure =
    "      GENERATE EARTH PRESSURE INTERNALLY                 = ";
inline const std::string kPyCurves = "      GENERATE SOIL RESISTANCE (P-Y) CURVES INTERNALLY   = ";
inline const std::string kPyFactors = "      NO OF P-Y MODIFICATION FACTORS FOR GEN. P-Y CURVES = ";
inline const std::string kUserCurves =
    "      NO OF USER-SPECIFIED SOIL RESISTANCE (P-Y) CURVES  = ";
inline const std::string kTieBacks = "      NO OF TIE BACKS                                    = ";
inline const std::string kStruts = "      NO OF STRUTS/RAKERS                                = ";
inline const std::string kHeight = "      HEIGHT OF WALL                                     = ";
inline const std::string kIncrements =
    "      NUMBER OF INCREMENTS                               = ";
inline const std::string kLength = "      INCREMENT LENGTH                                   = ";
inline const std::string kAllowable = "      MAXIMUM ALLOWABLE DEFLECTION                       = ";
inline const std::string kTolerance = "      DEFLECTION CLOSURE TOLERANCE                       = ";
inline const std::string kIterations =
    "      MAXIMUM NUMBER OF ITERATIONS                       = ";
inline const std::string kControlHeading =
    "      *        PROGRAM CONTROL PARAMETERS              *";

// The echo block of control record 1 with the nine values as their I2 fields show them.
inline std::vector<std::string> control_echo(const std::vector<std::string>& v) {
  return {"",
          "",
          "      **************************************************",
          kControlHeading,
          "      **************************************************",
          "",
          kPoints + v.at(0),
          kWallSections + v.at(1),
          kCrossSections + v.at(2),
          kEarthPressure + v.at(3),
          kPyCurves + v.at(4),
          kPyFactors + v.at(5),
          kUserCurves + v.at(6),
          kTieBacks + v.at(7),
          kStruts + v.at(8)};
}

// Whether `lines` starts at `at` with `expected` ("<date>" matches a date line).
inline bool matches_at(const std::vector<std::string>& lines, std::size_t at,
                       const std::vector<std::string>& expected) {
  if (at + expected.size() > lines.size()) return false;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const std::string& line = lines[at + i];
    if (expected[i] == "<date>" ? !is_date_line(line) : line != expected[i]) return false;
  }
  return true;
}

// Positions where `block` starts in `lines`.
inline std::vector<std::size_t> find_block(const std::vector<std::string>& lines,
                                           const std::vector<std::string>& block) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i + block.size() <= lines.size(); ++i) {
    if (matches_at(lines, i, block)) at.push_back(i);
  }
  return at;
}

inline const std::string kEndOfAnalysis = "     END OF ANALYSIS                             ";

// The closing lines of a report or iteration log.
inline bool ends_the_analysis(const std::vector<std::string>& lines) {
  return lines.size() >= 3 && lines[lines.size() - 3].empty() && lines[lines.size() - 2].empty() &&
         lines.back() == kEndOfAnalysis &&
         std::count(lines.begin(), lines.end(), kEndOfAnalysis) == 1;
}

}  // namespace torven::testing
