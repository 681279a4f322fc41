// Runs the whole engine on arbitrary bytes as its input file: WALMAIN with a fresh Engine, in a
// private temporary working directory that holds the names file. A numbered stop or a fatal read
// error leaves WALMAIN as an exception (only ITORVEN ends the process), so the harness catches
// both and goes on. Whatever way the run ends, no file of it may be left open; after a normal or
// an early end the report and the iteration log end with "END OF ANALYSIS".
//
// A huge MAXIT asks for that many iterations: the harness lowers the engine's iteration cap to
// kIterationCap so that such an input runs as fast as any other.
//
// Half of the mutations work on the items of the file rather than on its bytes: one item is
// replaced by a value at a limit of the engine's tables or of the integers, by a copy of another
// item, or by a near number, so that counts and stations reach their edges quickly.

#include "common/engine.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "common/failures.h"
// The temporary working directory of the whole runs of the tests.
#include "../tests/run/run_dir.h"

namespace {

// Enough for the oscillation relaxation to run through its whole sweep.
constexpr int kIterationCap = 200;

// The working directory of the runs, with its names file: made once per process, entered for each
// run only (the fuzzer's own paths may be relative) and removed when the process ends normally.
const torven::testing::RunDir& work_dir() {
  static const torven::testing::RunDir dir;
  return dir;
}

// Whether a file of the run ends with `tail`.
bool ends_with(const char* name, const std::string& tail) {
  std::ifstream in(work_dir().path() / name, std::ios::binary | std::ios::ate);
  const auto size = static_cast<std::streamoff>(in.tellg());
  const auto n = static_cast<std::streamoff>(tail.size());
  if (!in || size < n) return false;
  std::string text(tail.size(), '\0');
  in.seekg(size - n);
  in.read(text.data(), n);
  return in && text == tail;
}

// Whether the process still holds a file of the run directory open.
bool holds_a_run_file() {
  std::error_code ec;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    std::error_code link;
    const auto target = std::filesystem::read_symlink(fd.path(), link);
    if (!link && target.parent_path() == work_dir().path()) return true;
  }
  return false;
}

// Values at the edges: the limits of the counts and the station tables (and one beyond), the
// integer limits, reals at the ends of their range, and the null and repeat forms of an item.
constexpr std::string_view kEdgeValues[] = {
    "-1",         "0",           "1",      "2",   "3",    "4",   "9",    "-3",   "-4",    "20",
    "21",         "33",          "34",     "51",  "52",   "100", "101",  "200",  "201",   "263",
    "400",        "401",         "409",    "410", "412",  "413", "2000", "2001", "1E308", "-1E308",
    "2147483647", "-2147483648", "1E-310", "0.0", "-0.0", "2*",  "3*0",  "/",    "''",    ",",
};

bool separates(char c) {
  return c == ' ' || c == ',' || c == '/' || c == '\n' || c == '\r' || c == '\t';
}

// The items of the file: where each starts and its length.
std::vector<std::pair<std::size_t, std::size_t>> items_of(std::string_view text) {
  std::vector<std::pair<std::size_t, std::size_t>> items;
  for (std::size_t i = 0; i < text.size();) {
    if (separates(text[i])) {
      ++i;
      continue;
    }
    const std::size_t from = i;
    while (i < text.size() && !separates(text[i])) ++i;
    items.emplace_back(from, i - from);
  }
  return items;
}

// The item one up or down, or ten times as large, when it is an integer; else an edge value.
std::string near_number(std::string_view item, std::minstd_rand& rng) {
  long long v = 0;
  const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), v);
  if (ec != std::errc() || end != item.data() + item.size() || v > (1LL << 40) ||
      v < -(1LL << 40)) {
    return std::string(kEdgeValues[rng() % std::size(kEdgeValues)]);
  }
  switch (rng() % 3) {
    case 0:
      return std::to_string(v + 1);
    case 1:
      return std::to_string(v - 1);
    default:
      return std::to_string(v * 10);
  }
}

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t max_size, unsigned int seed) {
  std::minstd_rand rng(seed);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto items = items_of(text);
  if (rng() % 2 == 0 || items.empty()) return LLVMFuzzerMutate(data, size, max_size);

  const auto [from, length] = items[rng() % items.size()];
  std::string replacement;
  switch (rng() % 3) {
    case 0:
      replacement = kEdgeValues[rng() % std::size(kEdgeValues)];
      break;
    case 1: {
      const auto [other, other_length] = items[rng() % items.size()];
      replacement = text.substr(other, other_length);
      break;
    }
    default:
      replacement = near_number(text.substr(from, length), rng);
      break;
  }
  std::string mutated(text.substr(0, from));
  mutated += replacement;
  mutated += text.substr(from + length);
  if (mutated.size() > max_size) return LLVMFuzzerMutate(data, size, max_size);
  std::copy(mutated.begin(), mutated.end(), data);
  return mutated.size();
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  work_dir().write("NAMES.dat", torven::testing::kCaseNames);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const torven::testing::RunDir& dir = work_dir();
  dir.write("case.dat", std::string(reinterpret_cast<const char*>(data), size));
  auto engine = std::make_unique<torven::Engine>();
  engine->itermem.iteration_cap = kIterationCap;
  bool returned = false;
  try {
    dir.run(*engine);
    returned = true;
  } catch (const torven::NumberedStop&) {
  } catch (const torven::FatalReadError& error) {
    // Only the input file can fail here: the names file is sound, and the files the engine reads
    // back are its own.
    if (error.file != "case.dat" || error.message().empty()) std::abort();
  }
  // Whichever way the run ended, every file of it is closed; a run that returned has ended in
  // order, and its report and its iteration log are complete.
  if (holds_a_run_file()) std::abort();
  const std::string end = torven::testing::kEndOfAnalysis + "\n";
  if (returned && (!ends_with("case.out", end) || !ends_with("case.log", end))) std::abort();
  return 0;
}
