// The command-line host `torven`, run as a program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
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

TEST(Cli, HelpExplainsBothFormsAndTheFiles) {
  const CliCase c;
  const Outcome o = run_cli(c.elsewhere, "--help", c.tmp);
  EXPECT_EQ(o.code, 0);
  for (const char* text : {"torven INPUT", "NAMES.dat", ".out", ".plt", ".log", ".pyc", ".epf"}) {
    EXPECT_NE(o.out.find(text), std::string::npos) << text;
  }
}

TEST(Cli, BadArgumentsGetAMessageAndExitCode64) {
  const CliCase c;
  c.input("wall.dat", kProblem);
  c.input("wall.out", kProblem);
  // A path beyond the 255 characters of a names-file record.
  const path deep = c.inputs / std::string(200, 'd');
  testing::fs::create_directories(deep);
  std::ofstream(deep / (std::string(60, 'w') + ".dat")) << kProblem;
  const struct {
    std::string arguments;
    const char* message;
  } kCases[] = {
      {"'../walls/wall.dat' extra", "at most one input file"},
      {"--frobnicate", "unknown option '--frobnicate'"},
      {"no-such-wall.dat", "no input file 'no-such-wall.dat'"},
      {"'../walls'", "no input file '../walls'"},
      {"'../walls/wall.out'", "extension .out"},
      {"'" + (deep / (std::string(60, 'w') + ".dat")).string() + "'",
       "does not fit the names file"},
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

}  // namespace
}  // namespace torven
