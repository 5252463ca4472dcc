#include "platform/CWnd.h"

#include <gtk/gtk.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/gdicmn.h>
#include <wx/settings.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <optional>

#include "platform/CBitmap.h"
#include "platform/CMenu.h"
#include "platform/CWinApp.h"
#include "platform/MessageBox.h"
#include "platform/WxText.h"

const CWnd wndTop;

namespace {

// Delivers the ticks of one timer id to its window's OnTimer.
class WindowTimer : public wxTimer {
public:
    WindowTimer(CWnd& owner, UINT_PTR nIDEvent) : m_owner(owner), m_nIDEvent(nIDEvent) {}
    void Notify() override { m_owner.OnTimer(m_nIDEvent); }

private:
    CWnd& m_owner;
    UINT_PTR m_nIDEvent;
};

CRect ToCRect(const wxRect& r) { return CRect{r.x, r.y, r.x + r.width, r.y + r.height}; }

// A shown top-level window's frame on the screen as the X server has it, a window manager's
// frame included; none for a window not shown.
std::optional<CRect> FrameOnScreen(wxWindow* pWnd) {
    GdkWindow* pWindow = pWnd->IsTopLevel() ? gtk_widget_get_window(pWnd->GetHandle()) : nullptr;
    if (!pWindow || !gdk_window_is_viewable(pWindow)) return std::nullopt;
    GdkRectangle frame;
    gdk_window_get_frame_extents(pWindow, &frame);
    return CRect{frame.x, frame.y, frame.x + frame.width, frame.y + frame.height};
}

// Our top-level windows have no sizing border: the user cannot resize them, the program can.
// The toolkit only resizes a window it may resize, so the limits follow each change. Their
// sizes are client sizes, so that a window manager's frame, known only once it has framed the
// window, never comes out of them.
void FixClientSize(wxTopLevelWindow* pTop, const wxSize& client) {
    pTop->SetSizeHints(-1, -1, -1, -1);
    pTop->SetClientSize(client);
    const wxSize outer = pTop->GetSize();
    pTop->SetSizeHints(outer, outer);
}

}  // namespace

CWnd::CWnd() = default;

CWnd::~CWnd() {
    Detach();
    ReleaseWindowObjects();
}

void CWnd::Attach(wxWindow* pWnd) {
    Detach();
    m_pWnd = pWnd;
    m_bAttached = true;
    m_pWnd->Bind(wxEVT_DESTROY, &CWnd::OnAttachedDestroyed, this);
}

void CWnd::Detach() {
    if (!m_bAttached) return;
    if (m_pWnd) m_pWnd->Unbind(wxEVT_DESTROY, &CWnd::OnAttachedDestroyed, this);
    m_bAttached = false;
    m_pWnd = nullptr;
}

void CWnd::OnAttachedDestroyed(wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == m_pWnd) {
        m_pWnd = nullptr;
        m_bAttached = false;
    }
    event.Skip();
}

void CWnd::ReleaseWindowObjects() {
    for (auto& entry : m_timers) entry.second->Stop();
    m_timers.clear();
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    if (!m_pWnd) return FALSE;
    if (!(nFlags & SWP_NOMOVE)) m_pWnd->Move(x, y);
    if (!(nFlags & SWP_NOSIZE)) Resize(cx, cy);
    if (nFlags & SWP_HIDEWINDOW) m_pWnd->Hide();
    if (nFlags & SWP_SHOWWINDOW) {
        const bool bWasShown = m_pWnd->IsShown();
        m_pWnd->Show();
        // A window manager places a window it maps again by its own rules, and ignores where
        // the window asked to be at the map: asked again once it is mapped, it moves it there.
        if (!bWasShown && !(nFlags & SWP_NOMOVE) && m_pWnd->IsTopLevel())
            gtk_window_move(GTK_WINDOW(m_pWnd->GetHandle()), x, y);
    }
    // Raising a top-level window would also show it on this toolkit.
    if (!(nFlags & SWP_NOZORDER) && pWndInsertAfter == &wndTop && m_pWnd->IsShown())
        m_pWnd->Raise();
    return TRUE;
}

CRect CWnd::GetPlacementRect() const {
    if (!m_pWnd) return {};
    return m_pWnd->IsTopLevel() ? ToCRect(wxRect(m_pWnd->GetPosition(), m_pWnd->GetClientSize()))
                                : ToCRect(m_pWnd->GetScreenRect());
}

void CWnd::Resize(int nWidth, int nHeight) {
    if (auto* pTop = dynamic_cast<wxTopLevelWindow*>(m_pWnd))
        FixClientSize(pTop, wxSize(nWidth, nHeight));
    else
        m_pWnd->SetSize(nWidth, nHeight);
}

void CWnd::GetClientRect(CRect* pRect) const {
    const wxSize size = m_pWnd ? m_pWnd->GetClientSize() : wxSize(0, 0);
    *pRect = CRect{0, 0, size.x, size.y};
}

void CWnd::GetWindowRect(CRect* pRect) const {
    if (!m_pWnd)
        *pRect = CRect{};
    else
        *pRect = m_pWnd->IsTopLevel() ? FrameRect() : ToCRect(m_pWnd->GetScreenRect());
}

CRect CWnd::FrameRect() const {
    if (const auto frame = FrameOnScreen(m_pWnd)) return *frame;
    // Not framed yet: its own size in the frame the window manager gave the main window.
    const wxRect own(m_pWnd->GetScreenPosition(), m_pWnd->GetClientSize());
    CRect rect = ToCRect(own);
    const CWnd* pMain = AfxGetMainWnd();
    const auto mainFrame = pMain && pMain->m_pWnd ? FrameOnScreen(pMain->m_pWnd) : std::nullopt;
    if (mainFrame) {
        GdkWindow* pMainWindow = gtk_widget_get_window(pMain->m_pWnd->GetHandle());
        rect.right += mainFrame->Width() - gdk_window_get_width(pMainWindow);
        rect.bottom += mainFrame->Height() - gdk_window_get_height(pMainWindow);
    }
    return rect;
}

CRect CWnd::GetWorkArea() const {
    const int nDisplay = m_pWnd ? wxDisplay::GetFromWindow(m_pWnd) : wxNOT_FOUND;
    return ToCRect(
        wxDisplay(nDisplay == wxNOT_FOUND ? 0U : static_cast<unsigned>(nDisplay)).GetClientArea());
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    if (!m_pWnd) return;
    m_pWnd->Move(x, y);
    Resize(nWidth, nHeight);
    if (bRepaint) m_pWnd->Refresh();
}

void CWnd::SetWindowText(const char* pszText) {
    if (m_pWnd) m_pWnd->SetLabel(ToWx(CString(pszText)));
}

BOOL CWnd::IsWindowVisible() const { return m_pWnd && m_pWnd->IsShown() ? TRUE : FALSE; }

void CWnd::Invalidate(BOOL bErase) {
    if (m_pWnd) m_pWnd->Refresh(bErase != FALSE);
}

BOOL CWnd::DestroyWindow() {
    if (!m_pWnd) return FALSE;
    ReleaseWindowObjects();
    m_pMenu.reset();
    m_pSystemMenu.reset();
    wxWindow* pWnd = m_pWnd;
    m_pWnd = nullptr;
    pWnd->Destroy();
    return TRUE;
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse) {
    if (!m_pWnd || nIDEvent == 0) return 0;
    auto& pTimer = m_timers[nIDEvent];
    if (!pTimer) pTimer = std::make_unique<WindowTimer>(*this, nIDEvent);
    return pTimer->Start(static_cast<int>(nElapse)) ? nIDEvent : 0;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    // Stopped, not deleted: a handler may kill the very timer whose tick it is running in.
    const auto it = m_timers.find(nIDEvent);
    if (it == m_timers.end() || !it->second->IsRunning()) return FALSE;
    it->second->Stop();
    return TRUE;
}

int CWnd::MessageBox(const char* pszText, const char* pszCaption, UINT nType) {
    return ShowMessageBox(this, pszText, pszCaption, nType);
}

CMenu* CWnd::GetMenu() { return m_pMenu.get(); }

CMenu* CWnd::GetSystemMenu() { return m_pSystemMenu.get(); }

void CWnd::SetIcon(HICON hIcon) {
    auto* pTop = m_pWnd ? dynamic_cast<wxTopLevelWindow*>(m_pWnd) : nullptr;
    if (!pTop || !hIcon) return;
    wxIconBundle bundle;
    for (const IconResource::Picture& picture : hIcon->pictures) {
        wxIcon icon;
        icon.CopyFromBitmap(
            wxBitmap(CBitmap(picture.nSize, picture.nSize, picture.rgba, true).GetImage()));
        bundle.AddIcon(icon);
    }
    pTop->SetIcons(bundle);
}

void CWnd::OnTimer(UINT_PTR /*nIDEvent*/) {}

void CWnd::OnSysCommand(UINT /*nID*/, long /*lParam*/) {}

BOOL CWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    return m_pParentWnd ? m_pParentWnd->OnMouseWheel(nFlags, zDelta, pt) : FALSE;
}

void CWnd::OnDropFiles(const std::vector<CString>& /*paths*/) {}

BOOL CWnd::OnCommand(int nID) { return DispatchCommand(nID); }

void CWnd::OnKillFocus(int nID) { DispatchKillFocus(nID); }

bool CWnd::DispatchCommand(int nID) {
    const auto it = m_commandMap.find(nID);
    if (it == m_commandMap.end()) return false;
    it->second();
    return true;
}

bool CWnd::DispatchKillFocus(int nID) {
    const auto it = m_killFocusMap.find(nID);
    if (it == m_killFocusMap.end()) return false;
    it->second();
    return true;
}

COLORREF GetSysColor(int nIndex) {
    if (nIndex != COLOR_BTNFACE) return RGB(0, 0, 0);
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    return RGB(face.Red(), face.Green(), face.Blue());
}
