#pragma once
// The field edits shared by the layout writer, the report helpers and the free-format writer:
// each writes one field through a TextOut, right-aligned in its width, and fills the field with
// asterisks when the value does not fit. Numbers are rounded half away from zero (an exact binary
// halfway value goes up in magnitude); a negative value that rounds to zero has no minus sign; a
// value that is not a number prints as "NaN" and an infinite one as "Inf" or "-Inf".

#include <string_view>

#include "common/text_out.h"

namespace torven::field {

// Largest width, digit count or scale factor a field may have.
inline constexpr int kMaxField = 255;

// Iw (min_digits < 0) or Iw.m (at least m digits with leading zeros; Iw.0 of 0 is all blanks).
void put_integer(TextOut& out, int w, int min_digits, long long value);

// Fw.d under scale factor k (the value printed is value * 10^k); d + k must not be negative.
void put_fixed(TextOut& out, int w, int d, int scale, double value);

// Ew.d or Dw.d (letter 'E' or 'D') under scale factor k, which must lie in -d < k < d + 2. The
// exponent is the letter, a sign and two digits, or a sign and three digits without the letter.
void put_exponent(TextOut& out, int w, int d, int scale, char letter, double value);

// Aw (w < 0: the text at its own length): the first w characters, or right-aligned.
void put_text(TextOut& out, int w, std::string_view text);

// Lw: T or F right-aligned.
void put_logical(TextOut& out, int w, bool value);

// Rounds a (finite, above zero) to `sig` significant digits (1 to kMaxField + 1), half away from
// zero. Writes the digits to `digits` and returns the decimal exponent x of the first one, so
// that the rounded value is d.ddd times 10^x.
int round_significant(double a, int sig, char* digits);

// "NaN", "Inf" or "-Inf" for a value that is not finite; empty otherwise.
std::string_view special_text(double value);

}  // namespace torven::field
