#include "report_end.h"

#include <string_view>

namespace torven_cli {
namespace {

std::string_view trimmed(std::string_view line) {
  const auto first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = line.find_last_not_of(" \r");
  return line.substr(first, last - first + 1);
}

// Every problem starts its report with the echo of its first control record under this heading.
constexpr std::string_view kProblemHeading = "*        PROGRAM CONTROL PARAMETERS              *";
// The result tables start with the iteration count, then the outcome lines, each within "*****".
constexpr std::string_view kIterationCount = "NUMBER OF ITERATIONS :";
constexpr std::string_view kOutcomeMark = "*****";
constexpr std::string_view kCompleted = "***** ANALYSIS COMPLETED *****";
constexpr std::string_view kEnd = "END OF ANALYSIS";

// The messages with which the engine ends a run early on an input error; a run that ends early
// without one (a negative count or limit in the control data) closes on the lines of its echo.
constexpr std::string_view kEarlyEndStarts[] = {
    "ERROR",
    "TOO MUCH DATA FOR AVAILABLE STORAGE",
    "THE EXCAVATION LEVEL LIES ABOVE THE BACKFILL SURFACE",
    "THE BACKFILL SLOPE IS TOO STEEP FOR THE FRICTION ANGLE OF ITS TOP LAYER",
    "AN APPARENT PRESSURE DIAGRAM NEEDS AN EXCAVATION DEPTH",
};

bool is_early_end_message(std::string_view line) {
  for (const std::string_view start : kEarlyEndStarts) {
    if (line.starts_with(start)) return true;
  }
  // A value of the earth-pressure generation or the soil-movement curves that has no finite value.
  return line.ends_with("IS NOT A FINITE NUMBER");
}

}  // namespace

ReportEnd read_report_end(std::istream& report) {
  ReportEnd end;
  bool in_outcome = false;         // between the iteration count and the end of the outcome lines
  bool problem_done = false;       // the current problem has its outcome
  std::vector<std::string> block;  // the latest run of non-blank lines, trimmed
  bool block_closed = false;       // a blank line has followed it
  for (std::string line; std::getline(report, line);) {
    const std::string_view text = trimmed(line);
    if (text == kEnd) {
      end.reached_end = true;
      break;
    }
    if (text.empty()) {
      block_closed = !block.empty();
    } else {
      if (block_closed) block.clear();
      block_closed = false;
      block.emplace_back(text);
    }
    if (text == kProblemHeading) {
      ++end.problems;
      problem_done = false;
      in_outcome = false;
    } else if (text.starts_with(kIterationCount)) {
      in_outcome = true;
    } else if (in_outcome && text.starts_with(kOutcomeMark)) {
      const std::string prefix = "problem " + std::to_string(end.problems) + ": ";
      if (text == kCompleted) {
        ++end.analysed;
      } else {
        end.messages.push_back(prefix + std::string(text));
      }
      problem_done = true;
    } else if (in_outcome && !text.empty()) {
      in_outcome = false;
    }
  }
  if (end.reached_end && !problem_done && end.problems > 0) {
    // The last problem was not analysed: the run closed on its message.
    const std::string prefix = "problem " + std::to_string(end.problems) + ": ";
    if (!block.empty() && is_early_end_message(block.front())) {
      for (const std::string& text : block) end.messages.push_back(prefix + text);
    } else {
      end.messages.push_back(prefix + "the run ended before its analysis, without a message");
    }
  }
  return end;
}

}  // namespace torven_cli
