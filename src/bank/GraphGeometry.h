#pragma once
// The statistics graph as an ordered list of drawing operations, worked out from the client
// size, the score history and the bank; no window code, so that it can be checked pixel by pixel.

#include <vector>

class CMerixData;

// One drawing operation of the graph, in the order it is drawn. All pens are black and 1 pixel
// wide; a rectangle is outlined with the pen and filled with its brush, its right and bottom
// given as to the platform's Rectangle.
struct GraphOp {
    enum Kind { MoveTo, LineTo, Rectangle };
    enum Fill { White, Blue, Pink };

    Kind kind = MoveTo;
    int x = 0;          // MoveTo, LineTo: the point; Rectangle: left
    int y = 0;          // MoveTo, LineTo: the point; Rectangle: top
    int r = 0;          // Rectangle only
    int b = 0;          // Rectangle only
    Fill fill = White;  // Rectangle only

    bool operator==(const GraphOp& o) const {
        return kind == o.kind && x == o.x && y == o.y && r == o.r && b == o.b && fill == o.fill;
    }
};

struct GraphDrawing {
    int nMiddle = 0;      // M: half the client height, rounded down
    unsigned nScale = 5;  // the bar chart's scale: the page's largest answered count, at least 5
    int nRateCount = 0;   // the history's write position as drawn, 0 to 99
    std::vector<GraphOp> ops;
};

// The graph of a client area of nWidth × nHeight pixels (negative sizes count as 0) for the bar
// page that starts at question index nPageStart. The history position is taken modulo 100, and
// coordinates beyond the int range stop at its ends.
GraphDrawing LayOutGraph(int nWidth, int nHeight, const CMerixData& data, unsigned nPageStart);

// The same graph for a client area at a text resolution of dpi: laid out on the area's 96-dpi
// size, then every coordinate scaled as the window's template edges are, so that the charts
// keep their places against the labels around them. nMiddle stays the 96-dpi one.
GraphDrawing LayOutGraph(int nWidth, int nHeight, const CMerixData& data, unsigned nPageStart,
                         double dpi);
