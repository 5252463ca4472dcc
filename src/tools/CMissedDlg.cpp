/*
 * Shows a sortable table of questions with their right and answered counts, drawn from rows that
 * are built from the bank and kept here. The list control holds no cell text of its own: it is
 * told a row count and asks for each cell through a callback, so rows and count must change
 * together. Each change to the rows therefore first notes the selected question, then alters the
 * rows, then passes through ShowRows. While the window is hidden, changes only set a stale flag,
 * and the next showing rebuilds.
 */
#include "tools/CMissedDlg.h"

#include <utility>

#include "bank/CMerixData.h"
#include "platform/ControlStyle.h"
#include "res/Resources.h"
#include "text/CodePage.h"
#include "text/DialogUnits.h"

namespace {

struct Column {
    const char* pszHeading;
    int nFormat;
    int nWidth;  // dialog units; the last column takes the rest of the row
};
constexpr Column kColumns[] = {
    {"No.", LVCFMT_RIGHT, 38},
    {"Right / Ans.", LVCFMT_RIGHT, 62},
    {"Rate", LVCFMT_RIGHT, 32},
    {"Question", LVCFMT_LEFT, 0},
};
// Parallel to kColumns: a clicked heading's index picks the sort key here, so both arrays must
// keep the same order and length.
constexpr MissedColumn kSortColumns[] = {MissedColumn::Number, MissedColumn::Count,
                                         MissedColumn::Rate, MissedColumn::Text};

}  // namespace

CMissedDlg::CMissedDlg(const CMerixData& data, std::function<void(unsigned)> showQuestion)
    : CDialog(MissedDialogTemplate()), m_data(data), m_showQuestion(std::move(showQuestion)) {}

// The toolkit may delete the window after this object: its rows must not call back here.
CMissedDlg::~CMissedDlg() {
    m_list.SetCallbacks({}, {}, {});
    DestroyWindow();
}

BOOL CMissedDlg::Create(CWnd* pParentWnd) {
    if (!CDialog::Create(pParentWnd)) return FALSE;
    m_list.Attach(GetControl(IDC_MISSED_LIST));
    const DialogFont font = GetTemplate().font;
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
        const Column& column = kColumns[i];
        m_list.InsertColumn(i, column.pszHeading, column.nFormat,
                            MapDialogRect(font, 0, 0, column.nWidth, 0, TextResolution()).Width());
    }
    // Needs all columns in place, since the last one was inserted with width 0 and takes what the
    // others leave.
    m_list.FillLastColumn();
    m_list.SetCallbacks([this](long nRow, int nColumn) { return CellText(nRow, nColumn); },
                        [this](int nColumn) { OnColumnClick(nColumn); },
                        [this](long nRow) { OnActivate(nRow); });
    ShowReadOnly(m_data.m_nMode == MODE_TEST);
    return TRUE;
}

void CMissedDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_MISSED_STATUS, m_strStatus);
}

void CMissedDlg::ShowAt(int x, int y) {
    SetWindowPos(&wndTop, x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    // The flag starts out true, so the first showing builds the rows.
    if (m_bStale) Rebuild();
}

void CMissedDlg::Reload() {
    // A bank of a million questions takes a while to sort: not for a window nobody sees.
    if (IsWindowVisible())
        Rebuild();
    else
        m_bStale = true;
}

void CMissedDlg::FollowTestAnswer() {
    if (!IsWindowVisible() || m_bStale) {
        Reload();
        return;
    }
    const size_t nAnswers = m_data.m_testChoice.size();
    // Without a last answered question inside the test order there is no single row to move, so
    // everything is sorted again.
    if (nAnswers == 0 || nAnswers > m_data.m_testOrder.size()) {
        Rebuild();
        return;
    }
    const int nQuestion = SelectedQuestion();
    // The test order holds one-based numbers: after three answers, an entry of 8 at position 2
    // updates the question of index 7.
    m_rows.Update(m_data.m_testOrder[nAnswers - 1] - 1, m_data);
    ShowRows(nQuestion);
}

void CMissedDlg::Rebuild() {
    // Must be read before Build, because the selection is a row position that means another
    // question once the rows are reordered.
    const int nQuestion = SelectedQuestion();
    m_rows.Build(m_data);
    ShowRows(nQuestion);
    m_bStale = false;
}

void CMissedDlg::ShowRows(int nSelectedQuestion) {
    m_list.SetItemCountEx(static_cast<long>(m_rows.Rows().size()));
    m_list.SetSelectedRow(m_rows.RowOf(nSelectedQuestion));
}

int CMissedDlg::SelectedQuestion() const {
    const auto& rows = m_rows.Rows();
    const long nRow = m_list.GetSelectedRow();
    return nRow >= 0 && nRow < static_cast<long>(rows.size())
               ? rows[static_cast<size_t>(nRow)].nIndex
               : -1;
}

// Changes the status text only; OnActivate checks the test mode for itself.
void CMissedDlg::ShowReadOnly(bool bReadOnly) {
    m_strStatus = bReadOnly ? CodePage::FromUtf8("テスト中は選べません。") : CString();
    UpdateData(FALSE);
}

std::wstring CMissedDlg::CellText(long nRow, int nColumn) const {
    const auto& rows = m_rows.Rows();
    if (nRow < 0 || nRow >= static_cast<long>(rows.size())) return {};
    const MissedRow& row = rows[static_cast<size_t>(nRow)];
    switch (nColumn) {
        case 0:
            return std::to_wstring(row.nIndex + 1);
        case 1:
            return std::to_wstring(row.nRight) + L" / " + std::to_wstring(row.nAnswered);
        case 2:
            return std::to_wstring(row.nRate) + L"%";
        default:
            // Rows are rebuilt whenever the bank changes, but a paint may come first.
            if (row.nIndex >= m_data.GetQuestionCount()) return {};
            return MissedRowText(*m_data.GetQuestion(row.nIndex));
    }
}

void CMissedDlg::OnColumnClick(int nColumn) {
    if (nColumn < 0 || nColumn >= static_cast<int>(std::size(kSortColumns))) return;
    const int nQuestion = SelectedQuestion();
    m_rows.SortBy(kSortColumns[nColumn], m_data);
    m_list.ShowSortArrow(nColumn, !m_rows.Reversed());
    ShowRows(nQuestion);
}

void CMissedDlg::OnActivate(long nRow) {
    if (m_data.m_nMode == MODE_TEST) return;
    const auto& rows = m_rows.Rows();
    if (nRow < 0 || nRow >= static_cast<long>(rows.size())) return;
    const int nIndex = rows[static_cast<size_t>(nRow)].nIndex;
    // The rows can be older than the bank, so an index past its end is dropped.
    if (nIndex < m_data.GetQuestionCount()) m_showQuestion(static_cast<unsigned>(nIndex));
}
