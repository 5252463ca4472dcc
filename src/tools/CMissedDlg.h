#pragma once
// The most-missed list: every question answered in a test, most missed first, sortable by
// column; a row shows its question on the answer page.

#include <functional>
#include <string>

#include "bank/MissedList.h"
#include "platform/CDialog.h"
#include "platform/CListCtrl.h"

class CMerixData;

class CMissedDlg : public CDialog {
public:
    // showQuestion shows the question of a zero-based index on the answer page.
    CMissedDlg(const CMerixData& data, std::function<void(unsigned)> showQuestion);
    ~CMissedDlg() override;

    BOOL Create(CWnd* pParentWnd = nullptr) override;
    // Shows the window at (x, y) on the screen with the rows of the bank as it is now.
    void ShowAt(int x, int y);
    // The bank has changed: the rows follow at once, or at the next showing while hidden.
    void Reload();
    // A test answer has changed the counts of the question answered last, and nothing else:
    // only its row moves.
    void FollowTestAnswer();
    // During a test the rows cannot be chosen, and the status line says so.
    void ShowReadOnly(bool bReadOnly);

    CString m_strStatus;
    MissedList m_rows;
    CListCtrl m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void Rebuild();
    // The rows have changed; the selection stays with its question.
    void ShowRows(int nSelectedQuestion);
    // The zero-based index of the selected row's question, or -1.
    int SelectedQuestion() const;
    std::wstring CellText(long nRow, int nColumn) const;
    void OnColumnClick(int nColumn);
    void OnActivate(long nRow);

    const CMerixData& m_data;
    std::function<void(unsigned)> m_showQuestion;
    bool m_bStale = true;
};
