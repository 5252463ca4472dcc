// The window layer's own promises: timers reach OnTimer, modal runs end with their result and
// let timers tick meanwhile.

#include <wx/app.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <chrono>
#include <functional>
#include <thread>

#include "WindowTest.h"
#include "platform/MessageBox.h"

namespace {

// The static is built on the first call and lives until the program ends, so the reference stays
// good for every dialog made from it.
const DialogTemplate& TinyTemplate() {
    static const DialogTemplate t{
        901,
        "Tiny",
        80,
        40,
        DialogFont::ShellDlg8,
        DS_CAPTION | DS_SYSMENU,
        nullptr,
        {{IDOK, ControlKind::DefPushButton, "OK", 10, 10, 40, 14, CS_TABSTOP}}};
    return t;
}

// Keeps the number of ticks and the id of the last one, for a test to read after pumping events;
// OnTimer does nothing else.
class TickCounter : public CDialog {
public:
    TickCounter() : CDialog(TinyTemplate()) {}
    void OnTimer(UINT_PTR nIDEvent) override {
        ++m_nTicks;
        m_nLastId = nIDEvent;
    }
    int m_nTicks = 0;
    UINT_PTR m_nLastId = 0;
};

// Runs the event loop until the condition holds or the time has passed.
bool PumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(2)) {
    // The steady clock never jumps when the system time is set, so the limit holds.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tried before the first pump, so one that already holds returns at once
    // without handling any event.
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        PumpWindowEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked afresh, since the last pump may have fulfilled the condition just as the time ran out.
    return done();
}

using WindowLayer = WindowTest;

}  // namespace

TEST_F(WindowLayer, TimerTicksReachOnTimerUntilKilled) {
    TickCounter counter;
    ASSERT_TRUE(counter.Create(&theDlg));
    EXPECT_EQ(counter.SetTimer(1, 20), 1u);
    EXPECT_TRUE(PumpUntil([&] { return counter.m_nTicks >= 3; }));
    EXPECT_EQ(counter.m_nLastId, 1u);
    EXPECT_TRUE(counter.KillTimer(1));
    EXPECT_FALSE(counter.KillTimer(1));
    const int ticks = counter.m_nTicks;
    // The condition never holds, so this pumps for the full 150 ms. That is about seven periods of
    // the 20 ms timer, enough for one still running to raise the count.
    PumpUntil([] { return false; }, std::chrono::milliseconds(150));
    EXPECT_EQ(counter.m_nTicks, ticks);
}

// Ends its modal run once another window's timer has ticked a few times.
class WaitsForTicks : public TickCounter {
public:
    // Only a reference is kept, so the watched counter must outlive this dialog.
    explicit WaitsForTicks(const TickCounter& watched) : m_watched(watched) {}
    BOOL OnInitDialog() override {
        SetTimer(2, 10);
        return TickCounter::OnInitDialog();
    }
    // The base's OnTimer is not called, so this dialog's own m_nTicks stays 0. Its ticks only
    // serve to look at the other window's count, and the state is noted before EndDialog, while
    // the run still holds.
    void OnTimer(UINT_PTR /*nIDEvent*/) override {
        if (m_watched.m_nTicks < 3) return;
        m_nTicksSeen = m_watched.m_nTicks;
        // The run lets no other window take input.
        m_bWasModal = !theDlg.GetWxWindow()->IsEnabled();
        EndDialog(7);
    }
    const TickCounter& m_watched;
    int m_nTicksSeen = 0;
    bool m_bWasModal = false;
};

TEST_F(WindowLayer, ModalRunEndsWithItsResultAndTimersTickMeanwhile) {
    TickCounter owner;
    ASSERT_TRUE(owner.Create(&theDlg));
    owner.SetTimer(1, 20);
    WaitsForTicks modal(owner);
    // The call returns only after the owner has ticked three times, so it can end only if the
    // modal run delivers timers to other windows as well as its own.
    EXPECT_EQ(modal.DoModal(), 7);
    EXPECT_GE(modal.m_nTicksSeen, 3);
    EXPECT_TRUE(modal.m_bWasModal);
    EXPECT_FALSE(modal.IsCreated()) << "the window is gone when the run returns";
    owner.KillTimer(1);
}

TEST_F(WindowLayer, CloseBoxOfAModalDialogCancelsIt) {
    TickCounter modal;
    // Queued beforehand because DoModal does not return until the dialog ends; the call runs from
    // the event loop of the modal run, when there is a window to close.
    wxTheApp->CallAfter([&] { modal.GetWxWindow()->Close(); });
    EXPECT_EQ(modal.DoModal(), IDCANCEL);
}

TEST_F(WindowLayer, ErrorIconIsGivenOnlyWhenAsked) {
    AfxMessageBox("plain");
    AfxMessageBox("error", MB_ICONERROR);
    // The count is asserted first because the lines below index both entries.
    ASSERT_EQ(TestHooks::MessageBoxes().size(), 2u);
    EXPECT_EQ(TestHooks::MessageBoxes()[0].nType, MB_OK);
    EXPECT_EQ(TestHooks::MessageBoxes()[1].nType, MB_ICONERROR);
    EXPECT_EQ(TestHooks::MessageBoxes()[1].caption, CString("merix_window_tests"));
}
