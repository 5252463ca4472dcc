#pragma once
// What the program asks of the desktop outside its own windows: a file chosen in the toolkit's
// open or save dialog, and a page shown in the default browser. The real desktop unless
// another has been put in its place (the window tests answer these themselves).

#include <functional>
#include <optional>

#include "platform/WinConstants.h"
#include "text/CString.h"

class wxWindow;

// What an open or save dialog is asked to show.
struct FileChoice {
    bool bOpen;
    CString title;        // code page text
    CString filter;       // "label|pattern|…||", code page text
    CString initialPath;  // file system bytes
    UINT nFlags;          // OFN_ flags
};

class Desktop {
public:
    virtual ~Desktop() = default;

    // The chosen path in the file system's bytes, or nullopt when the dialog was cancelled.
    virtual std::optional<CString> ChooseFile(const FileChoice& choice, wxWindow* pParent) = 0;
    // pszTarget is a path in the file system's bytes or an http(s) address. When no program
    // could be started to show it, onNoBrowser runs, perhaps later, from the event loop (an empty
    // one: nothing is reported). The call itself never waits for a browser.
    virtual void OpenInBrowser(const char* pszTarget, std::function<void()> onNoBrowser) = 0;

    static Desktop& Current();
    // Puts pDesktop in the real desktop's place (nullptr: back to the real one); the caller
    // keeps it alive meanwhile.
    static void Replace(Desktop* pDesktop);
};
