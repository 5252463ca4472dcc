#pragma once
// Lets a window test answer what a person would answer: message boxes are recorded and
// answered at once, file dialogs answered from a queue, pages sent to the browser recorded.
// Off until Enable.

#include <optional>
#include <vector>

#include "platform/WinConstants.h"
#include "text/CString.h"

namespace TestHooks {

struct MessageBoxRecord {
    CString text;     // as the box shows it, in the code page
    CString caption;  // code page bytes
    UINT nType;       // MB_OK, MB_YESNO or MB_YESNOCANCEL, with the icon's MB_ flag
};

struct FileDialogRecord {
    bool bOpen;
    CString title;        // code page bytes
    CString filter;       // as given, code page bytes
    CString initialPath;  // file system bytes
    UINT nFlags;
};

// Puts the hooks in place of the real boxes, dialogs and browser, for the rest of the process.
void Enable();
// Forgets everything recorded and queued.
void Reset();

std::vector<MessageBoxRecord>& MessageBoxes();
// Message boxes are still recorded, but shown for real and left to real input to close: a box
// answered at once never takes the focus.
void SetRealMessageBoxes(bool bReal);
// The next question box (Yes / No, with or without Cancel) is answered IDYES, IDNO or IDCANCEL;
// an unanswered one is cancelled (No where it has no Cancel).
void QueueMessageBoxAnswer(int nAnswer);

// The next file dialog returns this path (file system bytes), or is cancelled (nullopt).
// An unanswered dialog is cancelled.
void QueueFileDialogAnswer(std::optional<CString> path);
std::vector<FileDialogRecord>& FileDialogs();

// Until Reset, file dialogs and the browser are the real ones.
void UseRealDesktop();

// Until Reset, every page sent to the browser is also answered as finding no browser.
void SetNoBrowser(bool bNone);

// What was sent to the browser: paths in the file system's bytes, or web addresses.
std::vector<CString>& ShellOpens();

}  // namespace TestHooks
