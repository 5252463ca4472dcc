#pragma once
// Where a tool window opens: beside the main window, on the screen, clear of another tool
// window, and covering as little of the main window as the screen allows; or at a place of its
// own, moved onto the screen.

#include "text/WinTypes.h"

// The top-left corner of a window of the given outer size, level with main's top (moved up as
// far as the screen needs): nGap beside main's right edge where that fits on the screen, else
// beside its left edge, else the place that covers least of main's width, the right side on
// a tie. It never overlaps keepClear (with nGap between them; an empty rectangle keeps nothing
// clear) unless no place on the screen avoids it. All rectangles are outer, on the screen.
CPoint PlaceBeside(const CRect& screen, const CRect& main, CSize size, const CRect& keepClear,
                   int nGap);

// The top-left corner nearest to "at" that keeps a window of the given outer size wholly on the
// screen (its top-left corner on it when the window is larger than the screen).
CPoint KeepOnScreen(const CRect& screen, CPoint at, CSize size);
