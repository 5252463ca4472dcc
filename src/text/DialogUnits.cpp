#include "text/DialogUnits.h"

#include <cstdint>
#include <cstdlib>

int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

CSize DialogBaseUnits(DialogFont font) {
    return font == DialogFont::PGothic9 ? CSize{7, 12} : CSize{6, 13};
}

CRect MapDialogRect(DialogFont font, int x, int y, int cx, int cy) {
    const CSize base = DialogBaseUnits(font);
    return CRect{MulDiv(x, base.cx, 4), MulDiv(y, base.cy, 8), MulDiv(x + cx, base.cx, 4),
                 MulDiv(y + cy, base.cy, 8)};
}

int DialogFontEmPixels(DialogFont font) {
    const int points = font == DialogFont::PGothic9 ? 9 : 8;
    return MulDiv(points, 96, 72);
}
