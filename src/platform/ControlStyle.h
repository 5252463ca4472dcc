#pragma once
// The look of our dialogs' controls: the template's font at its true size, and a style sheet
// that lets each control fit the box its template gives it.

#include "text/DialogUnits.h"

class wxFont;
class wxSize;
class wxWindow;

// The template's font: a Japanese-capable sans with the em of DialogFontEmPixels.
wxFont DialogWxFont(DialogFont font);

// Marks a dialog's window as ours, so that the style sheet reaches its controls and nothing
// else (message boxes and file dialogs keep the toolkit's own look).
void ApplyControlStyle(wxWindow* pDialogWindow);

// Tab stops of a multi-line text box every nPixels, as far as any line can reach.
void SetTabInterval(wxWindow* pMultiLineText, int nPixels);

// A label drawn on the window's own background, hiding what lies beneath it.
void MakeOpaque(wxWindow* pLabel);

// The least size a control needs to show all of its text on one line, at the given width.
wxSize LeastSize(wxWindow* pControl, int nWidth);
