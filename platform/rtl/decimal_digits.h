// A double's exact decimal value rounded to a number of significant digits, with no C library
// formatting: the page's program would otherwise carry printf and its long double arithmetic.
#pragma once

#include <string>

namespace rtl {

// `Digits` with a point after the first is the value: d.ddd × 10^Exponent.
struct DecimalDigits {
    std::string Digits;  // at most the significant digits asked for; the first is not 0
    int Exponent = 0;
};

// `value` (finite and above 0) rounded to `significant` digits (at least 1), ties to even as
// printf rounds them; trailing zeros of the result are kept.
DecimalDigits RoundToSignificant(double value, int significant);

}  // namespace rtl
