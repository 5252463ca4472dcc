#pragma once
// What window tests read from the real wx windows behind the layer's objects, and the event
// handling they do in place of a message loop.

#include <wx/app.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/window.h>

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
