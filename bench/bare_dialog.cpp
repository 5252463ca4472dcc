// The floor of the start-up benchmark: the least a toolkit program does to put a dialog on the
// screen. One button, so that the dialog has a control to lay out and focus.

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>

namespace {

class BareApp : public wxApp {
public:
    bool OnInit() override {
        wxDialog dialog(nullptr, wxID_ANY, "bare dialog", wxDefaultPosition, wxSize(540, 460));
        new wxButton(&dialog, wxID_OK, "OK", wxPoint(10, 10));
        dialog.ShowModal();
        return false;
    }
};

}  // namespace

wxIMPLEMENT_APP(BareApp);
