#pragma once
// Tie backs and struts (rakers): each becomes a linear spring of the analysed strip at one
// station, with a horizontal stiffness and a prestress force; and the wale records.

#include "common/engine.h"
#include "common/run_io.h"

namespace torven {

// The values of an anchor record. They persist from one anchor record to the next, so an item
// that a record leaves out keeps the value of the record before.
struct AnchorRecord {
  double depth = 0.0;
  double area = 0.0;
  double modulus = 0.0;
  double unbonded = 0.0;
  double angle = 0.0;  // degrees
  double spacing = 0.0;
  double prestress = 0.0;  // tie backs only
};

// Reads the record of anchor j (a tie back when j <= ntb, else a strut), keeps its fields in
// `anchors` and computes ANSTA, ANK and ANF0. An anchor outside the station tables, or one whose
// stiffness or force would divide by zero, ends the run in order.
Flow read_anchor(RecordReader& in, TextOut& report, const CONTROL& control, Anchors& anchors,
                 AnchorRecord& record, int j, int ntb);

// The tie-back and strut echo blocks, with the wale line when wales are considered.
void echo_anchors(TextOut& report, const UNITW& words, const CONTROL& control,
                  const Anchors& anchors, int ntb, int nstrut);

// The wale records (when KWALE > 0): their count, then one record each.
Flow read_wales(RecordReader& in, TextOut& report, const CONTROL& control, Wales& wales);

}  // namespace torven
