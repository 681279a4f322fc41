#pragma once
// Wall sections, cross sections, their stiffness values and their moment-curvature sets. Every
// table is 1-based: entry k is at index k, index 0 is unused (except CNTAX[b][0], the set count).
// Entries beyond the counts of the current problem keep what an earlier problem left.

#include <array>
#include <cstddef>
#include <string>

namespace torven {

inline constexpr int kMaxWallSections = 20;
inline constexpr int kMaxCrossSectionRows = 100;  // rows of the cross-section tables
inline constexpr int kMaxStiffnessEntries = 20;   // SECI..SECEB: a problem has at most 20 sections
inline constexpr int kMaxAxialSets = 100;         // moment-curvature sets per cross section
inline constexpr int kMaxSetPoints = 200;         // points per moment-curvature set
inline constexpr int kMaxUserSets = 20;
inline constexpr int kMaxUserSetPoints = 100;
inline constexpr int kMaxBars = 100;        // longitudinal bars of a nonlinear section
inline constexpr int kMaxStrands = 100;     // prestressing strands of a nonlinear section
inline constexpr int kMaxListValues = 100;  // values of each further list (records N11, N14)
inline constexpr std::size_t kSectionNameLength = 80;

// The depth ranges of the wall and the cross section each is built of.
struct WallSections {
  std::array<double, kMaxWallSections + 1> XSTOP{};  // top depth (ft US, m SI)
  std::array<double, kMaxWallSections + 1> XSBOT{};  // bottom depth
  std::array<int, kMaxWallSections + 1> ISECX{};     // cross-section number
};

// The fields of every cross section, as read. DIMT/DIMB hold columns 1..8, PROPT/PROPB 1..10,
// ICSB 1..8 (column 0 unused).
struct CrossSections {
  using Dims = std::array<double, 9>;
  using Props = std::array<double, 11>;
  using Codes = std::array<int, 9>;
  static constexpr int kRows = kMaxCrossSectionRows + 1;

  std::array<int, kRows> ICSD{};    // first two header values; never used
  std::array<int, kRows> ISHAPE{};  // shape code of an elastic section
  std::array<int, kRows> INLIN{};   // 0 elastic, other nonlinear
  std::array<std::string, kRows> CSNAME{};
  std::array<double, kRows> WSEC{};  // main width, in the section's dimension unit
  std::array<Dims, kRows> DIMT{};
  std::array<Props, kRows> PROPT{};  // 4 moment of inertia, 9 Young modulus
  std::array<double, kRows> PROPTX{};
  std::array<int, kRows> ITAPER{};  // > 0: separate bottom records
  std::array<Dims, kRows> DIMB{};
  std::array<Props, kRows> PROPB{};
  std::array<double, kRows> PROPBX{};
  std::array<Codes, kRows> ICSB{};
  std::array<double, kRows> WTHK{};
  std::array<std::string, kRows> STNAME{};

  // The records of a nonlinear section: NLDIM columns 1..40 (dimensions, strengths, moduli),
  // NLINT columns 1..36 (column 1 the type NLTYP), the bar and strand rows of 5 columns
  // (1 further value, 2 diameter, 3 area, 4 y, 5 z) and the two lists of further values. A
  // problem has at most 20 cross sections (checked where they are read), so these hold 20 rows.
  static constexpr int kNonlinearRows = kMaxStiffnessEntries + 1;
  using Bar = std::array<double, 6>;
  std::array<std::array<double, 41>, kNonlinearRows> NLDIM{};
  std::array<std::array<int, 37>, kNonlinearRows> NLINT{};
  std::array<std::string, kNonlinearRows> NLNAME{};  // AISC section name
  std::array<std::array<Bar, kMaxBars + 1>, kNonlinearRows> NLBAR{};
  std::array<std::array<Bar, kMaxStrands + 1>, kNonlinearRows> NLSTR{};
  std::array<std::array<double, kMaxListValues + 1>, kNonlinearRows> NLLST1{};
  std::array<std::array<double, kMaxListValues + 1>, kNonlinearRows> NLLST2{};

  int NLTYP(std::size_t row) const { return NLINT[row][1]; }
};

// Moment of inertia and Young modulus at top and bottom of each elastic cross section (internal
// units: in^4 and lb/in^2 US, m^4 and kN/m^2 SI).
struct SectionStiffness {
  std::array<double, kMaxStiffnessEntries + 1> SECI{};
  std::array<double, kMaxStiffnessEntries + 1> SECE{};
  std::array<double, kMaxStiffnessEntries + 1> SECIB{};
  std::array<double, kMaxStiffnessEntries + 1> SECEB{};
};

// The moment-curvature sets of every cross section. CNTAX[b][0] is the number of sets of section b
// and CNTAX[b][m] the number of points of set m. Only set 1 is ever used (the stiffness update and
// the echo), so only its points are kept: MGEN[b][k] and PHIGEN[b][k] are point k of set 1. The
// points of the other sets are read past.
struct MomentCurvatureSets {
  static constexpr int kSections = kMaxStiffnessEntries + 1;
  std::array<std::array<int, kMaxAxialSets + 1>, kSections> CNTAX{};
  std::array<std::array<double, kMaxAxialSets + 1>, kSections> AXGEN{};
  std::array<std::array<double, kMaxAxialSets + 1>, kSections> AXGEN2{};  // never used
  std::array<std::array<double, kMaxSetPoints + 1>, kSections> MGEN{};
  std::array<std::array<double, kMaxSetPoints + 1>, kSections> PHIGEN{};
};

// The user-defined moment-curvature sets: set s has NPTUS[s] points MUS[s][k], PHIUS[s][k].
struct UserSets {
  std::array<double, kMaxUserSets + 1> AXTUS{};
  std::array<int, kMaxUserSets + 1> NPTUS{};
  std::array<std::array<double, kMaxUserSetPoints + 1>, kMaxUserSets + 1> MUS{};
  std::array<std::array<double, kMaxUserSetPoints + 1>, kMaxUserSets + 1> PHIUS{};
};

}  // namespace torven
