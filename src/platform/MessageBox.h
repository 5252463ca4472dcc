#pragma once
// Message boxes in the program's style: its name as caption, an OK button (or Yes and No, with
// or without Cancel, for a question), an icon only when asked.

#include "platform/WinConstants.h"
#include "text/CString.h"

class CWnd;

// The application's name: the executable's file name without its extension.
const CString& AfxGetAppName();

// MB_OK, or MB_YESNOCANCEL for a question: IDYES, IDNO or IDCANCEL (also when the box is closed);
// MB_YESNO: IDYES or IDNO (also when the box is closed).
int AfxMessageBox(const char* pszText, UINT nType = MB_OK);
int ShowMessageBox(CWnd* pOwner, const char* pszText, const char* pszCaption, UINT nType);

// Whether a message box is up now, and how many have been shown (answered ones included), so
// that the layer can tell what a box changed.
bool IsMessageBoxUp();
unsigned MessageBoxesShown();
