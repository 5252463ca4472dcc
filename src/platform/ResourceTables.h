#pragma once
// The shapes of our resources: dialog templates, menus, toolbars, icons, as plain tables.

#include <vector>

#include "platform/WinConstants.h"
#include "text/DialogUnits.h"

enum class ControlKind {
    PushButton,
    DefPushButton,
    Edit,
    RichEdit,
    Static,
    GroupBox,
    RadioButton,
    CheckBox,
    Icon,
    ListView,  // report view, rows given by the program (CListCtrl)
};

// Control styles; only those the templates use.
enum ControlStyle : unsigned {
    CS_NONE = 0,
    CS_GROUP = 1u << 0,  // starts a group (radio groups end before the next one)
    CS_TABSTOP = 1u << 1,
    CS_MULTILINE = 1u << 2,
    CS_WANTRETURN = 1u << 3,  // Enter makes a new line instead of pressing the default button
    CS_VSCROLL = 1u << 4,
    CS_BORDER = 1u << 5,
    CS_RIGHT = 1u << 6,   // right-aligned text
    CS_CENTER = 1u << 7,  // centred text
    CS_NOTIFY = 1u << 8,  // a static that reports clicks
    CS_NOPREFIX = 1u << 9,
    CS_FLAT = 1u << 10,
    CS_READONLY = 1u << 11,
    CS_AUTOHSCROLL = 1u << 12,
    CS_LEFT = 1u << 13,    // a button's text at its left, not centred
    CS_HIDDEN = 1u << 14,  // never shown; a hidden radio button stands for "none of the group"
};

constexpr int IDC_STATIC = -1;

struct IconResource;

struct ControlTemplate {
    int nId;
    ControlKind kind;
    const char* pszText;  // UTF-8
    int x, y, cx, cy;     // dialog units
    unsigned style;
    const IconResource* pIcon = nullptr;  // the picture of an icon control
    // UTF-8; what assistive technology calls a control that shows no text of its own.
    const char* pszName = nullptr;
};

// Dialog styles; only those the templates use.
enum DialogStyle : unsigned {
    DS_NONE = 0,
    DS_CHILD = 1u << 0,  // a page inside its parent, no frame
    DS_CAPTION = 1u << 1,
    DS_SYSMENU = 1u << 2,
    DS_MINIMIZEBOX = 1u << 3,
    DS_VISIBLE = 1u << 4,
    DS_CENTER = 1u << 5,
    DS_TOPMOST = 1u << 6,
    DS_ACCEPTFILES = 1u << 7,
};

struct MenuItemTemplate {
    int nId;                             // 0 for a separator
    const char* pszText;                 // UTF-8
    bool bCheckable = false;             // the program sets a check mark on it
    const char* pszAccel = nullptr;      // its shortcut key, as "Ctrl+N" or "F1"
    const char* pszMoreAccel = nullptr;  // a second shortcut, not shown beside its name
    bool bTextBoxesKeepKeys = false;     // its shortcuts do nothing while a text box has the focus
};

struct PopupTemplate {
    const char* pszText;
    std::vector<MenuItemTemplate> items;
};

struct MenuTemplate {
    int nId;
    std::vector<PopupTemplate> popups;
};

struct DialogTemplate {
    int nId;
    const char* pszCaption;  // UTF-8
    int cx, cy;              // dialog units
    DialogFont font;
    unsigned style;
    const MenuTemplate* pMenu;
    std::vector<ControlTemplate> controls;
};

struct ToolbarTemplate {
    int nId;
    int cxButton, cyButton;
    std::vector<int> buttons;  // command ids; 0 is a separator
};

// An icon as RGBA pictures of several sizes.
struct IconResource {
    struct Picture {
        int nSize;
        std::vector<unsigned char> rgba;
    };
    std::vector<Picture> pictures;
};
using HICON = const IconResource*;
