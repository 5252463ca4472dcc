/*
 * Checks where a second window is placed next to the main one, and how a window is moved back onto
 * the screen. PlaceBeside gets the screen, the main window, the new window's size, a rectangle to
 * keep clear and a gap, and returns the top-left corner. KeepOnScreen only shifts a given corner.
 * Both are plain calculations on rectangles, so the tables need no real window, and each expected
 * point can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/PlaceBeside.h"

namespace {

// A 1280 × 1024 screen, with the tool window's gap of 10.
TEST(PlaceBeside, BesideTheMainWindowWhereItFitsElseWhereItCoversLeast) {
    // Rectangles are left, top, right, bottom. The right side is tried first: 632 + 10 = 642. If
    // that does not fit, the left: 700 - 10 - 512 = 178. If neither fits, the window goes against
    // a screen edge where it hides less of the main window; in the tie, x = 768 and x = 0 both
    // hide 138 pixels of its width.
    const CRect screen{0, 0, 1280, 1024};
    // An empty rectangle stands for nothing to keep clear.
    const CRect none{};
    const struct {
        const char* what;
        CRect main;
        CSize size;
        CRect keepClear;
        CPoint want;
    } cases[] = {
        {"fits on the right", {100, 100, 632, 600}, {512, 560}, none, {642, 100}},
        {"fits only on the left", {700, 100, 1232, 600}, {512, 560}, none, {178, 100}},
        {"fits on neither side: a tie goes right",
         {374, 200, 906, 700},
         {512, 560},
         none,
         {768, 200}},
        {"fits on neither side, less cover on the left",
         {600, 200, 1265, 760},
         {640, 720},
         none,
         {0, 200}},
        {"fits on neither side, less cover on the right",
         {10, 200, 675, 760},
         {640, 720},
         none,
         {640, 200}},
        // 120 dpi under a window manager: the main window centred, the graph open at (13, 38).
        {"the graph rules out the left",
         {307, 230, 972, 790},
         {640, 720},
         {13, 38, 499, 818},
         {640, 230}},
        {"beside the graph, where it covers least",
         {600, 230, 1265, 790},
         {640, 720},
         {13, 38, 499, 818},
         {509, 230}},
        {"a graph above it keeps nothing clear",
         {700, 300, 1232, 800},
         {512, 560},
         {10, 30, 397, 280},
         {178, 300}},
        {"a graph within the gap above it does",
         {700, 300, 1232, 800},
         {512, 560},
         {10, 30, 397, 291},
         {407, 300}},
        {"moved up to end on the screen", {100, 900, 632, 1000}, {512, 560}, none, {642, 464}},
        {"wider than the screen: at its left", {100, 100, 632, 600}, {1400, 560}, none, {0, 100}},
        {"taller than the screen: at its top", {100, 100, 632, 600}, {512, 1100}, none, {642, 0}},
        {"nowhere clear of the graph: on the screen all the same",
         {100, 100, 632, 600},
         {512, 560},
         {0, 0, 1280, 1024},
         {642, 100}},
        {"a main window partly off the screen",
         {-300, 100, 232, 600},
         {512, 560},
         none,
         {242, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CPoint at = PlaceBeside(screen, c.main, c.size, c.keepClear, 10);
        EXPECT_EQ(at.x, c.want.x);
        EXPECT_EQ(at.y, c.want.y);
    }
}

// Limits must come from the screen's own edges, not from zero. The first window would start at y =
// 20 and is moved down to 40. The second has no room on the right, and 1900 - 10 - 512 = 1378 is
// still past the left edge at 1280.
TEST(PlaceBeside, OnAScreenThatDoesNotStartAtZero) {
    // A second monitor right of a first one, with a panel along its top.
    const CRect screen{1280, 40, 2560, 1024};
    const CPoint right = PlaceBeside(screen, {1300, 20, 1832, 600}, {512, 560}, {}, 10);
    EXPECT_EQ(right.x, 1842);
    EXPECT_EQ(right.y, 40);
    const CPoint left = PlaceBeside(screen, {1900, 100, 2432, 600}, {512, 560}, {}, 10);
    EXPECT_EQ(left.x, 1378);
}

// Each axis is handled alone: 742 + 337 passes 1024, so y becomes 1024 - 337 = 687 while x stays.
// For a window larger than the screen the left and top edges win, since 1280 - 1400 would put its
// corner outside.
TEST(KeepOnScreen, MovesAWindowInOnlyAsFarAsTheScreenNeeds) {
    const CRect screen{0, 24, 1280, 1024};  // a panel above
    const struct {
        const char* what;
        CPoint at;
        CSize size;
        CPoint want;
    } cases[] = {
        {"wholly on the screen", {663, 504}, {403, 337}, {663, 504}},
        {"below the bottom edge", {663, 742}, {403, 337}, {663, 687}},
        {"beyond the right edge and above the top", {1000, 0}, {403, 337}, {877, 24}},
        {"larger than the screen: its top-left corner on it", {50, 50}, {1400, 1100}, {0, 24}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CPoint at = KeepOnScreen(screen, c.at, c.size);
        EXPECT_EQ(at.x, c.want.x);
        EXPECT_EQ(at.y, c.want.y);
    }
}

}  // namespace
