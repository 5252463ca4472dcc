#pragma once
// The desktop a window test was started on: its text resolution and its window manager, as
// tests/with_window_manager.sh or the test's environment set them, so that a setting that did
// not take effect fails the test instead of testing the bare server again.

#include <gtk/gtk.h>
#include <wx/window.h>

#include <algorithm>
#include <array>
#include <cstddef>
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

// The first N values of a window's 32-bit property of the given type; none while the window is
// not realised or the property is missing or shorter.
template <std::size_t N>
std::optional<std::array<long, N>> LongProperty(wxWindow* pTop, const char* pszProperty,
                                                const char* pszType) {
    GdkWindow* pWindow = gtk_widget_get_window(pTop->GetHandle());
    if (!pWindow) return std::nullopt;
    GdkAtom type = nullptr;
    gint nFormat = 0;
    gint nLength = 0;
    guchar* pData = nullptr;
    std::optional<std::array<long, N>> values;
    // Asked for in bytes of 32-bit values; they arrive as longs.
    if (gdk_property_get(pWindow, gdk_atom_intern(pszProperty, FALSE),
                         gdk_atom_intern(pszType, FALSE), 0, 4 * N, FALSE, &type, &nFormat,
                         &nLength, &pData) &&
        nFormat == 32 && nLength >= static_cast<gint>(N * sizeof(long))) {
        values.emplace();
        std::copy_n(reinterpret_cast<const long*>(pData), N, values->begin());
    }
    g_free(pData);
    return values;
}

// The frame a window manager has put around a top-level window (left, right, top, bottom), as
// it announces it; none while the window is not framed.
inline std::optional<std::array<long, 4>> FrameExtents(wxWindow* pTop) {
    return LongProperty<4>(pTop, "_NET_FRAME_EXTENTS", "CARDINAL");
}

inline bool IsFramed(wxWindow* pTop) {
    const auto extents = FrameExtents(pTop);
    return extents && ((*extents)[0] | (*extents)[1] | (*extents)[2] | (*extents)[3]) != 0;
}

// The least and the largest size the window lets a window manager give it (WM_NORMAL_HINTS),
// as least width, least height, largest width, largest height; none where it sets no limits.
inline std::optional<std::array<long, 4>> SizeLimits(wxWindow* pTop) {
    // flags, x, y, width, height, least width and height, largest width and height, ...
    const auto hints = LongProperty<9>(pTop, "WM_NORMAL_HINTS", "WM_SIZE_HINTS");
    constexpr long kMinSize = 1 << 4;
    constexpr long kMaxSize = 1 << 5;
    if (!hints || !((*hints)[0] & kMinSize) || !((*hints)[0] & kMaxSize)) return std::nullopt;
    return std::array<long, 4>{(*hints)[5], (*hints)[6], (*hints)[7], (*hints)[8]};
}
