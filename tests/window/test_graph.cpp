// The graph window on the real main window: its size, paging and labels, the first page after
// Open, hiding and showing, and what its painting puts on the screen.

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/stattext.h>

#include <chrono>
#include <climits>
#include <string>
#include <thread>

#include "MemoryDC.h"
#include "WindowTest.h"
#include "res/Resources.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(104, 194, 238);
constexpr COLORREF kPink = RGB(222, 144, 243);

class Graph : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    }

    static CGraph& Dlg() { return theDlg.GraphDialog(); }

    static void AddQuestions(int nCount, int nAnswered = 0, int nCorrect = 0) {
        for (int i = 0; i < nCount; ++i)
            theApp.AddQuestion(new CQuestion("q", "a", "b", "c", "d", 0, "", nAnswered, nCorrect));
    }

    // Pressed as a person presses it: the button's own click event.
    static void Click(int nID) {
        wxWindow* pButton = Dlg().GetControl(nID);
        ASSERT_NE(pButton, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, nID);
        click.SetEventObject(pButton);
        pButton->GetEventHandler()->ProcessEvent(click);
        PumpWindowEvents();
    }

    static std::string Label(int nID) {
        auto* pLabel = dynamic_cast<wxStaticText*>(Dlg().GetControl(nID));
        return pLabel ? pLabel->GetLabel().utf8_string() : "(none)";
    }

    static COLORREF Pixel(const wxImage& image, int x, int y) {
        return RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }

    // The graph's client area as the window shows it.
    static wxImage Screen() {
        PumpWindowEvents();
        wxWindow* pClient = Dlg().GetClientWindow();
        wxBitmap shot;
        shot.Create(387, 606, 24);
        {
            wxMemoryDC memory(shot);
            wxClientDC client(pClient);
            memory.Blit(0, 0, 387, 606, &client, 0, 0);
        }
        return shot.ConvertToImage();
    }

    // Painting comes when the X server asks for it: wait up to a few seconds for the colour.
    static COLORREF WaitForPixel(int x, int y, COLORREF crWanted) {
        COLORREF cr = 0;
        for (int i = 0; i < 150; ++i) {
            cr = Pixel(Screen(), x, y);
            if (cr == crWanted) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return cr;
    }

    static std::string Labels() { return Label(IDC_PAGE_START) + "-" + Label(IDC_PAGE_END); }

    // Sample data: a rising score history and a page of varied counts.
    static void LoadSample() {
        for (int i = 0; i < 30; ++i) theApp.m_rateHistory[i] = 20 + i * 2;
        theApp.m_nRateCount = 30;
        for (int i = 0; i < 60; ++i)
            theApp.AddQuestion(new CQuestion("q", "a", "b", "c", "d", 0, "", 4 + i % 7, i % 5));
    }
};

}  // namespace

TEST_F(Graph, ClientAreaIsTheTemplatesSizeInPixels) {
    CRect client;
    Dlg().GetClientRect(&client);
    EXPECT_EQ(client.Width(), 387);
    EXPECT_EQ(client.Height(), 606);
    EXPECT_FALSE(IsShown(Dlg()));
}

TEST_F(Graph, PagesThroughSeventyThreeQuestions) {
    AddQuestions(73);
    Dlg().ResetPage();
    EXPECT_EQ(Labels(), "0-50");

    Click(IDC_PREV_PAGE);  // nothing before the first page
    EXPECT_EQ(Dlg().m_nPageStart, 0u);
    EXPECT_EQ(Labels(), "0-50");

    Click(IDC_NEXT_PAGE);
    EXPECT_EQ(Dlg().m_nPageStart, 50u);
    EXPECT_EQ(Labels(), "50-100");

    Click(IDC_NEXT_PAGE);  // the last page: 50 + 50 is not below 73
    EXPECT_EQ(Dlg().m_nPageStart, 50u);
    EXPECT_EQ(Labels(), "50-100");

    Click(IDC_PREV_PAGE);
    EXPECT_EQ(Dlg().m_nPageStart, 0u);
    EXPECT_EQ(Labels(), "0-50");
}

TEST_F(Graph, NextPageNeedsAQuestionBeyondThePage) {
    const struct {
        int nQuestions;
        unsigned nAfter;
    } cases[] = {{0, 0}, {50, 0}, {51, 50}, {101, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nQuestions);
        theApp.ClearQuestions();
        AddQuestions(c.nQuestions);
        Dlg().ResetPage();
        Click(IDC_NEXT_PAGE);
        EXPECT_EQ(Dlg().m_nPageStart, c.nAfter);
    }
}

TEST_F(Graph, OpenGoesBackToTheFirstPageEvenWhenCancelled) {
    AddQuestions(120);
    Click(IDC_NEXT_PAGE);
    Click(IDC_NEXT_PAGE);
    ASSERT_EQ(Labels(), "100-150");
    TestHooks::QueueFileDialogAnswer(std::nullopt);
    theDlg.OnCommand(ID_FILE_OPEN);
    PumpWindowEvents();
    EXPECT_EQ(Dlg().m_nPageStart, 0u);
    EXPECT_EQ(Labels(), "0-50");
}

TEST_F(Graph, CloseHidesAndGraphShowsItAgainOnTheSamePage) {
    AddQuestions(73);
    theDlg.OnCommand(ID_VIEW_GRAPH);
    PumpWindowEvents();
    ASSERT_TRUE(IsShown(Dlg()));
    Click(IDC_NEXT_PAGE);

    Click(IDC_GRAPH_CLOSE);
    EXPECT_FALSE(IsShown(Dlg()));
    EXPECT_TRUE(Dlg().IsCreated());

    theDlg.OnCommand(ID_VIEW_GRAPH);
    PumpWindowEvents();
    EXPECT_TRUE(IsShown(Dlg()));
    EXPECT_EQ(Dlg().m_nPageStart, 50u);
    EXPECT_EQ(Labels(), "50-100");
}

TEST_F(Graph, DrawingPutsTheChartsColoursWhereTheyBelong) {
    LoadSample();
    MemoryDC dc(387, 606);
    Dlg().DrawGraph(dc, 387, 606);

    EXPECT_EQ(dc.GetPixel(200, 100), kWhite);  // inside the upper frame, above the history
    EXPECT_EQ(dc.GetPixel(200, 20), kBlack);   // the upper frame's top
    EXPECT_EQ(dc.GetPixel(20, 100), kBlack);   // its left side
    EXPECT_EQ(dc.GetPixel(366, 100), kBlack);  // its right side, one left of W - 20
    EXPECT_NE(dc.GetPixel(367, 100), kBlack);  // W - 20 itself is left out
    EXPECT_EQ(dc.GetPixel(200, 273), kBlack);  // the history's base line
    EXPECT_EQ(dc.GetPixel(200, 536), kBlack);  // the bars' base line
    EXPECT_EQ(dc.GetPixel(29, 330), kBlack);   // the first grid line
    EXPECT_EQ(dc.GetPixel(30, 536), kBlack);   // the base line starts at 30 …
    EXPECT_EQ(dc.GetPixel(356, 536), kBlack);
    EXPECT_NE(dc.GetPixel(357, 536), kBlack);  // … and leaves out its end

    // Question 0: answered 4 of a scale of 10, right 0 times: a blue bar only, from y = 450.
    EXPECT_EQ(dc.GetPixel(32, 500), kBlue);
    EXPECT_EQ(dc.GetPixel(30, 500), kBlack);  // the bar's outline
    EXPECT_EQ(dc.GetPixel(34, 500), kBlack);
    EXPECT_EQ(dc.GetPixel(32, 440), kWhite);
    // Question 6: answered 10, right once: pink at the foot, blue above it.
    const int x6 = 30 + 39;  // trunc(6.54 × 6 + 30)
    EXPECT_EQ(dc.GetPixel(x6 + 2, 530), kPink);
    EXPECT_EQ(dc.GetPixel(x6 + 2, 400), kBlue);
}

TEST_F(Graph, PaintingOnTheScreenShowsTheCharts) {
    LoadSample();
    theDlg.OnCommand(ID_VIEW_GRAPH);
    EXPECT_EQ(WaitForPixel(32, 500, kBlue), kBlue);
    const wxImage image = Screen();
    EXPECT_EQ(Pixel(image, 200, 100), kWhite);
    EXPECT_EQ(Pixel(image, 200, 20), kBlack);
    EXPECT_EQ(Pixel(image, 29, 330), kBlack);
    EXPECT_EQ(Pixel(image, 69 + 2, 530), kPink);
    EXPECT_EQ(Pixel(image, 69 + 2, 400), kBlue);
}

TEST_F(Graph, ScreenFollowsPagingAndRedraw) {
    LoadSample();
    theDlg.OnCommand(ID_VIEW_GRAPH);
    // Position 20 (x = 160): answered 10 times on the first page, empty on the second.
    ASSERT_EQ(WaitForPixel(162, 500, kBlue), kBlue);
    Click(IDC_NEXT_PAGE);
    EXPECT_EQ(WaitForPixel(162, 500, kWhite), kWhite);
    Click(IDC_PREV_PAGE);
    EXPECT_EQ(WaitForPixel(162, 500, kBlue), kBlue);

    theApp.GetQuestion(20)->m_nAnswered = 0;
    theDlg.OnTestAnswerCounted();
    EXPECT_EQ(WaitForPixel(162, 500, kWhite), kWhite);
}

namespace {

// The drawing layer alone, on a small picture of its own.
class DrawingLayer : public WindowTest {
protected:
    bool BeforeCreate() override { return false; }

    // One character a pixel: '#' black, 'o' blue, '.' white, '?' anything else.
    static std::string Picture(MemoryDC& dc) {
        std::string rows;
        for (int y = 0; y < dc.GetSize().cy; ++y) {
            for (int x = 0; x < dc.GetSize().cx; ++x) {
                const COLORREF cr = dc.GetPixel(x, y);
                rows += cr == kBlack ? '#' : cr == kBlue ? 'o' : cr == kWhite ? '.' : '?';
            }
            rows += '\n';
        }
        return rows;
    }
};

}  // namespace

TEST_F(DrawingLayer, RectangleLeavesOutTheRightColumnAndBottomRow) {
    const struct { int l, t, r, b; } cases[] = {{1, 1, 6, 5}, {6, 5, 1, 1}, {1, 5, 6, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.l << "," << c.t << "," << c.r << "," << c.b);
        MemoryDC dc(8, 6);
        CBrush blue(kBlue);
        CBrush* pOld = dc.SelectObject(&blue);
        dc.Rectangle(c.l, c.t, c.r, c.b);
        EXPECT_EQ(dc.SelectObject(pOld), &blue);
        EXPECT_EQ(Picture(dc),
                  "........\n"
                  ".#####..\n"
                  ".#ooo#..\n"
                  ".#ooo#..\n"
                  ".#####..\n"
                  "........\n");
    }
}

TEST_F(DrawingLayer, ThinAndEmptyRectangles) {
    MemoryDC dc(6, 4);
    CBrush blue(kBlue);
    dc.SelectObject(&blue);
    dc.Rectangle(1, 1, 1, 3);  // no width: nothing
    dc.Rectangle(2, 2, 5, 2);  // no height: nothing
    dc.Rectangle(3, 0, 4, 3);  // one column: its outline only
    dc.Rectangle(0, 3, 2, 4);  // one row
    EXPECT_EQ(Picture(dc),
              "...#..\n"
              "...#..\n"
              "...#..\n"
              "##....\n");
}

TEST_F(DrawingLayer, LineToLeavesOutItsEndPointAndMovesThere) {
    MemoryDC dc(7, 5);
    dc.MoveTo(1, 0);
    dc.LineTo(5, 0);  // right
    dc.LineTo(5, 3);  // down, from the point the last line left out
    dc.LineTo(5, 3);  // no length: nothing
    EXPECT_EQ(dc.MoveTo(0, 4).y, 3);
    dc.LineTo(4, 2);  // two across for each one up; halves go to the larger coordinate
    EXPECT_EQ(Picture(dc),
              ".#####.\n"
              ".....#.\n"
              ".....#.\n"
              "..##...\n"
              "##.....\n");
}

TEST_F(DrawingLayer, PenAndBrushAreBlackAndWhiteUntilOthersAreSelected) {
    MemoryDC dc(4, 4);
    CBrush blue(kBlue);
    CPen bluePen(PS_SOLID, 1, kBlue);
    dc.SelectObject(&blue);
    dc.Rectangle(0, 0, 4, 4);
    CPen* pOldPen = dc.SelectObject(&bluePen);
    dc.MoveTo(1, 1);
    dc.LineTo(3, 1);
    dc.SelectObject(pOldPen);
    dc.MoveTo(1, 2);
    dc.LineTo(3, 2);
    EXPECT_EQ(Picture(dc),
              "####\n"
              "#oo#\n"
              "####\n"
              "####\n");
}

TEST_F(DrawingLayer, FarCoordinatesDrawOnlyWhatFallsInsideAtOnce) {
    MemoryDC dc(5, 5);
    dc.MoveTo(INT_MIN, INT_MIN);
    dc.LineTo(INT_MAX, INT_MAX);  // the diagonal through the picture
    dc.MoveTo(4, INT_MIN);
    dc.LineTo(4, INT_MAX);  // a column
    CBrush blue(kBlue);
    dc.SelectObject(&blue);
    dc.Rectangle(INT_MIN, 3, INT_MAX, INT_MAX);  // outline beyond the picture but its top
    EXPECT_EQ(Picture(dc),
              "#...#\n"
              ".#..#\n"
              "..#.#\n"
              "#####\n"
              "ooooo\n");
}

namespace {

// The charts against the template's labels, at whatever text resolution the desktop has.
class GraphLayout : public Graph {
protected:
    // In the drawing's column through the label's middle: the chart's frame ends a little above
    // the label, and no row the label covers is drawn on.
    static void ExpectDrawingClearOf(const wxRect& label) {
        CRect client;
        Dlg().GetClientRect(&client);
        MemoryDC dc(client.Width(), client.Height());
        Dlg().DrawGraph(dc, client.Width(), client.Height());
        const int x = label.x + label.width / 2;
        int nLowestAbove = -1;
        for (int y = label.y - 20; y < label.y; ++y)
            if (dc.GetPixel(x, y) == kBlack) nLowestAbove = y;
        EXPECT_NE(nLowestAbove, -1) << "the chart's frame ends just above the label";
        for (int y = label.y; y < label.GetBottom(); ++y)
            EXPECT_EQ(dc.GetPixel(x, y), kWhite) << "the label's row " << y << " is drawn on";
    }
};

}  // namespace

TEST_F(GraphLayout, ChartsEndAboveTheLabelsUnderThem) {
    LoadSample();
    wxWindow* pUpperCaption = nullptr;
    for (wxWindow* pChild : Dlg().GetClientWindow()->GetChildren())
        if (pChild->GetLabel() == wxString::FromUTF8("正解率の推移 (%)")) pUpperCaption = pChild;
    ASSERT_NE(pUpperCaption, nullptr);
    {
        SCOPED_TRACE("score history");
        ExpectDrawingClearOf(pUpperCaption->GetRect());
    }
    {
        SCOPED_TRACE("counts of the page");
        ExpectDrawingClearOf(Dlg().GetControl(IDC_PAGE_START)->GetRect());
    }
}
