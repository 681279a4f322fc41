// The command-line host `torven`.
//
//   torven            runs the engine on NAMES.dat of the current directory
//   torven INPUT      runs INPUT; the report and the other files go beside it
//   torven --help     explains both
//
// With an input file the engine runs in a private temporary working directory that holds the
// names file, in a child process, so that the directory is removed whichever way the run ends
// (the engine ends its process on a numbered stop or a fatal read error); the child's exit code
// becomes the exit code of `torven`.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "torven.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBadArguments = 64;       // bad command line or an input file that is not there
constexpr int kSystemError = 71;        // the working directory or the names file cannot be made
constexpr std::size_t kPathRoom = 255;  // the engine reads the first 255 characters of a path

constexpr std::string_view kVersion = "1.0";

// The files of a run beside its input, by extension.
struct RunPaths {
  fs::path input, report, plot, log, pycurves, pressure;
};
constexpr std::array<std::string_view, 5> kExtensions = {".out", ".plt", ".log", ".pyc", ".epf"};

void print_help(std::ostream& out) {
  out << "Usage:\n"
         "  torven            run the engine on NAMES.dat in the current directory\n"
         "  torven INPUT      run the problems of the input file INPUT\n"
         "  torven --help     show this help\n"
         "\n"
         "With INPUT, the files of the run are written beside it under its name:\n"
         "  .out  the report             .plt  the plot file\n"
         "  .log  the iteration log      .pyc  the p-y curve file\n"
         "  .epf  the pressure file\n"
         "No names file is left behind: the engine runs in a private temporary directory.\n"
         "\n"
         "Exit codes: 0 normal end; 1, 2, 4 numbered stops of the soil and earth-pressure\n"
         "calculations; 10 an input file ends inside a record, 11 a value cannot be read,\n"
         "12 a file cannot be opened; 64 bad arguments; 71 the working directory cannot be made.\n";
}

int usage_error(std::string_view message) {
  std::cerr << "torven: " << message << "\nTry 'torven --help'.\n";
  return kBadArguments;
}

// The engine reads each path as one line of at most 255 characters, ignores its trailing blanks
// and takes a line with a control character for an unreadable record.
bool fits_names_file(const fs::path& path) {
  const std::string text = path.string();
  if (text.empty() || text.size() > kPathRoom || text.back() == ' ') return false;
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 32 && c != '\t'; });
}

int run_engine_in(const fs::path& dir) {
  std::error_code ec;
  fs::current_path(dir, ec);
  if (ec) {
    std::cerr << "torven: cannot enter " << dir.string() << ": " << ec.message() << "\n";
    return kSystemError;
  }
  return ITORVEN(TORVEN_HANDSHAKE_A, TORVEN_HANDSHAKE_B);
}

// Runs the engine in `dir` in a child process and returns its exit code.
int run_child(const fs::path& dir) {
  std::cout.flush();
  std::cerr.flush();
  const pid_t child = fork();
  if (child < 0) {
    std::cerr << "torven: cannot start the run\n";
    return kSystemError;
  }
  if (child == 0) std::exit(run_engine_in(dir));
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      std::cerr << "torven: lost the run\n";
      return kSystemError;
    }
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) {
    std::cerr << "torven: the run was ended by signal " << WTERMSIG(status) << "\n";
    return 128 + WTERMSIG(status);
  }
  return kSystemError;
}

bool write_names_file(const fs::path& file, const RunPaths& p) {
  std::ofstream names(file);
  names << kVersion << "\n"
        << "written by torven\n"
        << p.input.filename().string() << "\n"
        << "\n";
  for (const fs::path* path : {&p.input, &p.report, &p.plot, &p.log, &p.pycurves, &p.pressure}) {
    names << path->string() << "\n";
  }
  names.close();
  return !names.fail();
}

int run_input(std::string_view argument) {
  std::error_code ec;
  RunPaths p;
  p.input = fs::absolute(fs::path(argument), ec).lexically_normal();
  if (ec || !fs::is_regular_file(p.input, ec)) {
    return usage_error("no input file '" + std::string(argument) + "'");
  }
  for (const std::string_view ext : kExtensions) {
    if (p.input.extension() == ext) {
      return usage_error("the input file must not have the extension " + std::string(ext) +
                         " of an output file");
    }
  }
  fs::path* outputs[] = {&p.report, &p.plot, &p.log, &p.pycurves, &p.pressure};
  for (std::size_t i = 0; i < kExtensions.size(); ++i) {
    *outputs[i] = p.input;
    outputs[i]->replace_extension(kExtensions[i]);
  }
  for (const fs::path* path : {&p.input, &p.report, &p.plot, &p.log, &p.pycurves, &p.pressure}) {
    if (!fits_names_file(*path)) {
      return usage_error("the path '" + path->string() +
                         "' does not fit the names file (at most 255 characters, no control "
                         "characters, no trailing blank)");
    }
  }

  std::string pattern = (fs::temp_directory_path(ec) / "torven-XXXXXX").string();
  if (ec || mkdtemp(pattern.data()) == nullptr) {
    std::cerr << "torven: cannot make a temporary working directory\n";
    return kSystemError;
  }
  const fs::path work(pattern);
  int code = kSystemError;
  if (write_names_file(work / "NAMES.dat", p)) {
    code = run_child(work);
  } else {
    std::cerr << "torven: cannot write the names file in " << work.string() << "\n";
  }
  fs::remove_all(work, ec);
  if (fs::exists(p.report, ec)) std::cout << "torven: report in " << p.report.string() << "\n";
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) return ITORVEN(TORVEN_HANDSHAKE_A, TORVEN_HANDSHAKE_B);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    print_help(std::cout);
    return 0;
  }
  if (args.size() > 1) return usage_error("give at most one input file");
  if (args[0].starts_with('-')) {
    return usage_error("unknown option '" + std::string(args[0]) + "'");
  }
  return run_input(args[0]);
}
