#pragma once
// The codes that choose what a problem does with its soil: the soil code of a layer and the
// earth-pressure option.

namespace torven {

// Soil code KSOIL of a layer. The p-y generation treats any other value as soft clay.
enum class SoilCode : int {
  SoftClay = 1,
  StiffClayFreeWater = 2,
  StiffClayNoFreeWater = 3,
  Sand = 4,
  Silt = 5,
  Rock = 6,
  WeakRock = 7,
};

// The soil code a layer's LTYPE stands for in the p-y generation.
constexpr SoilCode soil_code(int ltype) {
  return ltype >= 1 && ltype <= 7 ? static_cast<SoilCode>(ltype) : SoilCode::SoftClay;
}

// Earth-pressure option IEP. Options above 6 are generated as option 2 is.
enum class EarthPressure : int {
  None = 0,
  Given = 1,
  Triangular = 2,
  Fhwa = 3,
  SoilMovement = 4,
  UniformClay = 5,
  TerzaghiPeck = 6,
};

}  // namespace torven
