#include "input/curve_table.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <string>

#include "common/codes.h"
#include "common/failures.h"
#include "common/station_table.h"
#include "common/table.h"
#include "platform/platform.h"
#include "pycurves/pygen.h"
#include "report/early_end.h"
#include "report/free_format.h"
#include "report/layout_writer.h"
#include "report/plot_file.h"

namespace torven {
namespace {

// The reader of the p-y curve file accepts this many curves; the table itself holds kMaxCurves,
// which is the limit that binds.
constexpr int kCurveCountLimit = 400;
// Points of a generated curve in the p-y curve file: 17 per wall side.
constexpr int kSidePoints = 17;
// A user curve kept for the p-y generation is a curve of the table too: the table's room binds.
static_assert(kMaxCurves <= kMaxUserCurves && kMaxCurvePoints <= kMaxUserCurvePoints);

bool curve_count_fits(int n) {
  return n <= kCurveCountLimit && n <= kMaxCurves;
}

// A curve the table can hold: a station of the station tables and at least one segment of at
// most kMaxCurvePoints points.
bool curve_fits(int station, int points) {
  return StationTable::holds(station) && points >= 2 && points <= kMaxCurvePoints;
}

// The station of a depth below the wall top, rounded to the nearest station (halves away from
// zero); nothing when it lies outside the station tables (a zero increment included).
std::optional<int> station_of_curve_depth(double depth, double delx) {
  return nint_station(depth / delx);
}

void write_user_heading(TextOut& report) {
  static const Layout kHeading{
      "(/,/,"
      "6X,'**************************************************',/,"
      "6X,'*     INPUTTED  SOIL RESISTANCE (P-Y) CURVES     *',/,"
      "6X,'**************************************************',/)"};
  write(report, kHeading);
}

// The echo row of a user curve's header, by its kind r = ICONTD(j) + 2 ICONTD(j-1) + 1: kind 1
// shows the station under FROM and TO, kind 2 under FROM (a continued run opens), kinds 3 and 4
// under TO (the previous curve continues into this one).
void write_header_row(TextOut& report, int kind, int s, int contd, double pm, double ym, int n) {
  static const Layout kColumns{
      "(/,/,"
      "'     FROM TO CONTD      P-MULTIPLIER  Y-MULTIPLIER','      POINTS     ')"};
  static const Layout kAlone{"(5X,2I4,I3,5X,2E14.3,1(8X,I4))"};
  static const Layout kOpens{"(5X,I4,4X,I3,5X,1P,2E14.3,1(10X,I3))"};
  static const Layout kContinues{"(9X,I4,I3,5X,1P,2E14.3,1(10X,I3))"};
  write(report, kColumns);
  if (kind == 1) {
    write(report, kAlone, {s, s, contd, pm, ym, n});
  } else if (kind == 2) {
    write(report, kOpens, {s, contd, pm, ym, n});
  } else {
    write(report, kContinues, {s, contd, pm, ym, n});
  }
}

void write_point_heading(TextOut& report, const UNITW& w) {
  static const Layout kPointHeading{
      "(/,"
      "18X,'    Y    ',12X,'   P    ',/,"
      "18X,2X,A3,16X,A4,A1,A2,/,"
      "18X,'---------',12X,'--------')"};
  write(report, kPointHeading, {w.ULEN3, w.UFRC4, w.USLASH, w.ULEN2});
}

void write_point_row(TextOut& report, double y, double p) {
  static const Layout kPoint{"(17X,1P,E10.3,10X,1P,E10.3)"};
  write(report, kPoint, {y, p});
}

// The NPYU user curves of the input with their echo. For the table alone (`for_generation` false)
// each curve is stored with its continuation flag from the excavation depth and its resistances
// as forces per station. For the p-y generation each is also kept in UPYC, every curve is shown
// as continued, and the resistances stay per unit length until the p-y curve file is read back.
Flow read_user_curves(Engine& engine, RunIO& io, bool for_generation) {
  const CONTROL& control = engine.control;
  CURVES& curves = engine.curves;
  UPYC& upyc = engine.upyc;
  const int count = control.NPYU;

  write_user_heading(io.report);
  if (!curve_count_fits(count)) return too_much_data(io.report);
  if (!for_generation) {
    curves.NCRV = count;
    write_curve_count(io.plot, control.IUNIT, count);
  }

  // An item left out keeps its value: the station and the point items from the record before,
  // the point count from the curve's own count, as an earlier problem left it.
  int s = 0;
  double y = 0.0;
  double p = 0.0;
  int previous_contd = 0;
  for (int j = 1; j <= count; ++j) {
    int n = curves.NPCRV[j];
    io.input.read(s, n, upyc.pm, upyc.ym);
    if (!curve_fits(s, n)) return too_much_data(io.report);
    const double pm = upyc.pm;
    const double ym = upyc.ym;
    curves.NPCRV[j] = n;
    int contd = 1;
    if (for_generation) {
      write_header_row(io.report, 3, s, contd, pm, ym, n);
      upyc.UPYSTA[j] = s;
      upyc.UPYNPT[j] = n;
    } else {
      write_user_curve_header(io.plot, s, n);
      contd = static_cast<double>(s) * control.DELX >= control.XEXC2 ? 1 : 0;
      curves.ICONTD[j] = contd;
      curves.IFROM[j] = s;
      curves.ITO[j] = s;
      write_header_row(io.report, contd + 2 * previous_contd + 1, s, contd, pm, ym, n);
    }
    write_point_heading(io.report, engine.unitw);
    for (int k = 1; k <= n; ++k) {
      io.input.read(y, p);
      const double ys = y * ym;
      const double ps = p * pm;
      const double per_station = p * (pm * control.DELX);
      // A point or multiplier so large that the scaled point is beyond the range of the numbers.
      if (!std::isfinite(ys) || !std::isfinite(ps) ||
          (!for_generation && !std::isfinite(per_station))) {
        return not_finite(io.report, "POINT " + std::to_string(k) + " OF USER CURVE " +
                                         std::to_string(j) + " TIMES ITS MULTIPLIERS");
      }
      if (!for_generation) write_curve_point(io.plot, ys, ps);
      write_point_row(io.report, ys, ps);
      curves.CRVY[j][k] = ys;
      if (for_generation) {
        upyc.UPYY[j][k] = ys;
        upyc.UPYP[j][k] = ps;
        curves.CRVP[j][k] = ps;
      } else {
        curves.CRVP[j][k] = per_station;
      }
    }
    previous_contd = contd;
  }
  return Flow::Continue;
}

// One point record of the p-y curve file: its number (not used), p and y.
struct FilePoint {
  double p = 0.0;
  double y = 0.0;
};

FilePoint read_point(RecordReader& file) {
  int number = 0;
  FilePoint point;
  file.read(number, point.p, point.y);
  return point;
}

}  // namespace

void reset_user_curve_multipliers(UPYC& upyc) {
  upyc.pm = 1.0;
  upyc.ym = 1.0;
}

Flow build_curve_table(Engine& engine, RunIO& io, const std::string& pyfile_path) {
  const CONTROL& control = engine.control;
  const int ipyg = control.IPYG;
  const int npyu = control.NPYU;
  if (ipyg > 2 || (ipyg < 2 && npyu <= 0) || (ipyg == 2 && npyu < 0)) {
    if (ipyg == 0 && npyu == 0) write_curve_count(io.plot, control.IUNIT, 0);
    return Flow::Continue;
  }
  if (ipyg < 2) return read_user_curves(engine, io, false);

  // When IEP = 4 the soil-movement curves already stand in UPYC and in the table.
  if (npyu > 0 && !soil_movement(control.IEP)) {
    if (read_user_curves(engine, io, true) == Flow::EndRun) return Flow::EndRun;
  }
  {
    std::ofstream out(pyfile_path);
    if (!out) {
      throw FatalReadError{pyfile_path, ReadErrorKind::CannotOpen,
                           "cannot open the p-y curve file"};
    }
    const PyBlocks blocks{engine.control, engine.unitw, engine.soilin, engine.soilcells,
                          engine.pymod,   engine.uwt,   engine.upyc,   engine.pycom};
    if (PYGEN(blocks, io.report, console(), out) == Flow::EndRun) return Flow::EndRun;
  }
  std::ifstream file(pyfile_path);
  if (!file) {
    throw FatalReadError{pyfile_path, ReadErrorKind::CannotOpen, "cannot open the p-y curve file"};
  }
  return read_py_curve_file(engine, io, file, pyfile_path);
}

Flow read_py_curve_file(Engine& engine, RunIO& io, std::istream& file, const std::string& name) {
  const CONTROL& control = engine.control;
  CURVES& curves = engine.curves;
  RecordReader in(file, name);

  int count = 0;
  in.read(count);
  TextOut console_out(console());
  write_free(console_out, {count});
  // With soil-movement curves (IEP = 4) the plot file counts the generated curves alone.
  const bool movement = soil_movement(control.IEP) && control.NPYU > 0;
  write_curve_count(io.plot, control.IUNIT, movement ? count - control.NPYU : count);
  if (!curve_count_fits(count)) return too_much_data(io.report);
  if (count < 0) return Flow::EndRun;
  curves.NCRV = count;
  if (count == 0) {
    static const Layout kNoCurves{
        "(/,"
        "'                    ')"};
    write(io.report, kNoCurves);
    return Flow::Continue;
  }

  const int npyu = control.NPYU;
  for (int j = 1; j <= count; ++j) {
    int s = 0;
    int n = 0;
    double depth = 0.0;  // below the wall top; a user curve's is its station's
    if (j <= npyu) {
      // A user or soil-movement curve: its points already stand in the table; read past them.
      in.read(s, n);
      if (!curve_fits(s, n)) return too_much_data(io.report);
      for (int k = 1; k <= n; ++k) read_point(in);
      depth = static_cast<double>(s) * control.DELX;
    } else {
      int points = 0;
      in.read(depth, points);
      const std::optional<int> station = station_of_curve_depth(depth, control.DELX);
      if (!station) return too_much_data(io.report);
      s = *station;
      n = 2 * kSidePoints - 1;
      Table<FilePoint, kSidePoints> excavation{};
      Table<FilePoint, kSidePoints> backfill{};
      for (int k = 1; k <= kSidePoints; ++k) excavation[k] = read_point(in);
      for (int k = 1; k <= kSidePoints; ++k) backfill[k] = read_point(in);
      // Ascending in deflection: the backfill side from its last point with the deflection
      // negated, then the excavation side from its second point with the resistance negated.
      for (int k = 1; k <= kSidePoints; ++k) {
        const FilePoint& b = backfill[kSidePoints + 1 - k];
        curves.CRVY[j][k] = -b.y;
        curves.CRVP[j][k] = b.p;
      }
      for (int k = kSidePoints + 1; k <= n; ++k) {
        const FilePoint& e = excavation[k - kSidePoints + 1];
        curves.CRVY[j][k] = e.y;
        curves.CRVP[j][k] = -e.p;
      }
    }
    curves.NPCRV[j] = n;
    curves.IFROM[j] = s;
    curves.ITO[j] = s;
    curves.ICONTD[j] = 1;
    // The plot file gets the points as stored, per unit length; not the soil-movement curves.
    if (!(soil_movement(control.IEP) && j <= npyu))
      write_stored_curve(io.plot, curves, j, depth, npyu > 0);
    for (int k = 1; k <= n; ++k) curves.CRVP[j][k] *= control.DELX;
  }
  return Flow::Continue;
}

}  // namespace torven
