#include "pycurves/pygen.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "common/codes.h"
#include "common/units.h"
#include "pycurves/rock.h"
#include "pycurves/sand.h"
#include "pycurves/silt.h"
#include "pycurves/soft_clay.h"
#include "pycurves/stiff_clay_free_water.h"
#include "pycurves/stiff_clay_no_free_water.h"
#include "pycurves/weak_rock.h"
#include "report/early_end.h"
#include "report/free_format.h"
#include "report/layout_writer.h"

namespace torven {
namespace {

constexpr double kPi = double(3.14159f);
constexpr double kYmin = 1e-14;
constexpr double kTolx = 1e-6;
constexpr double kCutTolerance = double(1e-8f);
constexpr double kFewCycles = 1e-6;
constexpr double kDefaultCycles = 100.0;

double water_unit_weight(int IUNIT) {
  return IUNIT == 2 ? double(9.81f) : double(0.036f);
}

// The margin of the first and last curve depth from the sublayer's top and bottom.
double sublayer_margin(int IUNIT) {
  return IUNIT == 2 ? double(0.1f) / 10.0 : double(0.1f);
}

Flow width_not_positive(TextOut& report, double wp) {
  static const Layout kLine{
      "(/,/,'     ERROR -- WIDTH FOR SOIL RESISTANCE WP IS NOT POSITIVE: WP =',1PE11.3)"};
  write(report, kLine, {wp});
  return Flow::EndRun;
}

// The console line, the unit words, the number of cycles and the values the models read.
void start(PyRun& run) {
  PYCOM& py = run.py;
  SOILIN& soil = run.soil;
  static const Layout kReading{"(' READ SOIL DATA....')"};
  py.PI = kPi;
  py.YMIN = kYmin;
  py.TOLX = kTolx;
  TextOut console(run.console);
  write(console, kReading);
  SETUNT(run.unitw, run.control.IUNIT == 2 ? -1 : 1);
  if (soil.KCYC == 0 && soil.NCYC < kFewCycles) soil.NCYC = kDefaultCycles;
  py.WLEN = run.control.DELX * run.control.NINC;
  py.WIDTH = soil.WP;
  run.control.XEXC2 = soil.XEXC;
}

// The sublayers, the two unit-weight rows of every layer below the excavation surface, the
// strength rows and the curve depths. The layers are stacked from the backfill surface by their
// thicknesses; the first one that reaches below the excavation surface starts sublayer 1 there,
// and the one that reaches the second station below the wall tip is cut there and is the last.
void build_sublayers(PyRun& run) {
  PYCOM& py = run.py;
  const SOILIN& soil = run.soil;
  const int IUNIT = run.control.IUNIT;
  const double xexc = soil.XEXC;
  const double xwb = soil.XWB;
  const double xlim = py.WLEN + 2.0 * run.control.DELX - xexc;
  const double gw = water_unit_weight(IUNIT);
  const double delta = sublayer_margin(IUNIT);

  int j = 0;        // layers below the excavation surface so far
  int cut = 0;      // the cut sublayer, 0 while none is cut
  double zt = 0.0;  // full bottom of the layer before
  double layer_top = soil.TOPD[1];
  const int nl = std::clamp(soil.NL, 0, kMaxLayers);
  for (int i = 1; i <= nl; ++i) {
    const double thickness = soil.THKIN[i];
    const double layer_bottom = layer_top + thickness;
    layer_top = layer_bottom;
    double h = thickness;
    if (j == 0) {
      if (layer_bottom <= xexc) continue;
      h = layer_bottom - xexc;
    }
    ++j;
    const double zb = zt + h;
    const double g = soil.GAMTOP[i];

    // Unit-weight rows 2j-1 and 2j: submerged below the backfill water table, with a step at it
    // when it lies inside the layer.
    const int r = 2 * j - 1;
    double top_row = zt;
    if (j > 1 && py.XGAM[r - 1] < top_row) top_row = py.XGAM[r - 1];
    const bool at_water = xexc + zt == xwb && (j == 1 || py.XGAM[r - 1] == zt);
    py.XGAM[r] = top_row;
    py.GAMS[r] = xexc + zt > xwb || at_water ? g - gw : g;
    if (xexc + top_row < xwb && xwb < xexc + zb) {
      py.XGAM[r + 1] = xwb - xexc;
      py.GAMS[r + 1] = g;
    } else {
      py.XGAM[r + 1] = zb;
      py.GAMS[r + 1] = xexc + zb > xwb ? g - gw : g;
    }

    if (cut == 0) {
      const bool cuts = xlim < zb + kCutTolerance;
      const double bot = cuts ? xlim : zb;
      py.TOPS[j] = zt;
      py.XBOT[j] = bot;
      py.LSOIL[j] = soil.LTYPE[i];
      py.KTOP[j] = soil.KPYTOP[i];
      // Strength rows: the layer's top values (also where the excavation surface cuts it), and
      // its bottom values, or those at the cut, where the modulus too is interpolated.
      py.XSTR[r] = zt;
      py.CSTR[r] = soil.CTOP[i];
      py.PHISTR[r] = soil.PHITOP[i];
      py.E50STR[r] = soil.E50TOP[i];
      py.KPYSTR[r] = soil.KPYTOP[i];
      py.P5STR[r] = soil.P5TOP[i];
      py.XSTR[r + 1] = bot;
      if (cuts) {
        const auto interpolate = [&](double top, double bottom) {
          const double v = top + (bottom - top) * (xlim - zt) / (zb - zt);
          if (std::isfinite(v)) return v;
          // Values so large that their step overflows: the same line from its two weights.
          const double f = (xlim - zt) / (zb - zt);
          return (1.0 - f) * top + f * bottom;
        };
        py.CSTR[r + 1] = interpolate(soil.CTOP[i], soil.CBOT[i]);
        py.PHISTR[r + 1] = interpolate(soil.PHITOP[i], soil.PHIBOT[i]);
        py.E50STR[r + 1] = interpolate(soil.E50TOP[i], soil.E50BOT[i]);
        py.KPYSTR[r + 1] = interpolate(soil.KPYTOP[i], soil.KPYBOT[i]);
        py.P5STR[r + 1] = interpolate(soil.P5TOP[i], soil.P5BOT[i]);
        cut = j;
      } else {
        py.CSTR[r + 1] = soil.CBOT[i];
        py.PHISTR[r + 1] = soil.PHIBOT[i];
        py.E50STR[r + 1] = soil.E50BOT[i];
        py.KPYSTR[r + 1] = soil.KPYTOP[i];
        py.P5STR[r + 1] = soil.P5BOT[i];
      }
      const double d = bot - zt;
      const int c = kCurvesPerSublayer * (j - 1);
      py.XCRV[c + 1] = zt + delta;
      py.XCRV[c + 2] = zt + d / 4.0;
      py.XCRV[c + 3] = zt + d / 2.0;
      py.XCRV[c + 4] = zt + 3.0 * d / 4.0;
      py.XCRV[c + 5] = bot - delta;
    }
    zt = zb;
  }
  py.NGAM = 2 * j;
  py.NSUB = cut != 0 ? cut : j;
  py.NSTR = 2 * py.NSUB;
  py.NCURV = kCurvesPerSublayer * py.NSUB;
  for (int r = 1; r <= py.NSTR; ++r) py.PHISTR[r] = (py.PHISTR[r] * kPi4) / 180.0;
}

std::string_view soil_text(int code) {
  switch (code) {
    case 1:
      return "THE SOIL IS A SOFT CLAY";
    case 2:
      return "THE SOIL IS A STIFF CLAY WITH FREE WATER      ";
    case 3:
      return "THE SOIL IS A STIFF CLAY WITHOUT FREE WATER   ";
    case 4:
      return "THE SOIL IS A SAND";
    case 5:
      return "THE SOIL IS A SILT";
    case 6:
      return "THE LAYER IS ROCK";
    case 7:
      return "THE LAYER IS WEAK ROCK";
    default:
      return {};
  }
}

// The soil echo: the excavation depth, the sublayers, the unit-weight table (with the two rows
// appended when the water table lies inside the deepest layer) and the strength table.
// The strength rows end the run in order in place of a row that holds a value beyond the range of
// the numbers (a friction angle too large to turn into radians and back).
Flow write_soil_echo(PyRun& run) {
  static const Layout kHeading{
      "(/,/,"
      "6X,'**************************************************',/,"
      "6X,'*        SOIL LAYERS AND STRENGTH DATA           *',/,"
      "6X,'**************************************************',/)"};
  static const Layout kSurface{"(/,9X,'X AT THE SURFACE OF EXCAVATION SIDE     = ',F10.2,A3)"};
  static const Layout kCount{"(/,9X,I1,' LAYER(S) OF SOIL')"};
  static const Layout kLayer{"(/,9X,'LAYER',I3)"};
  static const Layout kSoil{"(9X,A)"};
  static const Layout kCyclic{"(9X,'              CYCLIC MODEL')"};
  static const Layout kWeightHeading{
      "(/,/,"
      "9X,'DISTRIBUTION OF EFFECTIVE UNIT WEIGHT WITH DEPTH',/,"
      "27X,I2,' POINTS',/,/,"
      "16X,'X,',A2,3X,'WEIGHT,',A3,A1,A2,A2,A1)"};
  static const Layout kWeightRow{"(5X,F15.4,1PE15.4)"};
  static const Layout kStrengthHeading{
      "(/,/,"
      "9X,'DISTRIBUTION OF STRENGTH PARAMETERS WITH DEPTH',/,"
      "27X,I2,' POINTS',/,/,"
      "16X,'X,',A2,5X,'C,',A3,A1,A2,A2,A1,6X,'PHI,DEGREE ',6X,'E50',3X,"
      "3X,'KPY,',A3,A1,A2,A2,A1,2X)"};
  static const Layout kStrengthRow{"(5X,F15.2,2X,1PE13.4,2X,0PF13.3,1PE15.4,2X,1PE13.4)"};
  PYCOM& py = run.py;
  TextOut& report = run.report;
  const UNITW& w = run.unitw;
  const int IUNIT = run.control.IUNIT;
  const double xexc = run.soil.XEXC;

  write(report, kHeading);
  write(report, kSurface, {depth_shown(xexc, IUNIT), w.UDEP3});
  write(report, kCount, {py.NSUB});
  for (int j = 1; j <= py.NSUB; ++j) {
    const int code = py.LSOIL[j];
    write(report, kLayer, {j});
    if (!soil_text(code).empty()) write(report, kSoil, {soil_text(code)});
    if (run.soil.KCYC == 0 && code <= 5) write(report, kCyclic);
  }

  if (py.NGAM >= 1 && py.NSTR >= 1 && py.XGAM[py.NGAM] < py.XSTR[py.NSTR]) {
    const double submerged = py.GAMS[py.NGAM] - water_unit_weight(IUNIT);
    const double from = py.XGAM[py.NGAM];
    py.XGAM[py.NGAM + 1] = from;
    py.GAMS[py.NGAM + 1] = submerged;
    py.XGAM[py.NGAM + 2] = py.XSTR[py.NSTR];
    py.GAMS[py.NGAM + 2] = submerged;
    py.NGAM += 2;
  }
  write(report, kWeightHeading, {py.NGAM, w.UDEP2, w.UFRC3, w.USLASH, w.ULEN2, w.UPOW, w.UTHREE});
  for (int k = 1; k <= py.NGAM; ++k) {
    write(report, kWeightRow, {depth_shown(py.XGAM[k] + xexc, IUNIT), py.GAMS[k]});
  }
  write(report, kStrengthHeading,
        {py.NSTR, w.UDEP2, w.UFRC3, w.USLASH, w.ULEN2, w.UPOW, w.UTWO, w.UFRC3, w.USLASH, w.ULEN2,
         w.UPOW, w.UTHREE});
  for (int k = 1; k <= py.NSTR; ++k) {
    const double phi = py.PHISTR[k] * 180.0 / kPi4;
    if (!std::isfinite(py.CSTR[k]) || !std::isfinite(phi) || !std::isfinite(py.E50STR[k])) {
      return not_finite(report, "A STRENGTH PARAMETER OF ROW " + std::to_string(k));
    }
    write(report, kStrengthRow,
          {depth_shown(py.XSTR[k] + xexc, IUNIT), py.CSTR[k], phi, py.E50STR[k],
           py.KTOP[(k + 1) / 2]});
  }
  return Flow::Continue;
}

// The count record and the user curves, ahead of the generated curves.
void write_file_start(PyRun& run, int npyu) {
  const PYCOM& py = run.py;
  const UPYC& upyc = run.upyc;
  write_free(run.file, {npyu + py.NCURV});
  for (int c = 1; c <= npyu; ++c) {
    const int points = std::min(upyc.UPYNPT[c], kMaxUserCurvePoints);
    write_free(run.file, {upyc.UPYSTA[c], points});
    for (int n = 1; n <= points; ++n) {
      write_free(run.file, {n, upyc.UPYP[c][n], upyc.UPYY[c][n]});
    }
  }
}

void write_reduction_factors(PyRun& run) {
  static const Layout kHeading{
      "(/,"
      "9X,'REDUCTION FACTORS FOR CLOSELY-SPACED WALL ELEMENTS',/,"
      "7X,'                                 ',/,"
      "7X,'      DEPTH     P-FACTOR     Y-FACTOR        ',/)"};
  static const Layout kRow{"(12X,F7.2,4X,F6.2,6X,F6.2)"};
  static const Layout kCurvesData{"(/,/,8X,'P-Y CURVES DATA',/)"};
  const PYMOD& pymod = run.pymod;
  if (pymod.NPYM2 != 0) {
    write(run.report, kHeading);
    const int rows = std::min(pymod.NPYM2, kMaxPyModRows);
    for (int k = 1; k <= rows; ++k) {
      write(run.report, kRow, {pymod.DRF[k], pymod.PRF[k], pymod.YRF[k]});
    }
  }
  write(run.report, kCurvesData);
}

// Gives every curve to the sublayer it lies in: KFRST and KLAST of each sublayer, KFRST 0 for a
// sublayer that gets none (one thinner than the curve margin).
void assign_curves(PYCOM& py) {
  const int nsub = py.NSUB;
  if (nsub == 0) return;
  int j = 1;
  while (j < nsub && py.XBOT[j] <= py.XCRV[1]) {
    py.KFRST[j] = 0;
    py.KLAST[j] = 0;
    ++j;
  }
  py.KFRST[j] = 1;
  for (int k = 2; k <= py.NCURV && j < nsub; ++k) {
    if (py.XCRV[k] <= py.XBOT[j]) continue;
    py.KLAST[j] = k - 1;
    ++j;
    while (j < nsub && py.XBOT[j] < py.XCRV[k]) {
      py.KFRST[j] = 0;
      py.KLAST[j] = k - 1;
      ++j;
    }
    py.KFRST[j] = k;
  }
  for (int after = j; after <= nsub; ++after) {
    py.KLAST[after] = py.NCURV;
    if (after > j) py.KFRST[after] = 0;
  }
}

// The soil model of sublayer j.
Flow run_model(PyRun& run, int IDX, int j) {
  switch (soil_code(run.py.LSOIL[j])) {
    case SoilCode::SoftClay:
      return SOFTCL(run, IDX, j);
    case SoilCode::StiffClayFreeWater:
      return STCLFW(run, IDX, j);
    case SoilCode::StiffClayNoFreeWater:
      return STCLNW(run, IDX, j);
    case SoilCode::Sand:
      return SANDPY(run, IDX, j);
    case SoilCode::Silt:
      return SILTPY(run, IDX, j);
    case SoilCode::Rock:
      return ROCKPY(run, IDX, j);
    case SoilCode::WeakRock:
      return WEAKRK(run, IDX, j);
  }
  return Flow::Continue;
}

}  // namespace

Flow PYLAYR(PyRun& run, int IDX) {
  PYCOM& py = run.py;
  for (int j = 1; j <= py.NSUB; ++j) {
    py.KCRV1 = py.KFRST[j];
    py.KCRVN = py.KLAST[j];
    // A sublayer without curves gathers no resistance for the equivalent depth below it, whatever
    // an earlier problem left in its entry.
    if (py.KFRST[j] == 0) {
      py.SUMPU[j] = 0.0;
      continue;
    }
    py.SOILTYPE = py.LSOIL[j];
    if (run_model(run, IDX, j) == Flow::EndRun) return Flow::EndRun;
  }
  return Flow::Continue;
}

Flow PYGEN(const PyBlocks& b, TextOut& report, std::ostream& console, std::ostream& pyfile) {
  TextOut file(pyfile);
  PyRun run{b, report, console, file};
  PYCOM& py = run.py;
  start(run);
  // The models divide by the width.
  if (!(b.soil.WP > 0.0)) return width_not_positive(report, b.soil.WP);
  const int npyu = b.control.NPYU;
  if (npyu > kMaxUserCurves) return too_much_data(report);

  build_sublayers(run);
  if (write_soil_echo(run) == Flow::EndRun) return Flow::EndRun;
  write_file_start(run, std::max(npyu, 0));
  write_reduction_factors(run);
  assign_curves(py);
  py.SRATIO = std::max(1.0, b.soil.WA / b.soil.WP);
  py.PRINT = 1;
  py.MODE = 1;
  const Flow flow = PYLAYR(run, 1);
  py.MODE = 0;
  return flow;
}

}  // namespace torven
