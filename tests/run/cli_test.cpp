// The command-line host `torven`, run as a program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "run/run_dir.h"

namespace torven {
namespace {

using testing::RunDir;
using testing::fs::path;

struct Outcome {
  int code = -1;
  std::string out, err;
};

std::string slurp(const path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs `torven` with the arguments (already quoted for the shell) in `cwd`, with its temporary
// directories in `tmp`.
Outcome run_cli(const path& cwd, const std::string& arguments, const path& tmp) {
  const path out = tmp.parent_path() / "cli.stdout";
  const path err = tmp.parent_path() / "cli.stderr";
  const std::string command = "cd '" + cwd.string() + "' && TMPDIR='" + tmp.string() + "' '" +
                              TORVEN_CLI + "' " + arguments + " >'" + out.string() + "' 2>'" +
                              err.string() + "'";
  const int status = std::system(command.c_str());
  Outcome o;
  o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  o.out = slurp(out);
  o.err = slurp(err);
  return o;
}

struct CliCase {
  RunDir dir;
  path tmp = dir.path() / "tmp";
  path inputs = dir.path() / "walls";
  path elsewhere = dir.path() / "elsewhere";
  CliCase() {
    testing::fs::create_directories(tmp);
    testing::fs::create_directories(inputs);
    testing::fs::create_directories(elsewhere);
  }
  void input(const std::string& name, const std::string& text) const {
    std::ofstream(inputs / name) << text;
  }
  std::vector<std::string> lines(const path& file) const {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
};

const std::string kProblem =
    "Wall by the command line\n1 0 0 0 0 0 0 0 1 0 0 0 0 0 0\n"
    "40 6.0 2.0 0.001 0.0 12.0 240.0 0 0 0 0\n0\n";

TEST(Cli, HelpExplainsBothFormsTheFilesAndEveryExitCode) {
  const CliCase c;
  const Outcome o = run_cli(c.elsewhere, "--help", c.tmp);
  EXPECT_EQ(o.code, 0);
  // The report, the plot file, the iteration log, the p-y curve file and the pressure file.
  for (const char* text : {"torven INPUT", "NAMES.dat", ".out", ".plt", ".log", ".pyc", ".epf"}) {
    EXPECT_NE(o.out.find(text), std::string::npos) << text;
  }
  // Each code at the start of its own line of the list, once.
  for (const char* code :
       {"0 ", "1, 2, 4 ", "10 ", "11 ", "12 ", "20 ", "21 ", "64 ", "71 ", "128+n "}) {
    const std::string line = "\n  " + std::string(code);
    const auto at = o.out.find(line);
    EXPECT_NE(at, std::string::npos) << code;
    EXPECT_EQ(o.out.find(line, at + 1), std::string::npos) << code;
  }
}

TEST(Cli, BadArgumentsGetAMessageAndExitCode64) {
  const CliCase c;
  c.input("wall.dat", kProblem);
  c.input("wall.out", kProblem);
  // A file name that, even reached through its held folder, passes the 255 characters of a
  // names-file record.
  const std::string long_name = std::string(246, 'w') + ".dat";
  c.input(long_name, kProblem);
  const struct {
    std::string arguments;
    const char* message;
  } kCases[] = {
      {"'../walls/wall.dat' extra", "at most one input file"},
      {"--frobnicate", "unknown option '--frobnicate'"},
      {"no-such-wall.dat", "no input file 'no-such-wall.dat'"},
      {"'../walls'", "no input file '../walls'"},
      {"'../walls/wall.out'", "extension .out"},
      {"'../walls/" + long_name + "'", "does not fit the names file"},
  };
  for (const auto& k : kCases) {
    const Outcome o = run_cli(c.elsewhere, k.arguments, c.tmp);
    EXPECT_EQ(o.code, 64) << k.arguments;
    EXPECT_NE(o.err.find(k.message), std::string::npos) << k.arguments << ": " << o.err;
  }
  EXPECT_TRUE(testing::fs::is_empty(c.elsewhere));
}

TEST(Cli, InputRunWritesItsFilesBesideTheInputAndLeavesNoNamesFile) {
  const CliCase c;
  c.input("north.dat", kProblem);
  const Outcome o = run_cli(c.elsewhere, "../walls/north.dat", c.tmp);
  EXPECT_EQ(o.code, 0) << o.err;
  const path report = c.inputs / "north.out";
  EXPECT_NE(o.out.find(report.string()), std::string::npos) << o.out;
  for (const char* file : {"north.out", "north.plt", "north.log"}) {
    EXPECT_TRUE(testing::fs::exists(c.inputs / file)) << file;
  }
  EXPECT_FALSE(testing::fs::exists(c.inputs / "NAMES.dat"));
  EXPECT_TRUE(testing::fs::is_empty(c.elsewhere));
  EXPECT_TRUE(testing::fs::is_empty(c.tmp));
  const std::vector<std::string> lines = c.lines(report);
  EXPECT_TRUE(testing::matches_at(lines, 0,
                                  testing::banner_lines("1.0", c.inputs.string() + "/", "north.dat",
                                                        "north.out", "north.plt")));
  EXPECT_TRUE(testing::ends_the_analysis(lines));
}

TEST(Cli, FatalReadErrorGivesItsExitCodeAndTheTemporaryDirectoryGoes) {
  const CliCase c;
  c.input("bad.dat", "Bad wall\n1 0 0 0 0 0 0 0 1 0 0 0 0 0 0\n40 six\n");
  const Outcome o = run_cli(c.inputs, "bad.dat", c.tmp);
  EXPECT_EQ(o.code, 11);
  EXPECT_NE(o.err.find("FATAL READ ERROR: bad value in file '" + (c.inputs / "bad.dat").string()),
            std::string::npos)
      << o.err;
  EXPECT_TRUE(testing::fs::is_empty(c.tmp));
  EXPECT_FALSE(testing::fs::exists(c.inputs / "NAMES.dat"));
  const std::vector<std::string> lines = c.lines(c.inputs / "bad.out");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "");
  EXPECT_EQ(lines[lines.size() - 2], testing::kStruts + " 0");
}

TEST(Cli, WithoutArgumentsRunsTheNamesFileOfTheCurrentDirectory) {
  const CliCase c;
  std::ofstream(c.elsewhere / "NAMES.dat") << testing::kCaseNames;
  std::ofstream(c.elsewhere / "case.dat") << kProblem;
  const Outcome o = run_cli(c.elsewhere, "", c.tmp);
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_TRUE(testing::ends_the_analysis(c.lines(c.elsewhere / "case.out")));
}

TEST(Cli, EveryExampleRunsToTheEndOfTheAnalysis) {
  const CliCase c;
  int examples = 0;
  for (const auto& entry : testing::fs::directory_iterator(TORVEN_EXAMPLES)) {
    if (entry.path().extension() != ".dat") continue;
    ++examples;
    const path copy = c.inputs / entry.path().filename();
    testing::fs::copy_file(entry.path(), copy);
    const Outcome o = run_cli(c.inputs, "'" + copy.filename().string() + "'", c.tmp);
    EXPECT_EQ(o.code, 0) << copy << o.err;
    path report = copy;
    report.replace_extension(".out");
    EXPECT_TRUE(testing::ends_the_analysis(c.lines(report))) << copy;
  }
  EXPECT_GT(examples, 0);
}

// The tie-back example of the FHWA diagram with its excavation at the backfill surface: an apparent
// diagram has no free height to spread over.
std::string apparent_without_excavation() {
  std::ifstream in(std::string(TORVEN_EXAMPLES) + "/tied_back_sand_fhwa.dat");
  std::stringstream text;
  text << in.rdbuf();
  std::string input = text.str();
  const std::string soil = "240.0 12.0 12.0 1000.0 1000.0 1.0 0 0.0 0.0";
  const std::size_t at = input.find(soil);
  if (at != std::string::npos) input.replace(at, 5, "0.0  ");
  return input;
}

// A run that ends in order without analysing every problem exits with 20 and shows why on the
// error stream: the message it closed with, or the outcome of each failed analysis.
TEST(Cli, RunThatDidNotAnalyseEveryProblemExits20WithItsMessage) {
  const CliCase c;
  const std::string kFreeWall =
      "1 0 0 0 0 0 0 0 2 0 0 0 0 0 0\n40 6.0 2.0 0.001 0.0 12.0 240.0 0 0 0 0\n";
  // The clamped cantilever under 1000 lb at its top deflects 0.156 in there; 0.01 in is allowed.
  const std::string kStiffCantilever =
      "Cantilever allowed 0.01 in\n1 1 1 1 0 0 0 0 2 0 0 0 0 0 0\n"
      "40 6.0 0.01 1.0E-6 0.0 12.0 240.0 10 0 0 0\n3 40 0.0 0.0\n0.0 20.0 1\n1 1 0 0\n"
      "'STEEL BEAM'\n12.0 0 0 0 0 0 0 0\n0 0 0 1000.0 0 0 0 0 29.0E6 0 0 0\n0 0 0 0 0 0 0 0 0\n"
      "'NONE'\n0 0\n1\n1 0 0 1000.0 0.0 0.0\n0\n";
  const struct {
    const char* name;
    std::string input;
    std::string message;
  } kCases[] = {
      {"storage.dat",
       "Stage one\n" + kFreeWall + "1\nStage two\n1 21 0 0 0 0 0 0 2 0 0 0 0 0 0\n" +
           "40 6.0 2.0 0.001 0.0 12.0 240.0 10 0 0 0\n",
       "torven: problem 2: TOO MUCH DATA FOR AVAILABLE STORAGE\n"},
      {"order.dat",
       "Points out of order\n1 2 0 0 0 0 0 0 1 0 0 0 0 0 0\n"
       "40 6.0 2.0 0.001 0.0 12.0 240.0 10 0 0 0\n3 40 0 0\n3 20 0 0\n",
       "torven: problem 1: ERROR STOP -- STATIONS NOT IN ORDER\n"},
      {"silent.dat",
       "Negative iteration limit\n1 0 0 0 0 0 0 0 1 0 0 0 0 0 0\n"
       "40 6.0 2.0 0.001 0.0 12.0 240.0 -1 0 0 0\n",
       "torven: problem 1: the run ended before its analysis, without a message\n"},
      {"apparent.dat", apparent_without_excavation(),
       "torven: problem 1: AN APPARENT PRESSURE DIAGRAM NEEDS AN EXCAVATION DEPTH\n"},
      {"failed.dat", kStiffCantilever + "1\nStage two\n" + kFreeWall + "2\n",
       "torven: problem 1: ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***"},
  };
  for (const auto& k : kCases) {
    c.input(k.name, k.input);
    const Outcome o = run_cli(c.inputs, k.name, c.tmp);
    EXPECT_EQ(o.code, 20) << k.name << ": " << o.err;
    // The engine's own console lines (the net active pressure, say) may come first.
    EXPECT_NE(("\n" + o.err).find("\n" + k.message), std::string::npos) << k.name << ": " << o.err;
    std::string report = k.name;
    report.replace(report.size() - 4, 4, ".out");
    EXPECT_NE(o.out.find("report in " + (c.inputs / report).string()), std::string::npos) << k.name;
  }
}

// A run that fails before it opens its report names no report, not even one an earlier run left.
TEST(Cli, ReportIsNamedOnlyWhenThisRunWroteIt) {
  const CliCase c;
  // A names file that ends before its tenth record, the path of the pressure file.
  const std::string names = testing::kCaseNames.substr(0, testing::kCaseNames.rfind("case.epf"));
  std::ofstream(c.elsewhere / "NAMES.dat") << names;
  std::ofstream(c.elsewhere / "case.dat") << kProblem;
  std::ofstream(c.elsewhere / "case.out") << "an earlier report\n";
  const Outcome o = run_cli(c.elsewhere, "", c.tmp);
  EXPECT_EQ(o.code, 10) << o.err;
  EXPECT_EQ(o.out.find("report in"), std::string::npos) << o.out;
  EXPECT_EQ(c.lines(c.elsewhere / "case.out"), std::vector<std::string>{"an earlier report"});
}

// An interrupt or termination of `torven` ends the engine's run, the temporary directory goes and
// `torven` exits with 128 + n. The report is a named pipe nobody reads, so the engine waits in
// the opening of its report until the signal comes.
TEST(Cli, SignalEndsTheRunAndLeavesNoTemporaryDirectory) {
  for (const int signal : {SIGTERM, SIGINT}) {
    const CliCase c;
    c.input("held.dat", kProblem);
    ASSERT_EQ(mkfifo((c.inputs / "held.out").c_str(), 0600), 0);
    const pid_t cli = fork();
    ASSERT_GE(cli, 0);
    if (cli == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      if (chdir(c.inputs.c_str()) != 0) _exit(100);
      setenv("TMPDIR", c.tmp.c_str(), 1);
      execl(TORVEN_CLI, "torven", "held.dat", static_cast<char*>(nullptr));
      _exit(101);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (testing::fs::is_empty(c.tmp) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(testing::fs::is_empty(c.tmp)) << "no run started";
    kill(cli, signal);
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(cli, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (done == 0) {
      kill(cli, SIGKILL);
      waitpid(cli, &status, 0);
      ADD_FAILURE() << "torven did not end after signal " << signal;
      continue;
    }
    ASSERT_TRUE(WIFEXITED(status)) << signal;
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    EXPECT_TRUE(testing::fs::is_empty(c.tmp)) << signal;
  }
}

// From a working directory whose path is far longer than a names-file record (close to PATH_MAX)
// the run reaches its input and writes its files beside it.
TEST(Cli, RunsFromAWorkingDirectoryWithALongPath) {
  const CliCase c;
  path deep = c.inputs;
  while (deep.string().size() < 3800) deep /= std::string(250, 'd');
  testing::fs::create_directories(deep);
  std::ofstream(deep / "wall.dat") << kProblem;
  const Outcome o = run_cli(deep, "wall.dat", c.tmp);
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_NE(o.out.find("report in " + (deep / "wall.out").string()), std::string::npos);
  EXPECT_TRUE(testing::ends_the_analysis(c.lines(deep / "wall.out")));
  for (const char* file : {"wall.plt", "wall.log"}) {
    EXPECT_TRUE(testing::fs::exists(deep / file)) << file;
  }
  EXPECT_TRUE(testing::fs::is_empty(c.tmp));
}

}  // namespace
}  // namespace torven
