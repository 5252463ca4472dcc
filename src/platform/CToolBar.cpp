/*
 * Builds a toolbar whose buttons come from a template, pictures from image lists and names from
 * the parent window's menu. CreateEx comes first, then LoadToolBar; the image lists may be set
 * before or after it, since Rebuild uses those already stored and ShowPictures swaps in later
 * ones. The template and the lists are kept as pointers, so they must outlive their use here. The
 * parent needs its menu bar before LoadToolBar, or the buttons get empty names.
 */
#include "platform/CToolBar.h"

#include <gtk/gtk.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include "platform/CDialog.h"
#include "platform/CMenu.h"
#include "platform/CommandIds.h"

namespace {
wxToolBar* Bar(wxWindow* pWnd) { return dynamic_cast<wxToolBar*>(pWnd); }

// A button is called what its menu command is called.
wxString CommandText(CWnd* pParentWnd, int nID) {
    CMenu* pMenu = pParentWnd ? pParentWnd->GetMenu() : nullptr;
    wxMenuBar* pMenuBar = pMenu ? pMenu->GetWxMenuBar() : nullptr;
    const wxMenuItem* pItem = pMenuBar ? pMenuBar->FindItem(CommandIds::ToWx(nID)) : nullptr;
    // The label text leaves out the mnemonic mark and the shortcut that the menu item's full text
    // carries.
    return pItem ? pItem->GetItemLabelText() : wxString();
}

// The toolkit's button inside the bar's nPos-th item, separators counted.
GtkWidget* ButtonAt(wxToolBar* pBar, int nPos) {
    GtkWidget* pWidget = pBar->GetHandle();
    if (!pWidget || !GTK_IS_TOOLBAR(pWidget)) return nullptr;
    GtkToolItem* pItem = gtk_toolbar_get_nth_item(GTK_TOOLBAR(pWidget), nPos);
    return pItem ? gtk_bin_get_child(GTK_BIN(pItem)) : nullptr;
}

}  // namespace

BOOL CToolBar::CreateEx(CWnd* pParentWnd, UINT /*nCtrlStyle*/, UINT /*nStyle*/, CRect /*rcBorders*/,
                        UINT nID) {
    auto* pParent = dynamic_cast<CDialog*>(pParentWnd);
    // Refuses a second creation, and a parent that is no CDialog or has no client window yet.
    if (IsCreated() || !pParent || !pParent->GetClientWindow()) return FALSE;
    m_pParentWnd = pParentWnd;
    auto* pBar =
        new wxToolBar(pParent->GetClientWindow(), CommandIds::ToWx(static_cast<int>(nID)),
                      wxPoint(0, 0), wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
    Attach(pBar);
    return TRUE;
}

BOOL CToolBar::LoadToolBar(const ToolbarTemplate& tmpl) {
    if (!IsCreated()) return FALSE;
    m_pTemplate = &tmpl;
    Bar(m_pWnd)->SetToolBitmapSize(wxSize(tmpl.cxButton, tmpl.cyButton));
    Rebuild();
    return TRUE;
}

void CToolBar::SetImageList(const CImageList* pImageList) {
    m_pNormal = pImageList;
    ShowPictures();
}

void CToolBar::SetDisabledImageList(const CImageList* pImageList) {
    m_pDisabled = pImageList;
    ShowPictures();
}

void CToolBar::SetHotImageList(const CImageList* pImageList) { m_pHot = pImageList; }

wxBitmap CToolBar::Picture(const CImageList* pList, int nImage) const {
    // A missing or too short list gives a blank picture, so the bar can be built before its lists
    // are set.
    if (pList && nImage < pList->GetImageCount()) return pList->GetWxBitmap(nImage);
    wxBitmap blank;
    blank.Create(m_pTemplate->cxButton, m_pTemplate->cyButton);
    return blank;
}

void CToolBar::Rebuild() {
    wxToolBar* pBar = Bar(m_pWnd);
    if (!pBar || !m_pTemplate) return;
    // Clearing first lets a second LoadToolBar replace the buttons instead of adding to them.
    pBar->ClearTools();
    // Counts buttons only, because the image lists hold no picture for a separator. For the ids
    // {10, 0, 11}, button 10 takes picture 0 and button 11 picture 1.
    int nImage = 0;
    for (int nID : m_pTemplate->buttons) {
        if (nID == 0) {
            pBar->AddSeparator();
            continue;
        }
        const wxString text = CommandText(m_pParentWnd, nID);
        pBar->AddTool(CommandIds::ToWx(nID), text, Picture(m_pNormal, nImage),
                      Picture(m_pDisabled, nImage), wxITEM_NORMAL, text);
        ++nImage;
    }
    pBar->Realize();
    // The bar shows pictures only, so its buttons take no name from their texts by themselves.
    for (size_t nPos = 0; nPos < m_pTemplate->buttons.size(); ++nPos) {
        // Here separators do count: in {10, 0, 11}, button 11 is the toolkit's item 2, though its
        // picture is 1.
        const int nID = m_pTemplate->buttons[nPos];
        GtkWidget* pButton = nID != 0 ? ButtonAt(pBar, static_cast<int>(nPos)) : nullptr;
        if (pButton)
            atk_object_set_name(gtk_widget_get_accessible(pButton),
                                CommandText(m_pParentWnd, nID).utf8_str());
    }
}

// The buttons stay and only their pictures change: building the buttons anew costs the toolkit
// far more.
void CToolBar::ShowPictures() {
    wxToolBar* pBar = Bar(m_pWnd);
    // Before LoadToolBar there are no buttons to change; the list just stored waits for Rebuild.
    if (!pBar || !m_pTemplate) return;
    int nImage = 0;
    for (int nID : m_pTemplate->buttons) {
        // Skipped without advancing nImage, which keeps the numbering the same as in Rebuild.
        if (nID == 0) continue;
        pBar->SetToolNormalBitmap(CommandIds::ToWx(nID), Picture(m_pNormal, nImage));
        pBar->SetToolDisabledBitmap(CommandIds::ToWx(nID), Picture(m_pDisabled, nImage));
        ++nImage;
    }
}

// The toolkit's best size for the bar, whatever the arguments; an empty size before CreateEx.
CSize CToolBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/) {
    if (!m_pWnd) return CSize{};
    const wxSize best = m_pWnd->GetBestSize();
    return CSize{best.x, best.y};
}
