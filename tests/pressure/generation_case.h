#pragma once
// One earth-pressure generation run against string streams: a fresh engine with a wall and a soil
// profile, START with the report, the console, the iteration log and the pressure file captured,
// and the pressure file read back as rows of 13 values.

#include <array>
#include <cstddef>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/engine.h"
#include "pressure/start.h"

namespace torven::testing {

inline constexpr double kWaterUS = 0.035999998450279236;  // 0.036 in single precision
inline constexpr double kKa30 = 1.0 / 3.0;
// The single-precision degrees per radian shift every angle by 3.5e-7 of itself.
inline constexpr double kAngleTol = 1e-5;

struct SoilLayer {
  int type = 4;
  double top = 0.0, bottom = 0.0;
  double gam = 0.0, c = 0.0, phi = 0.0, kopt = 0.0;
};

struct GenerationCase {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  std::ostringstream report_text, log_text, console_text, file_text;
  TextOut report{report_text}, log{log_text};

  // A wall of `length` from the top in increments of `delx`, earth-pressure option `iep`, the
  // excavation at `xexc`, the water tables far below unless set, widths 1 and MODF 1.
  GenerationCase(int iunit, double length, double delx, int iep, double xexc,
                 const std::vector<SoilLayer>& layers) {
    Engine& e = *engine;
    e.control.IUNIT = iunit;
    e.control.DELX = delx;
    e.control.NINC = static_cast<int>(length / delx + 0.5);
    e.control.WLEN = length;
    e.control.IEP = iep;
    e.control.XEXC2 = xexc;
    SETUNT(e.unitw, iunit == 1 ? 1 : -1);
    SOILIN& s = e.soilin;
    s.XEXC = xexc;
    s.WA = s.WP = 1.0;
    s.XWB = s.XWE = 1e6;
    s.MODF = 1.0;
    s.NL = static_cast<int>(layers.size());
    for (std::size_t k = 0; k < layers.size(); ++k) {
      const int i = static_cast<int>(k) + 1;
      s.LTYPE[i] = layers[k].type;
      s.TOPD[i] = layers[k].top;
      s.THKIN[i] = layers[k].bottom - layers[k].top;
      s.GAMTOP[i] = layers[k].gam;
      s.CTOP[i] = layers[k].c;
      s.PHITOP[i] = layers[k].phi;
      s.P5TOP[i] = layers[k].kopt;
    }
  }

  Flow run() {
    Engine& e = *engine;
    const EarthPressureBlocks blocks{e.control, e.soilin, e.surtab, e.unitw,
                                     e.lists,   e.epcom,  e.vtab};
    const EarthPressureStreams streams{report, console_text, log, file_text};
    return START(blocks, streams);
  }

  EPCOM& ep() { return engine->epcom; }

  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    std::istringstream text(report_text.str());
    for (std::string line; std::getline(text, line);) out.push_back(line);
    return out;
  }
  bool has_line(const std::string& line) const {
    for (const std::string& l : lines()) {
      if (l == line) return true;
    }
    return false;
  }

  // The count record and the rows of the pressure file.
  int count() const {
    std::istringstream text(file_text.str());
    int n = 0;
    text >> n;
    return n;
  }
  std::vector<std::array<double, 13>> rows() const {
    std::istringstream text(file_text.str());
    std::string line;
    std::getline(text, line);
    std::vector<std::array<double, 13>> out;
    while (std::getline(text, line)) {
      std::istringstream items(line);
      std::array<double, 13> row{};
      for (double& v : row) items >> v;
      out.push_back(row);
    }
    return out;
  }
};

}  // namespace torven::testing
