// Runs the whole engine on arbitrary bytes as its input file: WALMAIN with a fresh Engine, in a
// private temporary working directory that holds the names file. A numbered stop or a fatal read
// error leaves WALMAIN as an exception (only ITORVEN ends the process), so the harness catches
// both and goes on. Whatever way the run ends, no file of it may be left open; after a normal or
// an early end the report and the iteration log end with "END OF ANALYSIS".
//
// A huge MAXIT asks for that many iterations: the harness lowers the engine's iteration cap to
// kIterationCap so that such an input runs as fast as any other.
//
// No input may put a non-finite number into a file of the run: the report, the plot file, the
// iteration log, the p-y curve file and the pressure file are scanned for the words the writers
// give such a number (unless the input holds those words itself, in a title or a text item).
//
// Half of the mutations work on the items of the file rather than on its bytes: one item is
// replaced by a value at a limit of the engine's tables or of the integers, by a copy of another
// item, or by a near number, so that counts and stations reach their edges quickly. Half of those
// aim at the soil records, which stand at the end of a problem: an item among the last ones of
// the file takes a value at the edge of a soil property (no strength, 90 degrees, tiny and huge
// values, negative ones), a random real of any magnitude, or changes place with its neighbour, so
// that depths come in reversed order; a copy of the item before it gives equal depths.

#include "common/engine.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// The files a run writes.
constexpr const char* kRunFiles[] = {"case.out", "case.plt", "case.log", "case.pyc", "case.epf"};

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

// Values at the edges of the soil properties, depths, widths, slopes and loads: the angles where
// a tangent or a wedge has no answer, strengths and moduli of no size, tiny or huge, and the
// negative ones.
constexpr std::string_view kSoilEdgeValues[] = {
    "0",     "0.0",    "-0.0",  "1",      "-1",    "90",    "90.0",   "-90",    "89.99999",
    "45",    "60",     "180",   "360",    "1E-30", "1E-12", "1E-300", "-1E-30", "1E30",
    "1E300", "-1E300", "1E150", "-1E150", "1E-5",  "0.5",   "100",    "101",    "-100",
    "1E6",   "1E12",   "3*",    "2*0",    "0.001", "4",     "7",      "8",      "21",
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

// A random real of any sign and magnitude, written as the reader takes it.
std::string random_real(std::minstd_rand& rng) {
  const int exponent = static_cast<int>(rng() % 61) - 30;
  const int mantissa = static_cast<int>(rng() % 100000);
  std::string text = (rng() % 4 == 0 ? "-" : "") + std::to_string(mantissa / 10000) + "." +
                     std::to_string(mantissa % 10000);
  if (exponent != 0) text += "E" + std::to_string(rng() % 3 == 0 ? exponent * 10 : exponent);
  return text;
}

// An item of the file, more often one of its last third, where the soil records stand.
std::size_t pick_item(std::size_t count, bool towards_the_end, std::minstd_rand& rng) {
  if (!towards_the_end || count < 3) return rng() % count;
  const std::size_t from = count - count / 3;
  return from + rng() % (count - from);
}

// Whether `text` holds `word` anywhere.
bool holds(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

// Whether a file of the run holds a number that is not finite, as the writers give it.
bool holds_a_non_finite_number(const char* name) {
  std::ifstream in(work_dir().path() / name, std::ios::binary);
  if (!in) return false;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return holds(text, "NaN") || holds(text, "Inf");
}

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t max_size, unsigned int seed) {
  std::minstd_rand rng(seed);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto items = items_of(text);
  if (rng() % 2 == 0 || items.empty()) return LLVMFuzzerMutate(data, size, max_size);

  const bool soil = rng() % 2 == 0;
  const std::size_t k = pick_item(items.size(), soil, rng);
  const auto [from, length] = items[k];
  std::string replacement;
  std::size_t to = from + length;
  switch (rng() % (soil ? 6 : 3)) {
    case 0:
      replacement = kEdgeValues[rng() % std::size(kEdgeValues)];
      break;
    case 1: {
      const auto [other, other_length] = items[rng() % items.size()];
      replacement = text.substr(other, other_length);
      break;
    }
    case 2:
      replacement = near_number(text.substr(from, length), rng);
      break;
    case 3:
      replacement = kSoilEdgeValues[rng() % std::size(kSoilEdgeValues)];
      break;
    case 4:
      replacement = random_real(rng);
      break;
    default: {
      // The item and the next one change places; the separators between them stay.
      if (k + 1 >= items.size()) {
        replacement = k > 0 ? std::string(text.substr(items[k - 1].first, items[k - 1].second))
                            : random_real(rng);
        break;
      }
      const auto [next, next_length] = items[k + 1];
      replacement = std::string(text.substr(next, next_length)) +
                    std::string(text.substr(to, next - to)) +
                    std::string(text.substr(from, length));
      to = next + next_length;
      break;
    }
  }
  std::string mutated(text.substr(0, from));
  mutated += replacement;
  mutated += text.substr(to);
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
  // The files of the run before: each run's files are scanned alone.
  for (const char* name : kRunFiles) {
    std::error_code ec;
    std::filesystem::remove(dir.path() / name, ec);
  }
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
  // No number that is not finite in any file, whichever way the run ended.
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (!holds(input, "NaN") && !holds(input, "Inf")) {
    for (const char* name : kRunFiles) {
      if (holds_a_non_finite_number(name)) std::abort();
    }
  }
  return 0;
}
