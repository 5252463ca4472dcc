/*
 * Places and shows the result window, fills it with the table FinishTest returns, and gives the
 * score line to listeners as the control's description.
 */
#include "pages/CResultDlg.h"

#include <string>
#include <string_view>

#include "bank/TestBookkeeping.h"
#include "res/Resources.h"

CResultDlg::CResultDlg(CMerixData& data) : CDialog(ResultDialogTemplate()), m_data(data) {}

void CResultDlg::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, IDC_RESULT, m_strResult); }

void CResultDlg::ShowResult() {
    const CRect rect = GetPlacementRect();
    SetWindowPos(&wndTop, rect.Width() / 2 + 370, rect.Height() / 2 + 120, 0, 0,
                 SWP_NOSIZE | SWP_SHOWWINDOW);
    m_strResult = FinishTest(m_data);
    UpdateData(FALSE);
    // A listener hears the score before walking the rows: the text's last line.
    std::string_view text = m_strResult.view();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    // With the trailing breaks gone, the last break left is the one before the score: "a\r\nb\r\n"
    // gives "b". A text of one line is used whole.
    const size_t nBreak = text.rfind('\n');
    const CString score(
        std::string(nBreak == std::string_view::npos ? text : text.substr(nBreak + 1)));
    SetControlDescription(IDC_RESULT, score);
}
