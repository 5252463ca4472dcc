#pragma once
// Dialog units to pixels: fixed base units for the templates' fonts at 96 dpi, and every
// 96-dpi figure scaled to the desktop's text resolution.

#include "text/WinTypes.h"

enum class DialogFont {
    ShellDlg8,  // "MS Shell Dlg" 8 pt: 6 × 13 base units
    PGothic9,   // "ＭＳ Ｐゴシック" 9 pt: 7 × 12 base units
};

// The resolution at which the templates' pixel figures hold as written.
constexpr double kTemplateDpi = 96;

// a × b / c rounded half away from zero, as the platform's MulDiv does.
int MulDiv(int a, int b, int c);

// A pixel figure of 96 dpi at another text resolution (fractional ones too), rounded as
// MulDiv rounds.
int ScaleToDpi(int nPixels, double dpi);

CSize DialogBaseUnits(DialogFont font);

// Maps each edge on its own, so adjacent rectangles stay adjacent; at another text resolution
// each 96-dpi edge is scaled on its own, so the layout stays the same, only larger.
CRect MapDialogRect(DialogFont font, int x, int y, int cx, int cy, double dpi = kTemplateDpi);

// The em, in pixels, of the template's font as the classic desktop sizes it: its point size
// at the text resolution, rounded to whole pixels (11 for 8 pt, 12 for 9 pt at 96 dpi).
int DialogFontEmPixels(DialogFont font, double dpi = kTemplateDpi);
