/*
 * Moves values between a dialog's members and its controls; m_bSaveAndValidate set means reading
 * the controls, otherwise filling them. Each DDX function starts with Prepare, which finds the
 * control and records it as the last one. A value refused goes to Fail, which returns the focus to
 * that recorded control and throws. DDV_MinMaxUInt names no control, so it must directly follow
 * the DDX_Text call for its value.
 */
#include "platform/CDataExchange.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
// After the native label, which it builds on.
#include <wx/generic/stattextg.h>
#include <wx/textctrl.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/Accessible.h"
#include "platform/CDialog.h"
#include "platform/MessageBox.h"
#include "platform/NativeText.h"
#include "platform/WxText.h"
#include "text/CodePage.h"

namespace {

// ReadText and WriteText both ask here, so a control's text is converted back by the rule it was
// written with.
LineBreaks BreaksOf(wxWindow* pControl) {
    auto* pText = dynamic_cast<wxTextCtrl*>(pControl);
    return pText && !pText->IsMultiLine() ? LineBreaks::Flattened : LineBreaks::Shown;
}

wxString ControlText(wxWindow* pControl) {
    if (auto* pText = dynamic_cast<wxTextCtrl*>(pControl)) return pText->GetValue();
    if (auto* pGeneric = dynamic_cast<wxGenericStaticText*>(pControl))
        return pGeneric->GetLabelText();
    if (auto* pStatic = dynamic_cast<wxStaticText*>(pControl)) return pStatic->GetLabelText();
    return pControl->GetLabel();
}

// SetLabelText escapes ampersands, so "A & B" on a label shows as written instead of making a
// shortcut key. ControlText reads labels with GetLabelText, which undoes this, so the two texts
// compare equal.
void SetControlText(wxWindow* pControl, const wxString& text) {
    if (auto* pText = dynamic_cast<wxTextCtrl*>(pControl))
        ShowText(pText, text);
    else if (auto* pGeneric = dynamic_cast<wxGenericStaticText*>(pControl)) {
        pGeneric->SetLabelText(text);
        NameDrawnLabel(pGeneric, text);
    } else if (auto* pStatic = dynamic_cast<wxStaticText*>(pControl))
        pStatic->SetLabelText(text);
    else
        pControl->SetLabel(text);
}

// An unsigned decimal in 32 bits, blanks around it allowed.
bool ParseUnsigned(const CString& text, unsigned& value) {
    const char* p = text.GetString();
    while (*p == ' ' || *p == '\t') ++p;
    // strtoull would accept "-1" and wrap it to a huge number, so a sign must be refused before
    // the call. Empty and blank texts end here too.
    if (*p < '0' || *p > '9') return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(p, &end, 10);
    while (*end == ' ' || *end == '\t') ++end;
    // Refuses trailing characters, as in "12a", and numbers too large for 64 or for 32 bits, such
    // as 4294967296. The caller's value stays untouched on failure.
    if (*end != '\0' || errno == ERANGE || parsed > UINT_MAX) return false;
    value = static_cast<unsigned>(parsed);
    return true;
}

bool ParseInt(const CString& text, int& value) {
    const char* p = text.GetString();
    while (*p == ' ' || *p == '\t') ++p;
    // Only the digit test skips the sign; strtoll below still starts at p and applies it. "-5"
    // passes, while "-" and "- 5" fail.
    const char* digits = (*p == '-' || *p == '+') ? p + 1 : p;
    if (*digits < '0' || *digits > '9') return false;
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(p, &end, 10);
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0' || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) return false;
    value = static_cast<int>(parsed);
    return true;
}

}  // namespace

// Layer-internal access to a dialog's controls for the exchange functions.
class ExchangeAccess {
public:
    // A missing control stops the exchange without a message, and m_idLastControl then keeps the
    // control before it.
    static wxWindow* Prepare(CDataExchange* pDX, int nIDC) {
        wxWindow* pControl = pDX->m_pDlgWnd->GetControl(nIDC);
        wxASSERT_MSG(pControl, "data exchange with a control the template lacks");
        if (!pControl) throw DataExchangeStopped{};
        pDX->m_idLastControl = nIDC;
        return pControl;
    }

    // While the control still shows what WriteText last put there, the value stored with that text
    // is returned, so nothing is lost by converting it for display and back. Once the user has
    // changed the text, the shown text is converted instead.
    static CString ReadText(CDataExchange* pDX, wxWindow* pControl, int nIDC) {
        const wxString shown = ControlText(pControl);
        const auto& written = pDX->m_pDlgWnd->m_writtenTexts;
        const auto it = written.find(nIDC);
        if (it != written.end() && it->second.second == shown.ToStdWstring())
            return it->second.first;
        return FromWx(shown, BreaksOf(pControl));
    }

    static void WriteText(CDataExchange* pDX, wxWindow* pControl, int nIDC, const CString& value) {
        const wxString shown = ToWx(value, BreaksOf(pControl));
        // Rewriting the same text would undo the control's formatting and move its caret.
        if (ControlText(pControl) != shown) {
            // A box whose whole text is selected (as a refusal leaves it) keeps it so.
            auto* pText = dynamic_cast<wxTextCtrl*>(pControl);
            long nFrom = 0, nTo = 0;
            if (pText) pText->GetSelection(&nFrom, &nTo);
            // An empty box has both ends of its selection at 0; nTo > 0 keeps it from counting as
            // selected.
            const bool bAllSelected =
                pText && nFrom == 0 && nTo > 0 && nTo == pText->GetLastPosition();
            SetControlText(pControl, shown);
            if (bAllSelected) pText->SelectAll();
        }
        // Recorded even when the control was not rewritten: two different values may show the same
        // text, and the newest is the one to read back.
        pDX->m_pDlgWnd->m_writtenTexts[nIDC] = {value, shown.ToStdWstring()};
    }
};

void CDataExchange::Fail(const CString& strMessage) {
    AfxMessageBox(strMessage, MB_ICONEXCLAMATION);
    if (wxWindow* pControl = m_pDlgWnd->GetControl(m_idLastControl)) {
        pControl->SetFocus();
        if (auto* pText = dynamic_cast<wxTextCtrl*>(pControl)) pText->SelectAll();
    }
    // Nothing is rolled back: members read before the refusal keep their new values, and those
    // after it are not reached.
    throw DataExchangeStopped{};
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    wxWindow* pControl = ExchangeAccess::Prepare(pDX, nIDC);
    if (pDX->m_bSaveAndValidate)
        value = ExchangeAccess::ReadText(pDX, pControl, nIDC);
    else
        ExchangeAccess::WriteText(pDX, pControl, nIDC, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, unsigned& value) {
    wxWindow* pControl = ExchangeAccess::Prepare(pDX, nIDC);
    if (pDX->m_bSaveAndValidate) {
        if (!ParseUnsigned(ExchangeAccess::ReadText(pDX, pControl, nIDC), value))
            pDX->Fail(CodePage::FromUtf8("正の整数を入力してください。"));
    } else {
        CString text;
        text.Format("%u", value);
        ExchangeAccess::WriteText(pDX, pControl, nIDC, text);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    wxWindow* pControl = ExchangeAccess::Prepare(pDX, nIDC);
    if (pDX->m_bSaveAndValidate) {
        if (!ParseInt(ExchangeAccess::ReadText(pDX, pControl, nIDC), value))
            pDX->Fail(CodePage::FromUtf8("整数を入力してください。"));
    } else {
        CString text;
        text.Format("%d", value);
        ExchangeAccess::WriteText(pDX, pControl, nIDC, text);
    }
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    ExchangeAccess::Prepare(pDX, nIDC);
    // The group runs in template order from nIDC up to the next control that starts a group.
    const auto& controls = pDX->m_pDlgWnd->GetTemplate().controls;
    auto it = controls.begin();
    while (it != controls.end() && it->nId != nIDC) ++it;
    std::vector<wxRadioButton*> group;
    // The toolkit cannot clear a whole group: a hidden button at its end is checked instead.
    wxRadioButton* pNone = nullptr;
    for (; it != controls.end() && it->kind == ControlKind::RadioButton; ++it) {
        // The first button may carry CS_GROUP itself, so the style ends the run only once the
        // group has a button in it.
        if (!group.empty() && (it->style & CS_GROUP)) break;
        // A button that isn't found still takes its place in the group as null, which keeps the
        // indexes in step with the template. The loops below therefore test each pointer.
        auto* pRadio = dynamic_cast<wxRadioButton*>(pDX->m_pDlgWnd->GetControl(it->nId));
        if (it->style & CS_HIDDEN)
            pNone = pRadio;
        else
            group.push_back(pRadio);
    }
    if (pDX->m_bSaveAndValidate) {
        // Stays -1 when the hidden button is the checked one, as that button is not in the group.
        value = -1;
        for (size_t i = 0; i < group.size(); ++i)
            if (group[i] && group[i]->GetValue()) value = static_cast<int>(i);
    } else {
        // With three visible buttons, 1 checks the second, while -1 or 3 is outside the group and
        // checks the hidden one, if there is one.
        const bool bInGroup = value >= 0 && static_cast<size_t>(value) < group.size();
        for (size_t i = 0; i < group.size(); ++i)
            if (group[i]) group[i]->SetValue(static_cast<int>(i) == value);
        if (pNone && !bInGroup) pNone->SetValue(true);
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    auto* pCheck = dynamic_cast<wxCheckBox*>(ExchangeAccess::Prepare(pDX, nIDC));
    if (!pCheck) return;
    // Any value but 0 checks the box, but reading gives only 0 or 1: a 5 written comes back as 1.
    if (pDX->m_bSaveAndValidate)
        value = pCheck->GetValue() ? 1 : 0;
    else
        pCheck->SetValue(value != 0);
}

void DDX_Check(CDataExchange* pDX, int nIDC, bool& value) {
    int nValue = value ? 1 : 0;
    DDX_Check(pDX, nIDC, nValue);
    value = nValue != 0;
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    wxWindow* pControl = ExchangeAccess::Prepare(pDX, nIDC);
    // The exchange passes here in both directions and on every UpdateData, so a control object
    // that is already attached is left alone.
    if (!rControl.IsCreated()) rControl.Attach(pControl);
}

void DDV_MinMaxUInt(CDataExchange* pDX, unsigned value, unsigned minVal, unsigned maxVal) {
    // Only values read from the controls are tested; filling the controls never refuses one.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
    CString message = CodePage::FromUtf8("%1 から %2 までの整数を入力してください。");
    CString low, high;
    low.Format("%u", minVal);
    high.Format("%u", maxVal);
    // Each marker is two characters long, hence the + 2. The numbers put in hold no percent sign,
    // so the search for %2 can't stop inside the first one.
    const int p1 = message.Find("%1");
    message = message.Left(p1) + low + message.Mid(p1 + 2);
    const int p2 = message.Find("%2");
    message = message.Left(p2) + high + message.Mid(p2 + 2);
    pDX->Fail(message);
}
