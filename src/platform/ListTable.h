#pragma once
// A list the program draws itself, read by assistive technology as a table: its rows and cells,
// its column headings, its selection, and the moves of its focused row.

#include <wx/string.h>

#include <functional>

class wxWindow;

struct TableSource {
    std::function<long()> rows;
    std::function<int()> columns;
    std::function<wxString(int nColumn)> heading;
    std::function<wxString(long nRow, int nColumn)> cell;
    std::function<long()> selectedRow;  // -1 for none
    std::function<bool(long nRow)> inSight;
};

// pRowsWindow is the window that draws the rows and takes the focus.
void ExposeAsTable(wxWindow* pRowsWindow, TableSource source);
// The rows are others now: the cells read before are gone.
void TableRowsChanged(wxWindow* pRowsWindow);
// The focused row has moved to nRow: a listener hears it.
void TableFocusMoved(wxWindow* pRowsWindow, long nRow);
// The list is going: nothing is read from it any more.
void TableGone(wxWindow* pRowsWindow);
