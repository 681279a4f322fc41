#pragma once
// Weak rock: the intact strength reduced by the rock quality designation, an initial modulus and
// an ultimate resistance that grow with the depth into the rock mass down to three widths, and a
// straight initial line followed by a quarter-power curve capped at the ultimate resistance.

#include <array>

#include "common/blocks_pycurves.h"
#include "common/run_io.h"
#include "pycurves/frame.h"

namespace torven {

inline constexpr int kWeakRockPoints = kCurvePoints;

// The strength reduction 1 - RQD/150 of a rock quality designation in percent.
double rqd_factor(double RQD);

// The mean strength qa over the rock from the top of sublayer j down to the excavation-side depth
// de: in the first sublayer along its own two strength rows (qur at de itself just below the
// top); in lower sublayers the mean of qur at de and qt at the top.
double mean_rock_strength(const PYCOM& py, int j, double de, double qur, double qt);

// The depth into the rock at the pass depth d of sublayer j: below the sublayer's top, plus the
// thickness of the rock sublayers (codes 6 and 7) directly above it, up to the first sublayer of
// another soil.
double depth_into_rock(const PYCOM& py, int j, double d);

// The constants of one curve's law.
struct WeakRockLaw {
  double Kir = 0.0;  // initial modulus
  double pur = 0.0;  // ultimate resistance
  double yrm = 0.0;  // krm b
  double yA = 0.0;   // end of the initial line
};

// xr is the depth into the rock, b the width, Eir the rock-mass modulus, ar the RQD factor, qa the
// mean strength and krm the strain factor.
WeakRockLaw weak_rock_law(double xr, double b, double Eir, double ar, double qa, double krm);
// The 17 deflections, fractions and multiples of yrm; none at zero.
std::array<double, kWeakRockPoints> weak_rock_deflections(double yrm);
double weak_rock_resistance(const WeakRockLaw& law, double y);

// The curves KCRV1..KCRVN of weak-rock sublayer j on both sides of the wall; first a number of
// load cycles of 0 becomes 1. Ends the run in order, before any of the curves is written, when krm
// is not positive at one of their depths; stops without a number, after its console warning, at a
// curve after the first whose strength is 0.
Flow WEAKRK(PyRun& run, int IDX, int j);

}  // namespace torven
