/*
 * Sizes and releases the pressure table's columns, bounds the row count other code works with, and
 * replaces exact zeros among the plotted active pressures. The count and stride already held in
 * the table decide which rows are touched.
 */
#include "input/pressure_storage.h"

#include <cstddef>
#include <new>
#include <stdexcept>
#include <vector>

#include "common/codes.h"

namespace torven {
namespace {

// What a zero active pressure of a plotted row becomes.
constexpr double kNoPressure = double(1e-7f);

}  // namespace

int ALLVTB(VTAB& vtab, int n) {
  // Releasing first keeps a refused or failed allocation from leaving old rows behind; NVTAB is
  // not reset here.
  FREVTB(vtab);
  if (n > kMaxVtabRows) return 1;
  const std::size_t rows = n > 0 ? static_cast<std::size_t>(n) : 0;
  for (int c = kVtabColumns; c >= 1; --c) {
    try {
      vtab.columns[c] = std::vector<double>(rows, 0.0);
    } catch (const std::bad_alloc&) {
      return 1;
    } catch (const std::length_error&) {
      return 1;
    }
  }
  return 0;
}

int FREVTB(VTAB& vtab) {
  for (int c = kVtabColumns; c >= 1; --c) {
    vtab.columns[c] = std::vector<double>{};
  }
  return 0;
}

int rows_in_use(const VTAB& vtab) {
  const int rows = vtab.rows();
  return vtab.NVTAB < rows ? vtab.NVTAB : rows;
}

void mark_zero_active_pressures(const CONTROL& control, VTAB& vtab) {
  if (!has_pressure_table(control.IEP)) return;
  for_each_shown_row(rows_in_use(vtab), vtab.ISTEP, [&](int row) {
    // Zeros in rows the stride skips stay zero.
    if (vtab(pressure_column::kActive, row) == 0.0) {
      vtab(pressure_column::kActive, row) = kNoPressure;
    }
  });
}

}  // namespace torven
