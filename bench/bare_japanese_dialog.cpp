// An informational floor beside the bare dialog: the same dialog with one line of Japanese in
// the font our windows use (9 pt, the main window's size at the screen's usual 96 dpi), so that
// the cost of loading a large CJK font and shaping its first text is in the floor too.

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/stattext.h>

namespace {

class BareJapaneseApp : public wxApp {
public:
    bool OnInit() override {
        wxDialog dialog(nullptr, wxID_ANY, "bare Japanese dialog", wxDefaultPosition,
                        wxSize(540, 460));
        dialog.SetFont(wxFont(wxFontInfo(9).FaceName("Noto Sans CJK JP")));
        new wxButton(&dialog, wxID_OK, "OK", wxPoint(10, 10));
        new wxStaticText(&dialog, wxID_ANY,
                         wxString::FromUTF8("次の語句の意味として最も適切なものはどれか。"),
                         wxPoint(10, 50));
        dialog.ShowModal();
        return false;
    }
};

}  // namespace

wxIMPLEMENT_APP(BareJapaneseApp);
