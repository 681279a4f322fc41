#pragma once
// What the station lists keep for the later steps of a problem (couples, springs, support depths),
// the tie backs and struts, and the wale records. Tables are 1-based; entries
// beyond the counts of the current problem keep what an earlier problem left.

#include "common/table.h"

namespace torven {

inline constexpr int kMaxLoadRecords = 51;    // first station list
inline constexpr int kMaxSpringRecords = 20;  // second station list, before the anchors
inline constexpr int kMaxAnchors = 20;        // tie backs, then struts
inline constexpr int kMaxWales = 20;

struct StationLists {
  int NLOAD = 0;                         // records of the first list
  Table<int, kMaxLoadRecords> MST{};     // station of the couple of record k
  Table<double, kMaxLoadRecords> MCP{};  // force of that couple: T / (2 DELX)
  int NSPR = 0;                          // spring records of the second list
  Table<int, kMaxSpringRecords> SPFROM{};
  Table<int, kMaxSpringRecords> SPTO{};
  Table<double, kMaxSpringRecords> SPRS{};  // transverse spring stiffness
  Table<double, kMaxSpringRecords> SPRR{};  // rotational stiffness
  double ZSUP1 = 0.0;                       // depth of the first support (internal length units)
  double ZSUPN = 0.0;                       // depth of the last support
  int NTOT = 0;                             // number of supports
};

// Anchor j: tie backs 1..NTB, then struts NTB+1..NTB+NSTRUT. All as read except ANSTA, ANK, ANF0.
struct Anchors {
  Table<int, kMaxAnchors> ANSTA{};     // station
  Table<double, kMaxAnchors> ANDEP{};  // depth below the wall top (ft US, m SI)
  Table<double, kMaxAnchors> ANANG{};  // horizontal angle, degrees
  Table<double, kMaxAnchors> ANK{};    // horizontal stiffness per station
  Table<double, kMaxAnchors> ANF0{};   // horizontal prestress force per station
  Table<double, kMaxAnchors> ANAREA{};
  Table<double, kMaxAnchors> ANE{};
  Table<double, kMaxAnchors> ANLUNB{};  // unbonded length
  Table<double, kMaxAnchors> ANSPAC{};  // spacing along the wall
  Table<double, kMaxAnchors> ANPRE{};   // prestress force; 0 for struts
};

// The wale records: kept as read, used by no computation.
struct Wales {
  int NWALE = 0;
  Table<int, kMaxWales> code{};                // the integer of record k
  Table<Table<double, 3>, kMaxWales> value{};  // its three reals
};

}  // namespace torven
