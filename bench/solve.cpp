// Timing of the wall analysis: one solve of a 400-station wall; the iteration of the same wall on
// 100 p-y curves (linearisation, solve, monitor row, stiffness update), whose counter
// allocs_per_iteration checks that the iteration allocates nothing; and the whole run of a
// three-stage input file of a 400-station wall with 100 user p-y curves, through WALMAIN with a
// fresh engine in a temporary directory.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "allocation_count.h"
#include "common/engine.h"
#include "common/run_io.h"
#include "run/walmain.h"
#include "solver/iteration.h"
#include "solver/recursion.h"

namespace {

using torven::Engine;

constexpr int kStations = 400;

// Discards what is written, without allocating.
class NullBuf : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// An SI wall of 400 increments of 0.05 m, one elastic section, springs along its embedded half, a
// load at its top and a tie back at station 40; with `curves`, 100 user p-y curves continued into
// each other from station 200 down.
std::unique_ptr<Engine> wall(bool curves) {
  auto e = std::make_unique<Engine>();
  torven::CONTROL& c = e->control;
  c.IUNIT = 2;
  c.NINC = kStations;
  c.DELX = 0.05;
  c.DEFALW = 10.0;
  c.TOLDEF = 1e-9;
  c.MAXIT = 1000;
  c.NWS = 1;
  c.NCS = 1;
  e->wallsec.XSBOT[1] = kStations * c.DELX;
  e->wallsec.ISECX[1] = 1;
  e->stiff.SECI[1] = e->stiff.SECIB[1] = 1e-3;
  e->stiff.SECE[1] = e->stiff.SECEB[1] = 2e8;
  torven::STATIONS& st = e->stations;
  torven::clear_base_tables(st, kStations);
  for (int s = torven::kFirstStation; s <= kStations + 3; ++s) st.KBC[s] = 1;
  for (int s = 0; s <= kStations; ++s) {
    st.EI[s] = 2e5;
    st.SBASE[s] = s >= 200 ? 1e3 : 0.0;
    st.Q[s] = st.QBASE[s] = s < 200 ? 0.5 : 0.0;
    st.S[s] = st.SBASE[s];
  }
  st.SBASE[40] += 5e4;
  if (curves) {
    torven::CURVES& t = e->curves;
    t.NCRV = 100;
    for (int j = 1; j <= 100; ++j) {
      t.IFROM[j] = t.ITO[j] = 200 + 2 * j;
      t.ICONTD[j] = 1;
      t.NPCRV[j] = 5;
      const double pu = 2.0 * j * c.DELX;
      const double y[] = {-0.5, -0.01, 0, 0.01, 0.5};
      const double p[] = {pu, pu, 0, -pu, -pu};
      for (int k = 1; k <= 5; ++k) {
        t.CRVY[j][k] = y[k - 1];
        t.CRVP[j][k] = p[k - 1];
      }
    }
  }
  return e;
}

void BM_SolveWall400(benchmark::State& state) {
  auto e = wall(false);
  for (auto _ : state) {
    const torven::SolveResult r = torven::solve_wall(e->stations, e->specified, e->control);
    benchmark::DoNotOptimize(r);
  }
  state.counters["stations_per_s"] =
      benchmark::Counter(kStations + 1.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SolveWall400);

// One problem of the 400-station wall on 100 p-y curves, iterated to convergence: its iterations
// per second and the allocations per iteration (after a first problem has parsed every layout).
void BM_IterateWall400With100Curves(benchmark::State& state) {
  NullBuf buf;
  std::ostream os(&buf);
  torven::TextOut out(os);
  std::istringstream none;
  torven::RecordReader reader(none, "none");
  torven::RunIO io{reader, out, out, out};
  auto e = wall(true);
  torven::IterationOutcome outcome;
  torven::initial_stiffness(*e);
  torven::iterate(*e, io, outcome);  // parses the layouts once

  long long iterations = 0;
  const long long before = bench::g_allocations.load();
  for (auto _ : state) {
    torven::initial_stiffness(*e);
    torven::iterate(*e, io, outcome);
    iterations += outcome.count;
  }
  const long long allocations = bench::g_allocations.load() - before;
  using benchmark::Counter;
  state.counters["iterations"] = Counter(static_cast<double>(outcome.count));
  state.counters["iterations_per_s"] = Counter(static_cast<double>(iterations), Counter::kIsRate);
  state.counters["allocs_per_iteration"] =
      static_cast<double>(allocations) / static_cast<double>(iterations > 0 ? iterations : 1);
}
BENCHMARK(BM_IterateWall400With100Curves);

// A three-stage US problem: a wall of 100 ft in 400 increments of 3 in, loaded down to the
// excavation at 50 ft by a load growing with depth (more in every stage), held by a tie back at
// 10 ft and by 100 user p-y curves, continued into each other, from the excavation down.
std::string three_stage_input() {
  std::string text;
  for (int stage = 1; stage <= 3; ++stage) {
    text += "Bench wall, stage " + std::to_string(stage) +
            "\n"
            "1 0 1 1 0 0 0 100 3 0 1 0 0 0 0\n"
            "400 3.0 50.0 1.0E-6 600.0 12.0 1200.0 100 0 0 0\n"
            "0.0 100.0 1\n"
            "1 1 0 0\n'SHEET PILE'\n12.0 0 0 0 0 0 0 0\n0 0 0 300.0 0 0 0 0 29.0E6 0 0 0\n"
            "0 0 0 0 0 0 0 0 0\n'NONE'\n0 0\n"
            "2\n2 0 0 0.0 0.0 0.0\n1 0 200 " +
            std::to_string(100 * stage) +
            ".0 0.0 0.0\n"
            "0\n10.0 1.0 29.0E6 20.0 0.0 8.0 5000.0\n";
    for (int j = 1; j <= 100; ++j) {
      const std::string pu = std::to_string(20 * j);
      text += std::to_string(200 + 2 * j) + " 5 1.0 1.0\n-2.0 " + pu + "\n-0.2 " + pu +
              "\n0.0 0.0\n0.2 -" + pu + "\n2.0 -" + pu + "\n";
    }
    text += std::to_string(stage) + "\n";
  }
  return text;
}

void BM_WholeRunThreeStages400With100Curves(benchmark::State& state) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "torven-bench-XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  std::ofstream(dir / "NAMES.dat") << "bench\n\n\n\nwall.dat\nwall.out\nwall.plt\nwall.log\n"
                                      "wall.pyc\nwall.epf\n";
  std::ofstream(dir / "wall.dat") << three_stage_input();
  const fs::path here = fs::current_path();
  fs::current_path(dir);
  for (auto _ : state) {
    auto engine = std::make_unique<Engine>();
    torven::WALMAIN(*engine);
    benchmark::DoNotOptimize(engine->results.NLAST);
  }
  fs::current_path(here);
  std::ifstream report(dir / "wall.out");
  int completed = 0;
  for (std::string line; std::getline(report, line);) {
    if (line == "     ***** ANALYSIS COMPLETED *****") ++completed;
  }
  state.counters["stages_completed"] = completed;
  fs::remove_all(dir);
}
BENCHMARK(BM_WholeRunThreeStages400With100Curves)->Unit(benchmark::kMillisecond);

}  // namespace
