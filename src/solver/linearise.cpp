#include "solver/linearise.h"

#include <algorithm>

#include "report/early_end.h"

namespace torven {
namespace {

// One range of the linearisation: curve f blended into curve l over stations FROM..FROM+span.
struct Range {
  const CURVES& curves;
  STATIONS& st;
  int f;
  int l;
  long long from;
  long long span;  // before any cut at NINC
  double h;

  // Adds the blended curve terms, times `weight`, at stations a..b. The soil reaction is added
  // only by a pass flagged 1, or by any pass of a range that does not start at station 0.
  // Stations outside the rows the solve reads are skipped.
  void pass(long long a, long long b, double weight, bool flag) const {
    const bool soil = flag || from != 0;
    const long long first = std::max<long long>(a, -1);
    const long long last = std::min<long long>(b, kLastStation);
    for (long long s = first; s <= last; ++s) {
      const int station = static_cast<int>(s);
      const double w = st.W[station];
      const CurveTerms cf = curve_at(curves, f, w);
      const CurveTerms cl = curve_at(curves, l, w);
      const double t = static_cast<double>(s - from) / static_cast<double>(span);
      st.S[station] += weight * (cf.K + t * (cl.K - cf.K));
      st.Q[station] += weight * (cf.L + t * (cl.L - cf.L));
      if (soil) st.PSOIL[station] += weight * (cf.p + t * (cl.p - cf.p)) / h;
    }
  }
};

}  // namespace

CurveTerms curve_at(const CURVES& curves, int j, double w) {
  if (j < 1 || j > kMaxCurves) return {};
  const auto& Y = curves.CRVY[j];
  const auto& P = curves.CRVP[j];
  const int n = std::min(curves.NPCRV[j], kMaxCurvePoints);
  if (n < 2) return {};
  int q = n - 1;
  if (n > 2) {
    for (int k = 1; k < n; ++k) {
      if (w <= Y[k + 1]) {
        q = k;
        break;
      }
    }
  }
  const double y1 = Y[q];
  const double y2 = Y[q + 1];
  const double p1 = P[q];
  const double p2 = P[q + 1];
  if (y2 == y1) return {};
  const double m = (p2 - p1) / (y2 - y1);
  return {-m, p1 - m * y1, p1 + m * (w - y1)};
}

Flow linearise_curves(CURVES& curves, STATIONS& stations, const CONTROL& control, TextOut& report) {
  const int ncrv = std::clamp(curves.NCRV, 0, kMaxCurves);
  const long long NINC = control.NINC;
  int j = 1;
  while (j <= ncrv) {
    const int f = j;
    int l = j;
    if (curves.ICONTD[j] > 0) {
      if (j == ncrv) break;  // a continued last curve has nothing to blend into
      l = j + 1;
    }
    const long long from = curves.IFROM[f];
    long long to = 0;
    long long span = 0;
    for (;;) {
      to = curves.ITO[l];
      span = to - from;
      if (span < 0) return stations_not_in_order(report);
      if (span > 0 || l == f) break;
      if (++l > ncrv) return Flow::Continue;  // a chain at one station that ends at the table's end
    }

    if (span == 0) {
      // One curve at one station, in full.
      const Range range{curves, stations, f, l, from, 1, control.DELX};
      if (from <= NINC) range.pass(from, from, 1.0, false);
    } else if (from < NINC) {
      const Range range{curves, stations, f, l, from, span, control.DELX};
      const bool cut = to > NINC;
      const long long last = cut ? NINC : to;
      const bool ends = !cut || from == 0;
      range.pass(from, last, 1.0, ends);
      if (ends) {
        // Half weight at both ends, so that ranges meeting at a station sum to its curve.
        range.pass(from, from, -0.5, false);
        range.pass(last, last, -0.5, false);
      }
    }

    if (curves.ICONTD[l] > 0) {
      curves.IFROM[l] = static_cast<int>(to);
      j = l;
    } else {
      j = l + 1;
    }
  }
  return Flow::Continue;
}

}  // namespace torven
