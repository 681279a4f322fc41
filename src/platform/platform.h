#pragma once
// The small layer in place of the host platform: the console error stream, the end of the process,
// the local clock and the splitting of a path for the report banner.

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace torven {

// The console error stream (this platform's hosts always have one).
std::ostream& console();

// Ends the process with the exit code, after flushing the standard streams. Every way the engine
// ends its host process goes through here.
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

// The room of each part of a split path.
inline constexpr std::size_t kDriveRoom = 3;
inline constexpr std::size_t kDirRoom = 256;
inline constexpr std::size_t kNameRoom = 256;
inline constexpr std::size_t kExtRoom = 5;

// A path made absolute and split: drive (always empty on this platform), directory with its
// separators (ending in '/'), file name and extension (from the last dot of the file name, at most
// five characters, the dot included). A file name that starts with its only dot has no extension.
struct PathParts {
  std::string drive;
  std::string dir;
  std::string name;
  std::string ext;
};
PathParts split_path(std::string_view path);

}  // namespace torven
