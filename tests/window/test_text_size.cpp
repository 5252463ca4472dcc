// One text size in a window: the same Latin string is drawn equally wide by every kind of
// control of the answer page, native or drawn by wx, at the desktop's text resolution.

#include <gtk/gtk.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "DesktopConditions.h"
#include "WindowTest.h"
#include "platform/ControlStyle.h"

namespace {

// Long enough that 8 pt against 8.25 pt differ by far more than the tolerance.
const char kLatin[] = "The quick brown fox jumps over the lazy dog 0123456789";

// Where a control draws its text: the label inside a button, a radio button or a frame's
// caption, else the control itself.
GtkWidget* TextWidget(wxWindow* pControl) {
    GtkWidget* pWidget = pControl->GetHandle();
    if (GTK_IS_FRAME(pWidget)) return gtk_frame_get_label_widget(GTK_FRAME(pWidget));
    if (GTK_IS_BUTTON(pWidget)) {
        GtkWidget* pChild = gtk_bin_get_child(GTK_BIN(pWidget));
        while (pChild && !GTK_IS_LABEL(pChild) && GTK_IS_BIN(pChild))
            pChild = gtk_bin_get_child(GTK_BIN(pChild));
        if (pChild && GTK_IS_LABEL(pChild)) return pChild;
    }
    return pWidget;
}

// The horizontal extent of the dark pixels drawn where a control shows its text: the text's
// ink, as the theme's borders and marks are light.
int InkWidth(wxWindow* pControl) {
    GtkWidget* pWidget = TextWidget(pControl);
    const Pixels drawn = Drawn(pWidget, wxSize(gtk_widget_get_allocated_width(pWidget),
                                               gtk_widget_get_allocated_height(pWidget)));
    int nLeft = drawn.width;
    int nRight = -1;
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x) {
            const std::uint32_t pixel = drawn.At(x, y);
            const unsigned luminance = (299 * ((pixel >> 16) & 0xFF) + 587 * ((pixel >> 8) & 0xFF) +
                                        114 * (pixel & 0xFF)) /
                                       1000;
            if (luminance < 128) {
                nLeft = std::min(nLeft, x);
                nRight = std::max(nRight, x);
            }
        }
    return nRight < 0 ? 0 : nRight - nLeft + 1;
}

}  // namespace

class TextSize : public WindowTest {};

TEST_F(TextSize, ALatinStringIsEquallyWideInEveryKindOfControl) {
    ASSERT_EQ(TextResolution(), DesktopDpi());
    theDlg.OnCommand(ID_VIEW_COMMENT);
    CAnswerPage& page = theDlg.AnswerPage();
    WaitUntilMapped(theDlg.GetWxWindow());
    const wxString text(kLatin);
    const struct {
        const char* kind;
        int nID;
    } kCases[] = {
        {"native label", IDC_TOTAL},       {"button", IDC_ANSWER},
        {"radio button", IDC_RADIO_A},     {"frame caption", IDC_QUESTION_FRAME},
        {"one-line text box", IDC_NUMBER}, {"question box", IDC_QUESTION},
        {"comment box", IDC_COMMENT},      {"drawn choice text", IDC_CHOICE_A},
    };
    // Each control alone on the page and wide enough for the string, so that no other's ink
    // is counted and none of its own is cut.
    const wxWindowList& children = page.GetClientWindow()->GetChildren();
    const int nWidth = page.GetClientWindow()->GetClientSize().x - 4;
    std::vector<int> widths;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.kind);
        wxWindow* pControl = page.GetControl(c.nID);
        ASSERT_NE(pControl, nullptr);
        for (wxWindow* pChild : children) pChild->Show(pChild == pControl);
        if (auto* pText = dynamic_cast<wxTextCtrl*>(pControl))
            pText->ChangeValue(text);
        else
            pControl->SetLabel(text);
        const wxRect box = pControl->GetRect();
        pControl->SetSize(2, box.y, nWidth, box.height);
        page.GetWxWindow()->SetFocus();
        // The window system answers the new layout before it is drawn.
        for (int i = 0; i < 20; ++i) {
            PumpWindowEvents();
            wxMilliSleep(10);
        }
        WaitFor([&] { return InkWidth(pControl) > 100; });
        widths.push_back(InkWidth(pControl));
        EXPECT_GT(widths.back(), 100);
    }
    const auto [nLeast, nMost] = std::minmax_element(widths.begin(), widths.end());
    std::string all;
    for (size_t i = 0; i < widths.size(); ++i)
        all += std::string(kCases[i].kind) + " " + std::to_string(widths[i]) + "; ";
    EXPECT_LE(*nMost - *nLeast, 2) << all;
}
