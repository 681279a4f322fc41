/*
 * Copies the unit words of the chosen system from a constant table into the caller's UNITW, then
 * writes the words that are the same in every system, so a call leaves no word of an earlier mode
 * behind.
 */
#include "common/units.h"

namespace torven {
namespace {

// The words that change with the unit mode, in the order of the block.
struct WordSet {
  const char* UDEP3;
  const char* UDEP2;
  const char* USML2;
  const char* UFRC3A;
  const char* ULEN3;
  const char* UFRC4;
  const char* ULEN2;
  const char* UFRC3;
};

// Values match WordSet by position, and their blanks count: UDEP3 has eight characters, UFRC4
// four.
constexpr WordSet kUS{" FT     ", "FT      ", "IN", "LBS", " IN", " LBS", "IN", "LBS"};
constexpr WordSet kSI{"  M     ", " M      ", "MM", " KN", "  M", "  KN", " M", " KN"};
constexpr WordSet kGeneric{"  L     ", " L      ", " L", "  F", "  L", "   F", " L", "  F"};

}  // namespace

void SETUNT(UNITW& words, int mode) {
  const WordSet& set = mode > 0 ? kUS : (mode < 0 ? kSI : kGeneric);
  words.UDEP3 = set.UDEP3;
  words.UDEP2 = set.UDEP2;
  words.USML2 = set.USML2;
  words.UFRC3A = set.UFRC3A;
  words.ULEN3 = set.ULEN3;
  words.UFRC4 = set.UFRC4;
  words.ULEN2 = set.ULEN2;
  words.UFRC3 = set.UFRC3;
  words.USLASH = "/";
  words.UDASH = "-";
  words.UPOW = "**";
  words.UTWO = "2";
  words.UTHREE = "3  ";
  words.UFOUR = "4";
  words.URAD = "RAD";
}

}  // namespace torven
