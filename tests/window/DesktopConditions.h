#pragma once
// The desktop a window test was started on: its text resolution and its window manager, as
// tests/with_window_manager.sh or the test's environment set them, so that a setting that did
// not take effect fails the test instead of testing the bare server again.

#include <gtk/gtk.h>
#include <wx/window.h>

#include <array>
#include <cstdlib>
#include <optional>

#include "text/DialogUnits.h"

// The text resolution the desktop was given (MERIX_DPI); 96 where none was.
inline double DesktopDpi() {
    const char* pszDpi = std::getenv("MERIX_DPI");
    const double dpi = pszDpi ? std::atof(pszDpi) : 0;
    return dpi > 0 ? dpi : kTemplateDpi;
}

// A 96-dpi pixel figure on this desktop.
inline int OnDesktop(int nPixels) { return ScaleToDpi(nPixels, DesktopDpi()); }

// Whether a window manager frames the windows of this run.
inline bool UnderWindowManager() { return std::getenv("MERIX_WINDOW_MANAGER") != nullptr; }

// The frame a window manager has put around a top-level window (left, right, top, bottom), as
// it announces it; none while the window is not framed.
inline std::optional<std::array<long, 4>> FrameExtents(wxWindow* pTop) {
    GdkWindow* pWindow = gtk_widget_get_window(pTop->GetHandle());
    if (!pWindow) return std::nullopt;
    GdkAtom type = nullptr;
    gint nFormat = 0;
    gint nLength = 0;
    guchar* pData = nullptr;
    std::optional<std::array<long, 4>> extents;
    if (gdk_property_get(pWindow, gdk_atom_intern_static_string("_NET_FRAME_EXTENTS"),
                         gdk_atom_intern_static_string("CARDINAL"), 0, 16, FALSE, &type, &nFormat,
                         &nLength, &pData) &&
        nFormat == 32 && nLength >= static_cast<gint>(4 * sizeof(long))) {
        // Asked for in bytes; format-32 values arrive as longs.
        const auto* pValues = reinterpret_cast<const long*>(pData);
        extents = std::array<long, 4>{pValues[0], pValues[1], pValues[2], pValues[3]};
    }
    g_free(pData);
    return extents;
}

inline bool IsFramed(wxWindow* pTop) {
    const auto extents = FrameExtents(pTop);
    return extents && ((*extents)[0] | (*extents)[1] | (*extents)[2] | (*extents)[3]) != 0;
}

// The least and the largest size the window lets a window manager give it (WM_NORMAL_HINTS),
// as least width, least height, largest width, largest height; none where it sets no limits.
inline std::optional<std::array<long, 4>> SizeLimits(wxWindow* pTop) {
    GdkWindow* pWindow = gtk_widget_get_window(pTop->GetHandle());
    if (!pWindow) return std::nullopt;
    GdkAtom type = nullptr;
    gint nFormat = 0;
    gint nLength = 0;
    guchar* pData = nullptr;
    std::optional<std::array<long, 4>> limits;
    // flags, x, y, width, height, least width and height, largest width and height, ...
    constexpr long kMinSize = 1 << 4;
    constexpr long kMaxSize = 1 << 5;
    if (gdk_property_get(pWindow, gdk_atom_intern_static_string("WM_NORMAL_HINTS"),
                         gdk_atom_intern_static_string("WM_SIZE_HINTS"), 0, 72, FALSE, &type,
                         &nFormat, &nLength, &pData) &&
        nFormat == 32 && nLength >= static_cast<gint>(9 * sizeof(long))) {
        const auto* pValues = reinterpret_cast<const long*>(pData);
        if ((pValues[0] & kMinSize) && (pValues[0] & kMaxSize))
            limits = std::array<long, 4>{pValues[5], pValues[6], pValues[7], pValues[8]};
    }
    g_free(pData);
    return limits;
}
