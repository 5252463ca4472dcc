/*
 * Shows a report list whose cells are never stored: the control asks a callback for each text as
 * it needs it. The owner hands over the callbacks with SetCallbacks and the number of rows with
 * SetItemCountEx; clicks on headings and activated rows come back through the other two callbacks.
 * The same rows are also exposed as a table through ListTable, which has to hear of changed rows,
 * moved focus and the end of the list. CListCtrl's methods work on m_pWnd and do nothing, or
 * return a neutral value, when it is no such list.
 */
#include "platform/CListCtrl.h"

#include <wx/listctrl.h>
#include <wx/settings.h>

#include <utility>

#include "platform/ListTable.h"

namespace {

// The toolkit asks the control itself for each cell's text.
class ReportList : public wxListCtrl {
public:
    ReportList(wxWindow* pParent, int nID, const wxPoint& pos, const wxSize& size)
        : wxListCtrl(pParent, nID, pos, size,
                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxBORDER_THEME) {
        Bind(wxEVT_LIST_COL_CLICK, &ReportList::OnColumnClick, this);
        Bind(wxEVT_LIST_ITEM_ACTIVATED, &ReportList::OnActivated, this);
        Bind(wxEVT_LIST_ITEM_SELECTED, &ReportList::OnSelected, this);
        Bind(wxEVT_LIST_ITEM_FOCUSED, &ReportList::OnFocused, this);
        // The functions capture this and read the list at the time of the call, so the table needs
        // no copy of the rows. They must not be called once this object is gone, hence TableGone
        // in the destructor.
        ExposeAsTable(RowsWindow(),
                      TableSource{
                          [this] { return GetItemCount(); },
                          [this] { return GetColumnCount(); },
                          [this](int nColumn) { return Heading(nColumn); },
                          [this](long nRow, int nColumn) { return OnGetItemText(nRow, nColumn); },
                          [this] { return SelectedRow(); },
                          [this](long nRow) { return InSight(nRow); },
                      });
    }
    ~ReportList() override {
        // The base class still tells of its rows while it clears them, when this part is gone.
        Unbind(wxEVT_LIST_COL_CLICK, &ReportList::OnColumnClick, this);
        Unbind(wxEVT_LIST_ITEM_ACTIVATED, &ReportList::OnActivated, this);
        Unbind(wxEVT_LIST_ITEM_SELECTED, &ReportList::OnSelected, this);
        Unbind(wxEVT_LIST_ITEM_FOCUSED, &ReportList::OnFocused, this);
        TableGone(RowsWindow());
    }
    ReportList(const ReportList&) = delete;
    ReportList& operator=(const ReportList&) = delete;

    // The window that draws the rows and takes the focus, beside the headings' window.
    wxWindow* RowsWindow() const {
        for (wxWindow* pChild : GetChildren())
            if (pChild->AcceptsFocus()) return pChild;
        // Where no child takes the focus, the control draws its rows itself.
        return const_cast<ReportList*>(this);
    }

    // The toolkit finds the selected row by going through the rows one by one; this is where
    // to look first.
    long SelectedRow() const {
        if (GetSelectedItemCount() == 0) return -1;
        // The remembered row is only a hint: the list may have shrunk or the selection moved
        // since, so its range and state are checked before it is believed. Otherwise the slow
        // search decides.
        if (m_nLastSelected >= 0 && m_nLastSelected < GetItemCount() &&
            GetItemState(m_nLastSelected, wxLIST_STATE_SELECTED) != 0)
            return m_nLastSelected;
        return GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    }

    long m_nLastSelected = -1;

    CListCtrl::CellText m_cellText;
    CListCtrl::ColumnClick m_columnClick;
    CListCtrl::Activate m_activate;

protected:
    wxString OnGetItemText(long nItem, long nColumn) const override {
        // Until SetCallbacks has run, cells are empty.
        return m_cellText ? wxString(m_cellText(nItem, static_cast<int>(nColumn))) : wxString();
    }

private:
    void OnColumnClick(wxListEvent& event) {
        // The column is -1 when the click fell beside the headings.
        if (m_columnClick && event.GetColumn() >= 0) m_columnClick(event.GetColumn());
    }
    void OnActivated(wxListEvent& event) {
        if (m_activate) m_activate(event.GetIndex());
    }
    // In a list of one selected row, the focus moves with the selection.
    void OnSelected(wxListEvent& event) {
        m_nLastSelected = event.GetIndex();
        TableFocusMoved(RowsWindow(), event.GetIndex());
        // Skip lets the toolkit and other handlers see the event too.
        event.Skip();
    }
    void OnFocused(wxListEvent& event) {
        TableFocusMoved(RowsWindow(), event.GetIndex());
        event.Skip();
    }

    wxString Heading(int nColumn) const {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        return GetColumn(nColumn, item) ? item.GetText() : wxString();
    }
    bool InSight(long nRow) const {
        const long nTop = GetTopItem();
        // The upper bound is included so that a row partly shown at the bottom counts: with row 10
        // on top and 5 rows to a page, 10 to 15 are in sight.
        return nRow >= nTop && nRow <= nTop + GetCountPerPage();
    }
};

// Null for a null window or one of another class, so callers test the result before using it.
ReportList* List(wxWindow* pWnd) { return dynamic_cast<ReportList*>(pWnd); }

}  // namespace

wxWindow* CListCtrl::CreateReportList(wxWindow* pParent, int nID, int x, int y, int cx, int cy) {
    return new ReportList(pParent, nID, wxPoint(x, y), wxSize(cx, cy));
}

wxWindow* CListCtrl::RowsWindowOf(wxWindow* pList) {
    const ReportList* pReport = List(pList);
    return pReport ? pReport->RowsWindow() : pList;
}

int CListCtrl::InsertColumn(int nCol, const char* pszHeading, int nFormat, int nWidth) {
    ReportList* pList = List(m_pWnd);
    if (!pList) return -1;
    return static_cast<int>(pList->InsertColumn(
        nCol, wxString::FromUTF8(pszHeading),
        nFormat == LVCFMT_RIGHT ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT, nWidth));
}

void CListCtrl::FillLastColumn() {
    ReportList* pList = List(m_pWnd);
    if (!pList || pList->GetColumnCount() == 0) return;
    const int nLast = pList->GetColumnCount() - 1;
    int nOthers = 0;
    for (int i = 0; i < nLast; ++i) nOthers += pList->GetColumnWidth(i);
    // Room for the vertical scroll bar, which a long list shows, so that no row scrolls across.
    const int nRowsWidth =
        pList->GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, pList);
    // With 400 left after the scroll bar and 250 taken by the others, the last column gets 150.
    // When the others already fill the room, it keeps its width.
    if (nRowsWidth > nOthers) pList->SetColumnWidth(nLast, nRowsWidth - nOthers);
}

void CListCtrl::SetCallbacks(CellText cellText, ColumnClick columnClick, Activate activate) {
    ReportList* pList = List(m_pWnd);
    if (!pList) return;
    pList->m_cellText = std::move(cellText);
    pList->m_columnClick = std::move(columnClick);
    pList->m_activate = std::move(activate);
}

void CListCtrl::SetItemCountEx(long nItems) {
    ReportList* pList = List(m_pWnd);
    if (!pList) return;
    pList->SetItemCount(nItems);
    // The texts may have changed under an unchanged count, as after sorting, so the rows are
    // redrawn in any case.
    pList->Refresh();
    // Comes after the new count is set, because the table reads the count from the control.
    TableRowsChanged(pList->RowsWindow());
}

long CListCtrl::GetItemCount() const {
    const ReportList* pList = List(m_pWnd);
    return pList ? pList->GetItemCount() : 0;
}

long CListCtrl::GetSelectedRow() const {
    const ReportList* pList = List(m_pWnd);
    return pList ? pList->SelectedRow() : -1;
}

// Clears the old selection first, so -1 or a row past the end leaves nothing selected.
void CListCtrl::SetSelectedRow(long nRow) {
    ReportList* pList = List(m_pWnd);
    if (!pList) return;
    const long nSelected = GetSelectedRow();
    if (nSelected >= 0 && nSelected != nRow)
        pList->SetItemState(nSelected, 0, wxLIST_STATE_SELECTED);
    if (nRow < 0 || nRow >= pList->GetItemCount()) return;
    pList->SetItemState(nRow, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    // Spares the next GetSelectedRow the search through the rows.
    pList->m_nLastSelected = nRow;
    pList->EnsureVisible(nRow);
}

void CListCtrl::ShowSortArrow(int nCol, bool bAscending) {
    ReportList* pList = List(m_pWnd);
    if (!pList) return;
    // A negative column takes the arrow away.
    if (nCol < 0)
        pList->RemoveSortIndicator();
    else
        pList->ShowSortIndicator(nCol, bAscending);
}
