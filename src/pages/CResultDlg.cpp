#include "pages/CResultDlg.h"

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
}
