#pragma once
// Where real input reaches the most-missed list: its headings and rows on the screen, and what
// its rows show.

#include <wx/listctrl.h>

#include <string>
#include <vector>

#include "RealInput.h"
#include "app/CMerixApp.h"
#include "app/CMerixDlg.h"
#include "res/Resources.h"

namespace MissedListInput {

inline CMissedDlg& Dlg() { return theDlg.MissedDialog(); }

inline wxListCtrl* List() { return dynamic_cast<wxListCtrl*>(Dlg().GetControl(IDC_MISSED_LIST)); }

// The list's heading and rows are windows of their own, the heading on top.
inline wxWindow* Part(bool bHeading) {
    wxWindow* pTop = nullptr;
    wxWindow* pBottom = nullptr;
    for (wxWindow* pChild : List()->GetChildren()) {
        if (!pTop || pChild->GetPosition().y < pTop->GetPosition().y) pTop = pChild;
        if (!pBottom || pChild->GetPosition().y > pBottom->GetPosition().y) pBottom = pChild;
    }
    return bHeading ? pTop : pBottom;
}

// A point of a column's heading, for xdotool mousemove.
inline std::string AtHeading(int nColumn) {
    int x = 0;
    for (int i = 0; i < nColumn; ++i) x += List()->GetColumnWidth(i);
    return RealInput::At(Part(true), x + 12, Part(true)->GetSize().y / 2);
}

// A point of a row, for xdotool mousemove.
inline std::string AtRow(long nRow) {
    wxRect r;
    List()->GetItemRect(nRow, r);
    // The rectangle is in the list's coordinates, which start above the heading.
    wxWindow* pRows = Part(false);
    return RealInput::At(pRows, r.x + 30, r.y - pRows->GetPosition().y + r.height / 2);
}

// The question numbers of the rows, top to bottom.
inline std::vector<int> Numbers() {
    std::vector<int> numbers;
    for (long i = 0; i < List()->GetItemCount(); ++i)
        numbers.push_back(std::stoi(List()->GetItemText(i, 0).ToStdString()));
    return numbers;
}

}  // namespace MissedListInput
