#include "platform/Desktop.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "platform/CFileDialog.h"
#include "platform/WxText.h"

namespace {

// The filters say "*.*" for every file; GTK matches every file with a bare "*".
wxString ToWxWildcard(const CString& filter) {
    wxString wildcard = ToWx(filter);
    while (wildcard.EndsWith("|")) wildcard.RemoveLast();
    wildcard.Replace("|*.*", "|*");
    return wildcard;
}

class RealDesktop : public Desktop {
public:
    std::optional<CString> ChooseFile(const FileChoice& choice, wxWindow* pParent) override {
        long style = choice.bOpen ? wxFD_OPEN : wxFD_SAVE;
        if (choice.nFlags & OFN_FILEMUSTEXIST) style |= wxFD_FILE_MUST_EXIST;
        if (choice.nFlags & OFN_OVERWRITEPROMPT) style |= wxFD_OVERWRITE_PROMPT;
        const wxFileName proposed(PathToWx(choice.initialPath));
        wxFileDialog dialog(pParent, ToWx(choice.title), proposed.GetPath(), proposed.GetFullName(),
                            ToWxWildcard(choice.filter), style);
        if (dialog.ShowModal() != wxID_OK) return std::nullopt;
        return PathFromWx(dialog.GetPath());
    }

    void OpenInBrowser(const char* pszTarget) override {
        const wxString target = PathToWx(pszTarget);
        // A path as a file address: given bare, a missing file would be taken for a web site.
        const bool bWebAddress = target.StartsWith("http://") || target.StartsWith("https://");
        // The toolkit logs an error of its own, in English, when no browser answers.
        wxLogNull noMessage;
        wxLaunchDefaultBrowser(bWebAddress ? target : wxFileName::FileNameToURL(target));
    }
};

RealDesktop g_realDesktop;
Desktop* g_pDesktop = &g_realDesktop;

}  // namespace

Desktop& Desktop::Current() { return *g_pDesktop; }

void Desktop::Replace(Desktop* pDesktop) { g_pDesktop = pDesktop ? pDesktop : &g_realDesktop; }
