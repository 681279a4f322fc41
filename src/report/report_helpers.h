#pragma once
// Small writers from which echo lines are built one field at a time. All leave the line open except
// WREOL, which writes one blank and ends it.

#include <string_view>

#include "common/text_out.h"

namespace torven {

// A double right-aligned in `width` columns, fixed or scientific by its magnitude.
void WRREAL(TextOut& out, int width, int digits, double value);
void WRINT(TextOut& out, int width, long long value);
void WRBLNK(TextOut& out, int count);
void WRCHR1(TextOut& out, std::string_view text);
void WRCHR2(TextOut& out, std::string_view text);
void WRCHR3(TextOut& out, std::string_view text);
void WREOL(TextOut& out);

}  // namespace torven
