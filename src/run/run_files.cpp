#include "run/run_files.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "common/failures.h"

namespace torven {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void cannot_open(const std::string& path) {
  throw FatalReadError{path, ReadErrorKind::CannotOpen, {}};
}

bool is_directory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

void open_output(std::ofstream& file, const std::string& path, std::unique_ptr<char[]>& block,
                 std::size_t size) {
  // The stream's buffer takes only the odd short write (the line buffers hand it whole blocks,
  // which go straight to the file), so its pages are left untouched until such a write needs them.
  block = std::make_unique_for_overwrite<char[]>(size);
  file.rdbuf()->pubsetbuf(block.get(), static_cast<std::streamsize>(size));
  if (!path.empty() && !is_directory(path)) file.open(path, std::ios::out | std::ios::trunc);
  if (!file.is_open()) cannot_open(path);
}

}  // namespace

void RunFiles::open_run_files(const NamesRecords& paths) {
  std::error_code ec;
  if (!paths.FINP.empty() && !fs::exists(paths.FINP, ec)) std::ofstream{paths.FINP};
  if (!paths.FINP.empty() && !is_directory(paths.FINP)) input.open(paths.FINP);
  if (!input.is_open()) cannot_open(paths.FINP);
  open_output(report, paths.FOUT, blocks_[0], kFileBlock);
  open_output(plot, paths.FPLT, blocks_[1], kFileBlock);
  open_output(log, paths.FLOG, blocks_[2], kFileBlock);
}

void RunFiles::close_all() {
  report_out.flush();
  plot_out.flush();
  log_out.flush();
  if (report.is_open()) report.close();
  if (input.is_open()) input.close();
  if (plot.is_open()) plot.close();
  if (names.is_open()) names.close();
  if (log.is_open()) log.close();
}

}  // namespace torven
