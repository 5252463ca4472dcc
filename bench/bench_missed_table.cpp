// Filling the most-missed list's report control with a million rows and drawing it: the
// program's list, whose rows a screen reader reads as a table (with a screen's worth of cells
// read before each fill, so that the fill lets go of them), against the same toolkit list
// without the table in the same run. Needs an X server (DISPLAY).

#include <atk/atk.h>
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/CListCtrl.h"
#include "platform/CWinApp.h"

using Clock = std::chrono::steady_clock;

namespace {

constexpr long kRows = 1000000;
constexpr int kColumns = 4;
constexpr int kRowsInSight = 20;

std::wstring Cell(long nRow, int nColumn) {
    return std::to_wstring(nRow + 1) + L" / " + std::to_wstring(nColumn);
}

// The generic list as the program had it before: virtual report rows, no table.
class PlainList : public wxListCtrl {
public:
    explicit PlainList(wxWindow* pParent)
        : wxListCtrl(pParent, wxID_ANY, wxPoint(0, 0), wxSize(500, 400),
                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxBORDER_THEME) {}

protected:
    wxString OnGetItemText(long nItem, long nColumn) const override {
        return Cell(nItem, static_cast<int>(nColumn));
    }
};

wxFrame* Frame() {
    static wxFrame* pFrame = [] {
        auto* pNew = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(520, 420));
        pNew->Show();
        return pNew;
    }();
    return pFrame;
}

bool StartWindowSystem() {
    static int argc = 1;
    static char arg0[] = "bench_missed_table";
    static char* argv[] = {arg0, nullptr};
    static const bool bStarted = std::getenv("DISPLAY") && InitWindowSystem(argc, argv);
    return bStarted;
}

wxWindow* RowsOf(wxWindow* pList) {
    for (wxWindow* pChild : pList->GetChildren())
        if (pChild->AcceptsFocus()) return pChild;
    return pList;
}

// Milliseconds from the row count's change to the rows drawn on the screen, the middle row
// selected; the list held the rows before, as when it is rebuilt after an answer.
double FillMs(wxWindow* pList, const std::function<void()>& before,
              const std::function<void(long)>& fill) {
    int nPaints = 0;
    wxWindow* pRows = RowsOf(pList);
    const auto counted = [&nPaints](wxPaintEvent& event) {
        ++nPaints;
        event.Skip();
    };
    pRows->Bind(wxEVT_PAINT, counted);
    const auto drawn = [&nPaints] {
        const Clock::time_point limit = Clock::now() + std::chrono::seconds(5);
        for (nPaints = 0; nPaints == 0 && Clock::now() < limit;) wxTheApp->Yield(true);
    };
    fill(kRows);
    drawn();
    before();
    const Clock::time_point start = Clock::now();
    fill(kRows);
    drawn();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    pRows->Unbind(wxEVT_PAINT, counted);
    return ms;
}

// What a screen reader reads of the rows in sight.
void ReadCells(wxWindow* pList) {
    AtkObject* pTable = gtk_widget_get_accessible(RowsOf(pList)->GetConnectWidget());
    if (!ATK_IS_TABLE(pTable)) return;
    for (int nRow = 0; nRow < kRowsInSight; ++nRow)
        for (int nColumn = 0; nColumn < kColumns; ++nColumn)
            if (AtkObject* pCell = atk_table_ref_at(ATK_TABLE(pTable), nRow, nColumn)) {
                benchmark::DoNotOptimize(atk_object_get_name(pCell));
                g_object_unref(pCell);
            }
}

// The time is the program's fill; counters: both fills in milliseconds and their ratio.
void BM_MissedTableFillAgainstPlainList(benchmark::State& state) {
    if (!StartWindowSystem()) {
        state.SkipWithError("no X display");
        return;
    }
    auto* pPlain = new PlainList(Frame());
    for (int i = 0; i < kColumns; ++i) pPlain->InsertColumn(i, "heading", wxLIST_FORMAT_LEFT, 120);
    CListCtrl ours;
    ours.Attach(CListCtrl::CreateReportList(Frame(), wxID_ANY, 0, 0, 500, 400));
    for (int i = 0; i < kColumns; ++i) ours.InsertColumn(i, "heading", LVCFMT_LEFT, 120);
    ours.SetCallbacks(Cell, {}, {});
    std::vector<double> plain, table;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
        pPlain->Show();
        ours.GetWxWindow()->Hide();
        plain.push_back(FillMs(
            pPlain, [] {},
            [pPlain](long nRows) {
                pPlain->SetItemCount(nRows);
                pPlain->Refresh();
                pPlain->SetItemState(nRows / 2, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                     wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
                pPlain->EnsureVisible(nRows / 2);
            }));
        pPlain->Hide();
        wxWindow* pOurs = ours.GetWxWindow();
        pOurs->Show();
        table.push_back(FillMs(
            pOurs, [pOurs] { ReadCells(pOurs); },
            [&ours](long nRows) {
                ours.SetItemCountEx(nRows);
                ours.SetSelectedRow(nRows / 2);
            }));
        state.SetIterationTime(table.back() / 1e3);
    }
    // Medians: the machine's other work comes and goes.
    const auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    state.counters["plain_ms"] = median(plain);
    state.counters["table_ms"] = median(table);
    state.counters["ratio"] = median(table) / median(plain);
    pPlain->Destroy();
}

BENCHMARK(BM_MissedTableFillAgainstPlainList)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (StartWindowSystem()) {
        Frame()->Destroy();
        ShutdownWindowSystem();
    }
    return 0;
}
