#pragma once
// Inside the layer only: text between the program's code page and wx controls.

#include <wx/string.h>

#include "text/CString.h"

enum class LineBreaks {
    Shown,     // CR LF and a lone CR show as a line break; typed line breaks come back as CR LF
    Flattened  // a one-line control: line breaks show as blanks
};

// A control shows at most this many characters of a text, and "…" after them: the toolkit
// takes minutes to lay out a text of megabytes. The text itself is never cut.
constexpr size_t kMaxShownCharacters = 20000;

wxString ToWx(const CString& text, LineBreaks breaks = LineBreaks::Shown);
CString FromWx(const wxString& text, LineBreaks breaks = LineBreaks::Shown);
// A path in the file system's bytes, shown or passed to the toolkit.
wxString PathToWx(const char* pszPath);
CString PathFromWx(const wxString& path);
