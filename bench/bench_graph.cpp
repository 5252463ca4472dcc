// A page turn of the statistics graph: laying out the last page of a 1 000 000-question bank
// against laying out its first page, interleaved in rounds of the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bank/CMerixData.h"
#include "bank/GraphGeometry.h"

namespace {

constexpr int kQuestions = 1000000;
constexpr int kClientWidth = 387;  // the graph window's client area
constexpr int kClientHeight = 606;
constexpr int kLayoutsPerRound = 50;

const CMerixData& LargeBank() {
    static const CMerixData* const pBank = [] {
        auto* pData = new CMerixData;
        pData->m_questions.reserve(kQuestions);
        for (int i = 0; i < kQuestions; ++i)
            pData->AddQuestion(new CQuestion("q", "a", "b", "c", "d", i % 4, "", i % 9, i % 5));
        return pData;
    }();
    return *pBank;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Seconds per layout of the page, and its number of drawing operations.
double TimeLayouts(const CMerixData& bank, unsigned nPageStart, size_t& nOps) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kLayoutsPerRound; ++i) {
        const GraphDrawing drawing = LayOutGraph(kClientWidth, kClientHeight, bank, nPageStart);
        nOps = drawing.ops.size();
        benchmark::DoNotOptimize(drawing.ops.data());
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / kLayoutsPerRound;
}

// The time is the last page's; "ratio" is the median over rounds of last page / first page.
void BM_GraphPageTurnAtTheEnd(benchmark::State& state) {
    const CMerixData& bank = LargeBank();
    const unsigned nLastPage = (kQuestions - 1) / 50 * 50;
    size_t nOpsFirst = 0, nOpsLast = 0;
    TimeLayouts(bank, 0, nOpsFirst);  // each once untimed
    TimeLayouts(bank, nLastPage, nOpsLast);
    std::vector<double> ratios, firsts, lasts;
    while (state.KeepRunning()) {
        const double tFirst = TimeLayouts(bank, 0, nOpsFirst);
        const double tLast = TimeLayouts(bank, nLastPage, nOpsLast);
        state.SetIterationTime(tLast);
        firsts.push_back(tFirst * 1e6);
        lasts.push_back(tLast * 1e6);
        ratios.push_back(tLast / tFirst);
    }
    state.counters["first_us"] = Median(firsts);
    state.counters["last_us"] = Median(lasts);
    state.counters["ratio"] = Median(ratios);
    state.counters["ops_first"] = static_cast<double>(nOpsFirst);
    state.counters["ops_last"] = static_cast<double>(nOpsLast);
}

BENCHMARK(BM_GraphPageTurnAtTheEnd)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
