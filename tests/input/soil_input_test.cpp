/*
 * Checks the p-y modification table, the soil records and the unit-weight tables derived from
 * them. The two readers take text from a StepIO and fill Engine blocks, steered by control values
 * set beforehand. Reading the soil records also builds the unit-weight tables, which the last test
 * builds directly from a SOILIN to cover more profiles. A 7 after the records shows where reading
 * stopped, and values preset in a block stand for what an earlier problem left, to tell kept
 * fields from cleared ones.
 */
#include "input/soil_input.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "input/step_io.h"

namespace torven {
namespace {

using testing::kTooMuchData;
using testing::StepIO;

// The tests compare with EXPECT_EQ, so a plain double 0.036 or 9.81, which differs in about the
// eighth digit, would fail.
constexpr double kGwUS = 0.035999998450279236;  // 0.036 in single precision
constexpr double kGwSI = 9.8100004196167;       // 9.81 in single precision

TEST(PyModification, SupportCountAndRowsAndTheStorageLimit) {
  {
    StepIO step("1\n120 0.8 0.9\n240 0.5 0.6\n7\n");
    Engine& e = *step.engine;
    e.lists.NSPR = 2;
    e.lists.NLOAD = 3;
    e.control.NTB = 1;
    e.control.NSTRUT = 4;
    e.control.NPYM = 2;
    ASSERT_EQ(read_py_modification(e, step.io), Flow::Continue);
    // NTOT = NSPR + NLOAD + NTB + NSTRUT = 2 + 3 + 1 + 4; the size of the modification table does
    // not enter.
    EXPECT_EQ(e.lists.NTOT, 10);
    EXPECT_EQ(e.pymod.NPYM, 2);
    EXPECT_EQ(e.pymod.NPYM2, 2);
    // The leading 1 of the input is KCOMB, read once before the rows. Each row then gives DRF, PRF
    // and YRF, stored from index 1.
    EXPECT_EQ(e.pymod.KCOMB, 1);
    EXPECT_EQ(e.pymod.DRF[2], 240.0);
    EXPECT_EQ(e.pymod.PRF[2], 0.5);
    EXPECT_EQ(e.pymod.YRF[1], 0.9);
    EXPECT_EQ(step.next_int(), 7);
  }
  {
    // No table: no switch and no rows are read; KCOMB keeps an earlier problem's value.
    StepIO step("7\n");
    Engine& e = *step.engine;
    e.pymod.NPYM = 5;
    e.pymod.NPYM2 = 5;
    e.pymod.KCOMB = 2;
    ASSERT_EQ(read_py_modification(e, step.io), Flow::Continue);
    // Both counts are cleared when there is no table; a 5 left over would still announce five rows
    // of the earlier problem.
    EXPECT_EQ(e.pymod.NPYM, 0);
    EXPECT_EQ(e.pymod.NPYM2, 0);
    EXPECT_EQ(e.pymod.KCOMB, 2);
    EXPECT_EQ(step.next_int(), 7);
  }
  {
    StepIO step("7\n");
    Engine& e = *step.engine;
    e.control.NPYM = 52;
    EXPECT_EQ(read_py_modification(e, step.io), Flow::EndRun);
    EXPECT_TRUE(step.has_line(kTooMuchData));
    // The count is refused before it is stored and before any input is read, so 7 is still next.
    EXPECT_EQ(e.pymod.NPYM, 0);
    EXPECT_EQ(step.next_int(), 7);
  }
}

// Record A, record B, the surcharge loads and the layer count line with its layers.
std::string soil_records(const std::string& surcharges, const std::string& layers,
                         const std::string& record_a = "120 12 10 90 150 1 1 0 0\n") {
  // The parts are joined as they stand, so each argument has to end its lines with a newline. The
  // 0.5 that opens record B turns up as Q0.
  return record_a + "0.5 0 0 0 0 0\n" + surcharges + layers;
}

TEST(SoilRecords, ZeroingBySoilCode) {
  // One layer of each code 1..8, each read with the properties 1..6 at the top and 7..12 at the
  // bottom.
  std::string layers = "8 1 0\n";
  for (int code = 1; code <= 8; ++code) {
    // Code 3, for example, gets the depths 30 and 40, so TOPD is 30 and THKIN, the difference, is
    // 10.
    layers += std::to_string(code) + " " + std::to_string(10 * code) + " " +
              std::to_string(10 * code + 10) + "\n1 2 3 4 5 6\n7 8 9 10 11 12\n";
  }
  StepIO step(soil_records("0\n", layers) + "7\n");
  Engine& e = *step.engine;
  e.control.IUNIT = 1;
  ASSERT_EQ(read_soil_records(e, step.io), Flow::Continue);
  EXPECT_EQ(step.next_int(), 7);
  EXPECT_EQ(e.soilcells.FOOT, 12.0);

  enum Prop { C, PHI, E50, KPY };
  // Entry code - 1 names the properties cleared for that code: code 4 loses C and E50, codes 5 and
  // 8 lose nothing. The twelve values read are nonzero and all different, so a missed clearing or
  // a value in the wrong field shows up.
  const std::vector<std::set<Prop>> zeroed = {{PHI, KPY}, {PHI},           {PHI, KPY}, {C, E50},
                                              {},         {PHI, E50, KPY}, {PHI},      {}};
  const SOILIN& s = e.soilin;
  for (int code = 1; code <= 8; ++code) {
    SCOPED_TRACE(code);
    const auto& z = zeroed[static_cast<std::size_t>(code - 1)];
    EXPECT_EQ(s.LTYPE[code], code);
    EXPECT_EQ(s.TOPD[code], 10.0 * code);
    EXPECT_EQ(s.THKIN[code], 10.0);
    // The first and the last value of a property row are kept for all eight codes, so they are
    // compared without looking in the set.
    EXPECT_EQ(s.GAMTOP[code], 1.0);
    EXPECT_EQ(s.GAMBOT[code], 7.0);
    EXPECT_EQ(s.CTOP[code], z.count(C) ? 0.0 : 2.0);
    EXPECT_EQ(s.CBOT[code], z.count(C) ? 0.0 : 8.0);
    EXPECT_EQ(s.PHITOP[code], z.count(PHI) ? 0.0 : 3.0);
    EXPECT_EQ(s.PHIBOT[code], z.count(PHI) ? 0.0 : 9.0);
    EXPECT_EQ(s.E50TOP[code], z.count(E50) ? 0.0 : 4.0);
    EXPECT_EQ(s.E50BOT[code], z.count(E50) ? 0.0 : 10.0);
    EXPECT_EQ(s.KPYTOP[code], z.count(KPY) ? 0.0 : 5.0);
    EXPECT_EQ(s.KPYBOT[code], z.count(KPY) ? 0.0 : 11.0);
    EXPECT_EQ(s.P5TOP[code], 6.0);
    EXPECT_EQ(s.P5BOT[code], 12.0);
  }
}

TEST(SoilRecords, RecordsCellsAndTheSiSurchargeScaling) {
  // A sand layer read with a cohesion of 500 keeps none of it.
  const std::string layers = "1 0 0\n4 0 10\n18 500 30 0.01 9000 0\n19 500 32 0.01 9000 0\n";
  // Record A gives XEXC 3 while XEXC2 is set to 2 below, so a mix-up of the two would show. The
  // slash ends the second surcharge record after its type, and the fields behind it keep what they
  // held.
  StepIO step(soil_records("2\n3 20000 3000 4 500 0.8\n1 /\n", layers, "3 12 10 5 0 1 1 0 0\n") +
              "7\n");
  Engine& e = *step.engine;
  e.control.IUNIT = 2;
  e.control.XEXC2 = 2.0;
  e.surtab.SURMAG[2] = 7000.0;  // left out by its record: kept, and scaled as read
  ASSERT_EQ(read_soil_records(e, step.io), Flow::Continue);
  EXPECT_EQ(step.next_int(), 7);

  const SOILIN& s = e.soilin;
  EXPECT_EQ(s.XEXC, 3.0);
  EXPECT_EQ(s.WA, 12.0);
  EXPECT_EQ(s.WP, 10.0);
  EXPECT_EQ(s.XWB, 5.0);
  EXPECT_EQ(s.XWE, 0.0);
  EXPECT_EQ(s.IWAT, 1);
  EXPECT_EQ(s.Q0, 0.5);
  EXPECT_EQ(s.NL, 1);
  EXPECT_EQ(s.KCYC, 0);
  EXPECT_EQ(s.CTOP[1], 0.0);
  EXPECT_EQ(s.CBOT[1], 0.0);
  EXPECT_EQ(s.PHIBOT[1], 32.0);
  EXPECT_EQ(e.soilcells.WSCALE, 12.0);
  EXPECT_EQ(e.soilcells.KFOOT, 1);
  // 12 times 0.0254 in single precision; the US test above expects a plain 12.
  EXPECT_EQ(e.soilcells.FOOT, 0.30479999631643295);

  const SURTAB& t = e.surtab;
  EXPECT_EQ(t.NSUR, 2);
  EXPECT_EQ(t.SURTYP[1], 3);
  // With IUNIT 2, SURMAG, SURX and SURZ are divided by 1000: 20000 to 20, 3000 to 3 and 500 to
  // 0.5. SURB and SURFAC come through as read.
  EXPECT_EQ(t.SURMAG[1], 20.0);
  EXPECT_EQ(t.SURX[1], 3.0);
  EXPECT_EQ(t.SURB[1], 4.0);
  EXPECT_EQ(t.SURZ[1], 0.5);
  EXPECT_EQ(t.SURFAC[1], 0.8);
  EXPECT_EQ(t.SURTYP[2], 1);
  EXPECT_EQ(t.SURMAG[2], 7.0);

  // SI water below the backfill water table at 5 m; the excavation side holds no soil above the
  // excavation depth of the control data (2 m), not the XEXC of record A.
  ASSERT_EQ(e.uwt.NUWTB, 2);
  EXPECT_EQ(e.uwt.UWTB[1].WB, 0.0);
  EXPECT_EQ(e.uwt.UWTB[2].ZT, 5.0);
  EXPECT_EQ(e.uwt.UWTB[2].WT, kGwSI);
  ASSERT_EQ(e.uwt.NUWTE, 2);
  EXPECT_EQ(e.uwt.UWTE[1].GB, 0.0);
  EXPECT_EQ(e.uwt.UWTE[2].ZT, 2.0);
  // A split does not interpolate: the row from 2 m keeps the layer's top weight of 18, where
  // interpolation towards 19 at 10 m would give 18.2.
  EXPECT_EQ(e.uwt.UWTE[2].GT, 18.0);
  EXPECT_EQ(e.uwt.UWTE[2].WT, kGwSI);
}

TEST(SoilRecords, CountsBeyondTheirTablesEndTheRunKeepingTheBlocks) {
  struct Case {
    const char* name;
    std::string surcharges, layers;
    int nsur;  // NSUR afterwards; 3 is what an earlier problem left
  };
  // A refused surcharge count leaves NSUR at 3. In the second case the surcharge count of 0 was
  // already stored when the layer count was refused, so NSUR is 0 while NL keeps its 2.
  for (const Case& c :
       {Case{"21 surcharges", "21\n", "", 3}, Case{"22 layers", "0\n", "22 1 0\n", 0}}) {
    SCOPED_TRACE(c.name);
    StepIO step(soil_records(c.surcharges, c.layers) + "7\n");
    Engine& e = *step.engine;
    e.surtab.NSUR = 3;
    e.soilin.NL = 2;
    EXPECT_EQ(read_soil_records(e, step.io), Flow::EndRun);
    EXPECT_TRUE(step.has_line(kTooMuchData));
    EXPECT_EQ(e.surtab.NSUR, c.nsur);
    EXPECT_EQ(e.soilin.NL, 2);
    EXPECT_EQ(step.next_int(), 7);
  }
}

// Unit-weight tables of a US profile: layer 1 from `top` to 180 (0.07 at its top, 0.08 at its
// bottom), layer 2 from 180 to 300 (0.06), with water W = GW below each water table.
struct Row {
  // Top and bottom depth, then soil weight and water weight at each. The tables below fill rows by
  // position, so a change of field order changes their meaning.
  double zt, zb, gt, gb, wt, wb;
};
constexpr double W = kGwUS;

struct UwtCase {
  const char* name;
  double top;  // depth of the first layer's top
  // Excavation depth, then the water-table depths of the backfill and excavation sides. Depths
  // outside the profile, such as -10 or 400, make no split; 30 over a profile that starts at 60
  // splits the zero row.
  double xexc2, xwb, xwe;
  std::vector<Row> backfill, excavation;
};

// The excavation side of the third case, traced: 120 cuts layer 1 and clears soil and water above
// it; 200 cuts layer 2 and clears the water above, including that of the row from 120 to 180. That
// row still runs from 0.07 to 0.08, the weights of the whole layer.
const std::vector<UwtCase> kUwtCases = {
    {"profile from 60: zero first row; backfill water inside layer 1 is a split",
     60.0,
     0.0,
     90.0,
     0.0,
     {{0, 60, 0, 0, 0, 0},
      {60, 90, 0.07, 0.08, 0, 0},
      {90, 180, 0.07, 0.08, W, W},
      {180, 300, 0.06, 0.06, W, W}},
     {{0, 60, 0, 0, 0, 0}, {60, 180, 0.07, 0.08, W, W}, {180, 300, 0.06, 0.06, W, W}}},
    {"water tables at a layer top: no split, the rows above lose their water",
     0.0,
     0.0,
     180.0,
     180.0,
     {{0, 180, 0.07, 0.08, 0, 0}, {180, 300, 0.06, 0.06, W, W}},
     {{0, 180, 0.07, 0.08, 0, 0}, {180, 300, 0.06, 0.06, W, W}}},
    {"excavation inside layer 1 and its water table inside layer 2: two splits",
     0.0,
     120.0,
     -10.0,
     200.0,
     {{0, 180, 0.07, 0.08, W, W}, {180, 300, 0.06, 0.06, W, W}},
     {{0, 120, 0, 0, 0, 0},
      {120, 180, 0.07, 0.08, 0, 0},
      {180, 200, 0.06, 0.06, 0, 0},
      {200, 300, 0.06, 0.06, W, W}}},
    {"excavation at a layer top; backfill water above the surface keeps all water",
     60.0,
     180.0,
     30.0,
     0.0,
     {{0, 30, 0, 0, 0, 0},
      {30, 60, 0, 0, 0, 0},
      {60, 180, 0.07, 0.08, W, W},
      {180, 300, 0.06, 0.06, W, W}},
     {{0, 60, 0, 0, 0, 0}, {60, 180, 0, 0, 0, 0}, {180, 300, 0.06, 0.06, W, W}}},
    {"excavation below the last layer: the excavation side is empty; water table at the bottom",
     0.0,
     400.0,
     300.0,
     0.0,
     {{0, 180, 0.07, 0.08, 0, 0}, {180, 300, 0.06, 0.06, 0, 0}},
     {{0, 180, 0, 0, 0, 0}, {180, 300, 0, 0, 0, 0}}},
};

void expect_rows(const Table<UnitWeightRow, kMaxUnitWeightRows>& table, int n,
                 const std::vector<Row>& expected) {
  // ASSERT_EQ leaves only this function on a mismatch, before the loop can index past the expected
  // rows; the caller goes on to its next check.
  ASSERT_EQ(n, static_cast<int>(expected.size()));
  for (int i = 1; i <= n; ++i) {
    SCOPED_TRACE(i);
    const UnitWeightRow& r = table[i];
    const Row& x = expected[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(r.ZT, x.zt);
    EXPECT_EQ(r.ZB, x.zb);
    EXPECT_EQ(r.GT, x.gt);
    EXPECT_EQ(r.GB, x.gb);
    EXPECT_EQ(r.WT, x.wt);
    EXPECT_EQ(r.WB, x.wb);
  }
}

TEST(UnitWeightTables, ZeroRowSplitsAndClearingInTheirOrder) {
  for (const UwtCase& c : kUwtCases) {
    SCOPED_TRACE(c.name);
    SOILIN s;
    s.NL = 2;
    s.TOPD[1] = c.top;
    // Keeps the bottom of layer 1 at 180 in each case: a top of 60 gives a thickness of 120, a top
    // of 0 gives 180. Layer 2 then follows without a gap.
    s.THKIN[1] = 180.0 - c.top;
    s.GAMTOP[1] = 0.07;
    s.GAMBOT[1] = 0.08;
    s.TOPD[2] = 180.0;
    s.THKIN[2] = 120.0;
    s.GAMTOP[2] = 0.06;
    s.GAMBOT[2] = 0.06;
    s.XWB = c.xwb;
    s.XWE = c.xwe;
    UWT uwt;
    // Unit code 1 goes with the US water weight expected in the rows. The excavation depth is an
    // argument of its own and is not taken from the XEXC of SOILIN, which this test leaves unset.
    build_unit_weight_tables(s, 1, c.xexc2, uwt);
    // UWTOFF is the top of the first layer even when a zero row lies above it: 60 in the first
    // case, although row 1 starts at 0.
    EXPECT_EQ(uwt.UWTOFF, c.top);
    {
      SCOPED_TRACE("backfill");
      expect_rows(uwt.UWTB, uwt.NUWTB, c.backfill);
    }
    {
      SCOPED_TRACE("excavation");
      expect_rows(uwt.UWTE, uwt.NUWTE, c.excavation);
    }
  }
}

}  // namespace
}  // namespace torven
