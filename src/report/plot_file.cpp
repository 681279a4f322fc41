/*
 * Writes each problem's numbers to the plot file, partly through write_free and partly through
 * fixed layouts parsed once. For stored curves and the result group, one clamped count feeds both
 * the record and the loop behind it, so the two agree. The pressure and curve writers get their
 * tables as arguments, while the result group reads the Engine and hands its anchors on in two
 * spans. All of that state is read through const references.
 */
#include "report/plot_file.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "common/codes.h"
#include "input/pressure_storage.h"
#include "report/free_format.h"
#include "report/layout_writer.h"
#include "report/result_tables.h"

namespace torven {
namespace {

using pressure_column::kDepth;
using pressure_column::kLoad;
using pressure_column::kLoading;
// Values 4 to 9 of a pressure row, for a generated table.
constexpr std::array<int, 6> kItemColumns{
    pressure_column::kActivePart,     pressure_column::kUniformPart,
    pressure_column::kApparentSecond, pressure_column::kSurchargePart,
    pressure_column::kWaterPart,      pressure_column::kCohesionTerm};

// The tie backs or the struts: anchors shift + 1 .. shift + count, numbered 1..count in the rows.
void write_anchor_part(TextOut& plot, const Engine& e, int shift, int count) {
  write_free(plot, {count});
  if (count <= 0) return;
  const Anchors& an = e.anchors;
  const RESULTS& kept = e.results;
  for (int i = 1; i <= count; ++i) {
    // With 3 tie backs the struts come with shift 3, so strut 1 is read from entry 4 of the anchor
    // and result arrays.
    const int j = shift + i;
    write(plot, anchor_row(),
          {i, an.ANSTA[j], an.ANDEP[j], an.ANSPAC[j], an.ANAREA[j], an.ANANG[j], kept.HORF[j],
           kept.FSTA[j], kept.FANC[j], an.ANPRE[j]});
  }
  write_free(plot, {e.control.KWALE});
  if (e.control.KWALE <= 0) return;
  for (int i = 1; i <= count; ++i) {
    const int j = shift + i;
    // WTYPE takes the integer field that holds the station in an anchor row.
    write(plot, anchor_row(), {i, kept.WTYPE[j], kept.WREAC[j], kept.WLOAD[j], kept.WMMAX[j]});
  }
}

}  // namespace

void write_pressure_group(TextOut& plot, const CONTROL& control, const VTAB& v) {
  static const Layout kRow{"(10(2X,E12.5))"};
  if (!has_pressure_table(control.IEP)) {
    write_free(plot, {0});
    return;
  }
  const bool given = pressure_given(control.IEP);
  write_free(plot, {v.NPRINT, 1});
  for_each_shown_row(rows_in_use(v), v.ISTEP, [&](int row) {
    // The braces set all six values to zero and a specified table leaves them so, which keeps its
    // rows at nine columns.
    std::array<double, kItemColumns.size()> items{};
    if (!given) {
      for (std::size_t k = 0; k < items.size(); ++k) items[k] = v(kItemColumns[k], row);
    }
    write(plot, kRow,
          {v(kDepth, row), v(kLoad, row) / control.DELX, v(kLoading, row), items[0], items[1],
           items[2], items[3], items[4], items[5]});
  });
}

void write_curve_count(TextOut& plot, int IUNIT, int count) {
  write_free(plot, {IUNIT, count});
}

void write_user_curve_header(TextOut& plot, int station, int points) {
  write_free(plot, {station, points});
}

void write_curve_point(TextOut& plot, double y, double p) {
  write_free(plot, {y, p});
}

void write_stored_curve(TextOut& plot, const CURVES& curves, int j, double depth,
                        bool with_user_curves) {
  static const Layout kHeader{"(1X,F10.2,1X,I5)"};
  // A stored count of -1 gives a header with 0 and no points.
  const int n = std::clamp(curves.NPCRV[j], 0, kMaxCurvePoints);
  if (with_user_curves) {
    write_free(plot, {depth, n});
  } else {
    write(plot, kHeader, {depth, n});
  }
  const auto& y = curves.CRVY[j];
  const auto& p = curves.CRVP[j];
  for (int k = 1; k <= n; ++k) write_curve_point(plot, y[k], p[k]);
}

void write_result_group(TextOut& plot, const Engine& e, bool another_follows) {
  static const Layout kRow{"(7(1X,1P,E13.4))"};
  const CONTROL& control = e.control;
  const RESULTS& kept = e.results;
  // The rows of the last completed problem; none before the first one.
  const int rows = std::clamp(kept.NLAST, 0, kMaxResultRows);
  if (e.run.FAIL != 0) {
    // The row count is written although no rows follow, so the leading 0 must be tested before the
    // count is used.
    write_free(plot, {0, rows, control.IUNIT});
    return;
  }
  // With KCONT 9 and NSTAGE 1 the kind is 2 while another problem follows, and 1 in the final
  // group, which passes false.
  const int kind = another_follows && e.run.KCONT == 9 ? 2 : control.NSTAGE;
  write_free(plot, {kind, rows, control.IUNIT});
  for (int r = 1; r <= rows; ++r) {
    write(plot, kRow,
          {kept.XOUT[r], kept.WOUT[r], kept.MOUT[r], kept.VOUT[r], kept.FNOUT[r], kept.EIOUT[r],
           kept.PSOUT[r]});
  }
  // Counts beyond the anchor table (an early end while they were read) write what it holds.
  const int ntb = std::clamp(control.NTB, 0, kMaxAnchors);
  // Struts get the room the tie backs leave, so ntb + nstrut stays within kMaxAnchors.
  const int nstrut = std::clamp(control.NSTRUT, 0, kMaxAnchors - ntb);
  write_anchor_part(plot, e, 0, ntb);
  write_anchor_part(plot, e, ntb, nstrut);
}

void write_final_group(TextOut& plot, const Engine& engine) {
  write_result_group(plot, engine, false);
}

}  // namespace torven
