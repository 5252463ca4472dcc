// The graph's drawing list: frames, the history line, the grid, the scale and the bars, for the
// template's client area of 387 × 606 pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "bank/CMerixData.h"
#include "bank/GraphGeometry.h"

namespace {

constexpr int kW = 387;
constexpr int kH = 606;

struct Point {
    int x, y;
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};

GraphOp Rect(int l, int t, int r, int b, GraphOp::Fill fill) {
    return {GraphOp::Rectangle, l, t, r, b, fill};
}
GraphOp Move(int x, int y) { return {GraphOp::MoveTo, x, y, 0, 0, GraphOp::White}; }
GraphOp Line(int x, int y) { return {GraphOp::LineTo, x, y, 0, 0, GraphOp::White}; }

// The parts of a copy of the list, by their fixed places in it.
struct Parts {
    explicit Parts(const GraphDrawing& d) : ops(d.ops) {}

    std::vector<Point> Chart() const {
        std::vector<Point> points;
        for (size_t i = 3; i < 103; ++i) points.push_back({ops[i].x, ops[i].y});
        return points;
    }
    // The x of each vertical line after the lower frame and its base line.
    std::vector<int> Grid() const {
        std::vector<int> xs;
        for (size_t i = 106; i + 1 < ops.size() && ops[i].kind == GraphOp::MoveTo; i += 2)
            xs.push_back(ops[i].x);
        return xs;
    }
    std::vector<GraphOp> Bars(GraphOp::Fill fill) const {
        std::vector<GraphOp> bars;
        for (size_t i = 104; i < ops.size(); ++i)
            if (ops[i].kind == GraphOp::Rectangle && ops[i].fill == fill) bars.push_back(ops[i]);
        return bars;
    }

    const std::vector<GraphOp> ops;
};

class GraphGeometry : public ::testing::Test {
protected:
    void AddQuestions(int nCount, int nAnswered = 0, int nCorrect = 0) {
        for (int i = 0; i < nCount; ++i) AddQuestion(nAnswered, nCorrect);
    }
    void AddQuestion(int nAnswered, int nCorrect) {
        data.AddQuestion(new CQuestion("q", "a", "b", "c", "d", 0, "", nAnswered, nCorrect));
    }
    GraphDrawing LayOut(unsigned nPageStart = 0) const {
        return LayOutGraph(kW, kH, data, nPageStart);
    }

    CMerixData data;
};

TEST_F(GraphGeometry, FramesAndBaseLinesOfTheTemplateClientArea) {
    AddQuestions(1);
    const GraphDrawing d = LayOut();
    EXPECT_EQ(d.nMiddle, 303);
    ASSERT_EQ(d.ops.size(), 1u + 2 + 100 + 1 + 2 + 2 + 2);
    EXPECT_EQ(d.ops[0], Rect(20, 20, 367, 283, GraphOp::White));
    EXPECT_EQ(d.ops[1], Move(30, 273));
    EXPECT_EQ(d.ops[2], Line(357, 273));
    EXPECT_EQ(d.ops[103], Rect(20, 313, 367, 546, GraphOp::White));
    EXPECT_EQ(d.ops[104], Move(30, 536));
    EXPECT_EQ(d.ops[105], Line(357, 536));
    // The single bar, blue then pink, on the base line; count 0 gives no height.
    EXPECT_EQ(d.ops[108], Rect(30, 536, 35, 536, GraphOp::Blue));
    EXPECT_EQ(d.ops[109], Rect(30, 536, 35, 536, GraphOp::Pink));
}

TEST_F(GraphGeometry, HistoryPointsStepAcrossThePanelAndAFullScoreRisesAbove) {
    // The newest test 100 %, the one before it 50 %, the rest never filled.
    data.m_nRateCount = 2;
    data.m_rateHistory[1] = 100;
    data.m_rateHistory[0] = 50;
    const std::vector<Point> chart = Parts(LayOut()).Chart();
    ASSERT_EQ(chart.size(), 100u);
    EXPECT_EQ(chart[0], (Point{357, 29}));   // moved to x(100), y(100)
    EXPECT_EQ(chart[1], chart[0]);           // the first line has no length
    EXPECT_EQ(chart[2], (Point{353, 151}));  // x(99), y(50)
    EXPECT_EQ(chart[3].y, 273);              // y(0) on the base line
    EXPECT_EQ(chart[99], (Point{36, 273}));  // the oldest at x(2)
}

TEST_F(GraphGeometry, RingIsReadFromTheNewestBackAndSkipsTheEntryBeingFilled) {
    // Each entry's value is its index, so each point tells which entry it shows.
    for (int i = 0; i < kRateHistorySize; ++i) data.m_rateHistory[i] = i;
    const auto value = [](int y) {
        for (int v = 0; v < 100; ++v)
            if (static_cast<int>(273 - 243 * 0.01 * v) == y) return v;
        return -1;
    };
    const struct {
        int nRateCount, nNewest, nOldest;
    } cases[] = {{0, 99, 1}, {37, 36, 38}, {99, 98, 0}, {1, 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nRateCount);
        data.m_nRateCount = c.nRateCount;
        const std::vector<Point> chart = Parts(LayOut()).Chart();
        EXPECT_EQ(value(chart[0].y), c.nNewest);
        EXPECT_EQ(value(chart[99].y), c.nOldest);
        for (size_t j = 1; j < chart.size(); ++j) {
            EXPECT_EQ(value(chart[j].y), (c.nRateCount - static_cast<int>(j) + 100) % 100);
            EXPECT_NE(value(chart[j].y), c.nRateCount);
        }
    }
}

TEST_F(GraphGeometry, PositionOutsideTheRingIsTakenModuloItsSize) {
    for (int i = 0; i < kRateHistorySize; ++i) data.m_rateHistory[i] = i;
    const struct {
        int nRateCount, nTaken;
    } cases[] = {{100, 0}, {137, 37}, {-1, 99}, {-100, 0}, {INT_MAX, 47}, {INT_MIN, 52}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nRateCount);
        data.m_nRateCount = c.nTaken;
        const GraphDrawing expected = LayOut();
        data.m_nRateCount = c.nRateCount;
        const GraphDrawing d = LayOut();
        EXPECT_EQ(d.nRateCount, c.nTaken);
        EXPECT_EQ(d.ops, expected.ops);
    }
}

TEST_F(GraphGeometry, GridLinesStandBetweenTheBarsOfAFullPage) {
    AddQuestions(60);
    const GraphDrawing d = LayOut();
    const Parts parts(d);
    EXPECT_EQ(parts.Grid(), (std::vector<int>{29, 94, 160, 225, 291, 356}));
    // Each runs from the base line up to the panel's top.
    EXPECT_EQ(d.ops[106], Move(29, 536));
    EXPECT_EQ(d.ops[107], Line(29, 323));
    const std::vector<GraphOp> bars = parts.Bars(GraphOp::Blue);
    ASSERT_EQ(bars.size(), 50u);
    EXPECT_EQ(bars[0].x, 30);
    EXPECT_EQ(bars[1].x, 36);
    EXPECT_EQ(bars[49].x, 350);
    for (const GraphOp& bar : bars) {
        EXPECT_EQ(bar.r, bar.x + 5);
        EXPECT_EQ(bar.b, 536);
    }
}

TEST_F(GraphGeometry, GridOnTheFirstPageStopsAtTheBankSize) {
    const struct {
        int nQuestions;
        size_t nLines;
    } cases[] = {{0, 1}, {1, 1}, {9, 1}, {10, 2}, {19, 2}, {20, 3}, {49, 5}, {50, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nQuestions);
        data.ClearQuestions();
        AddQuestions(c.nQuestions);
        EXPECT_EQ(Parts(LayOut()).Grid().size(), c.nLines);
    }
}

TEST_F(GraphGeometry, EmptyBankDrawsOnlyTheFirstGridLineAndNoBars) {
    const GraphDrawing d = LayOut();
    const Parts parts(d);
    EXPECT_EQ(parts.Grid(), std::vector<int>{29});
    EXPECT_TRUE(parts.Bars(GraphOp::Blue).empty());
    EXPECT_TRUE(parts.Bars(GraphOp::Pink).empty());
    EXPECT_EQ(d.ops.size(), 108u);
    EXPECT_EQ(d.nScale, 5u);
}

TEST_F(GraphGeometry, ScaleIsThePagesLargestCountAndAtLeastFive) {
    const struct {
        std::vector<int> answered;
        unsigned nScale;
        std::vector<int> tops;
    } cases[] = {
        {{3, 8, 0}, 8, {456, 323, 536}},
        {{4, 2}, 5, {365, 450}},  // four fifths of the 213-pixel panel
        {{5}, 5, {323}},
        {{213, 1}, 213, {323, 535}},
        // Compared as unsigned: a negative count from a hand-edited file becomes the scale.
        {{-1, 100}, 4294967295u, {536, 535}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nScale);
        data.ClearQuestions();
        for (int n : c.answered) AddQuestion(n, n);
        const GraphDrawing d = LayOut();
        EXPECT_EQ(d.nScale, c.nScale);
        const Parts parts(d);
        const std::vector<GraphOp> blue = parts.Bars(GraphOp::Blue);
        const std::vector<GraphOp> pink = parts.Bars(GraphOp::Pink);
        ASSERT_EQ(blue.size(), c.tops.size());
        ASSERT_EQ(pink.size(), c.tops.size());
        for (size_t i = 0; i < c.tops.size(); ++i) {
            EXPECT_EQ(blue[i].y, c.tops[i]) << i;
            EXPECT_EQ(pink[i].y, c.tops[i]) << i;
        }
    }
}

TEST_F(GraphGeometry, ScaleCountsOnlyThePageShown) {
    AddQuestions(50, 2, 1);
    AddQuestion(100, 0);
    EXPECT_EQ(LayOut(0).nScale, 5u);
    EXPECT_EQ(LayOut(50).nScale, 100u);
}

TEST_F(GraphGeometry, PinkBarsUseTheScaleAsASinglePrecisionNumber) {
    // 2^24 + 1 has no float of its own: the pink height is worked out with 2^24.
    AddQuestion(16777217, 16777217);
    const Parts parts(LayOut());
    EXPECT_EQ(parts.Bars(GraphOp::Blue)[0].y, 323);
    EXPECT_EQ(parts.Bars(GraphOp::Pink)[0].y, 322);
}

TEST_F(GraphGeometry, PinkBarIsDrawnOverTheBlueOneAfterAllBlueBars) {
    AddQuestion(8, 3);
    AddQuestion(8, 8);
    const GraphDrawing d = LayOut();
    ASSERT_EQ(d.ops.size(), 112u);
    EXPECT_EQ(d.ops[108], Rect(30, 323, 35, 536, GraphOp::Blue));
    EXPECT_EQ(d.ops[109], Rect(36, 323, 41, 536, GraphOp::Blue));
    EXPECT_EQ(d.ops[110], Rect(30, 456, 35, 536, GraphOp::Pink));
    EXPECT_EQ(d.ops[111], Rect(36, 323, 41, 536, GraphOp::Pink));
}

TEST_F(GraphGeometry, SecondPageOfSeventyThreeQuestions) {
    AddQuestions(73, 1, 1);
    const GraphDrawing first = LayOut(0);
    EXPECT_EQ(Parts(first).Bars(GraphOp::Blue).size(), 50u);

    const GraphDrawing second = LayOut(50);
    const Parts parts(second);
    const std::vector<GraphOp> blue = parts.Bars(GraphOp::Blue);
    ASSERT_EQ(blue.size(), 23u);
    EXPECT_EQ(parts.Bars(GraphOp::Pink).size(), 23u);
    EXPECT_EQ(blue[0].x, 30);
    EXPECT_EQ(blue[22].x, Parts(first).Bars(GraphOp::Blue)[22].x);
    // All six lines of the panel; those for p = 59 and 69 would stand beyond the client area.
    EXPECT_EQ(parts.Grid(), (std::vector<int>{29, 94, 160, 225, 291, 356}));
}

TEST_F(GraphGeometry, PageBeyondTheBankDrawsGridButNoBars) {
    AddQuestions(73, 4, 2);
    const Parts parts(LayOut(100));
    EXPECT_TRUE(parts.Bars(GraphOp::Blue).empty());
    // p = -1 … 69, all below the bank's 73; the last two beyond the client area.
    EXPECT_EQ(parts.Grid(), (std::vector<int>{29, 94, 160, 225, 291, 356}));
}

TEST_F(GraphGeometry, ValuesFromDamagedFilesStayInsideTheIntRange) {
    data.m_rateHistory[99] = INT_MAX;
    data.m_rateHistory[98] = INT_MIN;
    data.m_rateHistory[97] = 101;
    data.m_rateHistory[96] = -1;
    AddQuestion(5, INT_MAX);
    AddQuestion(5, INT_MIN);
    AddQuestion(5, 6);
    const GraphDrawing d = LayOut();
    const Parts parts(d);
    const std::vector<Point> chart = parts.Chart();
    EXPECT_EQ(chart[0].y, INT_MIN);
    EXPECT_EQ(chart[2].y, INT_MAX);
    EXPECT_EQ(chart[3].y, 27);   // beyond the panel, not clipped
    EXPECT_EQ(chart[4].y, 275);  // below the base line
    const std::vector<GraphOp> pink = parts.Bars(GraphOp::Pink);
    EXPECT_EQ(pink[0].y, INT_MIN);
    EXPECT_EQ(pink[1].y, INT_MAX);
    EXPECT_EQ(pink[2].y, 280);  // above the panel's top, 323
}

TEST_F(GraphGeometry, DegenerateClientSizesLayOutWithoutFault) {
    AddQuestions(3, 2, 1);
    const struct {
        int w, h;
    } cases[] = {{0, 0}, {-5, -7}, {1, 1}, {INT_MAX, INT_MAX}, {INT_MIN, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const GraphDrawing d = LayOutGraph(c.w, c.h, data, 0);
        // The one grid line, p = -1, falls outside each of these areas.
        EXPECT_EQ(d.ops.size(), 1u + 2 + 100 + 1 + 2 + 3 + 3);
        EXPECT_GE(d.nMiddle, 0);
    }
    EXPECT_EQ(LayOutGraph(-5, -7, data, 0).ops, LayOutGraph(0, 0, data, 0).ops);
}

// Every line the grid has for bank index p = -1, 9, 19, ... below nEnd, kept where its column
// lies inside a client area nWidth pixels wide.
std::set<int> ColumnsOfAllGridLines(int nWidth, int nEnd) {
    const int wQ = nWidth - 60;
    std::set<int> columns;
    for (int p = -1; p < nEnd; p += 10) {
        const int x = static_cast<int>(static_cast<int>(wQ * 0.02 * p + 30) + 6.0);
        if (x >= 0 && x < nWidth) columns.insert(x);
    }
    return columns;
}

TEST_F(GraphGeometry, PageTurnDrawsAsMuchAtTheEndOfALargeBankAsAtItsStart) {
    AddQuestions(100000, 3, 1);
    for (unsigned nPage : {0u, 50u, 50000u, 99950u, 100000u}) {
        SCOPED_TRACE(nPage);
        const GraphDrawing d = LayOut(nPage);
        EXPECT_EQ(Parts(d).Grid(), (std::vector<int>{29, 94, 160, 225, 291, 356}));
        EXPECT_EQ(d.ops.size(), nPage < 100000 ? 218u : 118u);  // a full page; none beyond
    }
}

TEST_F(GraphGeometry, GridKeepsEveryColumnThatTheAreaShows) {
    // Narrow areas put the lines right to left or many to a column; wide ones show many.
    AddQuestions(20000);
    const int widths[] = {0, 1, 36, 37, 59, 60, 61, 62, 65, 100, 387, 2000, 100000};
    for (int nWidth : widths) {
        for (unsigned nPage : {0u, 19950u, 20000u}) {
            SCOPED_TRACE(testing::Message() << nWidth << " wide, page " << nPage);
            const int nEnd = static_cast<int>(std::min(nPage + 50, 20000u));
            const std::vector<int> grid = Parts(LayOutGraph(nWidth, kH, data, nPage)).Grid();
            EXPECT_EQ(std::set<int>(grid.begin(), grid.end()), ColumnsOfAllGridLines(nWidth, nEnd));
            EXPECT_EQ(std::set<int>(grid.begin(), grid.end()).size(), grid.size());
        }
    }
}

}  // namespace

// At a larger text resolution the template's area grows, and so does each edge of the graph,
// so the charts keep their places against the labels around them.
TEST_F(GraphGeometry, AtAnotherTextResolutionEveryEdgeOfThe96DpiLayoutIsScaled) {
    AddQuestions(3, 6, 2);
    EXPECT_EQ(LayOutGraph(kW, kH, data, 0, 96).ops, LayOut().ops);

    const GraphDrawing d = LayOutGraph(484, 758, data, 0, 120);  // 387 × 606 at 120 dpi
    const std::vector<GraphOp>& base = LayOut().ops;
    ASSERT_EQ(d.ops.size(), base.size());
    EXPECT_EQ(d.ops[0], Rect(25, 25, 459, 354, GraphOp::White));     // 20, 20, 367, 283
    EXPECT_EQ(d.ops[103], Rect(25, 391, 459, 683, GraphOp::White));  // 20, 313, 367, 546
    EXPECT_EQ(d.ops[104], Move(38, 670));  // 30, 536: halves round away from zero
    for (size_t i = 0; i < base.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.ops[i].x, static_cast<int>(std::lround(base[i].x * 1.25)));
        EXPECT_EQ(d.ops[i].b, static_cast<int>(std::lround(base[i].b * 1.25)));
    }
}

TEST_F(GraphGeometry, ScaledValuesFromDamagedFilesStopAtTheIntRangesEnds) {
    AddQuestion(5, INT_MAX);
    AddQuestion(5, INT_MIN);
    const std::vector<GraphOp> pink =
        Parts(LayOutGraph(484, 758, data, 0, 120)).Bars(GraphOp::Pink);
    EXPECT_EQ(pink[0].y, INT_MIN);
    EXPECT_EQ(pink[1].y, INT_MAX);
}
