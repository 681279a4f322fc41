#pragma once
// The p-y generation run against string streams: a fresh engine with the soil data a test sets,
// the report, the console and the p-y curve file captured in memory, and the generated curves
// read back from the file text.

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "common/engine.h"
#include "input/curve_table.h"
#include "input/soil_input.h"
#include "input/step_io.h"
#include "pycurves/pygen.h"

namespace torven::testing {

// One generated curve as the p-y curve file holds it: its depth below the wall top and the 17
// points (p, y) of each side, 1-based.
struct FileCurve {
  double depth = 0.0;
  int points = 0;
  std::array<int, 18> number_e{}, number_b{};
  std::array<double, 18> p_e{}, y_e{}, p_b{}, y_b{};
};

inline std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The generated curves a p-y curve file's text holds after its count record and `user` user
// curves (the count record may promise more when the run has ended early).
inline std::vector<FileCurve> read_file_curves(const std::string& text, int user = 0) {
  std::istringstream stream(text);
  RecordReader file(stream, "case.pyc");
  int count = 0;
  file.read(count);
  std::size_t lines = 1;
  for (int c = 0; c < user; ++c) {
    int station = 0, n = 0;
    file.read(station, n);
    for (int k = 0; k < n; ++k) {
      int number = 0;
      double p = 0.0, y = 0.0;
      file.read(number, p, y);
    }
    lines += 1 + static_cast<std::size_t>(n);
  }
  const std::size_t generated = (split_lines(text).size() - lines) / 35;
  std::vector<FileCurve> out;
  for (std::size_t c = 0; c < generated; ++c) {
    FileCurve f;
    file.read(f.depth, f.points);
    for (std::size_t n = 1; n <= 17; ++n) file.read(f.number_e[n], f.p_e[n], f.y_e[n]);
    for (std::size_t n = 1; n <= 17; ++n) file.read(f.number_b[n], f.p_b[n], f.y_b[n]);
    out.push_back(f);
  }
  return out;
}

// The report, its lines and blocks come from StepIO.
struct PyCase : StepIO {
  Engine& e = *engine;
  std::ostringstream console_text, file_text;

  // A problem of unit system IUNIT: NINC increments of DELX inches, the excavation at xexc, widths
  // wa and wp.
  PyCase(int IUNIT, int ninc, double delx, double xexc, double wa, double wp) : StepIO("") {
    e.control.IUNIT = IUNIT;
    e.control.NINC = ninc;
    e.control.DELX = delx;
    e.control.IPYG = 2;
    e.soilin.XEXC = xexc;
    e.soilin.WA = wa;
    e.soilin.WP = wp;
    e.soilin.XWB = 1e9;  // no water unless a test sets it
    e.soilin.XWE = 1e9;
    e.soilin.KCYC = 1;
    e.soilcells.FOOT = IUNIT == 2 ? double(0.3048f) : 12.0;
    e.soilcells.KFOOT = 1;
  }

  // A layer of code `code` from top to bottom (below the wall top) with its unit weight, strength
  // and E50 at top and bottom.
  void layer(int code, double top, double bottom, double g, double ctop, double cbot,
             double e50 = 0.0, double kpytop = 0.0, double kpybot = 0.0) {
    SOILIN& s = e.soilin;
    const int l = ++s.NL;
    s.LTYPE[l] = code;
    s.TOPD[l] = top;
    s.THKIN[l] = bottom - top;
    s.GAMTOP[l] = s.GAMBOT[l] = g;
    s.CTOP[l] = ctop;
    s.CBOT[l] = cbot;
    s.E50TOP[l] = s.E50BOT[l] = e50;
    s.KPYTOP[l] = kpytop;
    s.KPYBOT[l] = kpybot;
  }

  // The unit-weight tables of both sides, as the soil input builds them from the layers.
  void unit_weights() { build_unit_weight_tables(e.soilin, e.control.IUNIT, e.soilin.XEXC, e.uwt); }

  Flow run() {
    const PyBlocks blocks{e.control, e.unitw, e.soilin, e.soilcells,
                          e.pymod,   e.uwt,   e.upyc,   e.pycom};
    return PYGEN(blocks, report, console_text, file_text);
  }

  // The generated curves of the file written so far.
  std::vector<FileCurve> file_curves(int user = 0) const {
    return read_file_curves(file_text.str(), user);
  }
};

}  // namespace torven::testing
