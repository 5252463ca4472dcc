#include "platform/PlaceBeside.h"

#include <algorithm>
#include <vector>

namespace {

struct Span {
    int first;
    int last;
};

// How much of [mainLeft, mainRight) the window at x covers.
int Covered(int x, int nWidth, const CRect& main) {
    return std::max(0, std::min(x + nWidth, main.right) - std::max(x, main.left));
}

}  // namespace

CPoint PlaceBeside(const CRect& screen, const CRect& main, CSize size, const CRect& keepClear,
                   int nGap) {
    const int y = std::max(screen.top, std::min(main.top, screen.bottom - size.cy));
    // The left edges that keep the window on the screen, less those too near keepClear.
    const Span onScreen{screen.left, std::max(screen.left, screen.right - size.cx)};
    std::vector<Span> spans;
    const bool bClear = keepClear.right > keepClear.left && keepClear.bottom > keepClear.top;
    const bool bLevel = y < keepClear.bottom + nGap && keepClear.top - nGap < y + size.cy;
    if (bClear && bLevel) {
        const Span left{onScreen.first, std::min(onScreen.last, keepClear.left - nGap - size.cx)};
        const Span right{std::max(onScreen.first, keepClear.right + nGap), onScreen.last};
        for (const Span& span : {right, left})
            if (span.first <= span.last) spans.push_back(span);
    }
    if (spans.empty()) spans.push_back(onScreen);

    // The covered width has its least at an end of each span or at a side of main, so the
    // sides, each brought into every span, are all the places to weigh.
    const int sides[] = {main.right + nGap, main.left - nGap - size.cx};
    CPoint best{sides[0], y};
    int nLeast = -1;
    for (const int side : sides)
        for (const Span& span : spans) {
            const int x = std::clamp(side, span.first, span.last);
            const int nCovered = Covered(x, size.cx, main);
            if (nLeast < 0 || nCovered < nLeast) {
                nLeast = nCovered;
                best.x = x;
            }
        }
    return best;
}

CPoint KeepOnScreen(const CRect& screen, CPoint at, CSize size) {
    return {std::max(screen.left, std::min(at.x, screen.right - size.cx)),
            std::max(screen.top, std::min(at.y, screen.bottom - size.cy))};
}
