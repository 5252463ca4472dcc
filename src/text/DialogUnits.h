#pragma once
// Dialog units to pixels, with fixed base units for the templates' fonts at 96 dpi.

#include "text/Win.h"

enum class DialogFont {
    ShellDlg8,  // "MS Shell Dlg" 8 pt: 6 × 13 base units
    PGothic9,   // "ＭＳ Ｐゴシック" 9 pt: 7 × 12 base units
};

// a × b / c rounded half away from zero, as the platform's MulDiv does.
int MulDiv(int a, int b, int c);

CSize DialogBaseUnits(DialogFont font);

// Maps each edge on its own, so adjacent rectangles stay adjacent.
CRect MapDialogRect(DialogFont font, int x, int y, int cx, int cy);

// The em, in pixels, of the template's font as drawn at 96 dpi: its point size rounded to
// whole pixels (11 for 8 pt, 12 for 9 pt).
int DialogFontEmPixels(DialogFont font);
