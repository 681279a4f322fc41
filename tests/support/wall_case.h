#pragma once
// A wall set up in the blocks as the input steps leave it, ready for the iteration: one uniform
// elastic SI section of NINC increments of h (so EI at the fictitious stations is 0 and both ends
// are free), every station ordinary, and nothing on it until a test adds loads, springs, points or
// curves. Runs the three analysis steps against string streams.

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/engine.h"
#include "input/specified_points.h"
#include "input/step_io.h"
#include "report/result_tables.h"
#include "solver/iteration.h"
#include "solver/recursion.h"
#include "solver/results.h"

namespace torven::testing {

struct WallCase : StepIO {
  Engine& e = *engine;
  IterationOutcome outcome;

  WallCase(int ninc, double h, double ei, int maxit = 10) : StepIO("") {
    CONTROL& c = e.control;
    c.IUNIT = 2;
    SETUNT(e.unitw, -1);
    c.NINC = ninc;
    c.DELX = h;
    c.DEFALW = 1e6;
    c.TOLDEF = 1e-9;
    c.MAXIT = maxit;
    c.WMODEL = 1.0;
    c.NWS = 1;
    c.NCS = 1;
    e.wallsec.XSTOP[1] = 0.0;
    e.wallsec.XSBOT[1] = ninc * h;
    e.wallsec.ISECX[1] = 1;
    e.stiff.SECI[1] = ei;
    e.stiff.SECE[1] = 1.0;
    e.stiff.SECIB[1] = ei;
    e.stiff.SECEB[1] = 1.0;
    e.xsect.WSEC[1] = 1.0;
    clear_base_tables(e.stations, ninc);
    for (int s = kFirstStation; s <= ninc + 3; ++s) e.stations.KBC[s] = kOrdinaryStation;
  }

  // A point of specified deflection and/or slope, as the input step codes it.
  void fix(int CASE, int station, double deflection = 0.0, double slope = 0.0) {
    SpecifiedPoints& p = e.specified;
    const int k = ++p.points_read;
    e.control.NSPEC = p.points_read;
    p.CASE[k] = CASE;
    p.STASP[k] = station;
    p.DEFSP[k] = deflection;
    p.SLPSP[k] = slope;
    code_point(e.stations.KBC, CASE, station);
  }
  // A spring record of the second list over stations from..to, stiffness k per station.
  void spring(int from, int to, double k) {
    StationLists& l = e.lists;
    const int n = ++l.NSPR;
    l.SPFROM[n] = from;
    l.SPTO[n] = to;
    l.SPRS[n] = k;
    for (int s = from; s <= to; ++s) e.stations.SBASE[s] += k;
  }
  // A user p-y curve of the table at one station.
  void curve(int station, int contd, const std::vector<std::pair<double, double>>& points) {
    CURVES& c = e.curves;
    const int j = ++c.NCRV;
    c.IFROM[j] = c.ITO[j] = station;
    c.ICONTD[j] = contd;
    c.NPCRV[j] = static_cast<int>(points.size());
    int k = 0;
    for (const auto& [y, p] : points) {
      ++k;
      c.CRVY[j][k] = y;
      c.CRVP[j][k] = p;
    }
  }

  // Steps 18 to 20 of a problem.
  Flow analyse() {
    initial_stiffness(e);
    if (iterate(e, io, outcome) == Flow::EndRun) return Flow::EndRun;
    results(outcome);
    return Flow::Continue;
  }
  // Step 20: the result quantities, then the result tables.
  void results(const IterationOutcome& end) {
    compute_results(e, end);
    write_results(e, io, end);
  }

  double W(int s) const { return e.stations.W[s]; }
  // Kept result row of station s.
  double moment(int s) const { return e.results.MOUT[s + 1]; }
  double shear(int s) const { return e.results.VOUT[s + 1]; }
  double net(int s) const { return e.results.FNOUT[s + 1]; }

  std::vector<std::string> log_lines() const {
    std::vector<std::string> out;
    std::istringstream text(log_text.str());
    for (std::string line; std::getline(text, line);) out.push_back(line);
    return out;
  }
};

}  // namespace torven::testing
