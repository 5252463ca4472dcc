/*
 * Builds a menu bar from a template, and finds, checks, greys, counts and appends items for either
 * a menu bar or a right-click menu. Callers use the program's command ids, which CommandIds::ToWx
 * turns into toolkit ids before the toolkit sees them. Check marks belong to the program: a click
 * has its toggle undone, and CheckMenuItem sets the mark afterwards. ShortcutCommand covers the
 * second shortcuts, which BuildMenuBar does not hand to the toolkit.
 */
#include "platform/CMenu.h"

#include <wx/accel.h>
#include <wx/menu.h>

#include "platform/CommandIds.h"
#include "platform/WxText.h"

wxMenuBar* CMenu::BuildMenuBar(const MenuTemplate& tmpl) {
    auto* pBar = new wxMenuBar;
    for (const PopupTemplate& popup : tmpl.popups) {
        auto* pMenu = new wxMenu;
        // The toolkit has toggled the item before the command arrives; the menu hears of it
        // before the window does, so the mark is back in place when the window's handler runs.
        pMenu->Bind(wxEVT_MENU, [pMenu](wxCommandEvent& event) {
            // The event carries the state after the toggle, so its opposite is the state before: a
            // click on an unmarked item arrives as checked and is set back to unchecked.
            if (wxMenuItem* pItem = pMenu->FindItem(event.GetId()); pItem && pItem->IsCheckable())
                pItem->Check(!event.IsChecked());
            // Without Skip the command would end here and never reach the window's handler.
            event.Skip();
        });
        for (const MenuItemTemplate& item : popup.items) {
            if (item.nId == 0)
                pMenu->AppendSeparator();
            else {
                // The toolkit shows the shortcut beside the item's name and makes it work.
                wxString text = wxString::FromUTF8(item.pszText);
                if (item.pszAccel) text << '\t' << item.pszAccel;
                pMenu->Append(CommandIds::ToWx(item.nId), text, wxEmptyString,
                              item.bCheckable ? wxITEM_CHECK : wxITEM_NORMAL);
            }
        }
        pBar->Append(pMenu, wxString::FromUTF8(popup.pszText));
    }
    return pBar;
}

namespace {
// Takes the program's id; the menu bar is asked first, and with neither menu the answer is null.
wxMenuItem* FindItem(wxMenuBar* pBar, wxMenu* pMenu, UINT nID) {
    const int nWxID = CommandIds::ToWx(static_cast<int>(nID));
    if (pBar) return pBar->FindItem(nWxID);
    return pMenu ? pMenu->FindItem(nWxID) : nullptr;
}
}  // namespace

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    wxMenuItem* pItem = FindItem(m_pMenuBar, m_pMenu, nIDCheckItem);
    // As an unsigned value this has all its bits set, so compare with it before testing for
    // MF_CHECKED.
    if (!pItem) return static_cast<UINT>(-1);
    if (!pItem->IsCheckable()) return MF_UNCHECKED;
    const UINT previous = pItem->IsChecked() ? MF_CHECKED : MF_UNCHECKED;
    pItem->Check((nCheck & MF_CHECKED) != 0);
    return previous;
}

void CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
    if (wxMenuItem* pItem = FindItem(m_pMenuBar, m_pMenu, nIDEnableItem))
        pItem->Enable((nEnable & MF_GRAYED) == 0);
}

bool CMenu::IsMenuItemEnabled(UINT nID) const {
    const wxMenuItem* pItem = FindItem(m_pMenuBar, m_pMenu, nID);
    return pItem && pItem->IsEnabled();
}

// The first item in template order with a matching key decides. With "Ctrl+C" as first and
// "Ctrl+Insert" as second shortcut, Ctrl+Insert gives the item's id, or 0 while it is greyed;
// Ctrl+C gives 0, since the toolkit carries that one out.
int CMenu::ShortcutCommand(const MenuTemplate& tmpl, int nKeyCode, int nModifiers,
                           bool bInTextBox) const {
    const auto matches = [nKeyCode, nModifiers](const char* pszAccel) {
        wxAcceleratorEntry entry;
        constexpr int kHeld = wxACCEL_ALT | wxACCEL_CTRL | wxACCEL_SHIFT;
        // FromString reads the shortcut after a tab, as in a menu text. The flags must be equal,
        // so Ctrl+Shift+C does not match "Ctrl+C".
        return pszAccel && entry.FromString(wxString("\t") + pszAccel) &&
               entry.GetKeyCode() == nKeyCode && entry.GetFlags() == (nModifiers & kHeld);
    };
    for (const PopupTemplate& popup : tmpl.popups) {
        for (const MenuItemTemplate& item : popup.items) {
            const bool bMore = matches(item.pszMoreAccel);
            if (!bMore && !matches(item.pszAccel)) continue;
            // Tested before the enabled state, so a greyed item's key also gives -1.
            if (bInTextBox && item.bTextBoxesKeepKeys) return -1;
            return bMore && IsMenuItemEnabled(static_cast<UINT>(item.nId)) ? item.nId : 0;
        }
    }
    return 0;
}

UINT CMenu::GetMenuState(UINT nID, UINT /*nFlags*/) const {
    const wxMenuItem* pItem = FindItem(m_pMenuBar, m_pMenu, nID);
    if (!pItem) return static_cast<UINT>(-1);
    return pItem->IsCheckable() && pItem->IsChecked() ? MF_CHECKED : MF_UNCHECKED;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const char* pszNewItem) {
    if (!m_pMenu) return FALSE;
    if (nFlags & MF_SEPARATOR) {
        // A leading separator would only stand alone at the top of the right-click menu.
        if (m_pMenu->GetMenuItemCount() > 0) m_pMenu->AppendSeparator();
        return TRUE;
    }
    m_pMenu->Append(CommandIds::ToWx(static_cast<int>(nIDNewItem)), ToWx(CString(pszNewItem)));
    return TRUE;
}

// A menu bar counts its popups, a right-click menu its items, separators included.
int CMenu::GetMenuItemCount() const {
    if (m_pMenuBar) return static_cast<int>(m_pMenuBar->GetMenuCount());
    return m_pMenu ? static_cast<int>(m_pMenu->GetMenuItemCount()) : 0;
}
