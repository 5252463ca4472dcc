/*
 * Converts text between the program's code page and wx strings, and paths between file-system
 * bytes and wx strings. Text bound for a control is cut to a maximum length and each of its line
 * breaks becomes one character; text coming back gets CR LF unless it is flattened. Paths take
 * neither step: they go through wxConvFileName, and a null path becomes an empty string.
 */
#include "platform/WxText.h"

#include <wx/strconv.h>

#include <algorithm>

#include "text/CodePage.h"

namespace {

// No character takes more bytes than this in either code page.
constexpr size_t kMaxBytesPerCharacter = 4;

}  // namespace

wxString ToWx(const CString& text, LineBreaks breaks) {
    // Enough bytes for the characters shown; a character cut at the end of them is not shown.
    const size_t nBytes = static_cast<size_t>(text.GetLength());
    // Caps the conversion at 20000 x 4 = 80000 bytes, so a huge text is not converted whole just
    // to be cut.
    const size_t nConverted = std::min(nBytes, kMaxShownCharacters * kMaxBytesPerCharacter);
    const std::wstring wide = CodePage::ToWide(
        nConverted < nBytes ? CString(text.GetString(), static_cast<int>(nConverted)) : text);
    std::wstring out;
    out.reserve(std::min(wide.size(), kMaxShownCharacters + 1));
    const wchar_t lineBreak = breaks == LineBreaks::Shown ? L'\n' : L' ';
    size_t i = 0;
    for (; i < wide.size() && out.size() < kMaxShownCharacters; ++i) {
        if (wide[i] == L'\r') {
            if (i + 1 < wide.size() && wide[i + 1] == L'\n') ++i;
            out += lineBreak;
        } else if (wide[i] == L'\n') {
            out += lineBreak;
        } else {
            out += wide[i];
        }
    }
    // The second test catches bytes that were left unconverted even when the loop used up every
    // character of wide.
    if (i < wide.size() || nConverted < nBytes) out += L'\u2026';
    return wxString(out);
}

CString FromWx(const wxString& text, LineBreaks breaks) {
    const std::wstring& wide = text.ToStdWstring();
    if (breaks == LineBreaks::Flattened) return CodePage::FromWide(wide);
    std::wstring out;
    out.reserve(wide.size());
    for (wchar_t ch : wide) {
        if (ch == L'\n') out += L'\r';
        out += ch;
    }
    return CodePage::FromWide(out);
}

wxString PathToWx(const char* pszPath) { return wxString(pszPath ? pszPath : "", *wxConvFileName); }

CString PathFromWx(const wxString& path) { return CString(path.ToStdString(*wxConvFileName)); }
