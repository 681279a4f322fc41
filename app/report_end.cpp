#include "report_end.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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

// Where the first character of [p, end) other than a blank is, end when there is none: eight at a
// time first, as most lines of a report start with a run of blanks.
const char* skip_blanks(const char* p, const char* end) {
  constexpr std::uint64_t kEightBlanks = 0x2020202020202020;
  for (std::uint64_t word = 0; end - p >= 8; p += 8) {
    std::memcpy(&word, p, sizeof word);
    if (word != kEightBlanks) break;
  }
  while (p != end && *p == ' ') ++p;
  return p;
}

// The first characters of the lines read_report_end looks at; every other line only counts as a
// blank line or not.
bool may_be_marked(char first) {
  return first == '*' || first == 'N' || first == 'E';
}

// The line of `all` that starts at `at`, and where the next one starts.
std::string_view line_at(std::string_view all, std::size_t& at) {
  const std::size_t stop = std::min(all.find('\n', at), all.size());
  const std::string_view line = all.substr(at, stop - at);
  at = stop + 1;
  return line;
}

// A file's whole text, mapped into memory where it can be (a report can hold millions of lines,
// and it is only read), else read.
class FileText {
 public:
  explicit FileText(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
      void* map =
          ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (map != MAP_FAILED) {
        map_ = map;
        size_ = static_cast<std::size_t>(st.st_size);
      }
    }
    if (map_ == nullptr) {
      std::array<char, 1 << 16> chunk;
      for (ssize_t n = 0; (n = ::read(fd, chunk.data(), chunk.size())) > 0;) {
        read_.append(chunk.data(), static_cast<std::size_t>(n));
      }
    }
    ::close(fd);
  }
  ~FileText() {
    if (map_ != nullptr) ::munmap(map_, size_);
  }
  FileText(const FileText&) = delete;
  FileText& operator=(const FileText&) = delete;

  std::string_view text() const {
    return map_ != nullptr ? std::string_view(static_cast<const char*>(map_), size_) : read_;
  }

 private:
  void* map_ = nullptr;
  std::size_t size_ = 0;
  std::string read_;
};

}  // namespace

ReportEnd read_report_end(std::string_view all) {
  ReportEnd end;
  bool in_outcome = false;    // between the iteration count and the end of the outcome lines
  bool problem_done = false;  // the current problem has its outcome
  // The latest run of non-blank lines: where its first line starts and where its last one ends.
  std::size_t block_first = std::string_view::npos;
  std::size_t block_stop = 0;
  bool block_closed = false;  // a blank line has followed it
  for (std::size_t at = 0; at < all.size();) {
    const std::size_t begin = at;
    const std::string_view line = line_at(all, at);
    const char* const line_end = line.data() + line.size();
    const char* const first = skip_blanks(line.data(), line_end);
    const bool blank = first == line_end || (first + 1 == line_end && *first == '\r');
    const std::string_view text =
        !blank && may_be_marked(*first)
            ? trimmed(std::string_view(first, static_cast<std::size_t>(line_end - first)))
            : std::string_view();
    if (text == kEnd) {
      end.reached_end = true;
      break;
    }
    if (blank) {
      block_closed = block_first != std::string_view::npos;
    } else {
      if (block_closed || block_first == std::string_view::npos) block_first = begin;
      block_closed = false;
      block_stop = std::min(at, all.size());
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
    } else if (in_outcome && !blank) {
      in_outcome = false;
    }
  }
  if (end.reached_end && !problem_done && end.problems > 0) {
    // The last problem was not analysed: the run closed on its message.
    const std::string prefix = "problem " + std::to_string(end.problems) + ": ";
    std::vector<std::string_view> block;
    if (block_first != std::string_view::npos) {
      const std::string_view lines = all.substr(block_first, block_stop - block_first);
      for (std::size_t at = 0; at < lines.size();) block.push_back(trimmed(line_at(lines, at)));
    }
    if (!block.empty() && is_early_end_message(block.front())) {
      for (const std::string_view text : block) end.messages.push_back(prefix + std::string(text));
    } else {
      end.messages.push_back(prefix + "the run ended before its analysis, without a message");
    }
  }
  return end;
}

ReportEnd read_report_end_of(const std::string& path) {
  const FileText file(path);
  return read_report_end(file.text());
}

}  // namespace torven_cli
