#include "bank/GraphGeometry.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "bank/CMerixData.h"
#include "text/DialogUnits.h"

namespace {

// Toward zero, as a conversion to int does, but without leaving the int range.
int Trunc(double d) {
    if (!(d > static_cast<double>(INT_MIN))) return d != d ? 0 : INT_MIN;
    if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(d);
}

class OpList {
public:
    explicit OpList(std::vector<GraphOp>& ops) : m_ops(ops) {}
    void MoveTo(int x, int y) { m_ops.push_back({GraphOp::MoveTo, x, y, 0, 0, GraphOp::White}); }
    void LineTo(int x, int y) { m_ops.push_back({GraphOp::LineTo, x, y, 0, 0, GraphOp::White}); }
    void Line(int x1, int y1, int x2, int y2) {
        MoveTo(x1, y1);
        LineTo(x2, y2);
    }
    void Rectangle(int l, int t, int r, int b, GraphOp::Fill fill) {
        m_ops.push_back({GraphOp::Rectangle, l, t, r, b, fill});
    }

private:
    std::vector<GraphOp>& m_ops;
};

// The x of the vertical grid lines that can be seen in a client area W pixels wide, each
// column once, in the order of the lines. A line stands at every tenth bank index p = -1, 9, 19,
// ... below nEnd, but its place is worked out as if p were a position on the page, so on later
// pages all but the first few fall beyond the right edge. The place moves one way only as p grows,
// so the run inside the area, and each next column in it, is found by bisection: a page near the
// end of a large bank costs no more than the first.
std::vector<int> VisibleGridLines(int W, int wQ, std::int64_t nEnd) {
    const auto place = [wQ](std::int64_t k) {
        return Trunc(Trunc(wQ * 0.02 * static_cast<double>(10 * k - 1) + 30) + 6.0);
    };
    const std::int64_t nLines = nEnd / 10 + 1;  // k = 0, 1, ... with p = 10k - 1 < nEnd
    // The first line index from lo on at which pred holds; pred holds from some index on.
    const auto first = [nLines](std::int64_t lo, auto pred) {
        std::int64_t hi = nLines;
        while (lo < hi) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            if (pred(mid))
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    };
    const bool bRising = wQ >= 0;
    const std::int64_t kBegin =
        first(0, [&](std::int64_t k) { return bRising ? place(k) >= 0 : place(k) < W; });
    const std::int64_t kEnd =
        first(kBegin, [&](std::int64_t k) { return bRising ? place(k) >= W : place(k) < 0; });
    std::vector<int> xs;
    for (std::int64_t k = kBegin; k < kEnd;) {
        const int x = place(k);
        xs.push_back(x);
        // Lines closer than a pixel share a column: one drawing of it is enough.
        k = std::min(kEnd, first(k + 1, [&](std::int64_t j) { return place(j) != x; }));
    }
    return xs;
}

// Rounded half away from zero as the templates' edges are, within the int range.
int Scale(int n, double factor) {
    const double d = std::round(n * factor);
    if (d <= INT_MIN) return INT_MIN;
    if (d >= INT_MAX) return INT_MAX;
    return static_cast<int>(d);
}

}  // namespace

GraphDrawing LayOutGraph(int nWidth, int nHeight, const CMerixData& data, unsigned nPageStart) {
    const int W = std::max(nWidth, 0);
    const int H = std::max(nHeight, 0);
    const int M = H / 2;

    GraphDrawing drawing;
    drawing.nMiddle = M;
    OpList op(drawing.ops);

    // Score history: the newest finished test at the right edge, the unfinished entry left out.
    op.Rectangle(20, 20, W - 20, M - 20, GraphOp::White);
    const int wP = W - 60;
    const int hP = M - 60;
    op.Line(30, M - 30, W - 30, M - 30);
    // A damaged score log may bring any position; the ring has 100 entries.
    const int n = (data.m_nRateCount % kRateHistorySize + kRateHistorySize) % kRateHistorySize;
    drawing.nRateCount = n;
    const auto x = [wP](int k) { return Trunc(wP * 0.01 * k + 30); };
    const auto y = [M, hP](int v) { return Trunc((M - 30) - hP * 0.01 * v); };
    op.MoveTo(x(100), y(data.m_rateHistory[(n + 99) % 100]));
    for (int j = 1; j <= 99; ++j) op.LineTo(x(101 - j), y(data.m_rateHistory[(n - j + 100) % 100]));

    // Per-question counts of the page.
    op.Rectangle(20, M + 10, W - 20, 2 * M - 60, GraphOp::White);
    const int wQ = W - 60;
    const int hQ = M - 90;
    const int nBase = 2 * M - 70;
    const std::int64_t s = nPageStart;
    const std::int64_t end = std::min<std::int64_t>(s + 50, data.GetQuestionCount());
    op.Line(30, nBase, W - 30, nBase);
    for (const int xg : VisibleGridLines(W, wQ, end)) op.Line(xg, nBase, xg, M + 20);

    unsigned max = 5;
    for (std::int64_t i = s; i < end; ++i) {
        const auto nAnswered =
            static_cast<unsigned>(data.GetQuestion(static_cast<int>(i))->m_nAnswered);
        if (nAnswered >= max) max = nAnswered;
    }
    drawing.nScale = max;

    // max is at least 5, so neither division is by zero.
    const auto xb = [wQ](std::int64_t i) {
        return Trunc(wQ * 0.02 * static_cast<double>(i % 50) + 30);
    };
    for (std::int64_t i = s; i < end; ++i) {
        const CQuestion& q = *data.GetQuestion(static_cast<int>(i));
        const int yb = Trunc(nBase - hQ / static_cast<double>(max) * q.m_nAnswered);
        op.Rectangle(xb(i), yb, xb(i) + 5, nBase, GraphOp::Blue);
    }
    const auto fMax = static_cast<float>(max);
    for (std::int64_t i = s; i < end; ++i) {
        const CQuestion& q = *data.GetQuestion(static_cast<int>(i));
        const int yb = Trunc(nBase - hQ / static_cast<double>(fMax) * q.m_nCorrect);
        op.Rectangle(xb(i), yb, xb(i) + 5, nBase, GraphOp::Pink);
    }
    return drawing;
}

GraphDrawing LayOutGraph(int nWidth, int nHeight, const CMerixData& data, unsigned nPageStart,
                         double dpi) {
    if (!(dpi > 0) || dpi == kTemplateDpi) return LayOutGraph(nWidth, nHeight, data, nPageStart);
    const double up = dpi / kTemplateDpi;
    GraphDrawing drawing =
        LayOutGraph(Scale(nWidth, 1 / up), Scale(nHeight, 1 / up), data, nPageStart);
    for (GraphOp& op : drawing.ops) {
        op.x = Scale(op.x, up);
        op.y = Scale(op.y, up);
        op.r = Scale(op.r, up);
        op.b = Scale(op.b, up);
    }
    return drawing;
}
