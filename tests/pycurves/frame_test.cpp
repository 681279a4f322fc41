// The curve frame with a model of its own: the passes and their depths, the multipliers at the
// curve's depth below the wall top, the report rows and curve-file records, the SUMPU sum, the
// layered depth and the departures a model chooses.
#include "pycurves/frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "common/engine.h"
#include "input/step_io.h"
#include "pycurves/py_case.h"
#include "report/layout_writer.h"

namespace torven {
namespace {

using testing::blanks;
using testing::split_lines;

// What the model saw of each pass.
struct Seen {
  Pass pass;
  int k;
  bool first, last;
  double d, x, z_w, pm, ym, xcur;
};

// A model whose point n is (y, p) = (n, 10 n) and whose SUMPU share is 100 k; it records every
// pass and writes "HEADER" for its header.
class Recorder final : public SoilModel {
 public:
  std::vector<Seen> seen;
  double clay_C = 5.0;
  double nan_at_curve = 0;  // a curve whose points are not finite

  Flow soil_values(PyRun& run, CurvePass& cp) override {
    PySoil& s = run.py.PYSOIL;
    s.B = 12.0;
    s.C = clay_C;
    s.GAMAVG = 0.04;
    seen.push_back({cp.pass, cp.k, cp.first, cp.last, cp.d, 0.0, cp.z_w, cp.pm, cp.ym, s.XCUR});
    return Flow::Continue;
  }
  Flow law(PyRun&, const CurvePass& cp) override {
    seen.back().x = cp.x;
    return Flow::Continue;
  }
  double sumpu_share(PyRun&, const CurvePass& cp) override { return 100.0 * cp.k; }
  void points(PyRun&, const CurvePass& cp, CurvePoints& pts) override {
    for (int n = 1; n <= kCurvePoints; ++n) {
      const auto i = static_cast<std::size_t>(n);
      pts.y[i] = n;
      pts.p[i] = cp.k == nan_at_curve ? std::numeric_limits<double>::quiet_NaN() : 10.0 * n;
    }
  }
  void header(PyRun& run, const CurvePass&) override {
    static const Layout kHeader{"('HEADER')"};
    write(run.report, kHeader);
  }
};

// Sublayer j with curves 1..2 at 10 and 20 below the excavation surface, which lies at 120 below
// the wall top; the backfill surface lies at 60. A reduction table from 120 to 240 below the wall
// top, the table factor alone: at z_w = 130 and 140 the factors are 0.775 / 0.875 and 0.75 /
// 0.85, while below the backfill surface (70, 80) the table would give 1.
struct FrameCase {
  testing::PyCase c{1, 40, 6.0, 120.0, 48.0, 12.0};
  Engine& e = c.e;
  std::ostringstream console_text;
  TextOut file{c.file_text};

  FrameCase() {
    SETUNT(e.unitw, 1);
    e.soilin.TOPD[1] = 60.0;
    e.pymod.NPYM = 2;
    e.pymod.KCOMB = 2;
    e.pymod.DRF[1] = 120.0;
    e.pymod.PRF[1] = 0.8;
    e.pymod.YRF[1] = 0.9;
    e.pymod.DRF[2] = 240.0;
    e.pymod.PRF[2] = 0.5;
    e.pymod.YRF[2] = 0.6;
    e.control.XEXC2 = 120.0;
    PYCOM& py = e.pycom;
    py.NSUB = 2;
    py.LSOIL[1] = py.LSOIL[2] = 1;
    py.TOPS[2] = 5.0;
    py.XCRV[1] = 10.0;
    py.XCRV[2] = 20.0;
    py.KCRV1 = 1;
    py.KCRVN = 2;
    py.WIDTH = 12.0;
    py.SRATIO = 4.0;
  }
  Flow run(int j, SoilModel& model) {
    PyRun run{{e.control, e.unitw, e.soilin, e.soilcells, e.pymod, e.uwt, e.upyc, e.pycom},
              c.report,
              console_text,
              file};
    return run_curve_frame(run, j, model);
  }
  std::vector<std::string> file_lines() const { return split_lines(c.file_text.str()); }
};

TEST(CurveFrame, BothPassesOfEveryCurveWithTheirDepthsAndTheMultipliersBelowTheWallTop) {
  FrameCase f;
  Recorder model;
  f.e.pycom.SUMPU[1] = 99.0;  // reset at the first curve
  ASSERT_EQ(f.run(1, model), Flow::Continue);

  ASSERT_EQ(model.seen.size(), 4u);
  const struct {
    Pass pass;
    int k;
    double d, z_w, pm, ym;
  } kExpected[] = {
      {Pass::Excavation, 1, 10.0, 130.0, 0.775, 0.875},
      {Pass::Backfill, 1, 70.0, 130.0, 0.775, 0.875},
      {Pass::Excavation, 2, 20.0, 140.0, 0.75, 0.85},
      {Pass::Backfill, 2, 80.0, 140.0, 0.75, 0.85},
  };
  for (std::size_t i = 0; i < 4; ++i) {
    const Seen& s = model.seen[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(s.pass, kExpected[i].pass);
    EXPECT_EQ(s.k, kExpected[i].k);
    EXPECT_EQ(s.first, s.k == 1);
    EXPECT_EQ(s.last, s.k == 2);
    EXPECT_DOUBLE_EQ(s.d, kExpected[i].d);
    EXPECT_DOUBLE_EQ(s.xcur, kExpected[i].d);
    EXPECT_DOUBLE_EQ(s.x, kExpected[i].d);  // the first sublayer takes x = d
    EXPECT_DOUBLE_EQ(s.z_w, kExpected[i].z_w);
    EXPECT_DOUBLE_EQ(s.pm, kExpected[i].pm);
    EXPECT_DOUBLE_EQ(s.ym, kExpected[i].ym);
  }
  // The shares of the excavation passes only, from 0.
  EXPECT_DOUBLE_EQ(f.e.pycom.SUMPU[1], 100.0 + 200.0);

  // Per curve the header record and 34 point records, p' before y', numbered 1 to 17 twice.
  const std::vector<std::string> lines = f.file_lines();
  ASSERT_EQ(lines.size(), 2u * 35u);
  EXPECT_EQ(lines[0], blanks(4) + "130.000000000000" + blanks(15) + "34");
  EXPECT_EQ(lines[35], blanks(4) + "140.000000000000" + blanks(15) + "34");
  EXPECT_EQ(lines[1], "    1  7.750E+00  8.750E-01");
  EXPECT_EQ(lines[16], "   16  1.240E+02  1.400E+01");
  EXPECT_EQ(lines[18], "    1  7.750E+00  8.750E-01");
  EXPECT_EQ(lines[36], "    1  7.500E+00  8.500E-01");

  // Report: pass heading, the model's header, 17 rows of y' and p', the multiplier line.
  std::vector<std::string> excavation = {"", "", blanks(9) + "AT THE EXCAVATION SIDE", "HEADER"};
  for (int n = 1; n <= 17; ++n) {
    std::ostringstream row;
    TextOut out(row);
    static const Layout kRow{"(1X,20X,2F20.3)"};
    write(out, kRow, {n * 0.875, 10.0 * n * 0.775});
    excavation.push_back(row.str().substr(0, row.str().size() - 1));
  }
  excavation.push_back("");
  excavation.push_back(blanks(21) + " P-Multiplier =  7.750E-01 Y-Multiplier =  8.750E-01");
  excavation.insert(excavation.end(), {"", "", blanks(9) + "AT THE BACKFILL SIDE", "HEADER"});
  EXPECT_TRUE(f.c.has_block(excavation));
  EXPECT_EQ(excavation[4], blanks(21) + "               0.875               7.750");
}

TEST(CurveFrame, ALowerSublayerTakesTheLayeredDepthFromItsEquivalentDepth) {
  // Soft clay (b, C, gamma) = (12, 5, 0.04) below 10000 gathered above: the equivalent depth is
  // 41.380878, and every curve of the sublayer, on both passes, takes x = d - TOPS + HEQV.
  FrameCase f;
  f.e.pycom.SUMPU[1] = 10000.0;
  Recorder model;
  ASSERT_EQ(f.run(2, model), Flow::Continue);
  EXPECT_NEAR(f.e.pycom.HEQV[2], 41.380878, 1e-6);
  for (const Seen& s : model.seen) EXPECT_DOUBLE_EQ(s.x, s.d - 5.0 + f.e.pycom.HEQV[2]);
  EXPECT_EQ(f.e.pycom.SOILTYPE, 1);

  // A model without the layered depth keeps x = d; the equivalent depth is not computed.
  FrameCase plain;
  plain.e.pycom.SUMPU[1] = 10000.0;
  plain.e.pycom.HEQV[2] = -3.0;
  Recorder own;
  own.traits.layered_depth = false;
  ASSERT_EQ(plain.run(2, own), Flow::Continue);
  EXPECT_EQ(plain.e.pycom.HEQV[2], -3.0);
  for (const Seen& s : own.seen) EXPECT_DOUBLE_EQ(s.x, s.d);

  // The equivalent depth for the first sublayer too: nothing above, so HEQV(1) = 0 and x = d.
  FrameCase first;
  first.e.pycom.HEQV[1] = -3.0;
  Recorder silt_like;
  silt_like.traits.first_sublayer_eqdepth = true;
  ASSERT_EQ(first.run(1, silt_like), Flow::Continue);
  EXPECT_EQ(first.e.pycom.HEQV[1], 0.0);
}

TEST(CurveFrame, DeparturesAModelChooses) {
  // Rock's: its own layouts, no pass heading, no multiplier line, the p-multiplier in its law.
  FrameCase f;
  Recorder model;
  model.traits.row = PointRow::Double3;
  model.traits.record = PointRecord::Spaced;
  model.traits.pass_heading = false;
  model.traits.multiplier_line = false;
  model.traits.multiplies_p = true;
  ASSERT_EQ(f.run(1, model), Flow::Continue);
  const std::vector<std::string> lines = f.file_lines();
  EXPECT_EQ(lines[1], "    1  1.000E+01  8.750E-01");  // p as the model gives it
  EXPECT_FALSE(f.c.has_line(blanks(9) + "AT THE EXCAVATION SIDE"));
  EXPECT_EQ(f.c.lines()[0], "HEADER");
  EXPECT_EQ(f.c.lines()[1], blanks(21) + "           0.875D+00           0.100D+02");
  EXPECT_EQ(f.c.lines()[18], "HEADER");  // the backfill pass follows row 17 directly

  // Silt's and weak rock's records and rows.
  FrameCase plain;
  Recorder silt;
  silt.traits.row = PointRow::Exponent3;
  silt.traits.record = PointRecord::Plain;
  ASSERT_EQ(plain.run(1, silt), Flow::Continue);
  EXPECT_EQ(plain.file_lines()[1], "    1   0.775E+01   0.875E+00");
  EXPECT_TRUE(plain.c.has_line(blanks(21) + "           0.875E+00           0.775E+01"));
}

TEST(CurveFrame, ASublayerWithoutCurvesWritesNothing) {
  FrameCase f;
  f.e.pycom.KCRV1 = 3;
  f.e.pycom.KCRVN = 2;
  f.e.pycom.SUMPU[1] = 99.0;
  Recorder model;
  ASSERT_EQ(f.run(1, model), Flow::Continue);
  EXPECT_TRUE(model.seen.empty());
  EXPECT_EQ(f.e.pycom.SUMPU[1], 99.0);
  EXPECT_TRUE(f.c.file_text.str().empty());
  EXPECT_TRUE(f.c.report_text.str().empty());
}

TEST(CurveFrame, ARunEndsInOrderWhereACurveOrItsDepthWouldNotBeFinite) {
  // A point that is not finite: the first curve stands in the file, the second is not begun.
  FrameCase f;
  Recorder model;
  model.nan_at_curve = 2;
  ASSERT_EQ(f.run(1, model), Flow::EndRun);
  EXPECT_EQ(f.file_lines().size(), 35u);
  EXPECT_EQ(f.c.lines().back(),
            "     ERROR -- NO FINITE P-Y CURVE FOR SUBLAYER  1 AT DEPTH      1.67 FT");

  // No finite equivalent depth (a negative sum above a clay): the line names the strength.
  FrameCase g;
  g.e.pycom.SUMPU[1] = -1e9;
  Recorder clay;
  ASSERT_EQ(g.run(2, clay), Flow::EndRun);
  EXPECT_TRUE(g.c.file_text.str().empty());
  EXPECT_EQ(
      g.c.lines(),
      (std::vector<std::string>{
          "", "", "     ERROR -- NO FINITE EQUIVALENT DEPTH FOR SUBLAYER  2, C =  5.000E+00"}));
}

}  // namespace
}  // namespace torven
