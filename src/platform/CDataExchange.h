#pragma once
// Dialog data exchange: members to controls and back, with the platform's refusals.

#include "platform/WinConstants.h"
#include "text/CString.h"

class CDialog;
class CWnd;

// Thrown by a refusal to stop the exchange at the refused control; UpdateData catches it.
struct DataExchangeStopped {};

class CDataExchange {
public:
    CDataExchange(CDialog* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    // Shows the refusal, returns the focus to the last control with its text selected and
    // stops the exchange there.
    [[noreturn]] void Fail(const CString& strMessage);

    BOOL m_bSaveAndValidate;
    CDialog* m_pDlgWnd;
    int m_idLastControl = 0;
};

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
// The radio group that begins at nIDC: the index of the selected button, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
void DDX_Check(CDataExchange* pDX, int nIDC, bool& value);
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDV_MinMaxUInt(CDataExchange* pDX, unsigned value, unsigned minVal, unsigned maxVal);
