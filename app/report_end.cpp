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

// The lines of a stream, read a large piece at a time; a line stays valid until the next one.
class LineScanner {
 public:
  explicit LineScanner(std::istream& in) : in_(in) {}

  bool next(std::string_view& line) {
    for (;;) {
      const std::size_t stop = text_.find('\n', at_);
      if (stop != std::string::npos) {
        line = std::string_view(text_).substr(at_, stop - at_);
        at_ = stop + 1;
        return true;
      }
      if (!refill()) {
        if (at_ >= text_.size()) return false;
        line = std::string_view(text_).substr(at_);  // a last line without its line end
        at_ = text_.size();
        return true;
      }
    }
  }

 private:
  // Keeps the unfinished line and appends the next piece; false at the end of the stream.
  bool refill() {
    text_.erase(0, at_);
    at_ = 0;
    constexpr std::size_t kPiece = 1 << 16;
    const std::size_t have = text_.size();
    text_.resize(have + kPiece);
    in_.read(text_.data() + have, static_cast<std::streamsize>(kPiece));
    text_.resize(have + static_cast<std::size_t>(in_.gcount()));
    return in_.gcount() > 0;
  }

  std::istream& in_;
  std::string text_;
  std::size_t at_ = 0;
};

}  // namespace

ReportEnd read_report_end(std::istream& report) {
  ReportEnd end;
  bool in_outcome = false;    // between the iteration count and the end of the outcome lines
  bool problem_done = false;  // the current problem has its outcome
  // The latest run of non-blank lines, trimmed, one after another in one text: a report holds
  // many long runs, and only the last is ever read.
  std::string block;
  std::vector<std::size_t> block_ends;
  bool block_closed = false;  // a blank line has followed it
  LineScanner lines(report);
  for (std::string_view line; lines.next(line);) {
    const std::string_view text = trimmed(line);
    if (text == kEnd) {
      end.reached_end = true;
      break;
    }
    if (text.empty()) {
      block_closed = !block_ends.empty();
    } else {
      if (block_closed) {
        block.clear();
        block_ends.clear();
      }
      block_closed = false;
      block.append(text);
      block_ends.push_back(block.size());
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
    std::size_t from = 0;
    if (!block_ends.empty() &&
        is_early_end_message(std::string_view(block).substr(0, block_ends[0]))) {
      for (const std::size_t to : block_ends) {
        end.messages.push_back(prefix + block.substr(from, to - from));
        from = to;
      }
    } else {
      end.messages.push_back(prefix + "the run ended before its analysis, without a message");
    }
  }
  return end;
}

}  // namespace torven_cli
