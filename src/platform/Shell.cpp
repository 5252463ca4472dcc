#include "platform/Shell.h"

#include <wx/utils.h>

#include "platform/TestHooks.h"
#include "platform/WxText.h"

void ShellOpen(const char* pszTarget) {
    if (TestHooks::Enabled()) {
        TestHooks::ShellOpens().emplace_back(pszTarget);
        return;
    }
    // An argument vector, so the target is one argument whatever it holds.
    const wxString target = PathToWx(pszTarget);
    const wchar_t* argv[] = {L"xdg-open", target.wc_str(), nullptr};
    wxExecute(argv, wxEXEC_ASYNC | wxEXEC_HIDE_CONSOLE);
}
