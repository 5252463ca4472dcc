// A frame's line breaks for its caption: blanks that end a caption keep the line open up to the
// label that stands on the line after it; a caption without them keeps its own width.

#include <gtk/gtk.h>

#include <utility>

#include "WindowTest.h"

namespace {

class FrameCaptionTest : public WindowTest {};

// Left and right of the gap in the frame's line, and where its text's ink begins, all in the
// page's coordinates.
struct Gap {
    int left, right, inkLeft;
};

Gap CaptionGap(wxWindow* pFrame) {
    GtkWidget* pLabel = gtk_frame_get_label_widget(GTK_FRAME(pFrame->GetHandle()));
    GtkAllocation label;
    gtk_widget_get_allocation(pLabel, &label);
    GtkAllocation frame;
    gtk_widget_get_allocation(pFrame->GetHandle(), &frame);
    int nLayoutX = 0;
    gtk_label_get_layout_offsets(GTK_LABEL(pLabel), &nLayoutX, nullptr);
    const int nLeft = pFrame->GetPosition().x + label.x - frame.x;
    return {nLeft, nLeft + label.width, pFrame->GetPosition().x + nLayoutX - frame.x};
}

int NaturalWidth(wxWindow* pFrame) {
    GtkWidget* pLabel = gtk_frame_get_label_widget(GTK_FRAME(pFrame->GetHandle()));
    PangoRectangle logical;
    pango_layout_get_pixel_extents(gtk_label_get_layout(GTK_LABEL(pLabel)), nullptr, &logical);
    return logical.width;
}

TEST_F(FrameCaptionTest, TheQuestionFramesGapRunsOnToTheProgressNumber) {
    CAnswerPage& page = theDlg.AnswerPage();
    WaitUntilMapped(theDlg.GetWxWindow());
    ASSERT_TRUE(WaitFor([&] { return page.GetWxWindow()->GetScreenPosition().y > 0; }));

    // "Question:   " ends in three blanks; the progress number stands on the line after it.
    wxWindow* pQuestion = page.GetControl(IDC_QUESTION_FRAME);
    const wxRect number = page.GetControl(IDC_TEST_NO)->GetRect();
    const Gap question = CaptionGap(pQuestion);
    EXPECT_EQ(question.right, number.x) << "no stub of the line between caption and number";
    EXPECT_EQ(question.inkLeft, question.left) << "the caption's text stays where it was";

    // "Answer" has no blanks and nothing on its line: the gap is its caption's.
    wxWindow* pAnswer = nullptr;
    for (wxWindow* pChild : page.GetClientWindow()->GetChildren())
        if (pChild != pQuestion && pChild->GetLabel() == "Answer") pAnswer = pChild;
    ASSERT_TRUE(pAnswer);
    const Gap answer = CaptionGap(pAnswer);
    EXPECT_EQ(answer.right - answer.left, NaturalWidth(pAnswer));
}

}  // namespace
