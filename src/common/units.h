#pragma once
// Unit words that label report columns, chosen by the unit mode: US (mode > 0), SI (mode < 0) or
// the generic length/force words (mode 0); the feet/inches conversion of the US system and the pi
// of the angle and surcharge formulas.

#include <string>

namespace torven {

// US lengths are read in feet and held in inches.
inline constexpr double kInchesPerFoot = 12.0;
constexpr double inches(double feet) {
  return kInchesPerFoot * feet;
}
constexpr double feet(double inches) {
  return inches / kInchesPerFoot;
}
// A depth of the internal length unit as the report shows it: feet for unit system 1 (US), the
// internal unit otherwise.
constexpr double depth_shown(double depth, int iunit) {
  return iunit == 1 ? feet(depth) : depth;
}

// Pi as the engine takes it: 3.1416 in single precision.
inline constexpr double kPi4 = double(3.1416f);

struct UNITW {
  std::string UDEP3 = "        ";  // 8
  std::string UDEP2 = "        ";  // 8
  std::string USML2 = "  ";        // 2
  std::string UFRC3A = "   ";      // 3
  std::string ULEN3 = "   ";       // 3
  std::string UFRC4 = "    ";      // 4
  std::string ULEN2 = "  ";        // 2
  std::string UFRC3 = "   ";       // 3
  std::string USLASH = " ";        // 1
  std::string UDASH = " ";         // 1
  std::string UPOW = "  ";         // 2
  std::string UTWO = " ";          // 1
  std::string UTHREE = "   ";      // 3
  std::string UFOUR = " ";         // 1
  std::string URAD = "   ";        // 3
};

// Fills the words for the mode; the fixed words (/, -, **, 2, 3, 4, RAD) are written in every case.
void SETUNT(UNITW& words, int mode);

}  // namespace torven
