#include "input/station_lists.h"

#include <algorithm>

#include "input/anchors.h"
#include "input/range_machine.h"
#include "report/early_end.h"
#include "report/layout_writer.h"

namespace torven {
namespace {

void write_heading(TextOut& report, const UNITW& w) {
  static const Layout kHeading{
      "(/,/,/,"
      "6X,'**************************************************',/,"
      "6X,'*        STIFFNESS AND LOAD DATA                 *',/,"
      "6X,'**************************************************',/,/,"
      "6X,'EI - FLEXURAL RIGIDITY,  Q - TRANSVERSE LOAD,',/,"
      "6X,'S - STIFFNESS OF TRANSVERSE RESISTANCE,',/,"
      "6X,'T - TORQUE,              P - AXIAL LOAD,',/,"
      "6X,'R - STIFFNESS OF TORSIONAL RESISTANCE.',/,/,/,"
      "'     FROM TO CONTD     EI         Q        S','        T         R         P')"};
  static const Layout kUnits{
      "(18X,A4,A1,A2,A2,A1,4X,A4,4X,A4,A1,A2,3X,A3,A1,A3,2X,A3,A1,A3,4X,A4)"};
  write(report, kHeading);
  write(report, kUnits,
        {w.UFRC4, w.UDASH, w.ULEN2, w.UPOW, w.UTWO, w.UFRC4, w.UFRC4, w.USLASH, w.ULEN2, w.ULEN3,
         w.UDASH, w.UFRC3, w.ULEN3, w.UDASH, w.UFRC3, w.UFRC4});
}

bool in_tables(const StationRecord& record) {
  return StationTable::holds(record.from) && StationTable::holds(record.to);
}

// Each wall section is a linear range of flexural stiffness from its top to its bottom: an
// opening and a closing record through the machine.
Flow wall_section_ranges(TextOut& report, const Engine& engine, STATIONS& st) {
  const CONTROL& control = engine.control;
  if (control.NWS > kMaxWallSections) return too_much_data(report);
  RangeMachine machine({&st.EI, nullptr, nullptr, nullptr, nullptr, nullptr});
  for (int k = 1; k <= control.NWS; ++k) {
    const int i = engine.wallsec.ISECX[k];
    if (i < 1 || i > control.NCS || i > kMaxStiffnessEntries) return too_much_data(report);
    const std::optional<int> top = station_of_depth(engine.wallsec.XSTOP[k], control);
    const std::optional<int> bottom = station_of_depth(engine.wallsec.XSBOT[k], control);
    if (!top || !bottom) return too_much_data(report);
    const double ei_top = engine.stiff.SECI[i] * engine.stiff.SECE[i];
    const double ei_bottom = engine.stiff.SECIB[i] * engine.stiff.SECEB[i];
    const StationRecord opening{2, *top, *top, {ei_top}, {ei_top}};
    const StationRecord closing{1, *bottom, *bottom, {ei_bottom}, {ei_bottom}};
    if (machine.apply(report, opening) == Flow::EndRun ||
        machine.apply(report, closing) == Flow::EndRun) {
      return Flow::EndRun;
    }
  }
  return Flow::Continue;
}

// The depths of the shallowest and the deepest one-station record of a list, whatever the order
// of the records: the first and the last support of the apparent pressure diagrams.
struct SupportRange {
  bool any = false;
  double shallowest = 0.0;
  double deepest = 0.0;

  void add(double depth) {
    shallowest = any ? std::min(shallowest, depth) : depth;
    deepest = any ? std::max(deepest, depth) : depth;
    any = true;
  }
  // The first list sets the depths, 0 without such records; the second list overrides them when it
  // has such records.
  void put(StationLists& lists, bool first) const {
    if (!any && !first) return;
    lists.ZSUP1 = shallowest;
    lists.ZSUPN = deepest;
  }
};

// The first list: transverse load, torque and axial load. The axial load enters the tables
// negated; the echo shows it as read.
Flow first_list(RecordReader& in, TextOut& report, const CONTROL& control, StationLists& lists,
                STATIONS& st) {
  int count = lists.NLOAD;
  in.read(count);
  if (count > kMaxLoadRecords) return too_much_data(report);
  lists.NLOAD = count;
  RangeMachine machine({nullptr, &st.QBASE, nullptr, &st.T, nullptr, &st.P});
  StationRecord record;  // persists, so an item left out keeps the previous record's value
  double q = 0.0;
  double t = 0.0;
  double p = 0.0;
  SupportRange supports;
  for (int k = 1; k <= count; ++k) {
    in.read(record.lcontd, record.from, record.to, q, t, p);
    if (!in_tables(record)) return too_much_data(report);
    // A torque is carried in the result tables as a couple of two forces one increment apart.
    lists.MST[k] = t != 0.0 ? record.from : 0;
    lists.MCP[k] = t != 0.0 ? t / (2.0 * control.DELX) : 0.0;
    if (record.from == record.to) supports.add(record.from * control.DELX);
    const double ei = st.EI[record.from];  // shown only: this list adds no stiffness
    record.values = {ei, q, 0.0, t, 0.0, -p};
    record.shown = {ei, q, 0.0, t, 0.0, p};
    if (machine.apply(report, record) == Flow::EndRun) return Flow::EndRun;
  }
  supports.put(lists, true);
  return Flow::Continue;
}

// The second list: spring records, then one one-station record per tie back and per strut.
Flow second_list(RecordReader& in, TextOut& report, Engine& engine, STATIONS& st) {
  const CONTROL& control = engine.control;
  StationLists& lists = engine.lists;
  int count = lists.NSPR;
  in.read(count);
  if (count > kMaxSpringRecords) return too_much_data(report);
  lists.NSPR = count;
  const int springs = std::max(count, 0);
  const int ntb = std::max(control.NTB, 0);
  const int nstrut = std::max(control.NSTRUT, 0);
  // Compared one at a time: two counts near the integer limit would overflow their sum.
  if (ntb > kMaxAnchors || nstrut > kMaxAnchors - ntb) return too_much_data(report);
  lists.NTOT = springs + ntb + nstrut;

  RangeMachine machine({nullptr, &st.QBASE, &st.SBASE, &st.T, &st.R, &st.P});
  StationRecord spring;  // persist, so an item left out keeps the previous record's value
  double s = 0.0;
  double r = 0.0;
  AnchorRecord anchor;
  SupportRange supports;
  for (int k = 1; k <= lists.NTOT; ++k) {
    StationRecord record;
    if (k <= springs) {
      in.read(spring.from, spring.to, spring.lcontd, s, r);
      if (!in_tables(spring)) return too_much_data(report);
      lists.SPFROM[k] = spring.from;
      lists.SPTO[k] = spring.to;
      lists.SPRS[k] = s;
      lists.SPRR[k] = r;
      record = spring;
      record.values = {0.0, 0.0, s, 0.0, r, 0.0};
    } else {
      const int j = k - springs;
      if (read_anchor(in, report, control, engine.anchors, anchor, j, ntb) == Flow::EndRun) {
        return Flow::EndRun;
      }
      const int station = engine.anchors.ANSTA[j];
      record = {1, station, station, {0.0, engine.anchors.ANF0[j], engine.anchors.ANK[j]}, {}};
    }
    if (record.from == record.to) supports.add(record.from * control.DELX);
    record.values[kStiffness] = st.EI[record.from];  // shown only
    record.shown = record.values;
    if (machine.apply(report, record) == Flow::EndRun) return Flow::EndRun;
  }
  supports.put(lists, false);
  echo_anchors(report, engine.unitw, control, engine.anchors, ntb, nstrut);
  return Flow::Continue;
}

}  // namespace

Flow read_station_lists(Engine& engine, RunIO& io) {
  STATIONS& st = engine.stations;
  write_heading(io.report, engine.unitw);
  if (wall_section_ranges(io.report, engine, st) == Flow::EndRun ||
      first_list(io.input, io.report, engine.control, engine.lists, st) == Flow::EndRun ||
      second_list(io.input, io.report, engine, st) == Flow::EndRun) {
    return Flow::EndRun;
  }
  return read_wales(io.input, io.report, engine.control, engine.wales);
}

}  // namespace torven
