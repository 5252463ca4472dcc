#pragma once
// A button control bound to a dialog's button or check box; offers the pushed (highlighted) look.

#include "platform/CWnd.h"

class CButton : public CWnd {
public:
    // TRUE gives the control the pushed look. The toolkit has no pushed state for a check box,
    // so the look is the system's selection colours; FALSE gives back the colours it had.
    void SetState(BOOL bHighlight);
    // Whether the control shows the pushed look; FALSE without a control.
    BOOL GetState() const;

private:
    // The control's own colours before the pushed look; none when the theme gave them.
    bool m_bOwnBack = false;
    bool m_bOwnFore = false;
    COLORREF m_crBack = 0;
    COLORREF m_crFore = 0;
};
