#pragma once
// How our dialogs' controls are measured: the template's font at its true size, tab stops, and
// the least size a control's text needs.

#include "text/DialogUnits.h"

class wxFont;
class wxSize;
class wxWindow;

// The desktop's text resolution as the toolkit has it (Xft.dpi, GDK_DPI_SCALE), in dots per
// inch; 96 where it has none.
double TextResolution();

// A pixel figure of 96 dpi at the desktop's text resolution.
int ScaleToText(int nPixels);

// The template's font: a Japanese-capable sans with the em of DialogFontEmPixels at the
// desktop's text resolution.
wxFont DialogWxFont(DialogFont font);

// Tab stops of a multi-line text box every nPixels, as far as any line can reach.
void SetTabInterval(wxWindow* pMultiLineText, int nPixels);

// The least size a control needs to show all of its text on one line, at the given width.
wxSize LeastSize(wxWindow* pControl, int nWidth);
