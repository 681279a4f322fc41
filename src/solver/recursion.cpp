#include "solver/recursion.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace torven {

namespace {

// The ordinary row of a code-3 station, kept for the code-5 station two rows below it.
struct SavedRow {
  double X = 0.0;
  double C = 0.0;
  double B = 0.0;
  double A = 0.0;
  bool held = false;
};

// Forward recursion over stations -1 .. NINC+1.
void forward_recursion(STATIONS& st, const SpecifiedPoints& points, const CONTROL& control) {
  const int NINC = control.NINC;
  const double h = control.DELX;
  const double h4 = 0.25 * h;
  const double hh2 = 0.5 * (h * h);
  const double h3 = h * h * h;
  const double h2 = 2.0 * h;
  const int last_point = std::clamp(points.points_read, 0, kMaxSpecified);

  StationTable& A = st.AREC;
  StationTable& B = st.BREC;
  StationTable& C = st.CREC;
  const StationTable& EI = st.EI;
  const StationTable& P = st.P;
  const StationTable& R = st.R;
  const StationTable& T = st.T;
  const StationTable& Q = st.Q;
  const StationTable& S = st.S;

  SavedRow saved;
  int k = 1;
  for (int s = -1; s <= NINC + 1; ++s) {
    // Station equation.
    const double a = EI[s - 1] - h4 * (h * P[s - 1] + R[s - 1]);
    const double b = -2.0 * (EI[s - 1] + EI[s]);
    const double c = EI[s - 1] + 4.0 * EI[s] + EI[s + 1] + S[s] * h3 +
                     h4 * (h * (P[s - 1] + P[s + 1]) + R[s - 1] + R[s + 1]);
    const double d = -2.0 * (EI[s] + EI[s + 1]);
    const double e = EI[s + 1] - h4 * (h * P[s + 1] + R[s + 1]);
    const double f = Q[s] * h3 - hh2 * (T[s - 1] - T[s + 1]);

    // Ordinary row, from the two rows above.
    const double E = b + a * B[s - 2];
    const double D = c + E * B[s - 1] + a * C[s - 2];
    const double X = (D == 0.0) ? 0.0 : -1.0 / D;
    C[s] = e * X;
    B[s] = (d + E * C[s - 1]) * X;
    A[s] = (E * A[s - 1] - f + a * A[s - 2]) * X;

    // A code whose point lies beyond the points read keeps the ordinary row.
    if (k > last_point) continue;
    switch (st.KBC[s]) {
      case kDeflectionFixed:
        A[s] = points.DEFSP[k];
        B[s] = 0.0;
        C[s] = 0.0;
        ++k;
        break;
      case kBothFixed:
        A[s] = points.DEFSP[k];
        B[s] = 0.0;
        C[s] = 0.0;
        break;
      case kAboveSlope:
        saved = {X, C[s], B[s], A[s], true};
        A[s] = -h2 * points.SLPSP[k];
        B[s] = 0.0;
        C[s] = 1.0;
        break;
      case kBelowSlope:
        // Without a row saved in this solve (a slope point at station -1) there is nothing to
        // correct with: the ordinary row stays.
        if (saved.held) {
          const double g = 1.0 / (1.0 - (saved.C - 1.0 + B[s - 1] * saved.B) * X / saved.X);
          C[s] = C[s] * g;
          B[s] = (B[s] + C[s - 1] * saved.B * X / saved.X) * g;
          A[s] = (A[s] + (h2 * points.SLPSP[k] + saved.A + A[s - 1] * saved.B) * X / saved.X) * g;
        }
        ++k;
        break;
      default:
        break;
    }
  }
}

// Back substitution from station NINC+1 up to -1, with the counts over stations 0..NINC.
SolveResult back_substitution(STATIONS& st, const CONTROL& control) {
  const int NINC = control.NINC;
  const StationTable& A = st.AREC;
  const StationTable& B = st.BREC;
  const StationTable& C = st.CREC;
  StationTable& W = st.W;

  W[NINC + 1] = A[NINC + 1] + B[NINC + 1] * W[NINC + 2] + C[NINC + 1] * W[NINC + 3];

  SolveResult result;
  for (int s = NINC; s >= 0; --s) {
    const double old_w = W[s];
    const double new_w = A[s] + B[s] * W[s + 1] + C[s] * W[s + 2];
    W[s] = new_w;
    const double change = std::fabs(new_w - old_w);
    // A non-finite change counts as exceeding the tolerance; a non-finite deflection does not
    // count as exceeding the allowable one.
    if (change > control.TOLDEF || !std::isfinite(change)) ++result.NEXC;
    if (change > result.DMAX) result.DMAX = change;
    if (std::isfinite(new_w) && std::fabs(new_w) > control.DEFALW) ++result.NBIG;
  }

  W[-1] = A[-1] + B[-1] * W[0] + C[-1] * W[1];
  return result;
}

}  // namespace

void clear_base_tables(STATIONS& st, int NINC) {
  const int last = std::min(NINC + 3, kLastStation);
  for (int s = kFirstStation; s <= last; ++s) {
    st.EI[s] = 0.0;
    st.QBASE[s] = 0.0;
    st.SBASE[s] = 0.0;
    st.T[s] = 0.0;
    st.R[s] = 0.0;
    st.P[s] = 0.0;
  }
  for (int s = -3; s <= -2; ++s) {
    st.AREC[s] = 0.0;
    st.BREC[s] = 0.0;
    st.CREC[s] = 0.0;
  }
  for (int s = NINC + 2; s <= NINC + 3; ++s) {
    if (StationTable::holds(s)) st.W[s] = 0.0;
  }
}

SolveResult solve_wall(STATIONS& stations, const SpecifiedPoints& points, const CONTROL& control) {
  assert(increments_fit(control.NINC));
  if (!increments_fit(control.NINC)) return {};
  forward_recursion(stations, points, control);
  return back_substitution(stations, control);
}

}  // namespace torven
