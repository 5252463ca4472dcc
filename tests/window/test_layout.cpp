// How every window looks at the true font size: each control inside the box its template
// gives it and inside its window, the windows' client sizes, the fonts' em, the result box's
// tab stops, the progress number on the question frame's line, and no complaint of the toolkit
// on the way. The same on a bare X server, under a window manager, and at a larger text
// resolution (see the runs in tests/CMakeLists.txt).

#include <gtk/gtk.h>
#include <wx/display.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
// After the native label, which it builds on.
#include <wx/generic/stattextg.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "DesktopConditions.h"
#include "WindowTest.h"
#include "platform/ControlStyle.h"
#include "res/Resources.h"

namespace {

int g_nToolkitComplaints = 0;

void CountComplaint(const gchar* domain, GLogLevelFlags, const gchar* message, gpointer) {
    ++g_nToolkitComplaints;
    ADD_FAILURE() << (domain ? domain : "") << ": " << message;
}

class Layout : public WindowTest {
protected:
    bool BeforeCreate() override {
        for (const char* domain : {"Gtk", "Gdk", "GLib-GObject"})
            g_log_set_handler(
                domain, static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL),
                CountComplaint, nullptr);
        return true;
    }

    // Every window shown once, the comment area open, so that the toolkit has laid all out.
    void ShowEveryWindow() {
        theDlg.OnCommand(ID_VIEW_COMMENT);
        theDlg.OnCommand(ID_VIEW_GRAPH);
        theDlg.OnCommand(ID_VIEW_OPTION);
        theDlg.OnCommand(ID_APP_ABOUT);
        theDlg.AnswerPage().m_resultDlg.GetWxWindow()->Show();
        for (CDialog* pDlg : TopLevelDialogs()) WaitUntilMapped(pDlg->GetWxWindow());
        WaitUntilMapped(theDlg.GetWxWindow());
    }

    static std::vector<CDialog*> TopLevelDialogs() {
        return {&theDlg.AnswerPage().m_resultDlg, &theDlg.GraphDialog(), &theDlg.OptionDialog(),
                &theDlg.AboutDialog()};
    }

    // Handles events for a while, as a person waits.
    static void PumpFor(int nMilliseconds) {
        const auto end =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(nMilliseconds);
        while (std::chrono::steady_clock::now() < end) {
            PumpWindowEvents();
            wxMilliSleep(5);
        }
    }

    static GtkAllocation Allocation(wxWindow* pControl) {
        GtkAllocation allocation;
        gtk_widget_get_allocation(pControl->GetHandle(), &allocation);
        return allocation;
    }
};

}  // namespace

// Rectangles in the failures as x,y w×h.
void PrintTo(const wxRect& r, std::ostream* os) {
    *os << r.x << "," << r.y << " " << r.width << "x" << r.height;
}
void PrintTo(const wxSize& size, std::ostream* os) { *os << size.x << "x" << size.y; }

namespace {

// Where a template's box is too small for its text at the font's true size, the control
// grows, keeping its top and its text's alignment; these are all such places, at the text
// resolutions the tests run at.
struct GrownBoxes {
    double dpi;
    int nLine8, nLine9;  // one line of the sans at 8 and 9 pt; the classic desktop's was 13
    struct Wider {
        const char* text;
        int nWidth;
        int nLeft;
    };
    std::vector<Wider> wider;
};

const GrownBoxes& GrownAtThisDpi() {
    static const GrownBoxes kAt[] = {
        {96,
         17,
         18,
         {
             {"TIME：", 37, 75},
             {"各問題の回答数：青，正解数：ピンク", 188, 98},  // centred
             {"次回も同じファイルを開く。", 159, 69},
         }},
        {120,
         20,
         23,
         {
             {"TIME：", 45, 94},
             {"各問題の回答数：青，正解数：ピンク", 222, 129},
             {"次回も同じファイルを開く。", 195, 86},
         }},
    };
    for (const GrownBoxes& at : kAt)
        if (at.dpi == DesktopDpi()) return at;
    ADD_FAILURE() << "no grown boxes for " << DesktopDpi() << " dpi";
    return kAt[0];
}

wxRect Grown(const CDialog& dlg, const ControlTemplate& ct, wxRect box) {
    const GrownBoxes& at = GrownAtThisDpi();
    const int nLine = dlg.GetTemplate().font == DialogFont::PGothic9 ? at.nLine9 : at.nLine8;
    if (ct.kind == ControlKind::Static || (ct.style & CS_FLAT))
        box.height = std::max(box.height, nLine);
    // An icon control takes the size of its icon, 32 pixels at 96 dpi, each edge scaled.
    if (ct.kind == ControlKind::Icon) {
        const CRect at96 = MapDialogRect(dlg.GetTemplate().font, ct.x, ct.y, 0, 0);
        box.SetSize(wxSize(OnDesktop(at96.left + 32) - box.x, OnDesktop(at96.top + 32) - box.y));
    }
    for (const GrownBoxes::Wider& w : at.wider)
        if (ct.pszText && std::string(ct.pszText) == w.text) {
            box.x = w.nLeft;
            box.width = w.nWidth;
        }
    return box;
}

GtkWidget* FindLabel(GtkWidget* pWidget) {
    if (GTK_IS_LABEL(pWidget)) return pWidget;
    if (!GTK_IS_CONTAINER(pWidget)) return nullptr;
    GList* pChildren = gtk_container_get_children(GTK_CONTAINER(pWidget));
    GtkWidget* pFound = nullptr;
    for (GList* p = pChildren; p && !pFound; p = p->next)
        pFound = FindLabel(static_cast<GtkWidget*>(p->data));
    g_list_free(pChildren);
    return pFound;
}

// The width in which the toolkit draws the first character a control shows.
int DrawnWidthOfFirstCharacter(wxWindow* pControl) {
    GtkWidget* pWidget = pControl->GetHandle();
    if (dynamic_cast<wxGenericStaticText*>(pControl))  // drawn by wx itself
        return pControl->GetTextExtent(pControl->GetLabel().Left(1)).x;
    if (GTK_IS_BIN(pWidget) && GTK_IS_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(pWidget)))) {
        GtkTextView* pView = GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(pWidget)));
        GtkTextIter iter;
        gtk_text_buffer_get_start_iter(gtk_text_view_get_buffer(pView), &iter);
        GdkRectangle place;
        gtk_text_view_get_iter_location(pView, &iter, &place);
        return place.width;
    }
    PangoLayout* pLayout = nullptr;
    if (GTK_IS_ENTRY(pWidget))
        pLayout = gtk_entry_get_layout(GTK_ENTRY(pWidget));
    else if (GtkWidget* pLabel = FindLabel(pWidget))
        pLayout = gtk_label_get_layout(GTK_LABEL(pLabel));
    if (!pLayout) return -1;
    PangoRectangle place;
    pango_layout_index_to_pos(pLayout, 0, &place);
    return PANGO_PIXELS(place.width);
}

std::string Describe(const CDialog& dlg, const ControlTemplate& ct) {
    return std::string(dlg.GetTemplate().pszCaption ? dlg.GetTemplate().pszCaption : "page") +
           ", control " + std::to_string(ct.nId) + " \"" + (ct.pszText ? ct.pszText : "") + "\"";
}

}  // namespace

TEST_F(Layout, EveryControlFitsItsTemplateBoxInsideItsWindow) {
    ShowEveryWindow();
    // The comment area's controls show with it: laid out before their page hides.
    wxWindow* pCommentBox = theDlg.AnswerPage().GetControl(IDC_COMMENT);
    ASSERT_TRUE(WaitFor([&] { return Allocation(pCommentBox).width > 1; }));
    theDlg.OnCommand(ID_MODE_EDIT);
    wxWindow* pEditBox = theDlg.EditPage().GetControl(IDC_EDIT_QUESTION);
    ASSERT_TRUE(WaitFor([&] { return Allocation(pEditBox).width > 1; }));

    std::vector<CDialog*> dialogs = TopLevelDialogs();
    dialogs.push_back(&theDlg.AnswerPage());
    dialogs.push_back(&theDlg.EditPage());
    for (CDialog* pDlg : dialogs) {
        const DialogTemplate& t = pDlg->GetTemplate();
        const wxSize client = pDlg->GetClientWindow()->GetClientSize();
        const CRect page = MapDialogRect(t.font, 0, 0, t.cx, t.cy, DesktopDpi());
        EXPECT_EQ(client.x, page.Width());
        for (size_t i = 0; i < t.controls.size(); ++i) {
            const ControlTemplate& ct = t.controls[i];
            SCOPED_TRACE(Describe(*pDlg, ct));
            wxWindow* pControl = TemplateControl(*pDlg, i);
            ASSERT_NE(pControl, nullptr);
            const CRect box = MapDialogRect(t.font, ct.x, ct.y, ct.cx, ct.cy, DesktopDpi());
            const wxRect rect = pControl->GetRect();
            const GtkAllocation given = Allocation(pControl);
            EXPECT_EQ(given.width, rect.width);
            EXPECT_EQ(given.height, rect.height);
            // Its least size, with a label's text on one line.
            wxSize least = pControl->GetBestSize();
            if (!dynamic_cast<wxStaticText*>(pControl)) {
                gtk_widget_get_preferred_width(pControl->GetHandle(), &least.x, nullptr);
                gtk_widget_get_preferred_height_for_width(pControl->GetHandle(), rect.width,
                                                          &least.y, nullptr);
            }
            EXPECT_LE(least.x, rect.width);
            EXPECT_LE(least.y, rect.height);
            if (ct.pszText && ct.kind == ControlKind::Static) {
                EXPECT_LE(pControl->GetTextExtent(wxString::FromUTF8(ct.pszText)).x, rect.width);
            }
            EXPECT_GE(rect.x, 0);
            EXPECT_GE(rect.y, 0);
            EXPECT_LE(rect.GetRight() + 1, page.right);
            EXPECT_LE(rect.GetBottom() + 1, page.bottom);
            const wxRect expected =
                Grown(*pDlg, ct, wxRect(box.left, box.top, box.Width(), box.Height()));
            EXPECT_EQ(rect, expected);
        }
    }

    // The pages stand wholly inside the main window's client area with the comment area open.
    const wxSize mainClient = theDlg.GetClientWindow()->GetClientSize();
    EXPECT_EQ(mainClient.x, OnDesktop(530));
    for (CDialog* pPage : std::vector<CDialog*>{&theDlg.AnswerPage(), &theDlg.EditPage()}) {
        const wxRect page = pPage->GetWxWindow()->GetRect();
        EXPECT_EQ(page.GetPosition(), wxPoint(OnDesktop(10), OnDesktop(30)));
        EXPECT_LE(page.GetRight() + 1, mainClient.x);
        EXPECT_LE(page.GetBottom() + 1, mainClient.y);
        const GtkAllocation given = Allocation(pPage->GetWxWindow());
        EXPECT_EQ(given.width, page.width);
        EXPECT_EQ(given.height, page.height);
    }
    // The toolbar ends at or above the pages' top.
    const GtkAllocation bar = Allocation(theDlg.ToolBar().GetWxWindow());
    EXPECT_EQ(bar.width, mainClient.x);
    EXPECT_LE(bar.height, OnDesktop(30));
    EXPECT_EQ(g_nToolkitComplaints, 0);
}

TEST_F(Layout, ClientAreasKeepTheirSizesWhateverTheFrameInEveryModeAndCommentState) {
    const auto path = TempDir() / "two.csv";
    {
        std::FILE* pFile = std::fopen(path.c_str(), "wb");
        ASSERT_NE(pFile, nullptr);
        std::fputs(
            "\"q1\",\"a\",\"b\",\"c\",\"d\",0,\"c1\"\r\n"
            "\"q2\",\"a\",\"b\",\"c\",\"d\",1,\"c2\"\r\n",
            pFile);
        std::fclose(pFile);
    }
    ASSERT_EQ(theDlg.LoadQuestionFile(path.c_str()), 0);
    wxWindow* pMain = theDlg.GetWxWindow();
    WaitUntilMapped(pMain);
    if (UnderWindowManager()) {
        ASSERT_TRUE(WaitFor([&] { return IsFramed(pMain); }));
    }

    // What the toolkit really gave the window, and what wx thinks it gave.
    const auto clientOf = [](wxWindow* pTop, wxWindow* pClient) {
        const GtkAllocation given = Allocation(pClient);
        const wxSize size = pTop->GetClientSize();
        return given.width == size.x && given.height == size.y ? size : wxSize(-1, -1);
    };
    const int nWidth = OnDesktop(530);
    const int nClosed = OnDesktop(578) - OnDesktop(175);
    const int nOpen = nClosed + OnDesktop(190);
    const struct {
        const char* what;
        int nCommand;
        int nMode;
        bool bOpen;
    } kSteps[] = {
        {"start-up", 0, MODE_ANSWER, false},
        {"comment opened in answer mode", ID_VIEW_COMMENT, MODE_ANSWER, true},
        {"edit mode", ID_MODE_EDIT, MODE_EDIT, true},
        {"comment closed in edit mode", ID_VIEW_COMMENT, MODE_EDIT, false},
        {"comment opened in edit mode", ID_VIEW_COMMENT, MODE_EDIT, true},
        {"test mode", ID_MODE_TEST, MODE_TEST, true},
        {"comment closed in test mode", ID_VIEW_COMMENT, MODE_TEST, false},
        {"comment opened in test mode", ID_VIEW_COMMENT, MODE_TEST, true},
        {"answer mode", ID_MODE_ANSWER, MODE_ANSWER, true},
        {"comment closed in answer mode", ID_VIEW_COMMENT, MODE_ANSWER, false},
    };
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.what);
        if (step.nCommand) theDlg.OnCommand(step.nCommand);
        const wxSize want(nWidth, step.bOpen ? nOpen : nClosed);
        WaitFor([&] { return clientOf(pMain, theDlg.GetClientWindow()) == want; });
        // Long enough for a late word of the window manager to have changed it again.
        PumpFor(300);
        EXPECT_EQ(clientOf(pMain, theDlg.GetClientWindow()), want);
        // No window manager may let the user make it another size.
        const auto limits = SizeLimits(pMain);
        ASSERT_TRUE(limits.has_value());
        EXPECT_EQ((*limits)[0], (*limits)[2]);
        EXPECT_EQ((*limits)[1], (*limits)[3]);
        // In the X server's pixels, which GDK_SCALE multiplies.
        const int nScale = gtk_widget_get_scale_factor(pMain->GetHandle());
        EXPECT_EQ((*limits)[0], nWidth * nScale);
        EXPECT_EQ((*limits)[1], gtk_widget_get_allocated_height(pMain->GetHandle()) * nScale);
        EXPECT_EQ(theApp.m_nMode, step.nMode);
        EXPECT_EQ(theDlg.IsCommentOpen(), step.bOpen);
    }

    for (CDialog* pDlg : TopLevelDialogs()) {
        const DialogTemplate& t = pDlg->GetTemplate();
        SCOPED_TRACE(t.pszCaption);
        wxWindow* pTop = pDlg->GetWxWindow();
        pTop->Show();
        WaitUntilMapped(pTop);
        if (UnderWindowManager()) {
            ASSERT_TRUE(WaitFor([&] { return IsFramed(pTop); }));
        }
        const CRect page = MapDialogRect(t.font, 0, 0, t.cx, t.cy, DesktopDpi());
        const wxSize want(page.Width(), page.Height());
        WaitFor([&] { return clientOf(pTop, pDlg->GetClientWindow()) == want; });
        PumpFor(300);
        EXPECT_EQ(clientOf(pTop, pDlg->GetClientWindow()), want);
    }
    EXPECT_EQ(g_nToolkitComplaints, 0);
}

TEST_F(Layout, TextHasTheEmOfItsTemplateFontInEveryWindow) {
    // The desktop's setting reached the toolkit; at 120 dpi 8 pt is 13 pixels, 9 pt 15.
    ASSERT_EQ(TextResolution(), DesktopDpi());
    const int nEm8 = DialogFontEmPixels(DialogFont::ShellDlg8, DesktopDpi());
    const int nEm9 = DialogFontEmPixels(DialogFont::PGothic9, DesktopDpi());
    if (DesktopDpi() == 120) {
        ASSERT_EQ(nEm8, 13);
        ASSERT_EQ(nEm9, 15);
    }
    ShowEveryWindow();
    theDlg.OnCommand(ID_MODE_EDIT);
    struct Case {
        const char* what;
        wxWindow* pControl;
        int nEm;
    };
    const std::vector<Case> cases = {
        {"version dialog's label, 9 pt", TemplateControl(theDlg.AboutDialog(), 1), nEm9},
        {"version dialog's button, 9 pt", theDlg.AboutDialog().GetControl(IDOK), nEm9},
        {"answer page's question box, 8 pt", theDlg.AnswerPage().GetControl(IDC_QUESTION), nEm8},
        {"answer page's choice, 8 pt", theDlg.AnswerPage().GetControl(IDC_CHOICE_A), nEm8},
        {"answer page's radio button, 8 pt", theDlg.AnswerPage().GetControl(IDC_RADIO_A), nEm8},
        {"answer page's number box, 8 pt", theDlg.AnswerPage().GetControl(IDC_NUMBER), nEm8},
        {"answer page's frame, 8 pt", theDlg.AnswerPage().GetControl(IDC_QUESTION_FRAME), nEm8},
        {"edit page's choice box, 8 pt", theDlg.EditPage().GetControl(IDC_EDIT_CHOICE_A), nEm8},
        {"edit page's question box, 8 pt", theDlg.EditPage().GetControl(IDC_EDIT_QUESTION), nEm8},
        {"result dialog, 8 pt", theDlg.AnswerPage().m_resultDlg.GetControl(IDC_RESULT), nEm8},
        {"option dialog's check box, 8 pt", theDlg.OptionDialog().GetControl(IDC_AUTO_COMMENT),
         nEm8},
        {"graph's button, 8 pt", theDlg.GraphDialog().GetControl(IDC_GRAPH_CLOSE), nEm8},
    };
    const wxString em = wxString::FromUTF8("あ");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.pControl, nullptr);
        if (auto* pText = dynamic_cast<wxTextCtrl*>(c.pControl))
            pText->ChangeValue(em);
        else
            c.pControl->SetLabel(em);
        // Drawn once, so that the toolkit has applied the control's font to what it shows.
        WaitFor([&] { return DrawnWidthOfFirstCharacter(c.pControl) == c.nEm; });
        EXPECT_EQ(DrawnWidthOfFirstCharacter(c.pControl), c.nEm);
    }
}

TEST_F(Layout, UnderlinedMarksKeepTheQuestionBoxFont) {
    const auto path = TempDir() / "marks.csv";
    {
        std::FILE* pFile = std::fopen(path.c_str(), "wb");
        ASSERT_NE(pFile, nullptr);
        // "\x82\xa0" is "あ" in the code page.
        std::fputs("\"\x82\xa0 #\x82\xa0 and [\x82\xa0 b] end\",\"p\",\"q\",\"r\",\"s\",0,\"c\"",
                   pFile);
        std::fclose(pFile);
    }
    ASSERT_EQ(theDlg.LoadQuestionFile(path.c_str()), 0);
    WaitUntilMapped(theDlg.GetWxWindow());
    auto* pBox = dynamic_cast<wxTextCtrl*>(theDlg.AnswerPage().GetControl(IDC_QUESTION));
    ASSERT_NE(pBox, nullptr);
    const std::wstring shown = pBox->GetValue().ToStdWstring();
    ASSERT_EQ(shown, L" \u3042 (A)\u3042 and (B)\u3042 b end");
    GtkTextView* pView = GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(pBox->GetHandle())));
    const auto drawnWidth = [&](size_t nOffset) {
        GtkTextIter iter;
        gtk_text_buffer_get_iter_at_offset(gtk_text_view_get_buffer(pView), &iter,
                                           static_cast<gint>(nOffset));
        GdkRectangle place;
        gtk_text_view_get_iter_location(pView, &iter, &place);
        return place.width;
    };
    for (size_t nOffset : {shown.find(L"(A)") + 3, shown.find(L"(B)") + 3}) {
        EXPECT_TRUE(IsUnderlined(*QuestionBox(), static_cast<long>(nOffset)));
        EXPECT_EQ(drawnWidth(nOffset), drawnWidth(1)) << "as wide as the plain one";
        EXPECT_EQ(drawnWidth(nOffset), DialogFontEmPixels(DialogFont::ShellDlg8, DesktopDpi()));
    }
    EXPECT_FALSE(IsUnderlined(*QuestionBox(), 1));
}

TEST_F(Layout, ResultRowsLineUpUnderTheHeadingsOnTabStopsEvery32Units) {
    CResultDlg& result = theDlg.AnswerPage().m_resultDlg;
    result.m_strResult = Sjis(
        "\t解 答 \t 正 解 \t 結 果\r\n"
        "1:\t   A \t    B \t    X\t0/1\r\n"
        "12:\t   D \t    D \t    0\t3/4\r\n");
    result.UpdateData(FALSE);
    result.GetWxWindow()->Show();
    WaitUntilMapped(result.GetWxWindow());
    auto* pBox = dynamic_cast<wxTextCtrl*>(result.GetControl(IDC_RESULT));
    ASSERT_NE(pBox, nullptr);
    const int nInterval = OnDesktop(48);  // 32 units of 6 / 4
    for (int nLine = 0; nLine < 3; ++nLine) {
        SCOPED_TRACE("line " + std::to_string(nLine));
        const long nStart = pBox->XYToPosition(0, nLine);
        const wxString line = pBox->GetLineText(nLine);
        const int x0 = pBox->PositionToCoords(nStart).x;
        int nTab = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] != '\t') continue;
            ++nTab;
            const wxPoint after = pBox->PositionToCoords(nStart + static_cast<long>(i) + 1);
            EXPECT_EQ(after.x - x0, nTab * nInterval) << "after tab " << nTab;
        }
        EXPECT_EQ(nTab, nLine == 0 ? 3 : 4);
    }
}

TEST_F(Layout, ProgressNumberBreaksTheQuestionFrameLine) {
    CAnswerPage& page = theDlg.AnswerPage();
    page.m_nTestNo = 1038;
    page.UpdateData(FALSE);
    WaitUntilMapped(theDlg.GetWxWindow());
    page.GetWxWindow()->Update();
    PumpWindowEvents();
    const Pixels shot = Drawn(page.GetWxWindow());
    ASSERT_GT(shot.width, 0);

    const wxRect frame = page.GetControl(IDC_QUESTION_FRAME)->GetRect();
    const wxRect number = page.GetControl(IDC_TEST_NO)->GetRect();
    // The frame's top line, found where nothing stands on it.
    const int xClear = frame.GetRight() - 20;
    const unsigned long background = shot.At(xClear, frame.y);
    int yLine = frame.y;
    while (yLine < frame.GetBottom() && shot.At(xClear, yLine) == background) ++yLine;
    ASSERT_LT(yLine, number.GetBottom()) << "the line runs through the number's box";
    ASSERT_GE(yLine, number.y);
    // Behind the number the line is broken; beside it, it runs on.
    EXPECT_EQ(shot.At(number.x + 1, yLine), background);
    EXPECT_EQ(shot.At(number.GetRight() - 1, yLine), background);
    EXPECT_NE(shot.At(number.GetRight() + 3, yLine), background);
    // The number itself is drawn there.
    int nInk = 0;
    for (int x = number.x; x <= number.GetRight(); ++x)
        for (int y = number.y; y <= number.GetBottom(); ++y)
            if (shot.At(x, y) != background) ++nInk;
    EXPECT_GT(nInk, 20);
}

namespace {

// A top-level window's frame on the screen as the X server has it; the window itself where
// no window manager frames it.
wxRect FrameOnScreen(wxWindow* pTop) {
    GdkWindow* pWindow = gtk_widget_get_window(pTop->GetHandle());
    if (!pWindow) return {};
    GdkRectangle frame;
    gdk_window_get_frame_extents(pWindow, &frame);
    return {frame.x, frame.y, frame.width, frame.height};
}

}  // namespace

TEST_F(Layout, ToolWindowsShowAtTheirPlacesAndTheIconFillsItsBox) {
    wxWindow* pMain = theDlg.GetWxWindow();
    WaitUntilMapped(pMain);
    theDlg.OnCommand(ID_VIEW_GRAPH);
    theDlg.OnCommand(ID_APP_ABOUT);
    theDlg.OnCommand(ID_VIEW_OPTION);
    const wxSize client = pMain->GetClientSize();
    EXPECT_EQ(client, wxSize(OnDesktop(530), OnDesktop(578) - OnDesktop(175)));
    const struct {
        const char* what;
        CDialog* pDlg;
        wxPoint at;
    } cases[] = {
        {"graph", &theDlg.GraphDialog(), {OnDesktop(10), OnDesktop(30)}},
        {"version", &theDlg.AboutDialog(), {OnDesktop(10), OnDesktop(30)}},
        {"option, at the main window's client size", &theDlg.OptionDialog(), {client.x, client.y}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wxWindow* pTop = c.pDlg->GetWxWindow();
        WaitUntilMapped(pTop);
        if (UnderWindowManager()) {
            ASSERT_TRUE(WaitFor([&] { return IsFramed(pTop); }));
        }
        WaitFor([&] { return FrameOnScreen(pTop).GetPosition() == c.at; });
        EXPECT_EQ(FrameOnScreen(pTop).GetPosition(), c.at);
    }

    // The picture is as large as the box, drawn for that size, not a smaller one in its corner.
    const std::vector<ControlTemplate>& controls = theDlg.AboutDialog().GetTemplate().controls;
    const auto icon = std::find_if(controls.begin(), controls.end(), [](const ControlTemplate& ct) {
        return ct.kind == ControlKind::Icon;
    });
    ASSERT_NE(icon, controls.end());
    auto* pIcon = dynamic_cast<wxStaticBitmap*>(
        TemplateControl(theDlg.AboutDialog(), static_cast<size_t>(icon - controls.begin())));
    ASSERT_NE(pIcon, nullptr);
    const wxSize side(OnDesktop(69) - OnDesktop(37), OnDesktop(70) - OnDesktop(38));
    EXPECT_EQ(pIcon->GetRect(), wxRect(wxPoint(OnDesktop(37), OnDesktop(38)), side));
    EXPECT_EQ(pIcon->GetBitmap().GetLogicalSize(), side);
    const GtkAllocation given = Allocation(pIcon);
    EXPECT_EQ(wxSize(given.width, given.height), side);
    EXPECT_EQ(g_nToolkitComplaints, 0);
}

// With the comment area open the client's size, as the option window's place, can leave part of
// it below the screen at a larger text size: it is moved up as far as needed and no further.
TEST_F(Layout, OptionWindowWithTheCommentAreaOpenIsWhollyOnTheScreen) {
    wxWindow* pMain = theDlg.GetWxWindow();
    WaitUntilMapped(pMain);
    // The option window's frame is taken from the main window's until it has its own; a
    // loaded window manager may not have framed the main window yet when it is mapped.
    if (UnderWindowManager()) {
        ASSERT_TRUE(WaitFor([&] { return IsFramed(pMain); }));
    }
    theDlg.OnCommand(ID_VIEW_COMMENT);
    theDlg.OnCommand(ID_VIEW_OPTION);
    const wxSize client = pMain->GetClientSize();
    ASSERT_EQ(client.y, OnDesktop(578) - OnDesktop(175) + OnDesktop(190));
    wxWindow* pTop = theDlg.OptionDialog().GetWxWindow();
    WaitUntilMapped(pTop);
    if (UnderWindowManager()) {
        ASSERT_TRUE(WaitFor([&] { return IsFramed(pTop); }));
    }
    const wxRect screen = wxDisplay(0U).GetClientArea();
    const int nWantedY = std::min(client.y, screen.GetBottom() + 1 - FrameOnScreen(pTop).height);
    WaitFor([&] { return FrameOnScreen(pTop).GetPosition() == wxPoint(client.x, nWantedY); });
    EXPECT_EQ(FrameOnScreen(pTop).GetPosition(), wxPoint(client.x, nWantedY));
    EXPECT_TRUE(screen.Contains(FrameOnScreen(pTop)));
}

// The Missed window beside the main window: on its right where it fits, on its left where only
// that fits, else where it covers least of it; never over the open graph; always wholly on the
// screen, frames included.
TEST_F(Layout, MissedWindowCoversLeastOfTheMainWindowAndNothingOfTheGraph) {
    wxWindow* pMain = theDlg.GetWxWindow();
    WaitUntilMapped(pMain);
    if (UnderWindowManager()) {
        ASSERT_TRUE(WaitFor([&] { return IsFramed(pMain); }));
    }
    PumpFor(300);
    wxWindow* pGraph = theDlg.GraphDialog().GetWxWindow();
    wxWindow* pMissed = theDlg.MissedDialog().GetWxWindow();
    const wxRect work = wxDisplay(0U).GetClientArea();
    const int nGap = OnDesktop(10);
    const wxRect centred = FrameOnScreen(pMain);
    const int nRightEdge = work.GetRight() + 1 - centred.width;
    enum Expect { BesideOnTheRight, BesideOnTheLeft, BesideTheGraph };
    const struct {
        const char* what;
        int nMainX;
        bool bGraph;
        Expect expect;
    } steps[] = {
        {"as first placed, the graph open", centred.x, true, BesideOnTheRight},
        {"at the screen's right edge", nRightEdge, false, BesideOnTheLeft},
        {"at the screen's right edge, the graph open", nRightEdge, true, BesideTheGraph},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        theDlg.MissedDialog().OnCommand(IDCANCEL);
        pMain->Move(step.nMainX, centred.y);
        ASSERT_TRUE(WaitFor([&] { return FrameOnScreen(pMain).x == step.nMainX; }));
        if (step.bGraph)
            theDlg.OnCommand(ID_VIEW_GRAPH);
        else
            theDlg.GraphDialog().OnCommand(IDC_GRAPH_CLOSE);
        if (step.bGraph) {
            ASSERT_TRUE(WaitFor([&] {
                GdkWindow* pWindow = gtk_widget_get_window(pGraph->GetHandle());
                return pWindow && gdk_window_is_viewable(pWindow) &&
                       (!UnderWindowManager() || IsFramed(pGraph));
            }));
        }
        theDlg.OnCommand(ID_VIEW_MISSED);
        WaitUntilMapped(pMissed);
        if (UnderWindowManager()) {
            ASSERT_TRUE(WaitFor([&] { return IsFramed(pMissed); }));
        }
        PumpFor(300);
        const wxRect main = FrameOnScreen(pMain);
        const wxRect missed = FrameOnScreen(pMissed);
        const wxRect graph = FrameOnScreen(pGraph);
        EXPECT_TRUE(work.Contains(missed))
            << missed.x << "," << missed.y << " " << missed.width << "x" << missed.height;
        if (step.bGraph) {
            EXPECT_FALSE(missed.Intersects(graph));
        }
        switch (step.expect) {
            case BesideOnTheRight:
                if (main.GetRight() + 1 + nGap + missed.width <= work.GetRight() + 1)
                    EXPECT_EQ(missed.x, main.GetRight() + 1 + nGap);
                else
                    EXPECT_EQ(missed.GetRight(), work.GetRight());
                break;
            case BesideOnTheLeft:
                if (main.x - nGap - missed.width >= work.x)
                    EXPECT_EQ(missed.GetRight() + 1 + nGap, main.x);
                else
                    EXPECT_EQ(missed.x, work.x);
                break;
            case BesideTheGraph:
                EXPECT_EQ(missed.x, graph.GetRight() + 1 + nGap);
                break;
        }
        EXPECT_EQ(missed.y, std::min(main.y, work.GetBottom() + 1 - missed.height));
    }
    EXPECT_EQ(g_nToolkitComplaints, 0);
}
