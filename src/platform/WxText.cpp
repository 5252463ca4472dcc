#include "platform/WxText.h"

#include <wx/strconv.h>

#include "platform/CodePage.h"

wxString ToWx(const CString& text, LineBreaks breaks) {
    const std::wstring wide = CodePage::ToWide(text);
    std::wstring out;
    out.reserve(wide.size());
    const wchar_t lineBreak = breaks == LineBreaks::Shown ? L'\n' : L' ';
    for (size_t i = 0; i < wide.size(); ++i) {
        if (wide[i] == L'\r') {
            if (i + 1 < wide.size() && wide[i + 1] == L'\n') ++i;
            out += lineBreak;
        } else if (wide[i] == L'\n') {
            out += lineBreak;
        } else {
            out += wide[i];
        }
    }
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

wxString ToWxLabel(const CString& text) {
    wxString label = ToWx(text);
    label.Replace("&", "&&");
    return label;
}

wxString PathToWx(const char* pszPath) { return wxString(pszPath ? pszPath : "", *wxConvFileName); }

CString PathFromWx(const wxString& path) {
    const wxCharBuffer bytes = path.mb_str(*wxConvFileName);
    return CString(bytes.data() ? bytes.data() : "");
}
