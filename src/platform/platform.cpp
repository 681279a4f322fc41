#include "platform/platform.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace torven {

std::ostream& console() { return std::cerr; }

void end_process(int code) {
  std::cout.flush();
  std::cerr.flush();
  std::exit(code);
}

LocalDateTime local_date_time() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
          parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

PathParts split_path(std::string_view path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path absolute = fs::absolute(fs::path(path), ec);
  if (ec) absolute = fs::path(path);
  PathParts parts;
  std::string full = absolute.lexically_normal().string();
  const auto slash = full.find_last_of('/');
  std::string file = slash == std::string::npos ? full : full.substr(slash + 1);
  parts.dir = slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
  const auto dot = file.find_last_of('.');
  if (dot != std::string::npos && dot != 0) {
    parts.name = file.substr(0, dot);
    parts.ext = file.substr(dot, 5);
  } else {
    parts.name = file;
  }
  return parts;
}

}  // namespace torven
