#pragma once
// Real input for window tests: xdotool drives the X server's pointer and keyboard from another
// process while this one goes on handling its events, as a person at the screen would.

#include <dlfcn.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "WindowProbes.h"

namespace RealInput {

// Runs a shell script of xdotool commands; returns its exit status once it has ended and
// everything it caused has been handled.
inline int Run(const std::string& script) {
    std::atomic<bool> bDone{false};
    int status = -1;
    std::thread driver([&] {
        status = std::system(("set -e\n" + script).c_str());
        bDone = true;
    });
    while (!bDone) {
        PumpWindowEvents();
        wxMilliSleep(2);
    }
    driver.join();
    // A round trip to the X server: the events the script caused are then all with us.
    gdk_display_sync(gdk_display_get_default());
    PumpWindowEvents();
    return status;
}

// Waits until a window manager has placed a shown window, moved it into its frame and (with
// bFocused) given it the focus, so that screen positions taken afterwards are where the pointer
// lands.
inline bool WaitUntilPlaced(wxWindow* pWnd, bool bFocused = true) {
    const auto isActive = [pWnd, bFocused] {
        auto* pTop = dynamic_cast<wxTopLevelWindow*>(pWnd);
        return !bFocused || !pTop || pTop->IsActive();
    };
    wxPoint last = pWnd->GetScreenPosition();
    int nSteady = 0;
    for (int i = 0; i < 2000 && nSteady < 25; ++i) {
        PumpWindowEvents();
        wxMilliSleep(4);
        const wxPoint now = pWnd->GetScreenPosition();
        nSteady = now == last && isActive() ? nSteady + 1 : 0;
        last = now;
    }
    return nSteady >= 25;
}

// The X window of a top-level window, for xdotool and the close request.
inline unsigned long XidOf(wxWindow* pWnd) {
    using GetWindow = void* (*)(void*);
    using GetXid = unsigned long (*)(void*);
    static const auto getWindow =
        reinterpret_cast<GetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto getXid =
        reinterpret_cast<GetXid>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
    void* pGdkWindow = getWindow && pWnd ? getWindow(pWnd->GetHandle()) : nullptr;
    return getXid && pGdkWindow ? getXid(pGdkWindow) : 0;
}

// "x y" of a point of a window in screen coordinates, for xdotool mousemove.
inline std::string At(wxWindow* pWnd, int x, int y) {
    const wxPoint origin = pWnd->GetScreenPosition();
    return std::to_string(origin.x + x) + " " + std::to_string(origin.y + y);
}

inline std::string AtCentre(wxWindow* pWnd) {
    const wxSize size = pWnd->GetSize();
    return At(pWnd, size.x / 2, size.y / 2);
}

// Script lines that close, with the Enter key, every message box captioned with this
// program's name that comes up within a few seconds, the first one waited for longer.
inline std::string CloseMessageBoxes(const std::string& caption) {
    return "wait=10\n"
           "while box=$(timeout $wait xdotool search --sync --onlyvisible --name '^" +
           caption +
           "$' | head -n1) && [ -n \"$box\" ]; do\n"
           "  xdotool windowfocus --sync \"$box\" key Return\n"
           "  wait=2\n"
           "  while xdotool search --onlyvisible --name '^" +
           caption +
           "$' >/dev/null; do sleep 0.05; done\n"
           "done\n";
}

}  // namespace RealInput
