#include "tools/CGraph.h"

#include "res/Resources.h"

CGraph::CGraph() : CDialog(GraphDialogTemplate()) {}

void CGraph::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_PAGE_END, m_strPageEnd);
    DDX_Text(pDX, IDC_PAGE_START, m_strPageStart);
}

void CGraph::ResetPage() {
    m_nPageStart = 0;
    m_strPageStart = "0";
    m_strPageEnd = "50";
    UpdateData(FALSE);
    Invalidate(TRUE);
}
