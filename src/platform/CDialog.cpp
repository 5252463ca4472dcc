#include "platform/CDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/dnd.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>
// After the native label, which it builds on.
#include <wx/app.h>
#include <wx/generic/stattextg.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "platform/Accessible.h"
#include "platform/CBitmap.h"
#include "platform/CListCtrl.h"
#include "platform/CMenu.h"
#include "platform/CWinApp.h"
#include "platform/CommandIds.h"
#include "platform/ControlStyle.h"
#include "platform/LateMapGuard.h"
#include "platform/MessageBox.h"
#include "platform/NativeText.h"
#include "platform/StyleSheet.h"
#include "platform/WxText.h"

namespace {

wxRect ToWxRect(const CRect& r) { return wxRect(r.left, r.top, r.Width(), r.Height()); }

// Hands files dropped on a window to its OnDropFiles.
class DropTarget : public wxFileDropTarget {
public:
    explicit DropTarget(CWnd& wnd) : m_wnd(wnd) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override {
        std::vector<CString> paths;
        for (const wxString& name : names) paths.push_back(PathFromWx(name));
        m_wnd.OnDropFiles(paths);
        return true;
    }

private:
    CWnd& m_wnd;
};

// The side of an icon control's picture at 96 dpi: the desktop's large icon.
constexpr int kIconPixels = 32;

// The icon at nSide pixels: its picture of that size, else its smallest larger one made smaller,
// which stays sharp where a smaller one made larger would blur.
wxBitmap IconBitmap(const IconResource& icon, int nSide) {
    const auto rank = [nSide](const IconResource::Picture& picture) {
        return std::pair(picture.nSize < nSide, std::abs(picture.nSize - nSide));
    };
    const auto best =
        std::min_element(icon.pictures.begin(), icon.pictures.end(),
                         [&rank](const auto& a, const auto& b) { return rank(a) < rank(b); });
    if (best == icon.pictures.end()) return wxBitmap();
    wxImage image = CBitmap(best->nSize, best->nSize, best->rgba, true).GetImage();
    if (best->nSize != nSide) image.Rescale(nSide, nSide, wxIMAGE_QUALITY_HIGH);
    return wxBitmap(image);
}

// Where a template's box is smaller than what its control needs at the font's true size (our
// sans's line is taller than the classic desktop's, and some texts are wider), the control
// grows rather than lose part of its text: it keeps its top, its text keeps its alignment, and
// it stays inside the window.
void GrowToFit(wxWindow* pControl, const ControlTemplate& ct, const wxSize& client) {
    if (ct.kind == ControlKind::GroupBox || ct.kind == ControlKind::Icon ||
        ct.kind == ControlKind::ListView)
        return;
    wxRect r = pControl->GetRect();
    const wxSize least = LeastSize(pControl, r.width);
    const bool bText = ct.kind == ControlKind::Edit || ct.kind == ControlKind::RichEdit;
    if (!bText && least.x > r.width) {
        const int nMore = least.x - r.width;
        if (ct.style & CS_RIGHT)
            r.x -= nMore;
        else if (ct.style & CS_CENTER)
            r.x -= nMore / 2;
        r.width = least.x;
        r.x = std::max(0, std::min(r.x, client.x - r.width));
    }
    r.height = std::max(r.height, least.y);
    if (r != pControl->GetRect()) pControl->SetSize(r);
}

UINT KeyChar(const wxKeyEvent& event) {
    const int nCode = event.GetKeyCode();
    if ((nCode >= 'A' && nCode <= 'Z') || (nCode >= '0' && nCode <= '9'))
        return static_cast<UINT>(nCode);
    if (nCode >= WXK_NUMPAD0 && nCode <= WXK_NUMPAD9)
        return static_cast<UINT>('0' + (nCode - WXK_NUMPAD0));
    return 0;
}

UINT KeyModifiers(const wxKeyEvent& event) {
    const int nHeld = event.GetModifiers();
    return ((nHeld & wxMOD_ALT) ? MOD_ALT : 0) | ((nHeld & wxMOD_CONTROL) ? MOD_CONTROL : 0) |
           ((nHeld & wxMOD_SHIFT) ? MOD_SHIFT : 0) | ((nHeld & wxMOD_META) ? MOD_WIN : 0);
}

}  // namespace

// The wx events of one dialog, turned into the calls its class expects. Every handler reaches
// the dialog through its event target, which is cleared when the dialog lets go of the window:
// a top-level window is deleted later than that, and may outlive the dialog object.
class DialogEvents {
public:
    using Target = std::shared_ptr<CDialog*>;

    static void Bind(CDialog& dlg) {
        wxWindow* pWnd = dlg.m_pWnd;
        wxWindow* pClient = dlg.m_pClient;
        const Target target = dlg.m_pEventTarget;

        pWnd->Bind(wxEVT_DESTROY, [target, pWnd](wxWindowDestroyEvent& event) {
            if (CDialog* pDlg = *target; pDlg && event.GetEventObject() == pWnd)
                pDlg->ForgetWindow();
            event.Skip();
        });
        const auto command = [target](wxCommandEvent& event) {
            if (CDialog* pDlg = *target; pDlg && !pDlg->RunQueuedKillFocus() && *target)
                pDlg->OnCommand(event.GetId());
        };
        pWnd->Bind(wxEVT_BUTTON, command);
        pWnd->Bind(wxEVT_CHECKBOX, command);
        pWnd->Bind(wxEVT_MENU, [target](wxCommandEvent& event) {
            CDialog* pDlg = *target;
            if (!pDlg || pDlg->RunQueuedKillFocus() || !*target) return;
            const int nID = CommandIds::FromWx(event.GetId());
            pDlg->OnCommand(nID);
        });
        pWnd->Bind(wxEVT_TEXT_ENTER, [target](wxCommandEvent&) {
            CDialog* pDlg = *target;
            if (!pDlg || pDlg->m_nDefaultButton == 0 || pDlg->RunQueuedKillFocus() || !*target)
                return;
            pDlg->OnCommand(pDlg->m_nDefaultButton);
        });
        // A turn reaches the handlers once: the dialog's own handler passes it on to its
        // parent, so the toolkit must not hand it to the parent windows again.
        const auto wheel = [target](wxMouseEvent& event) {
            const CPoint pt{event.GetPosition().x, event.GetPosition().y};
            CDialog* pDlg = *target;
            if (pDlg)
                pDlg->OnMouseWheel(0, static_cast<short>(event.GetWheelRotation()), pt);
            else
                event.Skip();
        };
        pWnd->Bind(wxEVT_MOUSEWHEEL, wheel);
        if (pClient != pWnd) pClient->Bind(wxEVT_MOUSEWHEEL, wheel);

        if (!pWnd->IsTopLevel()) {
            // The hook reaches the page on its way up from the control the key goes to.
            pWnd->Bind(wxEVT_CHAR_HOOK, [target](wxKeyEvent& event) {
                CDialog* pDlg = *target;
                const auto* pTo = dynamic_cast<const wxWindow*>(event.GetEventObject());
                if (!pDlg ||
                    !pDlg->OnCharHook(KeyChar(event), KeyModifiers(event), pDlg->ControlIDOf(pTo)))
                    event.Skip();
            });
        }
        if (pWnd->IsTopLevel()) {
            pWnd->Bind(wxEVT_CLOSE_WINDOW, [target](wxCloseEvent& event) {
                CDialog* pDlg = *target;
                if (!pDlg || !event.CanVeto()) {
                    event.Skip();
                    return;
                }
                event.Veto();
                pDlg->OnCancel();
            });
            if (!dynamic_cast<wxFrame*>(pWnd)) {
                pWnd->Bind(wxEVT_CHAR_HOOK, [target](wxKeyEvent& event) {
                    CDialog* pDlg = *target;
                    if (pDlg && event.GetKeyCode() == WXK_ESCAPE)
                        pDlg->OnCancel();
                    else
                        event.Skip();
                });
            } else if (const MenuTemplate* pMenuTemplate = dlg.m_template.pMenu) {
                // The menu's second shortcuts, and the keys a text box keeps from the menu: a
                // key not taken here goes on to the toolkit's shortcuts.
                pWnd->Bind(wxEVT_CHAR_HOOK, [target, pMenuTemplate](wxKeyEvent& event) {
                    CDialog* pDlg = *target;
                    CMenu* pMenu = pDlg ? pDlg->GetMenu() : nullptr;
                    const bool bInTextBox =
                        dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus()) != nullptr;
                    const int nID = pMenu
                                        ? pMenu->ShortcutCommand(*pMenuTemplate, event.GetKeyCode(),
                                                                 event.GetModifiers(), bInTextBox)
                                        : 0;
                    if (nID == 0)
                        event.Skip();
                    else if (nID > 0 && !pDlg->RunQueuedKillFocus() && *target)
                        pDlg->OnCommand(nID);
                });
            }
            pWnd->Bind(wxEVT_CONTEXT_MENU, [target, pWnd](wxContextMenuEvent& event) {
                CDialog* pDlg = *target;
                CMenu* pSystemMenu = pDlg ? pDlg->GetSystemMenu() : nullptr;
                if (!pSystemMenu || pSystemMenu->GetMenuItemCount() == 0) {
                    event.Skip();
                    return;
                }
                const int nID = pWnd->GetPopupMenuSelectionFromUser(*pSystemMenu->GetWxMenu());
                if (nID != wxID_NONE && *target)
                    pDlg->OnSysCommand(static_cast<UINT>(CommandIds::FromWx(nID)), 0);
            });
        }
    }

    static void BindControl(CDialog& dlg, const ControlTemplate& ct, wxWindow* pControl) {
        const Target target = dlg.m_pEventTarget;
        const int nID = ct.nId;
        if (ct.kind == ControlKind::Edit || ct.kind == ControlKind::RichEdit) {
            pControl->Bind(wxEVT_KILL_FOCUS, [target, nID](wxFocusEvent& event) {
                // The focus a message box takes is no move of the user's: a refusal would
                // otherwise refuse again.
                if (CDialog* pDlg = *target; pDlg && !IsMessageBoxUp()) pDlg->QueueKillFocus(nID);
                event.Skip();
            });
        }
        if (ct.kind == ControlKind::RadioButton) {
            pControl->Bind(wxEVT_RADIOBUTTON, [target, nID](wxCommandEvent&) {
                if (CDialog* pDlg = *target; pDlg && !pDlg->RunQueuedKillFocus() && *target)
                    pDlg->OnCommand(nID);
            });
        }
        if (ct.kind == ControlKind::Static && (ct.style & CS_NOTIFY)) {
            pControl->Bind(wxEVT_LEFT_UP, [target, nID](wxMouseEvent& event) {
                if (CDialog* pDlg = *target; pDlg && !pDlg->RunQueuedKillFocus() && *target)
                    pDlg->OnCommand(nID);
                event.Skip();
            });
        }
    }
};

CDialog::CDialog(const DialogTemplate& tmpl, CWnd* pParentWnd) : m_template(tmpl) {
    m_pParentWnd = pParentWnd;
}

CDialog::~CDialog() { CDialog::DestroyWindow(); }

void CDialog::ForgetWindow() {
    if (m_pEventTarget) *m_pEventTarget = nullptr;
    m_pEventTarget.reset();
    ReleaseWindowObjects();
    m_pMenu.reset();
    m_pSystemMenu.reset();
    m_writtenTexts.clear();
    m_queuedKillFocus.clear();
    m_pWnd = nullptr;
    m_pClient = nullptr;
}

void CDialog::CreateFromTemplate(CWnd* pParentWnd) {
    if (pParentWnd) m_pParentWnd = pParentWnd;
    m_pEventTarget = std::make_shared<CDialog*>(this);
    const DialogTemplate& t = m_template;
    const double dpi = TextResolution();
    const CRect size = MapDialogRect(t.font, 0, 0, t.cx, t.cy, dpi);
    const wxString caption = wxString::FromUTF8(t.pszCaption ? t.pszCaption : "");

    if (t.style & DS_CHILD) {
        auto* pParent = dynamic_cast<CDialog*>(m_pParentWnd);
        wxWindow* pParentClient = pParent ? pParent->GetClientWindow() : nullptr;
        auto* pPanel = new wxPanel(pParentClient, wxID_ANY, wxPoint(0, 0),
                                   wxSize(size.Width(), size.Height()), wxTAB_TRAVERSAL);
        pPanel->Hide();
        m_pWnd = m_pClient = pPanel;
    } else {
        // Resizable for the toolkit, fixed for the user by size limits (see CWnd).
        long style = wxCAPTION | wxCLIP_CHILDREN | wxRESIZE_BORDER;
        if (t.style & DS_SYSMENU) style |= wxSYSTEM_MENU | wxCLOSE_BOX;
        if (t.style & DS_MINIMIZEBOX) style |= wxMINIMIZE_BOX;
        if (t.style & DS_TOPMOST) style |= wxSTAY_ON_TOP;
        wxWindow* pOwner = nullptr;
        if (CWnd* pOwnerWnd = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
            pOwnerWnd && pOwnerWnd != this && pOwnerWnd->GetWxWindow())
            pOwner = wxGetTopLevelParent(pOwnerWnd->GetWxWindow());
        // A size to start with, the client's: without one the toolkit works out a default
        // from the screen's work area, asking the X server each time.
        const wxSize start(size.Width(), size.Height());
        if (t.pMenu) {
            auto* pFrame = new wxFrame(pOwner, wxID_ANY, caption, wxDefaultPosition, start, style);
            m_pMenu = std::make_unique<CMenu>(CMenu::BuildMenuBar(*t.pMenu));
            pFrame->SetMenuBar(m_pMenu->GetWxMenuBar());
            // One panel fills the client area, so that nothing lays the pages out for us.
            m_pClient = new wxPanel(pFrame, wxID_ANY, wxPoint(0, 0),
                                    wxSize(size.Width(), size.Height()), wxTAB_TRAVERSAL);
            m_pWnd = pFrame;
        } else {
            m_pWnd = m_pClient =
                new wxDialog(pOwner, wxID_ANY, caption, wxDefaultPosition, start, style);
        }
        if (t.style & DS_SYSMENU) m_pSystemMenu = std::make_unique<CMenu>(new wxMenu);
        Resize(size.Width(), size.Height());
        if (t.style & DS_ACCEPTFILES) m_pWnd->SetDropTarget(new DropTarget(*this));
        if (t.style & DS_CENTER) m_pWnd->Centre();
        GuardAgainstLateMap(m_pWnd);
    }
    m_pClient->SetFont(DialogWxFont(t.font));
    ApplyControlStyle(m_pClient, DialogFontEmPixels(t.font, dpi));
    CreateControls();
    DialogEvents::Bind(*this);
}

void CDialog::CreateControls() {
    const DialogFont font = m_template.font;
    const double dpi = TextResolution();
    const auto& controls = m_template.controls;
    // Each control belongs to its parent window from its creation on.
    // NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
    // Frames first, so that they lie beneath the controls they surround.
    struct Frame {
        wxStaticBox* pBox;
        bool bCaptionEndsInBlank;  // the template makes room after its caption
    };
    std::vector<Frame> frames;
    for (const ControlTemplate& ct : controls) {
        if (ct.kind != ControlKind::GroupBox) continue;
        const wxRect r = ToWxRect(MapDialogRect(font, ct.x, ct.y, ct.cx, ct.cy, dpi));
        const std::string_view caption = ct.pszText ? ct.pszText : "";
        frames.push_back({new wxStaticBox(m_pClient, ct.nId, wxString::FromUTF8(ct.pszText),
                                          r.GetPosition(), r.GetSize()),
                          !caption.empty() && caption.back() == ' '});
    }
    const int nLineHeight = m_pClient->GetCharHeight();
    // The toolkit draws a frame's top line through the middle of its caption's line.
    const auto frameLineUnder = [&](const wxRect& label) -> const Frame* {
        for (const Frame& frame : frames) {
            const wxRect f = frame.pBox->GetRect();
            const int nLineY = f.y + nLineHeight / 2;
            if (label.y <= nLineY && nLineY <= label.GetBottom() && label.x >= f.x &&
                label.GetRight() <= f.GetRight())
                return &frame;
        }
        return nullptr;
    };
    for (const ControlTemplate& ct : controls) {
        const wxRect r = ToWxRect(MapDialogRect(font, ct.x, ct.y, ct.cx, ct.cy, dpi));
        const wxString text = wxString::FromUTF8(ct.pszText ? ct.pszText : "");
        const wxPoint pos = r.GetPosition();
        const wxSize size = r.GetSize();
        const int id = ct.nId == IDC_STATIC ? wxID_ANY : ct.nId;
        wxWindow* pControl = nullptr;
        switch (ct.kind) {
            case ControlKind::GroupBox:
                continue;
            case ControlKind::PushButton:
            case ControlKind::DefPushButton: {
                long style = (ct.style & CS_FLAT) ? wxBORDER_NONE : 0;
                if (ct.style & CS_LEFT) style |= wxBU_LEFT;
                auto* pButton = new wxButton(m_pClient, id, text, pos, size, style);
                if (ct.kind == ControlKind::DefPushButton) {
                    m_nDefaultButton = ct.nId;
                    if (m_pWnd->IsTopLevel() && !dynamic_cast<wxFrame*>(m_pWnd))
                        pButton->SetDefault();
                }
                pControl = pButton;
                break;
            }
            case ControlKind::Edit:
            case ControlKind::RichEdit: {
                long style = wxBORDER_THEME;
                if (ct.kind == ControlKind::RichEdit) style |= wxTE_RICH2;
                if (ct.style & CS_MULTILINE || ct.kind == ControlKind::RichEdit)
                    style |= wxTE_MULTILINE;
                else
                    style |= wxTE_PROCESS_ENTER;
                if (ct.style & CS_RIGHT) style |= wxTE_RIGHT;
                if (ct.style & CS_READONLY) style |= wxTE_READONLY;
                auto* pText = new wxTextCtrl(m_pClient, id, text, pos, size, style);
                // A multi-line box would give its text the font as a style of its own, rounded
                // to whole points: the text takes the box's font instead.
                if (style & wxTE_MULTILINE) pText->SetDefaultStyle(wxTextAttr());
                pControl = pText;
                // An edit box's tab stops lie every 32 dialog units.
                if (style & wxTE_MULTILINE)
                    SetTabInterval(pControl,
                                   ScaleToDpi(MulDiv(32, DialogBaseUnits(font).cx, 4), dpi));
                if ((style & wxTE_MULTILINE) && (ct.style & CS_VSCROLL))
                    ShowClassicScrollBar(pControl);
                if (style & wxTE_MULTILINE) WrapOnceSized(pControl);
                break;
            }
            case ControlKind::Static: {
                long style = wxST_NO_AUTORESIZE;
                if (ct.style & CS_CENTER) style |= wxALIGN_CENTRE_HORIZONTAL;
                if (ct.style & CS_RIGHT) style |= wxALIGN_RIGHT;
                // A plain label gets no mouse events on this toolkit; a generic one does.
                if (ct.style & CS_NOTIFY) {
                    pControl = new wxGenericStaticText(m_pClient, id, text, pos, size, style);
                    NameDrawnLabel(pControl, text);
                } else {
                    // A label that takes its parent's font asks first for the font it had,
                    // which, having none, the toolkit works out from the theme, to no use:
                    // the font is its own from the start instead (the base setter, as the
                    // label's own needs the native label).
                    auto* pLabel = new wxStaticText;
                    pLabel->wxWindowBase::SetFont(m_pClient->GetFont());
                    pLabel->Create(m_pClient, id, text, pos, size, style);
                    KeepWordsUnhyphenated(pLabel);
                    pControl = pLabel;
                }
                // A label over a frame's line breaks the line behind it.
                if (const Frame* pFrame = frameLineUnder(r)) {
                    MakeOpaque(pControl);
                    if (pFrame->bCaptionEndsInBlank)
                        RunCaptionGapTo(pFrame->pBox, r.x - pFrame->pBox->GetPosition().x);
                }
                break;
            }
            case ControlKind::RadioButton:
                pControl = new wxRadioButton(m_pClient, id, text, pos, size,
                                             (ct.style & CS_GROUP) ? wxRB_GROUP : 0);
                break;
            case ControlKind::CheckBox:
                pControl = new wxCheckBox(m_pClient, id, text, pos, size);
                break;
            case ControlKind::ListView:
                pControl = CListCtrl::CreateReportList(m_pClient, id, pos.x, pos.y, size.x, size.y);
                break;
            case ControlKind::Icon: {
                // An icon control takes the size of its icon, whose 96-dpi edges scale as
                // every other edge does, so that it keeps its place beside the text.
                const CRect at96 = MapDialogRect(font, ct.x, ct.y, 0, 0);
                const wxSize side(ScaleToDpi(at96.left + kIconPixels, dpi) - pos.x,
                                  ScaleToDpi(at96.top + kIconPixels, dpi) - pos.y);
                const wxBitmap picture =
                    ct.pIcon ? IconBitmap(*ct.pIcon, std::max(side.x, side.y)) : wxBitmap();
                pControl =
                    new wxStaticBitmap(m_pClient, id, picture, pos, picture.IsOk() ? side : size);
                break;
            }
        }
        GrowToFit(pControl, ct, m_pClient->GetClientSize());
        if (ct.style & CS_HIDDEN) pControl->Hide();
        if (ct.pszName)
            SetAccessibleName(
                ct.kind == ControlKind::ListView ? CListCtrl::RowsWindowOf(pControl) : pControl,
                wxString::FromUTF8(ct.pszName));
        if (pControl->AcceptsFocus() && !(ct.style & CS_TABSTOP))
            pControl->DisableFocusFromKeyboard();
        DialogEvents::BindControl(*this, ct, pControl);
    }
    // NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)
}

BOOL CDialog::Create(CWnd* pParentWnd) {
    if (m_pWnd) return FALSE;
    CreateFromTemplate(pParentWnd);
    OnInitDialog();  // FALSE only says the dialog placed the focus itself
    if ((m_template.style & DS_VISIBLE) && m_pWnd) m_pWnd->Show();
    return m_pWnd != nullptr;
}

int CDialog::DoModal() {
    m_nModalResult = -1;
    if (!m_pWnd) CreateFromTemplate(m_pParentWnd);
    OnInitDialog();
    if (!m_pWnd) return m_nModalResult;  // ended during its own initialisation
    {
        wxGUIEventLoop loop;
        m_pModalLoop = &loop;
        m_pWnd->Show();
        m_pWnd->Raise();
        // Only this window takes input while it runs.
        wxWindowDisabler disabler(m_pWnd);
        loop.Run();
        m_pModalLoop = nullptr;
    }
    DestroyWindow();
    // The window and its children are gone when the run returns, as callers rely on.
    wxTheApp->ProcessIdle();
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    if (m_pModalLoop) m_pModalLoop->Exit(nResult);
    if (m_pWnd) m_pWnd->Hide();
}

BOOL CDialog::DestroyWindow() {
    if (!m_pWnd) return FALSE;
    if (m_pModalLoop) {
        m_nModalResult = IDCANCEL;
        m_pModalLoop->Exit(IDCANCEL);
    }
    wxWindow* pWnd = m_pWnd;
    ForgetWindow();
    pWnd->Destroy();
    return TRUE;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    if (!m_pWnd) return FALSE;
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const DataExchangeStopped&) {
        return FALSE;
    }
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange* /*pDX*/) {}

BOOL CDialog::OnCharHook(UINT /*nChar*/, UINT /*nModifiers*/, int /*nFocusID*/) { return FALSE; }

BOOL CDialog::OnCommand(int nID) {
    if (DispatchCommand(nID)) return TRUE;
    if (nID == IDOK) {
        OnOK();
        return TRUE;
    }
    if (nID == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

wxWindow* CDialog::GetControl(int nID) const {
    return m_pClient ? m_pClient->FindWindow(nID) : nullptr;
}

void CDialog::ShowControl(int nID, bool bShow) {
    if (wxWindow* pControl = GetControl(nID)) pControl->Show(bShow);
}

void CDialog::SetControlName(int nID, const CString& strName) {
    SetAccessibleName(GetControl(nID), ToWx(strName, LineBreaks::Flattened));
}

void CDialog::SetControlDescription(int nID, const CString& strDescription) {
    SetAccessibleDescription(GetControl(nID), ToWx(strDescription, LineBreaks::Flattened));
}

void CDialog::SetWindowDescription(const CString& strDescription) {
    SetAccessibleDescription(m_pWnd, ToWx(strDescription, LineBreaks::Flattened));
}

int CDialog::ControlIDOf(const wxWindow* pWnd) const {
    for (; pWnd; pWnd = pWnd->GetParent()) {
        if (pWnd->GetParent() == m_pClient) return pWnd->GetId();
        if (pWnd->IsTopLevel()) break;
    }
    return 0;
}

void CDialog::GotoDlgCtrl(int nID) {
    if (wxWindow* pControl = GetControl(nID)) pControl->SetFocus();
}

void CDialog::CheckRadioButton(int nIDFirst, int nIDLast, int nIDCheck) {
    for (int nID = nIDFirst; nID <= nIDLast; ++nID)
        if (auto* pRadio = dynamic_cast<wxRadioButton*>(GetControl(nID)))
            pRadio->SetValue(nID == nIDCheck);
}

void CDialog::QueueKillFocus(int nID) {
    m_queuedKillFocus.push_back(nID);
    const std::weak_ptr<CDialog*> target = m_pEventTarget;
    wxTheApp->CallAfter([target] {
        if (const auto pTarget = target.lock(); pTarget && *pTarget)
            (*pTarget)->RunQueuedKillFocus();
    });
}

bool CDialog::RunQueuedKillFocus() {
    const unsigned nBoxesBefore = MessageBoxesShown();
    const std::weak_ptr<CDialog*> target = m_pEventTarget;
    while (!m_queuedKillFocus.empty()) {
        const int nID = m_queuedKillFocus.front();
        m_queuedKillFocus.erase(m_queuedKillFocus.begin());
        OnKillFocus(nID);
        if (const auto pTarget = target.lock(); !pTarget || !*pTarget) break;
    }
    return MessageBoxesShown() != nBoxesBefore;
}
