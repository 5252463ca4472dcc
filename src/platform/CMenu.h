#pragma once
// A window's menu bar or its right-click menu: items, check marks, appended items.

#include "platform/ResourceTables.h"
#include "platform/WinConstants.h"
#include "text/CString.h"

class wxMenuBar;
class wxMenu;

class CMenu {
public:
    explicit CMenu(wxMenuBar* pMenuBar) : m_pMenuBar(pMenuBar) {}
    explicit CMenu(wxMenu* pMenu) : m_pMenu(pMenu) {}

    // Returns the previous state (MF_CHECKED or MF_UNCHECKED), or -1 for an unknown item.
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    // MF_ENABLED or MF_GRAYED; a greyed item answers neither a click nor its shortcut.
    void EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    bool IsMenuItemEnabled(UINT nID) const;
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, const char* pszNewItem = nullptr);
    int GetMenuItemCount() const;

    wxMenuBar* GetWxMenuBar() const { return m_pMenuBar; }
    wxMenu* GetWxMenu() const { return m_pMenu; }

    // Builds a menu bar from its template; texts are UTF-8. Choosing a check item leaves its
    // mark as it was: only CheckMenuItem moves it.
    static wxMenuBar* BuildMenuBar(const MenuTemplate& tmpl);
    // The id of the enabled item of tmpl whose second shortcut this key is, else 0; -1 when the
    // key is one of an item whose shortcuts a text box keeps and bInTextBox holds: the key then
    // does nothing at all.
    int ShortcutCommand(const MenuTemplate& tmpl, int nKeyCode, int nModifiers,
                        bool bInTextBox) const;

private:
    wxMenuBar* m_pMenuBar = nullptr;
    wxMenu* m_pMenu = nullptr;
};
