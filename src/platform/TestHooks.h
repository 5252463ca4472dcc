#pragma once
// Lets a window test answer what a person would answer: message boxes are recorded and
// answered at once, file dialogs answered from a queue, shell opens recorded. Off by default.

#include <deque>
#include <optional>
#include <vector>

#include "text/CString.h"
#include "platform/Win.h"

namespace TestHooks {

struct MessageBoxRecord {
    CString text;     // code page bytes
    CString caption;  // code page bytes
    UINT nType;
};

struct FileDialogRecord {
    bool bOpen;
    CString title;        // code page bytes
    CString filter;       // as given, code page bytes
    CString initialPath;  // file system bytes
    UINT nFlags;
};

void Enable();
bool Enabled();
// Forgets everything recorded and queued.
void Reset();

std::vector<MessageBoxRecord>& MessageBoxes();
// Message boxes are still recorded, but shown for real and left to real input to close: a box
// answered at once never takes the focus.
void SetRealMessageBoxes(bool bReal);
bool RealMessageBoxes();

// The next file dialog returns this path (file system bytes), or is cancelled (nullopt).
// An unanswered dialog under the hooks is cancelled.
void QueueFileDialogAnswer(std::optional<CString> path);
std::optional<CString> TakeFileDialogAnswer();
std::vector<FileDialogRecord>& FileDialogs();

std::vector<CString>& ShellOpens();

}  // namespace TestHooks
