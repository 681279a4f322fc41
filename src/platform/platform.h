#pragma once
// The small layer in place of the host platform: the console error stream, the end of the process,
// the local clock and the splitting of a path for the report banner.

#include <ostream>
#include <string>
#include <string_view>

namespace torven {

// The console error stream.
std::ostream& console();

// Ends the process with the exit code, after flushing the standard streams.
[[noreturn]] void end_process(int code);

struct LocalDateTime {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};
LocalDateTime local_date_time();

// A path made absolute and split: drive (empty here), directory with its separators, file name and
// extension (at most five characters, the dot included).
struct PathParts {
  std::string drive;
  std::string dir;
  std::string name;
  std::string ext;
};
PathParts split_path(std::string_view path);

}  // namespace torven
