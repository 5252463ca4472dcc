/*
 * Draws the statistics charts and pages through the questions 50 at a time, with m_nPageStart as
 * the state that paging, painting and the two page labels share. The page buttons and ResetPage go
 * through ShowPage, which rewrites the labels and invalidates the window; the paint that follows
 * lays the charts out afresh from m_data. That member is a reference, so the data must outlive the
 * window.
 */
#include "tools/CGraph.h"

#include <cstdint>

#include "bank/CMerixData.h"
#include "bank/GraphGeometry.h"
#include "bank/GraphSummary.h"
#include "platform/ControlStyle.h"
#include "res/Resources.h"

namespace {

constexpr unsigned kPageSize = 50;

}  // namespace

CGraph::CGraph(const CMerixData& data) : CDialog(GraphDialogTemplate()), m_data(data) {
    MapCommand(IDC_NEXT_PAGE, &CGraph::OnNextPage);
    MapCommand(IDC_PREV_PAGE, &CGraph::OnPrevPage);
    MapCommand(IDC_GRAPH_CLOSE, &CGraph::OnCloseButton);
}

// No paint may reach this object once it is gone, even if the toolkit deletes the window later.
CGraph::~CGraph() {
    m_paint = PaintConnection();
    DestroyWindow();
}

BOOL CGraph::Create(CWnd* pParentWnd) {
    if (!CDialog::Create(pParentWnd)) return FALSE;
    m_paint = BindPaintHandler(*this, [this] { OnPaint(); });
    return TRUE;
}

void CGraph::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_PAGE_END, m_strPageEnd);
    DDX_Text(pDX, IDC_PAGE_START, m_strPageStart);
}

void CGraph::OnPaint() {
    CRect client;
    GetClientRect(&client);
    CPaintDC dc(this);
    DrawGraph(dc, client.Width(), client.Height());
    // What the charts show, in words, where a listener looks: on the window and on the button
    // that closes it.
    const CString summary = GraphSummary(m_data, m_nPageStart);
    // A repaint with the same words leaves both descriptions alone.
    if (summary != m_strSaid) {
        m_strSaid = summary;
        SetWindowDescription(summary);
        SetControlDescription(IDC_GRAPH_CLOSE, summary);
    }
}

void CGraph::DrawGraph(CDC& dc, int nWidth, int nHeight) const {
    const GraphDrawing drawing =
        LayOutGraph(nWidth, nHeight, m_data, m_nPageStart, TextResolution());
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush white(RGB(255, 255, 255));
    CBrush blue(RGB(104, 194, 238));
    CBrush pink(RGB(222, 144, 243));
    CPen* pOldPen = dc.SelectObject(&pen);
    CBrush* pOldBrush = dc.SelectObject(&white);
    for (const GraphOp& op : drawing.ops) {
        switch (op.kind) {
            case GraphOp::MoveTo:
                dc.MoveTo(op.x, op.y);
                break;
            case GraphOp::LineTo:
                dc.LineTo(op.x, op.y);
                break;
            case GraphOp::Rectangle:
                dc.SelectObject(op.fill == GraphOp::Blue   ? &blue
                                : op.fill == GraphOp::Pink ? &pink
                                                           : &white);
                dc.Rectangle(op.x, op.y, op.r, op.b);
                break;
        }
    }
    // The pen and brushes end with this method, so dc gets its earlier ones back first.
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);
}

void CGraph::ShowPage(unsigned nPageStart) {
    m_nPageStart = nPageStart;
    m_strPageStart.Format("%u", m_nPageStart);
    m_strPageEnd.Format("%u", m_nPageStart + kPageSize);
    // FALSE sends the strings to their controls through DoDataExchange, so both must be formatted
    // before this.
    UpdateData(FALSE);
    Invalidate(TRUE);
}

void CGraph::OnNextPage() {
    // A page opens only if it holds a question: from 50, 100 questions stay put and 101 move on to
    // 100. The 64-bit sum cannot wrap.
    if (std::int64_t{m_nPageStart} + kPageSize < m_data.GetQuestionCount())
        ShowPage(m_nPageStart + kPageSize);
}

void CGraph::OnPrevPage() {
    // The paging here moves in steps of 50 from 0, so a start above 0 is at least 50 and the
    // unsigned subtraction does not wrap.
    if (m_nPageStart > 0) ShowPage(m_nPageStart - kPageSize);
}

void CGraph::ResetPage() { ShowPage(0); }

void CGraph::OnCloseButton() { OnCancel(); }
