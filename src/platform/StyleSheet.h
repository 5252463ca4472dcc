#pragma once
// The program's one GTK style sheet: our dialogs' controls fitted to the boxes their templates
// give them, and the default theme's check and radio marks drawn from its PNG pictures.

class wxWindow;

// Once, when the window system has started, before any window is made.
void InstallStyleSheet();

// Marks a dialog's window as ours, so that the sheet's control sizes and its text's em, in
// pixels, reach its controls and nothing else (message boxes and file dialogs keep the
// toolkit's own look).
void ApplyControlStyle(wxWindow* pDialogWindow, int nEmPixels);

// A label drawn on the window's own background, hiding what lies beneath it.
void MakeOpaque(wxWindow* pLabel);
