#include "platform/Desktop.h"

#include <gtk/gtk.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/process.h>
#include <wx/utils.h>

#include <string>
#include <utility>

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

// Runs onFailure when the program it watches ends with a status other than 0; deletes itself then.
class ExitWatch : public wxProcess {
public:
    explicit ExitWatch(std::function<void()> onFailure) : m_onFailure(std::move(onFailure)) {}

    void OnTerminate(int /*pid*/, int status) override {
        if (status != 0) m_onFailure();
        delete this;
    }

    std::function<void()> TakeReport() { return std::move(m_onFailure); }

private:
    std::function<void()> m_onFailure;
};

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

    void OpenInBrowser(const char* pszTarget, std::function<void()> onNoBrowser) override {
        const wxString target = PathToWx(pszTarget);
        // A path as a file address: given bare, a missing file would be taken for a web site.
        const bool bWebAddress = target.StartsWith("http://") || target.StartsWith("https://");
        const wxString address = bWebAddress ? target : wxFileName::FileNameToURL(target);
        // The toolkit logs an error of its own, in English, when no browser answers.
        wxLogNull noMessage;
        if (!onNoBrowser) {
            wxLaunchDefaultBrowser(address);
            return;
        }
        // The desktop's handler for the page's type first, then xdg-open, as the toolkit tries
        // them; only xdg-open's exit tells whether it found a browser, so it is waited for.
        if (gtk_show_uri_on_window(nullptr, address.utf8_str(), GDK_CURRENT_TIME, nullptr)) return;
        wxString xdgOpen;
        wxString searchPath;
        if (!wxGetEnv("PATH", &searchPath) || !wxFindFileInPath(&xdgOpen, searchPath, "xdg-open")) {
            onNoBrowser();
            return;
        }
        const std::string program = PathFromWx(xdgOpen).str();
        const char* const argv[] = {program.c_str(), pszTarget, nullptr};
        auto* pProcess = new ExitWatch(std::move(onNoBrowser));
        if (wxExecute(argv, wxEXEC_ASYNC, pProcess) == 0) {
            // Not started: the process object was never handed over.
            std::function<void()> report = pProcess->TakeReport();
            delete pProcess;
            report();
        }
    }
};

RealDesktop g_realDesktop;
Desktop* g_pDesktop = &g_realDesktop;

}  // namespace

Desktop& Desktop::Current() { return *g_pDesktop; }

void Desktop::Replace(Desktop* pDesktop) { g_pDesktop = pDesktop ? pDesktop : &g_realDesktop; }
