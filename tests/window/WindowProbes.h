#pragma once
// What window tests read from the real wx windows behind the layer's objects, and the event
// handling they do in place of a message loop.

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/CDialog.h"
#include "platform/CWnd.h"
#include "platform/WxText.h"

// Handles everything the window system has queued, as the message loop would.
inline void PumpWindowEvents() {
    if (!wxTheApp) return;
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
    // Also deletes the windows whose destruction was deferred.
    wxTheApp->ProcessIdle();
}

inline bool IsShown(const CWnd& wnd) { return wnd.GetWxWindow() && wnd.GetWxWindow()->IsShown(); }

// A window's caption or a control's text, in the code page.
inline CString WindowText(const CWnd& wnd) {
    return wnd.GetWxWindow() ? FromWx(wnd.GetWxWindow()->GetLabel()) : CString();
}

// Whether the character at nPosition of a text box is underlined.
inline bool IsUnderlined(const CWnd& box, long nPosition) {
    auto* pBox = dynamic_cast<wxTextCtrl*>(box.GetWxWindow());
    wxTextAttr attr;
    return pBox && pBox->GetStyle(nPosition, attr) && attr.HasFontUnderlined() &&
           attr.GetFontUnderlined();
}

// The control made from the template's control at nIndex. The layer makes the frames first and
// then the other controls, each in template order, as the first children of the client window.
inline wxWindow* TemplateControl(const CDialog& dlg, size_t nIndex) {
    const std::vector<ControlTemplate>& controls = dlg.GetTemplate().controls;
    if (nIndex >= controls.size() || !dlg.GetClientWindow()) return nullptr;
    const auto isFrame = [](const ControlTemplate& ct) { return ct.kind == ControlKind::GroupBox; };
    const bool bFrame = isFrame(controls[nIndex]);
    size_t nChild = 0;
    for (size_t i = 0; i < controls.size(); ++i) {
        const bool bSameKind = isFrame(controls[i]) == bFrame;
        if ((bSameKind && i < nIndex) || (!bSameKind && !bFrame)) ++nChild;
    }
    const wxWindowList& children = dlg.GetClientWindow()->GetChildren();
    return nChild < children.GetCount() ? children.Item(nChild)->GetData() : nullptr;
}

// How the toolkit draws a widget, as 0xRRGGBB per pixel, row by row.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;
    std::uint32_t At(int x, int y) const {
        return rgb.at(static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x));
    }
};

// A widget as it draws itself at its allocated size, away from the screen, so that no other
// window can lie over it.
inline cairo_surface_t* DrawnSurface(GtkWidget* pWidget) {
    cairo_surface_t* pSurface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, gtk_widget_get_allocated_width(pWidget),
                                   gtk_widget_get_allocated_height(pWidget));
    cairo_t* pCairo = cairo_create(pSurface);
    gtk_widget_draw(pWidget, pCairo);
    cairo_destroy(pCairo);
    cairo_surface_flush(pSurface);
    return pSurface;
}

// The part of a widget of this size that lies inside its top-level window, drawn: the whole
// window is drawn.
inline Pixels Drawn(GtkWidget* pWidget, wxSize size) {
    GtkWidget* pTop = gtk_widget_get_toplevel(pWidget);
    // Laid out as it will be on the screen before it is drawn.
    gtk_container_check_resize(GTK_CONTAINER(pTop));
    int x0 = 0, y0 = 0;
    gtk_widget_translate_coordinates(pWidget, pTop, 0, 0, &x0, &y0);
    const int width = gtk_widget_get_allocated_width(pTop);
    const int height = gtk_widget_get_allocated_height(pTop);
    cairo_surface_t* pSurface = DrawnSurface(pTop);
    const int nLeft = std::max(x0, 0);
    const int nTop = std::max(y0, 0);
    Pixels pixels;
    pixels.width = std::max(std::min(x0 + size.x, width) - nLeft, 0);
    pixels.height = std::max(std::min(y0 + size.y, height) - nTop, 0);
    pixels.rgb.reserve(static_cast<std::size_t>(pixels.width) * pixels.height);
    const int stride = cairo_image_surface_get_stride(pSurface);
    const unsigned char* pData = cairo_image_surface_get_data(pSurface);
    for (int y = nTop; y < nTop + pixels.height; ++y)
        for (int x = nLeft; x < nLeft + pixels.width; ++x) {
            // Native-endian words whose top byte is unused.
            const auto* pPixel = reinterpret_cast<const std::uint32_t*>(
                pData + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4);
            pixels.rgb.push_back(*pPixel & 0xFFFFFF);
        }
    cairo_surface_destroy(pSurface);
    return pixels;
}

// A window as the toolkit draws it; a page reaches below its window while the comment area is
// cut off, and only what is inside is kept.
inline Pixels Drawn(wxWindow* pWnd) { return Drawn(pWnd->GetHandle(), pWnd->GetSize()); }
