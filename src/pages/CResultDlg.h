#pragma once
// The table of a finished test: one row per drawn question, then the count and percentage.

#include "platform/CDialog.h"

class CMerixData;

class CResultDlg : public CDialog {
public:
    explicit CResultDlg(CMerixData& data);

    // Shows the finished test's table and turns its count into the history's percentage.
    void ShowResult();

    CString m_strResult;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CMerixData& m_data;
};
