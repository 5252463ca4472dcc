#pragma once
// The statistics window: the score history as a line chart, the per-question counts as bars.

#include "platform/CDC.h"
#include "platform/CDialog.h"

class CMerixData;

class CGraph : public CDialog {
public:
    explicit CGraph(const CMerixData& data);
    ~CGraph() override;

    BOOL Create(CWnd* pParentWnd = nullptr) override;
    void ResetPage();
    // Both charts from the data as they are now, for a client area of nWidth × nHeight.
    void DrawGraph(CDC& dc, int nWidth, int nHeight) const;

    CString m_strPageEnd = "50";
    CString m_strPageStart = "0";
    unsigned m_nPageStart = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    void OnPaint();
    void OnNextPage();
    void OnPrevPage();
    void OnCloseButton();

private:
    void ShowPage(unsigned nPageStart);

    const CMerixData& m_data;
    PaintConnection m_paint;
    CString m_strSaid;  // the charts in words, as last given to assistive technology
};
