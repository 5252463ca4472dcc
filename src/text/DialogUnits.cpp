/*
 * Turns dialog-template units into pixels in two rounded steps: first by the font's base units at
 * 96 dpi, then by the ratio of the desktop's resolution to 96.
 */
#include "text/DialogUnits.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    // Half the divisor, added before the truncating division, rounds halves up in magnitude, and
    // the sign goes back on afterwards: 7 × 6 / 4 gives (42 + 2) / 4 = 11, and -7 gives -11.
    const std::int64_t half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

int ScaleToDpi(int nPixels, double dpi) {
    // std::lround rounds halves away from zero, as MulDiv does.
    return static_cast<int>(std::lround(nPixels * dpi / kTemplateDpi));
}

CSize DialogBaseUnits(DialogFont font) {
    return font == DialogFont::PGothic9 ? CSize{7, 12} : CSize{6, 13};
}

CRect MapDialogRect(DialogFont font, int x, int y, int cx, int cy, double dpi) {
    const CSize base = DialogBaseUnits(font);
    return CRect{ScaleToDpi(MulDiv(x, base.cx, 4), dpi), ScaleToDpi(MulDiv(y, base.cy, 8), dpi),
                 ScaleToDpi(MulDiv(x + cx, base.cx, 4), dpi),
                 ScaleToDpi(MulDiv(y + cy, base.cy, 8), dpi)};
}

int DialogFontEmPixels(DialogFont font, double dpi) {
    const int points = font == DialogFont::PGothic9 ? 9 : 8;
    return static_cast<int>(std::lround(points * dpi / 72));
}
