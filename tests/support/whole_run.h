#pragma once
// A whole run of an input file: WALMAIN with a fresh engine in a fresh temporary directory; the
// report, the iteration log, the plot file and the p-y curve file are read back as lines, and the
// engine is kept for the result rows it keeps.

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/engine.h"
#include "run/run_dir.h"

namespace torven::testing {

struct WholeRun {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  std::vector<std::string> report, log, plot, pyfile;

  explicit WholeRun(const std::string& input) {
    const RunDir dir;
    dir.write_case(input);
    dir.run(*engine);
    report = dir.lines("case.out");
    log = dir.lines("case.log");
    plot = dir.lines("case.plt");
    pyfile = dir.lines("case.pyc");
  }

  bool has_block(const std::vector<std::string>& block) const {
    return !find_block(report, block).empty();
  }
  bool has_line(const std::string& line) const { return has_block({line}); }

  // Kept result rows of station s.
  double W(int s) const { return engine->results.WOUT[row(s)]; }
  double moment(int s) const { return engine->results.MOUT[row(s)]; }
  double shear(int s) const { return engine->results.VOUT[row(s)]; }
  double net(int s) const { return engine->results.FNOUT[row(s)]; }
  double soil(int s) const { return engine->results.PSOUT[row(s)]; }
  static int row(int s) { return s + 1; }
};

// A whole run of one of the example walls in examples/, as it stands.
inline WholeRun run_example(const std::string& name) {
  std::ifstream in(std::string(TORVEN_EXAMPLES) + "/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return WholeRun(text.str());
}

}  // namespace torven::testing
