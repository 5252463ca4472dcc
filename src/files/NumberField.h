#pragma once
// The number of a field in the program's text files.

#include "text/CString.h"

// The C library's string-to-double conversion in the "C" locale (leading white space, sign,
// digits, fraction, exponent, also hex, "inf" and "nan"; it stops at the first byte that does
// not fit; no number at all gives 0), truncated toward zero. Values outside the 32-bit range
// saturate: 2147483648 and above (and +inf) give INT_MAX, -2147483649 and below (and -inf) give
// INT_MIN; nan gives 0. The process locale does not matter.
int NumberFieldValue(const CString& field);
