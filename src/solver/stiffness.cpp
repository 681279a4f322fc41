#include "solver/stiffness.h"

#include <algorithm>
#include <cmath>

#include "common/units.h"

namespace torven {
namespace {

// Below this curvature a nonlinear section takes its initial secant stiffness.
constexpr double kTinyCurvature = double(1e-8f);

enum class Position { Top, Bottom, Between };

// The secant stiffness M / phi of set 1 of nonlinear cross section i at curvature phi; `keep`
// when the set gives none (fewer points than the rule needs, or a zero divisor).
double nonlinear_stiffness(const MomentCurvatureSets& sets, int i, double phi, double keep) {
  const auto& M = sets.MGEN[i];
  const auto& PHI = sets.PHIGEN[i];
  const int n = std::clamp(sets.CNTAX[i][1], 0, kMaxSetPoints);
  if (phi <= kTinyCurvature) return PHI[2] != 0.0 ? M[2] / PHI[2] : keep;
  if (n >= 1 && phi >= PHI[n]) return M[n] / phi;
  if (n < 2) return keep;
  for (int k = 2; k <= n; ++k) {
    if (PHI[k] < phi) continue;
    const double span = PHI[k] - PHI[k - 1];
    const double moment =
        span != 0.0 ? M[k - 1] + (phi - PHI[k - 1]) * (M[k] - M[k - 1]) / span : M[k];
    return moment / phi;
  }
  return keep;
}

// The section rule over stations 0..NINC; with `scaled` also the width scaling of the update.
void section_rule(Engine& e, bool scaled) {
  const CONTROL& control = e.control;
  if (control.NWS > 0) e.itermem.sections_in_force = std::min(control.NWS, kMaxWallSections);
  const int nws = e.itermem.sections_in_force;
  if (nws <= 0) return;  // no wall section was ever read: nothing to compute from

  const WallSections& ws = e.wallsec;
  const double h = control.DELX;
  const double hh = h * h;
  const double dx = depth_shown(h, control.IUNIT);
  const int last = std::min(control.NINC, kLastStation - 1);
  StationTable& EI = e.stations.EI;
  const StationTable& W = e.stations.W;

  double x = 0.0;
  for (int s = 0; s <= last; ++s, x += dx) {
    int k = 1;
    Position where = Position::Between;
    if (x <= ws.XSTOP[1]) {
      where = Position::Top;
    } else if (x >= ws.XSBOT[nws]) {
      k = nws;
      where = Position::Bottom;
    } else {
      while (k < nws && ws.XSBOT[k] < x) ++k;
    }
    const int i = ws.ISECX[k];
    if (i < 1 || i > kMaxStiffnessEntries) {
      EI[s] = 0.0;  // a wall section of no cross section has no stiffness
      continue;
    }

    if (e.xsect.INLIN[i] == 0) {
      const double top = e.stiff.SECI[i] * e.stiff.SECE[i];
      const double bottom = e.stiff.SECIB[i] * e.stiff.SECEB[i];
      const double height = ws.XSBOT[k] - ws.XSTOP[k];
      if (where == Position::Top || (where == Position::Between && height == 0.0)) {
        EI[s] = top;
      } else if (where == Position::Bottom) {
        EI[s] = bottom;
      } else {
        EI[s] = top + (x - ws.XSTOP[k]) * (bottom - top) / height;
      }
    } else {
      const double phi = std::fabs(W[s - 1] - 2.0 * W[s] + W[s + 1]) / hh;
      EI[s] = nonlinear_stiffness(e.mcsets, i, phi, EI[s]);
    }

    // The width scaling; WSEC is in mm for SI, hence the 1000. A section without a main width
    // is left unscaled.
    const double width = e.xsect.WSEC[i];
    if (scaled && control.KADJWP == 1 && width != 0.0) {
      EI[s] = EI[s] * (e.soilin.WA / width);
      if (control.IUNIT == 2) EI[s] = EI[s] * 1000.0;
    }
  }
}

// Zero stiffness at every anchor but the first tie back and the first strut.
void hinges(Engine& e) {
  const CONTROL& control = e.control;
  if (control.KHINGE != 1 || (control.NTB <= 0 && control.NSTRUT <= 0)) return;
  const int ntb = std::clamp(control.NTB, 0, kMaxAnchors);
  const int last = std::min(ntb + std::clamp(control.NSTRUT, 0, kMaxAnchors), kMaxAnchors);
  for (int j = 2; j <= last; ++j) {
    if (j == ntb + 1) continue;  // the first strut
    const int station = e.anchors.ANSTA[j];
    if (StationTable::holds(station)) e.stations.EI[station] = 0.0;
  }
}

}  // namespace

void initial_stiffness(Engine& engine) {
  section_rule(engine, false);
}

void update_stiffness(Engine& engine) {
  section_rule(engine, true);
  hinges(engine);
}

}  // namespace torven
