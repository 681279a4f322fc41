#pragma once
// Unit words that label report columns, chosen by the unit mode: US (mode > 0), SI (mode < 0) or
// the generic length/force words (mode 0).

#include <string>

namespace torven {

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
