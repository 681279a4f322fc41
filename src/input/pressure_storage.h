#pragma once
// The pressure table's storage: the allocation and release of its columns, the rows in use, the
// rows the echo and the plot rows show, and what the table keeps of the rows the plot shows.

#include "common/blocks.h"
#include "common/blocks_pressure.h"

namespace torven {

// ALLVTB: allocates every column of VTAB with max(n, 0) rows, from column 21 down to column 1,
// replacing a table allocated before. Status 0 on success; on a failure the non-zero status, the
// column that failed and those after it staying unallocated.
int ALLVTB(VTAB& vtab, int n);
// FREVTB: frees the columns that are allocated. A table never allocated is freed without error.
int FREVTB(VTAB& vtab);

// Rows of the table in use: the count, never more than the rows allocated.
int rows_in_use(const VTAB& vtab);

// The rows the echo and the plot rows show: 1, 1 + istep, 1 + 2 istep, ... while they exist, then
// row nvtab if it was not among them.
template <class F>
void for_each_shown_row(int nvtab, int istep, F&& f) {
  const int step = istep > 0 ? istep : 1;
  int last = 0;
  for (int row = 1; row <= nvtab; row += step) {
    f(row);
    last = row;
  }
  if (nvtab > 0 && last != nvtab) f(nvtab);
}

// After the plot rows of a problem with a pressure table: a zero active pressure (column 18) in a
// row the plot shows becomes 1e-7, the value the soil-movement curves read there.
void mark_zero_active_pressures(const CONTROL& control, VTAB& vtab);

}  // namespace torven
