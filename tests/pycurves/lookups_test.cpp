#include "pycurves/lookups.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/failures.h"

namespace torven {
namespace {

// A strength table with the same (depth, value) rows in every column, so that each lookup reads
// its own column and the step rule alone decides.
PYCOM strength_table(const std::vector<std::pair<double, double>>& rows) {
  PYCOM py;
  py.NSTR = static_cast<int>(rows.size());
  for (int i = 1; i <= py.NSTR; ++i) {
    const auto& [x, v] = rows[static_cast<std::size_t>(i - 1)];
    py.XSTR[i] = x;
    py.CSTR[i] = v;
    py.KPYSTR[i] = v;
    py.E50STR[i] = v;
    py.PHISTR[i] = v;
  }
  return py;
}

enum class Lookup { C, K, E50, Phi };

double lookup(Lookup which, const PYCOM& py, double x) {
  std::ostringstream console;
  switch (which) {
    case Lookup::C:
      return CINTP(py, x, console);
    case Lookup::K:
      return KINTP(py, x, console);
    case Lookup::E50:
      return EINTP(py, x);
    case Lookup::Phi:
      return PHINTP(py, x, console);
  }
  return 0.0;
}

const std::vector<std::pair<double, double>> kTwoSublayers{
    {0, 1.0}, {120, 3.0}, {120, 5.0}, {240, 6.0}};

TEST(StrengthLookups, StepRuleAndSublayerBoundaries) {
  const std::vector<Lookup> kMeanLookups{Lookup::K, Lookup::E50, Lookup::Phi};
  const std::vector<Lookup> kAll{Lookup::C, Lookup::K, Lookup::E50, Lookup::Phi};
  struct Case {
    std::vector<std::pair<double, double>> rows;
    std::vector<Lookup> lookups;
    double x;
    double expected;
  };
  const std::vector<Case> cases{
      {kTwoSublayers, kAll, 60.0, 2.0},               // linear within a sublayer
      {kTwoSublayers, kAll, 180.0, 5.5},              // the lower sublayer's own line
      {kTwoSublayers, kAll, -10.0, 1.0 - 1.0 / 6.0},  // above the top: the first two rows' line
      {kTwoSublayers, {Lookup::C}, 120.0, 5.0},       // strength: the lower sublayer's top
      {kTwoSublayers, kMeanLookups, 120.0, 4.0},      // the others: the mean at the boundary
      {kTwoSublayers, kAll, 240.0, 6.0},
      // The lower top value missing: the upper bottom value.
      {{{0, 1.0}, {120, 3.0}, {120, 0.0}, {240, 6.0}}, kAll, 120.0, 3.0},
      // The upper bottom value missing: the lower top value.
      {{{0, 1.0}, {120, 0.0}, {120, 5.0}, {240, 6.0}}, kAll, 120.0, 5.0},
      // A repeated last depth: the first row at that depth, no averaging.
      {{{0, 1.0}, {120, 3.0}, {240, 6.0}, {240, 7.0}}, kAll, 240.0, 6.0},
      // An inner row depth that is not repeated takes its own value.
      {{{0, 1.0}, {120, 3.0}, {240, 6.0}}, kAll, 120.0, 3.0},
      // First two rows at one depth: above them the top row's value, never a division by 0.
      {{{0, 1.0}, {0, 3.0}, {0, 5.0}, {240, 6.0}}, kAll, -0.1, 1.0},
  };
  for (const Case& c : cases) {
    const PYCOM py = strength_table(c.rows);
    for (const Lookup which : c.lookups) {
      EXPECT_NEAR(lookup(which, py, c.x), c.expected, 1e-12)
          << "lookup " << static_cast<int>(which) << " at " << c.x << " over " << c.rows.size()
          << " rows";
    }
  }
}

// The console text of a lookup beyond the table, once, as its layout writes it: an empty line,
// the warning, the value in D9.1 and the name of the table.
std::string beyond_warning(const std::string& gap, const std::string& table) {
  return "\n" + std::string(29, ' ') + "**** WARNING ****\n" + "     THE VALUE OF X =  0.2D+03" +
         gap + "IS BEYOND THE EXTENT OF\n" + "     THE INPUT " + table + " CURVE\n";
}

TEST(StrengthLookups, BeyondTheTableWarnTwiceAndStop) {
  struct Case {
    std::function<double(const PYCOM&, double, std::ostream&)> lookup;
    int code;
    std::string warning;
  };
  const std::vector<Case> cases{
      {CINTP, 1, beyond_warning("", "STRENGTH")},
      {KINTP, 0, beyond_warning(" ", "PHI")},
      {PHINTP, 0, beyond_warning(" ", "PHI")},
  };
  const PYCOM py = strength_table({{0, 1.0}, {120, 3.0}, {240, 6.0}, {240, 7.0}});
  for (const Case& c : cases) {
    std::ostringstream console;
    try {
      c.lookup(py, 240.000001, console);
      ADD_FAILURE() << "no stop beyond the table";
    } catch (const NumberedStop& stop) {
      EXPECT_EQ(stop.code, c.code);
    }
    EXPECT_EQ(console.str(), c.warning + c.warning);
  }
}

TEST(StrengthLookups, TablesOfFewerThanTwoRowsHoldNoDepth) {
  for (const int rows : {0, 1}) {
    PYCOM py = strength_table({{0, 1.0}, {240, 6.0}});
    py.NSTR = rows;
    std::ostringstream console;
    EXPECT_THROW(CINTP(py, 0.0, console), NumberedStop);
    EXPECT_THROW(PHINTP(py, 0.0, console), NumberedStop);
    EXPECT_EQ(EINTP(py, 0.0), 0.0);
  }
}

TEST(StrengthLookups, E50BeyondTheTableIsNotGiven) {
  const PYCOM py = strength_table(kTwoSublayers);
  EXPECT_EQ(EINTP(py, 240.000001), 0.0);
  EXPECT_EQ(EINTP(py, 1e9), 0.0);
}

// The echo table: 0.04 down to 120, then 0.03 down to 240, from the excavation surface.
PYCOM echo_table() {
  PYCOM py;
  py.TOLX = 1e-6;
  py.NGAM = 4;
  const double x[] = {0.0, 120.0, 120.0, 240.0};
  const double g[] = {0.04, 0.04, 0.03, 0.03};
  for (int k = 1; k <= 4; ++k) {
    py.XGAM[k] = x[k - 1];
    py.GAMS[k] = g[k - 1];
  }
  return py;
}

TEST(EchoWeightMean, MeansOverTheDepthAndItsEdges) {
  const PYCOM py = echo_table();
  EXPECT_NEAR(GAVGX(py, 60.0), 0.04, 1e-15);
  EXPECT_NEAR(GAVGX(py, 180.0), (0.04 * 120 + 0.03 * 60) / 180, 1e-15);
  EXPECT_NEAR(GAVGX(py, 240.0), 0.035, 1e-15);
  EXPECT_EQ(GAVGX(py, -1.0), 0.0);
  EXPECT_THROW(GAVGX(py, 240.5), NumberedStop);

  // At the surface: the first positive weight of the table.
  PYCOM dry_top = py;
  dry_top.GAMS[1] = 0.0;
  EXPECT_EQ(GAVGX(dry_top, 0.0), 0.04);
  EXPECT_EQ(GAVGX(dry_top, 5e-7), 0.04);
  PYCOM none = echo_table();
  none.NGAM = 1;
  EXPECT_EQ(GAVGX(none, 60.0), 0.0);
}

UnitWeightRow row(double zt, double zb, double gt, double gb, double wt, double wb) {
  return {zt, zb, gt, gb, wt, wb};
}

TEST(UnitWeightIntegrals, BackfillMeanAndStressWithSurcharge) {
  UWT uwt;
  uwt.NUWTB = 1;
  uwt.UWTB[1] = row(0, 240, 0.07, 0.07, 0, 0);
  std::ostringstream os;
  TextOut report(os);
  EXPECT_DOUBLE_EQ(GAVGB(uwt, 120.0, report), 0.07);
  EXPECT_DOUBLE_EQ(SIGVB(uwt, 1.5, 120.0, report), 1.5 + 8.4);
  EXPECT_EQ(SIGVB(uwt, 1.5, 0.0, report), 0.0);  // at the surface: no surcharge either
  EXPECT_DOUBLE_EQ(GAVGB(uwt, 240.0, report), 0.07);
  EXPECT_EQ(os.str(), "");

  // Below the water table the weight of water comes off.
  uwt.UWTB[1] = row(0, 240, 0.07, 0.07, 0.036, 0.036);
  EXPECT_DOUBLE_EQ(GAVGB(uwt, 120.0, report), 0.034);
  EXPECT_DOUBLE_EQ(SIGVB(uwt, 0.0, 120.0, report), 0.034 * 120);
}

TEST(UnitWeightIntegrals, DepthsFromTheirOwnSurfaces) {
  // Excavation side as the soil input builds it: no soil above the excavation at 120, below it a
  // submerged weight growing linearly from 0.06 to 0.08 by 360.
  UWT uwt;
  uwt.NUWTE = 2;
  uwt.UWTE[1] = row(0, 120, 0, 0, 0, 0);
  uwt.UWTE[2] = row(120, 360, 0.06, 0.08, 0.036, 0.036);
  // Backfill surface at 60: a zero row above it, dry soil below.
  uwt.NUWTB = 2;
  uwt.UWTOFF = 60.0;
  uwt.UWTB[1] = row(0, 60, 0, 0, 0, 0);
  uwt.UWTB[2] = row(60, 300, 0.07, 0.07, 0, 0);
  std::ostringstream os;
  TextOut report(os);
  // 120 below the excavation: the effective weight runs from 0.024 to 0.034.
  EXPECT_NEAR(GAVGE(uwt, 120.0, 120.0, report), 0.029, 1e-15);
  EXPECT_NEAR(SIGVE(uwt, 120.0, 120.0, report), 0.029 * 120, 1e-13);
  EXPECT_EQ(GAVGE(uwt, 120.0, 0.0, report), 0.0);
  EXPECT_EQ(SIGVE(uwt, 120.0, 0.0, report), 0.0);
  EXPECT_NEAR(GAVGB(uwt, 120.0, report), 0.07, 1e-15);
  EXPECT_NEAR(SIGVB(uwt, 1.5, 120.0, report), 9.9, 1e-13);
}

TEST(UnitWeightIntegrals, ARowBelowAGapHoldsNothingAboveIt) {
  UWT uwt;
  uwt.NUWTB = 2;
  uwt.UWTB[1] = row(0, 100, 0.07, 0.07, 0, 0);
  uwt.UWTB[2] = row(200, 200, 0.05, 0.05, 0, 0);  // a layer of no thickness below a gap
  std::ostringstream os;
  TextOut report(os);
  EXPECT_DOUBLE_EQ(GAVGB(uwt, 150.0, report), 0.07);
  EXPECT_DOUBLE_EQ(SIGVB(uwt, 0.0, 150.0, report), 7.0);
}

TEST(UnitWeightIntegrals, BeyondTheTableWarnInTheReportAndStop) {
  UWT uwt;
  uwt.NUWTB = 1;
  uwt.NUWTE = 1;
  uwt.UWTB[1] = row(0, 240, 0.07, 0.07, 0, 0);
  uwt.UWTE[1] = row(0, 240, 0.07, 0.07, 0, 0);
  const std::string warning = "\n" + std::string(29, ' ') +
                              "**** WARNING ****\n"
                              "     THE VALUE OF X = 0.24E+03IS BEYOND THE EXTENT OF/"
                              "     THE INPUT CURVE FOR UNIT WEIGHT\n";
  const std::vector<std::function<double(TextOut&)>> beyond{
      [&](TextOut& r) { return GAVGB(uwt, 240.5, r); },
      [&](TextOut& r) { return SIGVB(uwt, 1.5, 240.5, r); },
      // Below the excavation surface at 120: 120.5 lies 240.5 below the wall top.
      [&](TextOut& r) { return GAVGE(uwt, 120.0, 120.5, r); },
      [&](TextOut& r) { return SIGVE(uwt, 120.0, 120.5, r); },
  };
  for (const auto& call : beyond) {
    std::ostringstream os;
    TextOut report(os);
    try {
      call(report);
      ADD_FAILURE() << "no stop beyond the table";
    } catch (const NumberedStop& stop) {
      EXPECT_EQ(stop.code, 4);
    }
    EXPECT_EQ(os.str(), warning);
  }
  // An empty table holds no depth below its surface.
  UWT empty;
  std::ostringstream os;
  TextOut report(os);
  EXPECT_EQ(GAVGB(empty, 0.0, report), 0.0);
  EXPECT_THROW(GAVGB(empty, 1.0, report), NumberedStop);
}

}  // namespace
}  // namespace torven
