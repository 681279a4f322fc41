#pragma once
// Wall sections, cross sections, their stiffness values and their moment-curvature sets. Every
// table is 1-based: entry k is at index k (only CNTAX[b] starts at 0, with the set count).
// Entries beyond the counts of the current problem keep what an earlier problem left.

#include <cstddef>
#include <string>

#include "common/table.h"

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
  Table<double, kMaxWallSections> XSTOP{};  // top depth (ft US, m SI)
  Table<double, kMaxWallSections> XSBOT{};  // bottom depth
  Table<int, kMaxWallSections> ISECX{};     // cross-section number
};

// The fields of every cross section, as read. DIMT/DIMB hold columns 1..8, PROPT/PROPB 1..10,
// ICSB 1..8.
struct CrossSections {
  using Dims = Table<double, 8>;
  using Props = Table<double, 10>;
  using Codes = Table<int, 8>;
  template <class T>
  using PerRow = Table<T, kMaxCrossSectionRows>;

  PerRow<int> ICSD{};    // first two header values; never used
  PerRow<int> ISHAPE{};  // shape code of an elastic section
  PerRow<int> INLIN{};   // 0 elastic, other nonlinear
  PerRow<std::string> CSNAME{};
  PerRow<double> WSEC{};  // main width, in the section's dimension unit
  PerRow<Dims> DIMT{};
  PerRow<Props> PROPT{};  // 4 moment of inertia, 9 Young modulus
  PerRow<double> PROPTX{};
  PerRow<int> ITAPER{};  // > 0: separate bottom records
  PerRow<Dims> DIMB{};
  PerRow<Props> PROPB{};
  PerRow<double> PROPBX{};
  PerRow<Codes> ICSB{};
  PerRow<double> WTHK{};
  PerRow<std::string> STNAME{};

  // The records of a nonlinear section: NLDIM columns 1..40 (dimensions, strengths, moduli),
  // NLINT columns 1..36 (column 1 the type NLTYP), the bar and strand rows of 5 columns
  // (1 further value, 2 diameter, 3 area, 4 y, 5 z) and the two lists of further values. A
  // problem has at most 20 cross sections (checked where they are read), so these hold 20 rows.
  // They are large, so without an initializer (common/engine.h).
  template <class T>
  using PerNonlinearRow = Table<T, kMaxStiffnessEntries>;
  using Bar = Table<double, 5>;
  PerNonlinearRow<Table<double, 40>> NLDIM;
  PerNonlinearRow<Table<int, 36>> NLINT;
  PerNonlinearRow<std::string> NLNAME{};  // AISC section name
  PerNonlinearRow<Table<Bar, kMaxBars>> NLBAR;
  PerNonlinearRow<Table<Bar, kMaxStrands>> NLSTR;
  PerNonlinearRow<Table<double, kMaxListValues>> NLLST1;
  PerNonlinearRow<Table<double, kMaxListValues>> NLLST2;

  int NLTYP(int row) const { return NLINT[row][1]; }
};

// Moment of inertia and Young modulus at top and bottom of each elastic cross section (internal
// units: in^4 and lb/in^2 US, m^4 and kN/m^2 SI).
struct SectionStiffness {
  Table<double, kMaxStiffnessEntries> SECI{};
  Table<double, kMaxStiffnessEntries> SECE{};
  Table<double, kMaxStiffnessEntries> SECIB{};
  Table<double, kMaxStiffnessEntries> SECEB{};
};

// The moment-curvature sets of every cross section. CNTAX[b][0] is the number of sets of section b
// and CNTAX[b][m] the number of points of set m. Only set 1 is ever used (the stiffness update and
// the echo), so only its points are kept: MGEN[b][k] and PHIGEN[b][k] are point k of set 1. The
// points of the other sets are read past.
struct MomentCurvatureSets {
  // Every table is large, so without an initializer (common/engine.h).
  template <class T>
  using PerSection = Table<T, kMaxStiffnessEntries>;
  PerSection<Table<int, kMaxAxialSets, 0>> CNTAX;
  PerSection<Table<double, kMaxAxialSets>> AXGEN;
  PerSection<Table<double, kMaxAxialSets>> AXGEN2;  // never used
  PerSection<Table<double, kMaxSetPoints>> MGEN;
  PerSection<Table<double, kMaxSetPoints>> PHIGEN;
};

// The user-defined moment-curvature sets: set s has NPTUS[s] points MUS[s][k], PHIUS[s][k].
struct UserSets {
  Table<double, kMaxUserSets> AXTUS{};
  Table<int, kMaxUserSets> NPTUS{};
  // Large, so without an initializer (common/engine.h).
  Table<Table<double, kMaxUserSetPoints>, kMaxUserSets> MUS;
  Table<Table<double, kMaxUserSetPoints>, kMaxUserSets> PHIUS;
};

}  // namespace torven
