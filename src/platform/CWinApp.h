#pragma once
// The application object's base and the program's entry into the window system.

#include "platform/WinConstants.h"

class CWnd;

class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Runs the program; returning FALSE ends it without a message loop of its own.
    virtual BOOL InitInstance();

    CWnd* m_pMainWnd = nullptr;
};

CWinApp* AfxGetApp();
// The application object's main window; nullptr before there is one.
CWnd* AfxGetMainWnd();

// The rich text control needs no library of its own here.
BOOL AfxInitRichEdit();

// Starts the window system, runs InitInstance of the application object, ends; exit status 0.
int AfxWinMain(int argc, char** argv);

// The window system alone, without InitInstance; a second start does nothing.
bool InitWindowSystem(int& argc, char** argv);
void ShutdownWindowSystem();
