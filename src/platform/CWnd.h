#pragma once
// A window of the program: placement, visibility, text, timers, menus and the handlers that
// the layer delivers to it. Wraps one wx window; holds no application logic.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/ResourceTables.h"
#include "platform/WinConstants.h"
#include "text/CString.h"

class wxWindow;
class wxTimer;
class wxWindowDestroyEvent;
class CMenu;

class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    wxWindow* GetWxWindow() const { return m_pWnd; }
    bool IsCreated() const { return m_pWnd != nullptr; }
    // Binds this object to an existing control; the control stays owned by its parent, and
    // this object lets go of it when it is destroyed.
    void Attach(wxWindow* pWnd);

    // pWndInsertAfter == &wndTop raises the window; positions of children are client
    // coordinates of the parent, of pop-ups screen coordinates. The size of a top-level window
    // is its client area's (below its menu bar), whatever frame a window manager adds.
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    // The window's rectangle on the screen: a top-level window's with the frame a window manager
    // puts around it (as far as the toolkit knows it yet), for placing windows beside each other.
    void GetWindowRect(CRect* pRect) const;
    // The rectangle MoveWindow and SetWindowPos take: a top-level window's position with its
    // client size, a child's rectangle on the screen.
    CRect GetPlacementRect() const;
    void GetClientRect(CRect* pRect) const;
    // The work area (the screen less its panels) of the monitor that shows the window.
    CRect GetWorkArea() const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void SetWindowText(const char* pszText);
    BOOL IsWindowVisible() const;
    void Invalidate(BOOL bErase = TRUE);
    virtual BOOL DestroyWindow();

    // A periodic timer delivering OnTimer; returns nIDEvent, or 0 when it cannot be started.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse);
    BOOL KillTimer(UINT_PTR nIDEvent);

    int MessageBox(const char* pszText, const char* pszCaption = nullptr, UINT nType = MB_OK);

    CMenu* GetMenu();
    // Where the window manager offers no system menu, this is the window's right-click menu.
    CMenu* GetSystemMenu();
    // Every size of the icon at once: the big and the small icon are one.
    void SetIcon(HICON hIcon);

    // Handlers the layer delivers; the defaults do what the platform would do.
    virtual void OnTimer(UINT_PTR nIDEvent);
    virtual void OnSysCommand(UINT nID, long lParam);
    // Returns TRUE when handled; unhandled wheel turns go to the parent window.
    virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    virtual void OnDropFiles(const std::vector<CString>& paths);
    virtual BOOL OnCommand(int nID);
    virtual void OnKillFocus(int nID);

protected:
    // The message map: one entry per handler, filled by the constructors of derived classes.
    template <class T>
    void MapCommand(int nID, void (T::*pfn)()) {
        m_commandMap[nID] = [this, pfn] { (static_cast<T*>(this)->*pfn)(); };
    }
    template <class T>
    void MapKillFocus(int nID, void (T::*pfn)()) {
        m_killFocusMap[nID] = [this, pfn] { (static_cast<T*>(this)->*pfn)(); };
    }
    bool DispatchCommand(int nID);
    bool DispatchKillFocus(int nID);

    // Layer internals shared by the window classes.
    void ReleaseWindowObjects();
    // A child's size, or a top-level window's fixed client size.
    void Resize(int nWidth, int nHeight);

    wxWindow* m_pWnd = nullptr;
    CWnd* m_pParentWnd = nullptr;
    bool m_bAttached = false;
    std::unique_ptr<CMenu> m_pMenu;
    std::unique_ptr<CMenu> m_pSystemMenu;

private:
    // A top-level window's frame on the screen (GetWindowRect).
    CRect FrameRect() const;
    void Detach();
    void OnAttachedDestroyed(wxWindowDestroyEvent& event);

    std::map<int, std::function<void()>> m_commandMap;
    std::map<int, std::function<void()>> m_killFocusMap;
    std::map<UINT_PTR, std::unique_ptr<wxTimer>> m_timers;
};

// The top of the window order, for SetWindowPos.
extern const CWnd wndTop;

COLORREF GetSysColor(int nIndex);
