#pragma once
// The statistics window: the score history as a line chart, the per-question counts as bars.

#include "platform/CDialog.h"

class CGraph : public CDialog {
public:
    CGraph();

    void ResetPage();

    CString m_strPageEnd = "50";
    CString m_strPageStart = "0";
    unsigned m_nPageStart = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
