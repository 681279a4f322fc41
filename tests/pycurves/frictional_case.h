#pragma once
// A cantilevered wall on generated p-y curves in layers of sand and silt, run whole in a fresh
// directory, with the generated curves read back from the p-y curve file and the values of the
// model headers read from the report.

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "run/run_dir.h"

namespace torven::testing {

struct SoilLayer {
  int code = 4;                    // 4 sand, 5 silt
  double top = 0.0, bottom = 0.0;  // below the wall top
  double gamma = 0.0, c = 0.0, phi = 0.0, k = 0.0;
};

// 40 increments of 12 in (US) or 0.3 m (SI), the excavation at a quarter of the wall, water far
// below the tip, one load at the top; one solve (MAXIT = 0) is enough for the curves.
struct FrictionalCase {
  int iunit = 1;
  double width = 24.0;    // WP
  double spacing = 96.0;  // WA
  double slope = 0.0;
  int kcyc = 1;
  std::vector<SoilLayer> layers;

  // The wall in SI: piles of 0.6 m at four widths in one layer from the wall top to 15 m.
  static FrictionalCase si(int code, double gamma, double c, double phi) {
    FrictionalCase fc;
    fc.iunit = 2;
    fc.width = 0.6;
    fc.spacing = 2.4;
    fc.layers = {SoilLayer{code, 0.0, 15.0, gamma, c, phi, 0.0}};
    return fc;
  }

  double delx() const { return iunit == 2 ? 0.3 : 12.0; }
  double xexc() const { return 10.0 * delx(); }

  std::string input() const {
    const bool si = iunit == 2;
    std::ostringstream in;
    in << "Wall on generated sand and silt curves\n"
       << iunit << " 0 1 1 0 0 2 0 1 0 0 0 0 0 0\n"
       << "40 " << delx() << " 100.0 1.0E-5 " << xexc() << " " << spacing << " " << 40 * delx()
       << " 0 0 0 0\n"
       << "0.0 " << (si ? 12.0 : 40.0) << " 1\n"
       << "1 1 0 0\n'PILE'\n"
       << (si ? 300.0 : 12.0) << " 0 0 0 0 0 0 0\n"
       << "0 0 0 " << (si ? "1.0E8" : "1000.0") << " 0 0 0 0 " << (si ? "2.0E8" : "29.0E6")
       << " 0 0 0\n0 0 0 0 0 0 0 0 0\n'NONE'\n0 0\n"
       << "1\n1 0 0 " << (si ? 10.0 : 1000.0) << " 0.0 0.0\n0\n"
       << xexc() << " " << spacing << " " << width << " " << 100 * delx() << " " << 100 * delx()
       << " 1.0 0 0.0 " << slope << "\n"
       << "0 0 0 0 0 0\n0\n"
       << layers.size() << " " << kcyc << " 0.0\n";
    for (const SoilLayer& l : layers) {
      in << l.code << " " << l.top << " " << l.bottom << "\n";
      for (int row = 0; row < 2; ++row) {
        in << l.gamma << " " << l.c << " " << l.phi << " 0.0 " << l.k << " 0.0\n";
      }
    }
    in << "0\n";
    return in.str();
  }
};

// One side of a generated curve as the p-y curve file holds it.
struct GeneratedCurve {
  double z_w = 0.0;  // below the wall top
  std::vector<double> p_exc, y_exc, p_bf, y_bf;
};

// The sand or silt header values of one pass: the numbers of its value line.
using HeaderValues = std::vector<double>;

struct FrictionalRun {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  std::vector<std::string> report, pyc;
  std::vector<GeneratedCurve> curves;
  std::vector<HeaderValues> headers;  // in report order: per curve the excavation, then backfill

  explicit FrictionalRun(const FrictionalCase& c) {
    const RunDir dir;
    dir.write_case(c.input());
    dir.run(*engine);
    report = dir.lines("case.out");
    pyc = dir.lines("case.pyc");
    read_curves();
    read_headers();
  }

  bool has_line(const std::string& line) const {
    for (const std::string& l : report) {
      if (l == line) return true;
    }
    return false;
  }
  // Whether the run ended in order after `line`, before any generated curve was written and with
  // nothing but finite numbers written.
  bool ended_after(const std::string& line) const {
    return has_line(line) && !report.empty() &&
           report.back() == "     END OF ANALYSIS                             " && curves.empty() &&
           !any_non_finite();
  }
  // Whether the report or the curve file holds a value that is not a number.
  bool any_non_finite() const {
    for (const auto* lines : {&report, &pyc}) {
      for (const std::string& l : *lines) {
        for (const char* word : {"nan", "NaN", "inf", "Inf", "NAN", "INF"}) {
          if (l.find(word) != std::string::npos) return true;
        }
      }
    }
    return false;
  }

 private:
  void read_curves() {
    if (pyc.empty()) return;
    std::size_t line = 1;  // after the count record
    while (line < pyc.size()) {
      GeneratedCurve fc;
      std::istringstream head(pyc[line++]);
      int n = 0;
      head >> fc.z_w >> n;
      for (int i = 0; i < n && line < pyc.size(); ++i) {
        std::istringstream rec(pyc[line++]);
        int number = 0;
        double p = 0.0, y = 0.0;
        rec >> number >> p >> y;
        (i < n / 2 ? fc.p_exc : fc.p_bf).push_back(p);
        (i < n / 2 ? fc.y_exc : fc.y_bf).push_back(y);
      }
      curves.push_back(fc);
    }
  }
  void read_headers() {
    for (std::size_t i = 0; i + 2 < report.size(); ++i) {
      const std::string& t = report[i];
      if (t.find("DEPTH BELOW GS  DIAM   PHI") == std::string::npos &&
          t.find("DEPTH B GS   DIAM") == std::string::npos) {
        continue;
      }
      std::istringstream values(report[i + 2]);
      HeaderValues h;
      for (double v = 0.0; values >> v;) h.push_back(v);
      headers.push_back(h);
    }
  }
};

}  // namespace torven::testing
