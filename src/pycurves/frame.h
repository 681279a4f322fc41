#pragma once
// The curve frame of the soil models. A model call builds every curve of one sublayer twice, for
// the excavation side and for the backfill side of the wall, reports both and writes both into the
// p-y curve file. The frame owns what every model shares: the loop over the sublayer's curves, the
// two passes and their depths, the layered depth and its equivalent depth, the multipliers, the
// pass headings, the report rows, the multiplier line and the curve-file records. A model supplies
// only its own law.
//
// Writing a model (one file per model, for example soft_clay.cpp):
//   1. Derive from SoilModel and fill `traits` with the model's layouts and departures (the
//      defaults are those of soft clay).
//   2. Override the steps, each called once per pass in this order:
//        [frame]      the multipliers pm and ym at z_w, PYSOIL.XCUR = d;
//        soil_values  its lookups (excavation pass at d_e; backfill pass keeps them and takes the
//                     unit weight at d_b), stored in PYSOIL where the equivalent depth reads them
//                     (it may also set cp.z_w, the depth of the curve-file header record);
//        [frame]      the layered depth x: EQDEPTH on the excavation pass of the first curve;
//        law          its ultimate resistance and curve constants at x (continuous-wall form,
//                     slope factor);
//        sumpu_share  excavation pass only: what the curve adds to SUMPU(j);
//        points       its 17 deflections and resistances (before the multipliers);
//        [frame]      the header record into the curve file, the pass heading;
//        header       its report header;
//        [frame]      per point its report row (the multiplier line after row 17) and its
//                     curve-file record, then after_point (a warning of the model's own).
//      Values the model carries from curve to curve (a previous pu, a running mean) are members
//      of the model object: each call of the model builds a fresh one, so they start at zero.
//   3. Give the model its entry `Flow NAME(PyRun& run, int IDX, int j)` that builds the object and
//      returns run_curve_frame(run, j, model), and put that call in its case of PYLAYR (pygen.cpp).
// Departures a model expresses through `traits` or its steps: its own report-row and point-record
// layouts; no pass heading (it writes its own header in header()); no multiplier line; the header
// record written before the lookups; the p-multiplier applied inside its law (points() returns p
// already multiplied); the equivalent depth for the first sublayer too; no layered depth (law()
// then takes cp.d or its own depth); its own lookups or multiplier calls (PMULT, YMULT) at any
// depth; its own SUMPU rule (the last curve's extra share included); a stop of its own (throw
// NumberedStop) or an orderly end (return Flow::EndRun after writing its line, for example
// through end_non_finite or end_no_curve); the value named when
// EQDEPTH finds no finite depth (equivalent_depth_fault). The frame itself ends the run before
// writing a pass whose points or multipliers are not all finite.

#include <array>
#include <ostream>
#include <string_view>

#include "common/blocks.h"
#include "common/blocks_curves.h"
#include "common/blocks_pycurves.h"
#include "common/blocks_soil.h"
#include "common/run_io.h"
#include "common/text_out.h"
#include "common/units.h"

namespace torven {

// The blocks the p-y generation reads and writes.
struct PyBlocks {
  CONTROL& control;  // XEXC2 is set to XEXC
  UNITW& unitw;      // set again for the unit system
  SOILIN& soil;      // NCYC may be changed
  const SoilCells& cells;
  const PYMOD& pymod;
  const UWT& uwt;
  const UPYC& upyc;
  PYCOM& py;
};

// The blocks with the streams: the report, the console stream and the p-y curve file.
struct PyRun : PyBlocks {
  TextOut& report;
  std::ostream& console;
  TextOut& file;
};

inline constexpr int kCurvePoints = 17;

enum class Pass { Excavation, Backfill };

// The current curve and pass, as the frame hands it to a model's steps.
struct CurvePass {
  Pass pass = Pass::Excavation;
  int j = 0;           // sublayer
  int k = 0;           // curve
  bool first = false;  // k is the sublayer's first curve
  bool last = false;   // k is the sublayer's last curve
  double d_e = 0.0;    // below the excavation-side surface
  double d_b = 0.0;    // below the backfill-side surface
  double d = 0.0;      // the pass depth: d_e or d_b
  double x = 0.0;      // the depth of the law: d, or the layered depth
  double z_w = 0.0;    // below the top of the wall: the curve-file header and the multipliers
  double pm = 1.0;     // PMULT(z_w)
  double ym = 1.0;     // YMULT(z_w)

  bool excavation() const { return pass == Pass::Excavation; }
  // The pass depth in report units.
  double shown_depth(int IUNIT) const { return depth_shown(d, IUNIT); }
};

// The 17 points of a pass, 1-based.
struct CurvePoints {
  std::array<double, kCurvePoints + 1> y{};
  std::array<double, kCurvePoints + 1> p{};
};

// Report-row layouts of the points, y' then p'.
enum class PointRow {
  Fixed3,       // 1X,20X,2F20.3
  Fixed3Flush,  // 21X,2F20.3
  Fixed5,       // 1X,20X,2F20.5
  Exponent3,    // 21X,2E20.3
  Double3,      // 1X,20X,2D20.3
};

// Curve-file point-record layouts after the point number: p' then y'. Every layout keeps a blank
// between the two values, so that a negative y' cannot run into p' and the record reads back as
// written.
enum class PointRecord {
  Spaced,  // I5,1X,1PE10.3,1X,1PE10.3
  Plain,   // I5,2X,E10.3,2X,E10.3
};

struct ModelTraits {
  PointRow row = PointRow::Fixed3;
  PointRecord record = PointRecord::Spaced;
  bool pass_heading = true;             // "AT THE EXCAVATION SIDE" / "AT THE BACKFILL SIDE"
  bool multiplier_line = true;          // after row 17
  bool layered_depth = true;            // x = d - TOPS(j) + HEQV(j) for j > 1
  bool first_sublayer_eqdepth = false;  // EQDEPTH for j = 1 too (layered_depth must be set)
  bool header_record_first = false;     // the curve-file header before the lookups
  bool multiplies_p = false;            // points() returns p with the p-multiplier inside
};

// A value named in the line that ends the run when a sublayer gets no curves: the one that leaves
// it without a finite equivalent depth, or one its law cannot do without.
struct NamedValue {
  std::string_view name;
  double value = 0.0;
};

class SoilModel {
 public:
  ModelTraits traits;

  virtual ~SoilModel() = default;
  virtual Flow soil_values(PyRun& run, CurvePass& cp) = 0;
  virtual Flow law(PyRun& run, const CurvePass& cp) = 0;
  virtual double sumpu_share(PyRun& run, const CurvePass& cp) = 0;
  virtual void points(PyRun& run, const CurvePass& cp, CurvePoints& pts) = 0;
  virtual void header(PyRun& run, const CurvePass& cp) = 0;
  // After the curve-file record of point n, with the values written.
  virtual void after_point(PyRun&, const CurvePass&, int /*n*/, double /*y*/, double /*p*/) {}
  // The value named in the line that ends the run when EQDEPTH finds no finite equivalent depth
  // for the sublayer; by default the strength of the law.
  virtual NamedValue equivalent_depth_fault(const PyRun& run) const;
};

// The line that ends the run when a value that the law of sublayer j cannot do without is
// missing, naming the value; returns Flow::EndRun.
Flow end_no_curve(PyRun& run, int j, NamedValue fault);

// Runs the model over the curves KCRV1..KCRVN of sublayer j. Ends the run in order (after its
// line) when the sublayer has no finite equivalent depth, when a point would not be finite, or
// when a step of the model ends it.
Flow run_curve_frame(PyRun& run, int j, SoilModel& model);

// The width of the wall at a depth: one width for the whole wall.
double WIDTHX(const PYCOM& py, double depth);

// The deflection scale of a law: FOOT for a continuous wall (SRATIO below 1.1), else the width.
bool continuous_wall(const PYCOM& py);
double deflection_scale(const PYCOM& py, const SoilCells& cells);

// The line that ends the run when the curve of this pass would hold a value that is not finite;
// returns Flow::EndRun. A model calls it where its own law has no finite answer.
Flow end_non_finite(PyRun& run, const CurvePass& cp);

}  // namespace torven
