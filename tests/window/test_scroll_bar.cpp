// A box whose template gives it a vertical scroll bar shows one beside its text once the text
// overflows, not the toolkit's overlay indicator that appears only under the pointer.

#include <gtk/gtk.h>

#include <string>

#include "WindowTest.h"

namespace {

class ScrollBar : public WindowTest {
protected:
    static std::string ManyLines() {
        std::string text;
        for (int i = 1; i <= 120; ++i) text += "line " + std::to_string(i) + "\n";
        return text;
    }

    // Fills the box, waits for its layout, and tells whether a bar stands beside the text.
    static void ExpectBarBesideText(wxWindow* pBox) {
        ASSERT_NE(pBox, nullptr);
        auto* pText = dynamic_cast<wxTextCtrl*>(pBox);
        ASSERT_NE(pText, nullptr);
        pText->ChangeValue(wxString::FromUTF8(ManyLines()));
        GtkWidget* pScrolled = pBox->GetHandle();
        ASSERT_TRUE(GTK_IS_SCROLLED_WINDOW(pScrolled));
        GtkWidget* pBar = gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(pScrolled));
        GtkWidget* pView = gtk_bin_get_child(GTK_BIN(pScrolled));
        ASSERT_TRUE(WaitFor([&] {
            return gtk_widget_get_mapped(pBar) && gtk_widget_get_allocated_width(pBar) > 1 &&
                   gtk_widget_get_allocated_width(pView) > 1;
        })) << "the overflowing text shows a bar";

        EXPECT_FALSE(gtk_scrolled_window_get_overlay_scrolling(GTK_SCROLLED_WINDOW(pScrolled)));
        GtkAllocation bar, view;
        gtk_widget_get_allocation(pBar, &bar);
        gtk_widget_get_allocation(pView, &view);
        EXPECT_GT(bar.width, 0);
        EXPECT_LE(view.x + view.width, bar.x) << "the bar has room of its own, right of the text";
    }
};

TEST_F(ScrollBar, StandsBesideAnOverflowingTextInEveryBoxThatHasOne) {
    WaitUntilMapped(theDlg.GetWxWindow());
    {
        SCOPED_TRACE("answer page, question");
        ExpectBarBesideText(theDlg.AnswerPage().GetControl(IDC_QUESTION));
    }
    theDlg.OnCommand(ID_VIEW_COMMENT);
    {
        SCOPED_TRACE("answer page, comment");
        ExpectBarBesideText(theDlg.AnswerPage().GetControl(IDC_COMMENT));
    }
    theDlg.OnCommand(ID_MODE_EDIT);
    {
        SCOPED_TRACE("edit page, comment");
        ExpectBarBesideText(theDlg.EditPage().GetControl(IDC_COMMENT));
    }
}

}  // namespace
