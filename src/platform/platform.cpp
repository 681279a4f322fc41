/*
 * Wraps the standard streams, the POSIX clock call and std::filesystem in small functions that
 * share no state, so callers need no platform headers.
 */
#include "platform/platform.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace torven {

std::ostream& console() {
  return std::cerr;
}

void end_process(int code) {
  std::cout.flush();
  std::cerr.flush();
  std::exit(code);
}

LocalDateTime local_date_time() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  // The C library counts years from 1900 and months from 0.
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
          parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

PathParts split_path(std::string_view path) {
  namespace fs = std::filesystem;
  // With an error code the lookup does not throw; on failure the path is split as given.
  std::error_code ec;
  fs::path absolute = fs::absolute(fs::path(path), ec);
  if (ec) absolute = fs::path(path);
  const std::string full = absolute.lexically_normal().string();

  PathParts parts;
  const auto slash = full.find_last_of('/');
  const std::string file = slash == std::string::npos ? full : full.substr(slash + 1);
  if (slash != std::string::npos) parts.dir = full.substr(0, slash + 1).substr(0, kDirRoom);
  // "run.tar.gz" gives "run.tar" and ".gz"; ".profile" has its dot at 0 and stays whole as the
  // name.
  const auto dot = file.find_last_of('.');
  if (dot != std::string::npos && dot != 0) {
    parts.name = file.substr(0, dot).substr(0, kNameRoom);
    parts.ext = file.substr(dot, kExtRoom);
  } else {
    parts.name = file.substr(0, kNameRoom);
  }
  return parts;
}

}  // namespace torven
