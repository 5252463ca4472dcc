#pragma once
// A list control in report view and virtual mode: the program tells how many rows there are
// and gives each cell's text when the control draws it, so that a list of a million rows costs
// only the rows in sight.

#include <functional>
#include <string>

#include "platform/CWnd.h"

class wxWindow;

// Column alignment for InsertColumn.
constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;

class CListCtrl : public CWnd {
public:
    using CellText = std::function<std::wstring(long nRow, int nColumn)>;
    using ColumnClick = std::function<void(int nColumn)>;
    // A double click or Enter on a row.
    using Activate = std::function<void(long nRow)>;

    // The control that a template's list control becomes.
    static wxWindow* CreateReportList(wxWindow* pParent, int nID, int x, int y, int cx, int cy);
    // The part of such a control that draws the rows and takes the focus: the table a screen
    // reader reads.
    static wxWindow* RowsWindowOf(wxWindow* pList);

    // The heading is UTF-8, as the templates' texts are; nWidth in pixels.
    int InsertColumn(int nCol, const char* pszHeading, int nFormat, int nWidth);
    // Widens the last column to the end of the rows' area.
    void FillLastColumn();
    void SetCallbacks(CellText cellText, ColumnClick columnClick, Activate activate);
    // The number of rows; all of them are drawn afresh.
    void SetItemCountEx(long nItems);
    long GetItemCount() const;
    // The row with the focus and the selection, or -1; SetSelectedRow(-1) selects none.
    long GetSelectedRow() const;
    void SetSelectedRow(long nRow);
    // An arrow in the heading of the column the rows are sorted by; nCol -1 shows none.
    void ShowSortArrow(int nCol, bool bAscending);
};
