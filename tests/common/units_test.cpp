#include "common/units.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "report/layout_writer.h"

namespace torven {
namespace {

std::string all_words(const UNITW& u) {
  return u.UDEP3 + "|" + u.UDEP2 + "|" + u.USML2 + "|" + u.UFRC3A + "|" + u.ULEN3 + "|" + u.UFRC4 +
         "|" + u.ULEN2 + "|" + u.UFRC3 + "|" + u.USLASH + "|" + u.UDASH + "|" + u.UPOW + "|" +
         u.UTWO + "|" + u.UTHREE + "|" + u.UFOUR + "|" + u.URAD;
}

const struct {
  int mode;
  const char* words;
  const char* labels;  // UDEP3 in A3, UDEP2 in A2, and a modulus label
} kSets[] = {
    {1, " FT     |FT      |IN|LBS| IN| LBS|IN|LBS|/|-|**|2|3  |4|RAD", " FT|FT|LBS/IN**2"},
    {7, " FT     |FT      |IN|LBS| IN| LBS|IN|LBS|/|-|**|2|3  |4|RAD", " FT|FT|LBS/IN**2"},
    {-1, "  M     | M      |MM| KN|  M|  KN| M| KN|/|-|**|2|3  |4|RAD", "  M| M| KN/ M**2"},
    {0, "  L     | L      | L|  F|  L|   F| L|  F|/|-|**|2|3  |4|RAD", "  L| L|  F/ L**2"},
};

TEST(Setunt, FillsTheWordsOfTheMode) {
  static const Layout kLabels{"(A3,'|',A2,'|',A3,A1,A2,A2,A1)"};
  for (const auto& c : kSets) {
    UNITW u;
    SETUNT(u, c.mode);
    EXPECT_EQ(all_words(u), c.words) << c.mode;
    std::ostringstream os;
    TextOut out(os);
    write(out, kLabels, {u.UDEP3, u.UDEP2, u.UFRC3A, u.USLASH, u.ULEN2, u.UPOW, u.UTWO});
    EXPECT_EQ(os.str(), std::string(c.labels) + "\n") << c.mode;
  }
}

TEST(Setunt, EachCallRewritesEveryWord) {
  // SETUNT keeps nothing of an earlier call: a problem keeps its words only because the caller
  // passes the mode it kept.
  UNITW u;
  SETUNT(u, 1);
  SETUNT(u, 0);
  EXPECT_EQ(all_words(u), kSets[3].words);
}

}  // namespace
}  // namespace torven
