#pragma once
// What the station lists keep for the later steps of a problem (couples, springs, support depths),
// the tie backs and struts, and the wale records. Tables are 1-based (index 0 unused); entries
// beyond the counts of the current problem keep what an earlier problem left.

#include <array>

namespace torven {

inline constexpr int kMaxLoadRecords = 51;    // first station list
inline constexpr int kMaxSpringRecords = 20;  // second station list, before the anchors
inline constexpr int kMaxAnchors = 20;        // tie backs, then struts
inline constexpr int kMaxWales = 20;

struct StationLists {
  int NLOAD = 0;                                  // records of the first list
  std::array<int, kMaxLoadRecords + 1> MST{};     // station of the couple of record k
  std::array<double, kMaxLoadRecords + 1> MCP{};  // force of that couple: T / (2 DELX)
  int NSPR = 0;                                   // spring records of the second list
  std::array<int, kMaxSpringRecords + 1> SPFROM{};
  std::array<int, kMaxSpringRecords + 1> SPTO{};
  std::array<double, kMaxSpringRecords + 1> SPRS{};  // transverse spring stiffness
  std::array<double, kMaxSpringRecords + 1> SPRR{};  // rotational stiffness
  double ZSUP1 = 0.0;  // depth of the first support (internal length units)
  double ZSUPN = 0.0;  // depth of the last support
  int NTOT = 0;        // number of supports
};

// Anchor j: tie backs 1..NTB, then struts NTB+1..NTB+NSTRUT. All as read except ANSTA, ANK, ANF0.
struct Anchors {
  std::array<int, kMaxAnchors + 1> ANSTA{};     // station
  std::array<double, kMaxAnchors + 1> ANDEP{};  // depth below the wall top (ft US, m SI)
  std::array<double, kMaxAnchors + 1> ANANG{};  // horizontal angle, degrees
  std::array<double, kMaxAnchors + 1> ANK{};    // horizontal stiffness per station
  std::array<double, kMaxAnchors + 1> ANF0{};   // horizontal prestress force per station
  std::array<double, kMaxAnchors + 1> ANAREA{};
  std::array<double, kMaxAnchors + 1> ANE{};
  std::array<double, kMaxAnchors + 1> ANLUNB{};  // unbonded length
  std::array<double, kMaxAnchors + 1> ANSPAC{};  // spacing along the wall
  std::array<double, kMaxAnchors + 1> ANPRE{};   // prestress force; 0 for struts
};

// The wale records: kept as read, used by no computation.
struct Wales {
  int NWALE = 0;
  std::array<int, kMaxWales + 1> code{};                     // the integer of record k
  std::array<std::array<double, 4>, kMaxWales + 1> value{};  // its three reals, columns 1..3
};

}  // namespace torven
