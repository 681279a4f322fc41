#pragma once
// The codes that choose what a problem does with its soil: the soil code of a layer, the
// earth-pressure option and the p-y option, with the checks the steps of a problem make on them.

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

// The checks on the earth-pressure option IEP.
// A pressure table loads the wall (option 0 has none).
constexpr bool has_pressure_table(int IEP) {
  return IEP >= static_cast<int>(EarthPressure::Given);
}
// The table is given in the input.
constexpr bool pressure_given(int IEP) {
  return IEP == static_cast<int>(EarthPressure::Given);
}
// The table is generated from the soil records and read back from the pressure file.
constexpr bool pressure_generated(int IEP) {
  return IEP >= static_cast<int>(EarthPressure::Triangular);
}
// The pressure comes from the soil movement: soil-movement curves instead of station loads.
constexpr bool soil_movement(int IEP) {
  return IEP == static_cast<int>(EarthPressure::SoilMovement);
}

// The checks on the p-y option IPYG: 0 and 1 take the user curves of the input, 2 generates the
// curves from the soil records.
constexpr bool py_generated(int IPYG) {
  return IPYG == 2;
}

// The soil records are read when either generation needs them.
constexpr bool reads_soil_records(int IEP, int IPYG) {
  return pressure_generated(IEP) || py_generated(IPYG);
}

}  // namespace torven
