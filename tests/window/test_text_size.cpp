// One text size in a window: the same Latin string is drawn equally wide by every kind of
// control of the answer page, native or drawn by wx, at the desktop's text resolution.

#include <gtk/gtk.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "DesktopConditions.h"
#include "WindowTest.h"

namespace {

// Long enough that 8 pt against 8.25 pt differ by far more than the tolerance.
const char kLatin[] = "The quick brown fox jumps over the lazy dog 0123456789";

// The horizontal extent of the dark pixels a window draws in the given rows of its box: the
// text's ink, as the theme's borders and marks are light.
int InkWidth(wxWindow* pControl, int nTop, int nBottom) {
    GtkWidget* pWidget = pControl->GetHandle();
    GtkWidget* pTop = gtk_widget_get_toplevel(pWidget);
    gtk_container_check_resize(GTK_CONTAINER(pTop));
    int x0 = 0, y0 = 0;
    gtk_widget_translate_coordinates(pWidget, pTop, 0, 0, &x0, &y0);
    const int width = gtk_widget_get_allocated_width(pTop);
    const int height = gtk_widget_get_allocated_height(pTop);
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* pCairo = cairo_create(pSurface);
    gtk_widget_draw(pTop, pCairo);
    cairo_destroy(pCairo);
    cairo_surface_flush(pSurface);
    const int stride = cairo_image_surface_get_stride(pSurface);
    const unsigned char* pData = cairo_image_surface_get_data(pSurface);
    int nLeft = width;
    int nRight = -1;
    const wxSize size = pControl->GetSize();
    for (int y = y0 + nTop; y < std::min(y0 + nBottom, height); ++y)
        for (int x = x0; x < std::min(x0 + size.x, width); ++x) {
            const std::uint32_t pixel = *reinterpret_cast<const std::uint32_t*>(
                pData + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4);
            const int luminance = (299 * ((pixel >> 16) & 0xFF) + 587 * ((pixel >> 8) & 0xFF) +
                                   114 * (pixel & 0xFF)) /
                                  1000;
            if (luminance < 128) {
                nLeft = std::min(nLeft, x);
                nRight = std::max(nRight, x);
            }
        }
    cairo_surface_destroy(pSurface);
    return nRight < 0 ? 0 : nRight - nLeft + 1;
}

}  // namespace

class TextSize : public WindowTest {};

TEST_F(TextSize, ALatinStringIsEquallyWideInEveryKindOfControl) {
    ASSERT_EQ(TextResolution(), DesktopDpi());
    theDlg.OnCommand(ID_VIEW_COMMENT);
    CAnswerPage& page = theDlg.m_answerPage;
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
        // A frame's caption stands in its first line; the rest is the frame's inside.
        const int nRows =
            dynamic_cast<wxStaticBox*>(pControl) ? pControl->GetCharHeight() : box.height;
        PumpWindowEvents();
        WaitFor([&] { return InkWidth(pControl, 0, nRows) > 100; });
        widths.push_back(InkWidth(pControl, 0, nRows));
        EXPECT_GT(widths.back(), 100);
    }
    const auto [nLeast, nMost] = std::minmax_element(widths.begin(), widths.end());
    std::string all;
    for (size_t i = 0; i < widths.size(); ++i)
        all += std::string(kCases[i].kind) + " " + std::to_string(widths[i]) + "; ";
    EXPECT_LE(*nMost - *nLeast, 2) << all;
}
