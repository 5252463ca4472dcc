// Message boxes under a window manager: the box is transient for the program's window on top
// (the main window, a tool window or the result), stacked above it, and shows its own painted
// body on the screen before anyone answers it.

#include <gtk/gtk.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../plain/TestFiles.h"
#include "DesktopConditions.h"
#include "RealInput.h"
#include "WindowTest.h"
#include "platform/MessageBox.h"
#include "res/Resources.h"

// Last: its X headers define names that the test framework's headers use.
#include <gdk/gdkx.h>

namespace {

using merix_test::WriteBytes;

// --- What the X server and the window manager say ------------------------------------------------

XID XidOf(GdkWindow* pWindow) { return pWindow ? gdk_x11_window_get_xid(pWindow) : 0; }
XID XidOf(wxWindow* pWnd) { return XidOf(gtk_widget_get_window(pWnd->GetHandle())); }

// A property of window type (format 32), as the ids it holds.
std::vector<XID> WindowsIn(GdkWindow* pWindow, const char* pszProperty) {
    GdkAtom type = nullptr;
    gint nFormat = 0;
    gint nLength = 0;
    guchar* pData = nullptr;
    std::vector<XID> ids;
    if (gdk_property_get(pWindow, gdk_atom_intern(pszProperty, FALSE),
                         gdk_atom_intern_static_string("WINDOW"), 0, 4096, FALSE, &type, &nFormat,
                         &nLength, &pData) &&
        nFormat == 32) {
        // Format-32 values arrive as longs.
        const auto* pValues = reinterpret_cast<const long*>(pData);
        ids.assign(pValues, pValues + nLength / static_cast<gint>(sizeof(long)));
    }
    g_free(pData);
    return ids;
}

// The window manager's clients, bottom first.
std::vector<XID> ClientStacking() {
    return WindowsIn(gdk_get_default_root_window(), "_NET_CLIENT_LIST_STACKING");
}

int PlaceInStacking(const std::vector<XID>& stacking, XID id) {
    const auto at = std::find(stacking.begin(), stacking.end(), id);
    return at == stacking.end() ? -1 : static_cast<int>(at - stacking.begin());
}

// The message box the toolkit shows now, once the X server has mapped it.
GtkWindow* MappedMessageBox() {
    GtkWindow* pBox = nullptr;
    GList* pAll = gtk_window_list_toplevels();
    for (GList* p = pAll; p; p = p->next) {
        auto* pWidget = static_cast<GtkWidget*>(p->data);
        GdkWindow* pWindow = gtk_widget_get_window(pWidget);
        if (GTK_IS_MESSAGE_DIALOG(pWidget) && gtk_widget_get_visible(pWidget) && pWindow &&
            !(gdk_window_get_state(pWindow) & GDK_WINDOW_STATE_WITHDRAWN))
            pBox = GTK_WINDOW(pWidget);
    }
    g_list_free(pAll);
    return pBox;
}

// Where a window's client area lies on the screen.
GdkRectangle ScreenRect(GdkWindow* pWindow) {
    GdkRectangle rect{0, 0, gdk_window_get_width(pWindow), gdk_window_get_height(pWindow)};
    gdk_window_get_origin(pWindow, &rect.x, &rect.y);
    return rect;
}

// A window and its frame on the screen.
GdkRectangle FramedRect(GdkWindow* pWindow) {
    GdkRectangle rect{};
    gdk_window_get_frame_extents(pWindow, &rect);
    return rect;
}

// What the screen shows over a rectangle: one read of the root window, which takes every window
// as it is shown whatever its visual.
GdkPixbuf* ScreenOver(const GdkRectangle& rect) {
    return gdk_pixbuf_get_from_window(gdk_get_default_root_window(), rect.x, rect.y, rect.width,
                                      rect.height);
}

// The box as it draws itself, away from the screen.
GdkPixbuf* OwnPicture(GtkWidget* pBox) {
    cairo_surface_t* pSurface = DrawnSurface(pBox);
    GdkPixbuf* pPicture =
        gdk_pixbuf_get_from_surface(pSurface, 0, 0, gtk_widget_get_allocated_width(pBox),
                                    gtk_widget_get_allocated_height(pBox));
    cairo_surface_destroy(pSurface);
    return pPicture;
}

// The colour channels of a pixel.
const guchar* PixelAt(GdkPixbuf* pPicture, int x, int y) {
    return gdk_pixbuf_read_pixels(pPicture) +
           static_cast<std::ptrdiff_t>(y) * gdk_pixbuf_get_rowstride(pPicture) +
           static_cast<std::ptrdiff_t>(x) * gdk_pixbuf_get_n_channels(pPicture);
}

bool Holds(GdkPixbuf* pPicture, const GdkRectangle& part) {
    return pPicture && part.x >= 0 && part.y >= 0 && part.width > 0 && part.height > 0 &&
           part.x + part.width <= gdk_pixbuf_get_width(pPicture) &&
           part.y + part.height <= gdk_pixbuf_get_height(pPicture);
}

// The share of the pixels of `part` (in the pictures' coordinates) that are alike in both.
double AlikeShare(GdkPixbuf* pA, GdkPixbuf* pB, const GdkRectangle& part) {
    if (!Holds(pA, part) || !Holds(pB, part)) return 0;
    long nAlike = 0;
    for (int y = part.y; y < part.y + part.height; ++y) {
        for (int x = part.x; x < part.x + part.width; ++x) {
            const guchar* pPixelA = PixelAt(pA, x, y);
            const guchar* pPixelB = PixelAt(pB, x, y);
            nAlike += std::equal(pPixelA, pPixelA + 3, pPixelB,
                                 [](int a, int b) { return std::abs(a - b) <= 8; });
        }
    }
    return static_cast<double>(nAlike) / (static_cast<double>(part.width) * part.height);
}

// --- Watching the box while it is up -------------------------------------------------------------

// What the screen showed of the first message box, seen from inside its modal loop: once the
// window manager lists it and its body is on the screen as it draws itself, or after a generous
// while without that.
struct BoxSight {
    wxWindow* pUnder = nullptr;      // the window that should lie below the box
    std::filesystem::path seenMark;  // made once looked at, for the script to answer the box
    bool bFound = false;
    int nDraws = 0;  // of the box, counted from before its first
    XID under = 0;
    std::vector<XID> stacking;
    XID box = 0;
    std::vector<XID> transientFor;
    double alikeWhole = 0;    // the box's client area, on the screen against its own picture
    double alikeOverlap = 0;  // the same where it overlaps the window below
    GdkRectangle overlap{};
    int nTicks = 0;
    bool bDone = false;
};

gboolean CountDraw(GtkWidget* /*pBox*/, cairo_t* /*pCairo*/, gpointer pData) {
    ++static_cast<BoxSight*>(pData)->nDraws;
    return FALSE;
}

// Looks at what the screen shows of the box; false while it is not yet managed or not yet
// shown as it draws itself.
bool LookAt(GtkWindow* pBox, BoxSight& sight) {
    GdkWindow* pWindow = gtk_widget_get_window(GTK_WIDGET(pBox));
    sight.box = XidOf(pWindow);
    sight.under = XidOf(sight.pUnder);
    sight.stacking = ClientStacking();
    sight.transientFor = WindowsIn(pWindow, "WM_TRANSIENT_FOR");
    // Before its first draw the box may not be laid out yet, and cannot draw itself here.
    if (sight.nDraws == 0) return false;
    const GdkRectangle rect = ScreenRect(pWindow);
    GdkPixbuf* pScreen = ScreenOver(rect);
    GdkPixbuf* pOwn = OwnPicture(GTK_WIDGET(pBox));
    sight.alikeWhole = AlikeShare(pScreen, pOwn, {0, 0, rect.width, rect.height});
    const GdkRectangle underRect = FramedRect(gtk_widget_get_window(sight.pUnder->GetHandle()));
    sight.overlap = {};
    sight.alikeOverlap = 0;
    if (gdk_rectangle_intersect(&rect, &underRect, &sight.overlap)) {
        const GdkRectangle part{sight.overlap.x - rect.x, sight.overlap.y - rect.y,
                                sight.overlap.width, sight.overlap.height};
        sight.alikeOverlap = AlikeShare(pScreen, pOwn, part);
    }
    if (pScreen) g_object_unref(pScreen);
    if (pOwn) g_object_unref(pOwn);
    return PlaceInStacking(sight.stacking, sight.box) >= 0 && sight.alikeWhole >= 0.95;
}

// Counts the draws of every message box from before its first one.
gboolean OnMap(GSignalInvocationHint* /*pHint*/, guint nValues, const GValue* pValues,
               gpointer pData) {
    auto* pWidget = nValues > 0 ? static_cast<GObject*>(g_value_get_object(&pValues[0])) : nullptr;
    if (GTK_IS_MESSAGE_DIALOG(pWidget))
        g_signal_connect_after(pWidget, "draw", G_CALLBACK(CountDraw), pData);
    return TRUE;
}

gboolean LookAtBox(gpointer pData) {
    auto& sight = *static_cast<BoxSight*>(pData);
    constexpr int kGiveUpTicks = 1000;  // 20 s
    GtkWindow* pBox = MappedMessageBox();
    sight.bFound = sight.bFound || pBox;
    const bool bSeen = pBox && LookAt(pBox, sight);
    if (!bSeen && ++sight.nTicks < kGiveUpTicks) return G_SOURCE_CONTINUE;
    if (pBox) g_signal_handlers_disconnect_by_data(pBox, &sight);
    std::ofstream(sight.seenMark).put('\n');
    sight.bDone = true;
    return G_SOURCE_REMOVE;
}

CAnswerPage& Page() { return theDlg.AnswerPage(); }

// Script lines that wait until the box was looked at, then answer it with Enter.
std::string AnswerOnceSeen(const std::filesystem::path& seenMark) {
    return "for _ in $(seq 1 600); do [ -e '" + seenMark.string() +
           "' ] && break; sleep 0.05; done\n" + RealInput::CloseMessageBoxes(AfxGetAppName().str());
}

class BoxStacking : public WindowTest {
protected:
    // A bank whose questions are all right with one choice, in a folder of its own.
    void LoadBank(int nRight) {
        m_dir = TempDir();
        m_bankDir = m_dir / "bank";
        std::filesystem::create_directories(m_bankDir);
        std::string bytes;
        for (int k = 1; k <= 3; ++k)
            bytes += "\"Q" + std::to_string(k) + "\",\"a\",\"b\",\"c\",\"d\"," +
                     std::to_string(nRight) + ",\"\",0,0\r\n";
        const std::filesystem::path path = m_bankDir / "bank.csv";
        WriteBytes(path.string(), bytes);
        theDlg.SetCurrentFile(path.c_str());
        ASSERT_EQ(theDlg.LoadQuestionFile(theDlg.CurrentFile()), 0);
        WaitUntilMapped(theDlg.GetWxWindow());
        ASSERT_TRUE(WaitFor([] { return Page().GetControl(IDC_NUMBER)->IsShownOnScreen(); }));
        ASSERT_TRUE(RealInput::WaitUntilPlaced(theDlg.GetWxWindow()));
        ASSERT_TRUE(IsFramed(theDlg.GetWxWindow()))
            << "run under a window manager (tests/with_window_manager.sh)";
        // The desktop's text resolution took effect.
        ASSERT_EQ(theDlg.GetWxWindow()->GetClientSize().x, OnDesktop(530));
        TestHooks::SetRealMessageBoxes(true);
    }
    void TearDown() override {
        WindowTest::TearDown();
        theDlg.SetCurrentFile(CString());
    }

    // Watches for the next message box while the script runs, then checks what was seen: the
    // box above `pUnder` and transient for it, and its body painted on the screen, also where
    // it overlaps that window.
    void ExpectBoxAbove(wxWindow* pUnder, const std::string& script) {
        BoxSight sight;
        sight.pUnder = pUnder;
        sight.seenMark = m_dir / "box_seen";
        const guint nMapSignal = g_signal_lookup("map", GTK_TYPE_WIDGET);
        const gulong nHook = g_signal_add_emission_hook(nMapSignal, 0, OnMap, &sight, nullptr);
        const guint nSource = g_timeout_add(20, LookAtBox, &sight);
        const int nStatus = RealInput::Run(script + AnswerOnceSeen(sight.seenMark));
        if (!sight.bDone) g_source_remove(nSource);
        g_signal_remove_emission_hook(nMapSignal, nHook);
        ASSERT_EQ(nStatus, 0);
        ASSERT_TRUE(sight.bFound) << "no message box came up";
        const int nBox = PlaceInStacking(sight.stacking, sight.box);
        const int nUnder = PlaceInStacking(sight.stacking, sight.under);
        ASSERT_GE(nUnder, 0) << "the window below is not managed";
        ASSERT_GE(nBox, 0) << "the box is not managed";
        EXPECT_GT(nBox, nUnder) << "stacked below the window it speaks for";
        EXPECT_EQ(sight.transientFor, std::vector<XID>{sight.under});
        EXPECT_GE(sight.alikeWhole, 0.95) << "the box's body is not what the screen shows";
        // The box is placed over the window it belongs to, so that the overlap tells which of
        // the two the screen shows there.
        EXPECT_GT(sight.overlap.width * sight.overlap.height, 0);
        EXPECT_GE(sight.alikeOverlap, 0.95) << "the window below shows through the box";
    }

    std::filesystem::path m_dir;
    std::filesystem::path m_bankDir;
};

std::string ClickOn(int nID) {
    return "xdotool mousemove " + RealInput::AtCentre(Page().GetControl(nID)) + " click 1\n";
}

TEST_F(BoxStacking, AWrongAnswerIsToldAboveTheMainWindow) {
    ASSERT_NO_FATAL_FAILURE(LoadBank(0));
    ExpectBoxAbove(theDlg.GetWxWindow(), ClickOn(IDC_NUMBER) + "xdotool key --delay 80 b Return\n");
    EXPECT_EQ(Messages(), "不正解\n");
}

TEST_F(BoxStacking, AFailedSaveAtATestsEndIsReportedAboveTheResult) {
    ASSERT_NO_FATAL_FAILURE(LoadBank(0));
    // The save at the test's end cannot create its files.
    std::filesystem::remove_all(m_bankDir);
    theDlg.OptionsInForce().testCount = 2;
    theDlg.OnCommand(ID_MODE_TEST);
    ASSERT_EQ(theApp.m_nMode, MODE_TEST);
    ASSERT_EQ(RealInput::Run(ClickOn(IDC_NUMBER) + "xdotool key --delay 80 a Return\n"), 0);
    ASSERT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
    // The last answer ends the test: the result comes up, the save fails.
    ExpectBoxAbove(Page().m_resultDlg.GetWxWindow(), "xdotool key --delay 80 a Return\n");
    EXPECT_EQ(theApp.m_nMode, MODE_ANSWER);
    ASSERT_EQ(TestHooks::MessageBoxes().size(), 1u) << Messages();
    EXPECT_EQ(Messages().rfind("ファイルを保存できませんでした。", 0), 0u) << Messages();
    EXPECT_TRUE(IsShown(Page().m_resultDlg));
}

TEST_F(BoxStacking, ATimeOutWhileTheGraphIsOnTopIsReportedAboveTheGraph) {
    // Choice (A) stays picked, and every question wants (D).
    ASSERT_NO_FATAL_FAILURE(LoadBank(3));
    ASSERT_EQ(Page().m_nChoice, 0);
    theDlg.OnCommand(ID_VIEW_GRAPH);
    wxWindow* pGraph = theDlg.GraphDialog().GetWxWindow();
    WaitUntilMapped(pGraph);
    ASSERT_TRUE(RealInput::WaitUntilPlaced(pGraph));
    theDlg.OptionsInForce().testCount = 1;
    theDlg.OptionsInForce().timeLimit = 1;
    theDlg.OnCommand(ID_MODE_TEST);
    ASSERT_EQ(theApp.m_nMode, MODE_TEST);
    const std::vector<XID> before = ClientStacking();
    ASSERT_GT(PlaceInStacking(before, XidOf(pGraph)),
              PlaceInStacking(before, XidOf(theDlg.GetWxWindow())))
        << "the graph lies on top";
    // Nobody answers: the countdown runs out.
    ExpectBoxAbove(pGraph, "");
    ASSERT_EQ(TestHooks::MessageBoxes().size(), 1u) << Messages();
    EXPECT_EQ(Messages(), "不正解\n");
}

}  // namespace
