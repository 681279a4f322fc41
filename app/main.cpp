// The command-line host `torven`.
//
//   torven            runs the engine on NAMES.dat of the current directory
//   torven INPUT      runs INPUT; the report and the other files go beside it
//   torven --help     explains both and the exit codes
//
// The engine runs in a child process, so that the host outlives a run that the engine ends itself
// (a numbered stop or a fatal read error ends its process) and can judge it from the report: with
// an input file the child works in a private temporary directory that holds the names file, and
// the directory is removed whichever way the run ends, an interrupt included.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "report_end.h"
#include "torven.h"

namespace {

namespace fs = std::filesystem;
using torven_cli::ReportEnd;

// Exit codes of `torven` besides those of the engine (0, the stops 1, 2 and 4, the fatal read
// errors 10 to 12): keep them in step with print_help and the README.
constexpr int kNotEveryProblem = 20;  // ended in order before analysing every problem
constexpr int kNoEndOfAnalysis = 21;  // the engine ended without "END OF ANALYSIS"
constexpr int kBadArguments = 64;     // bad command line or an input file that is not there
constexpr int kSystemError = 71;      // the working directory or the names file cannot be made
constexpr int kSignalBase = 128;      // 128 + n: the run was ended by signal n

constexpr std::size_t kPathRoom = 255;  // the engine reads the first 255 characters of a path
constexpr std::string_view kVersion = "1.0";

// The files of a run beside its input, by extension: the report, the plot file, the iteration log,
// and the p-y curve file and the pressure file that the generators write and the run reads back.
constexpr std::array<std::string_view, 5> kExtensions = {".out", ".plt", ".log", ".pyc", ".epf"};

// The host writes through C's streams: the engine's library has C++ streams of its own, and a
// second set of them, made at every start, would cost a short run a good part of a millisecond.
void say(std::FILE* to, std::initializer_list<std::string_view> parts) {
  for (const std::string_view part : parts) std::fwrite(part.data(), 1, part.size(), to);
}

void print_help(std::FILE* out) {
  std::fputs(
      "Usage:\n"
      "  torven            run the engine on NAMES.dat in the current directory\n"
      "  torven INPUT      run the problems of the input file INPUT\n"
      "  torven --help     show this help\n"
      "\n"
      "With INPUT, the files of the run are written beside it under its name:\n"
      "  .out  the report    .plt  the plot file    .log  the iteration log\n"
      "  .pyc  the p-y curve file and .epf  the pressure file, when the problems\n"
      "        generate p-y curves or earth pressure\n"
      "No names file is left behind: the engine runs in a private temporary directory.\n"
      "\n"
      "Exit codes:\n"
      "  0        every problem was analysed\n"
      "  1, 2, 4  a numbered stop of the soil or earth-pressure calculations\n"
      "  10       fatal read error: a file ends inside a record\n"
      "  11       fatal read error: a value cannot be read\n"
      "  12       fatal read error: a file cannot be opened\n"
      "  20       the run ended in order before every problem was analysed: an input error\n"
      "           ended it early, or an analysis failed (the report's message is shown)\n"
      "  21       the run ended without END OF ANALYSIS (a stop without a number)\n"
      "  64       bad arguments\n"
      "  71       the temporary working directory or its names file cannot be made\n"
      "  128+n    the run was ended by signal n\n",
      out);
}

int usage_error(std::string_view message) {
  say(stderr, {"torven: ", message, "\nTry 'torven --help'.\n"});
  return kBadArguments;
}

// The engine reads each path as one line of at most 255 characters, ignores its trailing blanks
// and takes a line with a control character for an unreadable record.
bool fits_names_file(const std::string& text) {
  if (text.empty() || text.size() > kPathRoom || text.back() == ' ') return false;
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 32 && c != '\t'; });
}

// What identifies one version of a file: a report the run replaced differs in one of these.
struct FileStamp {
  bool regular = false;
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  off_t size = 0;
  bool operator==(const FileStamp& o) const {
    return regular == o.regular && device == o.device && inode == o.inode &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
           size == o.size;
  }
};

std::optional<FileStamp> stamp_of(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileStamp{S_ISREG(info.st_mode), info.st_dev, info.st_ino, info.st_mtim, info.st_size};
}

// The report of a run: where the host reads it and how the user is told of it.
struct Report {
  std::string path;   // as the host opens it
  std::string shown;  // as the user is told of it
  std::optional<FileStamp> before;
};

// SIGINT and SIGTERM, which the host passes on to the engine, and SIGCHLD, which ends its wait,
// are held back from the start, so that no signal can end the host between the making of its
// temporary directory and its removal; the engine's process gets the signal mask of the caller.
class HeldSignals {
 public:
  HeldSignals() {
    sigemptyset(&held_);
    for (const int signal : {SIGINT, SIGTERM, SIGCHLD}) sigaddset(&held_, signal);
    // A SIGCHLD left ignored by whoever started the host would reap the child by itself.
    struct sigaction action {};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    sigaction(SIGCHLD, &action, nullptr);
    sigprocmask(SIG_BLOCK, &held_, &caller_);
  }
  ~HeldSignals() { sigprocmask(SIG_SETMASK, &caller_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

  const sigset_t& held() const { return held_; }
  const sigset_t& caller() const { return caller_; }
  // An interrupt or termination signal that came while no engine ran, 0 when none did.
  int pending_stop() const {
    sigset_t pending;
    sigpending(&pending);
    for (const int signal : {SIGINT, SIGTERM}) {
      if (sigismember(&pending, signal) == 1) return signal;
    }
    return 0;
  }

 private:
  sigset_t held_{};
  sigset_t caller_{};
};

// Runs the engine in the child, in `dir` when it is given, and returns the child's exit code, or
// 128 + n when signal n ended the run. An interrupt or termination signal that reaches the host
// is passed on to the engine; the host then waits for the engine to end.
int run_child(const HeldSignals& signals, const std::optional<fs::path>& dir) {
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = fork();
  if (child == 0) {
    sigprocmask(SIG_SETMASK, &signals.caller(), nullptr);
    if (dir && ::chdir(dir->c_str()) != 0) {
      say(stderr, {"torven: cannot enter ", dir->string(), "\n"});
      std::_Exit(kSystemError);
    }
    std::exit(ITORVEN(TORVEN_HANDSHAKE_A, TORVEN_HANDSHAKE_B));
  }
  if (child < 0) {
    say(stderr, {"torven: cannot start the run\n"});
    return kSystemError;
  }
  int code = kSystemError;
  int received = 0;  // the first signal passed on to the engine
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) {
      if (WIFEXITED(status)) code = WEXITSTATUS(status);
      if (WIFSIGNALED(status)) code = kSignalBase + WTERMSIG(status);
      break;
    }
    if (done < 0 && errno != EINTR) {
      say(stderr, {"torven: lost the run\n"});
      break;
    }
    const int signal = sigwaitinfo(&signals.held(), nullptr);
    if (signal == SIGINT || signal == SIGTERM) {
      if (received == 0) received = signal;
      kill(child, signal);
    }
  }
  if (received == 0) received = signals.pending_stop();
  if (received != 0) code = kSignalBase + received;
  if (code > kSignalBase) {
    say(stderr, {"torven: the run was ended by signal ", std::to_string(code - kSignalBase), "\n"});
  }
  return code;
}

// The exit code of a run from the child's exit code and the report the run wrote, with what the
// user is told: the report's closing message when the run did not analyse every problem, and
// where the report is when this run wrote it.
int judge(int engine_code, const Report& report) {
  const std::optional<FileStamp> after = stamp_of(report.path);
  const bool written = after && after->regular && (!report.before || *after != *report.before);
  ReportEnd end;
  if (written) end = torven_cli::read_report_end_of(report.path);
  int code = engine_code;
  if (engine_code == 0) {
    if (!end.reached_end) {
      code = kNoEndOfAnalysis;
      say(stderr, {"torven: the run ended without END OF ANALYSIS\n"});
    } else if (!end.every_problem_analysed()) {
      code = kNotEveryProblem;
      for (const std::string& message : end.messages) say(stderr, {"torven: ", message, "\n"});
    }
  }
  if (written) say(stdout, {"torven: report in ", report.shown, "\n"});
  return code;
}

// Where the run's temporary names file goes: $TMPDIR when it is set, else the memory-backed
// /dev/shm when there is one to write in (making and removing the folder there costs no disk
// work), else the system's temporary folder.
fs::path temporary_folder(std::error_code& ec) {
  ec.clear();
  const char* tmpdir = std::getenv("TMPDIR");
  if ((tmpdir == nullptr || *tmpdir == '\0') && ::access("/dev/shm", W_OK | X_OK) == 0 &&
      fs::is_directory("/dev/shm", ec)) {
    return "/dev/shm";
  }
  return fs::temp_directory_path(ec);
}

// The plain host: the names file of the current directory names the report (its sixth record).
int run_names_file(const HeldSignals& signals) {
  Report report;
  if (std::FILE* names = std::fopen("NAMES.dat", "r"); names != nullptr) {
    char* line = nullptr;
    std::size_t room = 0;
    for (int i = 1; i <= 6; ++i) {
      const ssize_t length = ::getline(&line, &room, names);
      if (length < 0) break;
      if (i < 6) continue;
      std::string record(line, static_cast<std::size_t>(length));
      if (!record.empty() && record.back() == '\n') record.pop_back();
      if (!record.empty() && record.back() == '\r') record.pop_back();
      record.resize(std::min(record.size(), kPathRoom));
      record.erase(record.find_last_not_of(' ') + 1);
      report.path = report.shown = record;
    }
    std::free(line);
    std::fclose(names);
  }
  report.before = stamp_of(report.path);
  const int code = run_child(signals, std::nullopt);
  if (code > kSignalBase) return code;
  return judge(code, report);
}

bool write_names_file(const fs::path& file, const std::string& input,
                      const std::vector<std::string>& paths) {
  std::FILE* names = std::fopen(file.c_str(), "w");
  if (names == nullptr) return false;
  say(names, {kVersion, "\n", "written by torven\n", input, "\n", "\n"});
  for (const std::string& path : paths) say(names, {path, "\n"});
  const bool written = std::ferror(names) == 0;
  return std::fclose(names) == 0 && written;
}

// Closes a file descriptor when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

int run_input(const HeldSignals& signals, std::string_view argument) {
  const fs::path given(argument);
  const std::optional<FileStamp> input_stamp = stamp_of(std::string(argument));
  if (!input_stamp || !input_stamp->regular || !given.has_filename()) {
    return usage_error("no input file '" + std::string(argument) + "'");
  }
  for (const std::string_view ext : kExtensions) {
    if (given.extension() == ext) {
      return usage_error("the input file must not have the extension " + std::string(ext) +
                         " of an output file");
    }
  }
  const std::string name = given.filename().string();
  const std::string stem = given.stem().string();

  // The folder of the input, held open: through it the engine and the host reach the files of
  // the run by short paths, however long the folder's own path is.
  const fs::path folder = given.has_parent_path() ? given.parent_path() : fs::path(".");
  const Descriptor folder_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY));
  if (folder_fd.get() < 0) return usage_error("no input file '" + std::string(argument) + "'");
  const std::string by_fd = "/dev/fd/" + std::to_string(folder_fd.get()) + "/";

  // The names file holds the absolute paths when they fit it, so that the banner shows where the
  // files are; otherwise the paths through the held folder.
  std::error_code ec;
  const fs::path absolute = fs::absolute(folder, ec).lexically_normal();
  std::string prefix = ec ? std::string() : (absolute / "").string();
  const auto all_fit = [&](const std::string& start) {
    if (start.empty() || !fits_names_file(start + name)) return false;
    return std::all_of(kExtensions.begin(), kExtensions.end(), [&](std::string_view ext) {
      return fits_names_file(start + stem + std::string(ext));
    });
  };
  const std::string shown_prefix = prefix.empty() ? (folder / "").string() : prefix;
  if (!all_fit(prefix)) prefix = by_fd;
  if (!all_fit(prefix)) {
    return usage_error("the file name '" + name +
                       "' does not fit the names file (at most 255 characters with its folder, "
                       "no control characters, no trailing blank)");
  }
  std::vector<std::string> paths = {prefix + name};
  for (const std::string_view ext : kExtensions) paths.push_back(prefix + stem + std::string(ext));

  Report report;
  report.path = by_fd + stem + std::string(kExtensions[0]);
  report.shown = shown_prefix + stem + std::string(kExtensions[0]);
  report.before = stamp_of(report.path);

  std::string pattern = (temporary_folder(ec) / "torven-XXXXXX").string();
  if (ec || mkdtemp(pattern.data()) == nullptr) {
    say(stderr, {"torven: cannot make a temporary working directory\n"});
    return kSystemError;
  }
  const fs::path work(pattern);
  int code = kSystemError;
  if (write_names_file(work / "NAMES.dat", name, paths)) {
    code = run_child(signals, work);
  } else {
    say(stderr, {"torven: cannot write the names file in ", work.string(), "\n"});
  }
  fs::remove_all(work, ec);
  if (code == kSystemError || code > kSignalBase) return code;
  return judge(code, report);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const HeldSignals signals;
  if (args.empty()) return run_names_file(signals);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    print_help(stdout);
    return 0;
  }
  if (args.size() > 1) return usage_error("give at most one input file");
  if (args[0].starts_with('-')) {
    return usage_error("unknown option '" + std::string(args[0]) + "'");
  }
  return run_input(signals, args[0]);
}
