/*
 * Takes the person's place at message boxes, file dialogs and the browser. A wx modal hook sees
 * the boxes and a replacement Desktop gets the rest; both record a request first and then answer
 * it, from a queue where there is a choice to make. Queues and switches are globals of this file,
 * so an answer has to be queued before the code under test asks. Enable installs both parts, and
 * Reset clears records, queues and switches between tests.
 */
#include "TestHooks.h"

#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <deque>
#include <functional>

#include "platform/Desktop.h"
#include "text/CodePage.h"

namespace TestHooks {
namespace {

bool g_realMessageBoxes = false;
bool g_noBrowser = false;
// A queued nullopt is a cancel that uses up its place; an empty queue cancels too.
std::deque<std::optional<CString>> g_fileAnswers;
std::deque<int> g_questionAnswers;

CString FromToolkit(const wxString& text) { return CodePage::FromWide(text.ToStdWstring()); }

bool IsQuestion(long style) { return (style & wxYES_NO) != 0; }

// Buttons come first, then at most one icon, with error winning over exclamation: wxYES_NO |
// wxICON_ERROR gives MB_YESNO | MB_ICONERROR.
UINT TypeOf(long style) {
    const UINT buttons = !IsQuestion(style) ? MB_OK : style & wxCANCEL ? MB_YESNOCANCEL : MB_YESNO;
    if (style & wxICON_ERROR) return buttons | MB_ICONERROR;
    if (style & wxICON_EXCLAMATION) return buttons | MB_ICONEXCLAMATION;
    return buttons;
}

// The toolkit's answer for the next queued one, Cancel when none is queued.
int NextQuestionAnswer() {
    int nAnswer = IDCANCEL;
    if (!g_questionAnswers.empty()) {
        nAnswer = g_questionAnswers.front();
        g_questionAnswers.pop_front();
    }
    return nAnswer == IDYES ? wxID_YES : nAnswer == IDNO ? wxID_NO : wxID_CANCEL;
}

// Sees every message box before the toolkit shows it.
class MessageBoxHook : public wxModalDialogHook {
protected:
    int Enter(wxDialog* pDialog) override {
        auto* pBox = dynamic_cast<wxMessageDialog*>(pDialog);
        // wxID_NONE lets the dialog run as usual; another value becomes ShowModal's result without
        // the dialog being shown.
        if (!pBox) return wxID_NONE;
        MessageBoxes().push_back({FromToolkit(pBox->GetMessage()), FromToolkit(pBox->GetTitle()),
                                  TypeOf(pBox->GetMessageDialogStyle())});
        if (g_realMessageBoxes) return wxID_NONE;
        // Only a question takes from the queue, so an OK box in between leaves the answers in
        // step.
        return IsQuestion(pBox->GetMessageDialogStyle()) ? NextQuestionAnswer() : wxID_OK;
    }
    void Exit(wxDialog* /*pDialog*/) override {}
};

class RecordingDesktop : public Desktop {
public:
    std::optional<CString> ChooseFile(const FileChoice& choice, wxWindow* /*pParent*/) override {
        FileDialogs().push_back(
            {choice.bOpen, choice.title, choice.filter, choice.initialPath, choice.nFlags});
        if (g_fileAnswers.empty()) return std::nullopt;
        std::optional<CString> answer;
        answer.swap(g_fileAnswers.front());
        g_fileAnswers.pop_front();
        return answer;
    }
    void OpenInBrowser(const char* pszTarget, std::function<void()> onNoBrowser) override {
        ShellOpens().emplace_back(pszTarget);
        if (g_noBrowser && onNoBrowser) onNoBrowser();
    }
};

RecordingDesktop g_desktop;

}  // namespace

void Enable() {
    static MessageBoxHook hook;
    // The toolkit keeps a pointer to the hook, hence static, and it is registered once however
    // many tests call Enable.
    static const bool bRegistered = [] {
        hook.Register();
        return true;
    }();
    (void)bRegistered;
    Desktop::Replace(&g_desktop);
}

void Reset() {
    MessageBoxes().clear();
    FileDialogs().clear();
    ShellOpens().clear();
    g_fileAnswers.clear();
    g_questionAnswers.clear();
    g_realMessageBoxes = false;
    g_noBrowser = false;
    // Also undoes UseRealDesktop; the message box hook stays registered.
    Desktop::Replace(&g_desktop);
}

std::vector<MessageBoxRecord>& MessageBoxes() {
    static std::vector<MessageBoxRecord> records;
    return records;
}

void SetRealMessageBoxes(bool bReal) { g_realMessageBoxes = bReal; }

void UseRealDesktop() { Desktop::Replace(nullptr); }

void QueueMessageBoxAnswer(int nAnswer) { g_questionAnswers.push_back(nAnswer); }

void SetNoBrowser(bool bNone) { g_noBrowser = bNone; }

void QueueFileDialogAnswer(std::optional<CString> path) {
    g_fileAnswers.push_back(std::move(path));
}

std::vector<FileDialogRecord>& FileDialogs() {
    static std::vector<FileDialogRecord> records;
    return records;
}

std::vector<CString>& ShellOpens() {
    static std::vector<CString> records;
    return records;
}

}  // namespace TestHooks
