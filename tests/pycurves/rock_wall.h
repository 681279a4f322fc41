#pragma once
// A soldier pile of 30 ft in US units (60 increments of 6 in; 18 in wide at a spacing of 72 in, so
// the spacing leaves the p-multiplier at 1), excavated to 12 ft and loaded by 20 kips at its top,
// on generated curves: soft clay (C = 5 psi, 0.0694 pci) from the top down to 18 ft, then a second
// layer that the test gives, down to 50 ft. The wall tip cuts the second sublayer 2 ft below the
// tip, so its curves lie 72.1, 111, 150, 189 and 227.9 in below the excavation surface (curves 6
// to 10; the p-y curve file gives them 144 in deeper).

#include <algorithm>
#include <string>
#include <vector>

#include "pycurves/py_case.h"

namespace torven::testing {

// The second layer: its soil code and the properties of its top and bottom records (unit weight,
// strength, friction angle, E50 or krm, modulus, fifth property).
struct SecondLayer {
  int code = 7;
  std::string properties = "0.0868 1000.0 0.0 0.0005 1.0E5 50.0";
};

// The input of the wall, with NPYM rows of reduction factors after KCOMB = 2 and the loading
// record (NL, KCYC, NCYC) of the soil.
inline std::string rock_wall(const SecondLayer& layer, const std::vector<std::string>& factors = {},
                             const std::string& loading = "2 1 0.0") {
  std::string in =
      "Soldier pile on generated curves\n1 0 1 1 " + std::to_string(factors.size()) +
      " 0 2 0 1 0 0 0 0 0 0\n"
      "60 6.0 10.0 1.0E-5 144.0 12.0 360.0 100 0 0 0\n"
      "0.0 30.0 1\n1 1 0 0\n'HP 14X73'\n18.0 0 0 0 0 0 0 0\n0 0 0 729.0 0 0 0 0 29.0E6 0 0 0\n"
      "0 0 0 0 0 0 0 0 0\n'NONE'\n0 0\n"
      "1\n1 0 0 20000.0 0.0 0.0\n0\n";
  if (!factors.empty()) {
    in += "2\n";
    for (const std::string& row : factors) in += row + "\n";
  }
  in += "144.0 72.0 18.0 1000.0 1000.0 1.0 0 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 0.0\n0\n" + loading +
        "\n1 0.0 216.0\n0.0694 5.0 0.0 0.01 0.0 0.0\n0.0694 5.0 0.0 0.01 0.0 0.0\n" +
        std::to_string(layer.code) + " 216.0 600.0\n" + layer.properties + "\n" + layer.properties +
        "\n0\n";
  return in;
}

// The generated curves of a p-y curve file without user curves, read back from its lines.
inline std::vector<FileCurve> generated_curves(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return read_file_curves(text);
}

// How many lines of a report start with `start`.
inline std::size_t count_starting(const std::vector<std::string>& lines, const std::string& start) {
  return static_cast<std::size_t>(std::count_if(
      lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); }));
}

}  // namespace torven::testing
