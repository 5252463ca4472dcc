#pragma once
// A dialog built from one of our templates: a page inside its parent, a pop-up tool window or
// the main window with its menu; modal or modeless; with dialog data exchange.

#include <map>
#include <memory>
#include <vector>

#include "platform/CDataExchange.h"
#include "platform/CWnd.h"

class wxEventLoopBase;

class CDialog : public CWnd {
public:
    explicit CDialog(const DialogTemplate& tmpl, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Runs the dialog until EndDialog; returns its result. Other windows are disabled meanwhile.
    virtual int DoModal();
    // Creates the window without waiting for it; the window stays until DestroyWindow.
    virtual BOOL Create(CWnd* pParentWnd = nullptr);
    void EndDialog(int nResult);
    BOOL DestroyWindow() override;

    virtual BOOL OnInitDialog();
    // A modeless dialog hides instead of ending.
    virtual void OnOK();
    virtual void OnCancel();

    // Writes the members to the controls (FALSE) or reads them back (TRUE); FALSE when an
    // entry was refused, after the refusal has been shown.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    BOOL OnCommand(int nID) override;

    const DialogTemplate& GetTemplate() const { return m_template; }
    // Where this dialog's controls and child pages live.
    wxWindow* GetClientWindow() const { return m_pClient; }
    wxWindow* GetControl(int nID) const;
    void ShowControl(int nID, bool bShow);
    // What assistive technology calls the control, in place of the text it shows.
    void SetControlName(int nID, const CString& strName);
    // What assistive technology says of the control beyond its name.
    void SetControlDescription(int nID, const CString& strDescription);
    // The same for the window itself.
    void SetWindowDescription(const CString& strDescription);
    void GotoDlgCtrl(int nID);
    // Selects radio button nIDCheck of the group nIDFirst..nIDLast and clears the others.
    void CheckRadioButton(int nIDFirst, int nIDLast, int nIDCheck);

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    // A key pressed while the focus is in this page, before the control with the focus sees
    // it: nChar is the upper-case letter or the digit of the key (the keypad's digits too),
    // else 0; nModifiers holds MOD_ flags; nFocusID is the id of the control the key goes to.
    // TRUE takes the key from the control.
    virtual BOOL OnCharHook(UINT nChar, UINT nModifiers, int nFocusID);

private:
    friend class CDataExchange;
    friend class DialogEvents;
    friend class ExchangeAccess;

    void CreateFromTemplate(CWnd* pParentWnd);
    void CreateControls();
    void ForgetWindow();
    // The id of this dialog's control that is or holds pWnd; 0 for none.
    int ControlIDOf(const wxWindow* pWnd) const;
    // Lost-focus notifications run after the focus has moved, yet before the control that took
    // it handles a click, as the platform delivers them. True when one showed a message box:
    // the box took the click.
    void QueueKillFocus(int nID);
    bool RunQueuedKillFocus();

    const DialogTemplate& m_template;
    std::shared_ptr<CDialog*> m_pEventTarget;  // what the window's event handlers call
    wxWindow* m_pClient = nullptr;
    wxEventLoopBase* m_pModalLoop = nullptr;
    int m_nModalResult = -1;
    int m_nDefaultButton = 0;
    // What was last written to each text control, so that reading an untouched control gives
    // back exactly the bytes written, whatever the display made of them.
    std::map<int, std::pair<CString, std::wstring>> m_writtenTexts;
    std::vector<int> m_queuedKillFocus;
};
