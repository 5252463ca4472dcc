/*
 * Puts the graph's two charts into words: first the score history, then the questions of the bar
 * page. The ring is unrolled into a local array so that leading zeros can be dropped, and the page
 * is then scanned once for the largest miss count. A page start at or past the bank's end leaves
 * only the history part.
 */
#include "bank/GraphSummary.h"

#include <algorithm>

#include "bank/CMerixData.h"
#include "text/CodePage.h"

namespace {

// The chart draws the 99 tests before the running one.
constexpr int kDrawnTests = kRateHistorySize - 1;

}  // namespace

CString GraphSummary(const CMerixData& data, unsigned nPageStart) {
    const size_t nSlot = data.RateSlot();
    // Oldest first.
    int scores[kDrawnTests];
    // Skips the running test's slot: with nSlot 5, i = 0 reads entry 6 and i = 98 reads entry 4,
    // the newest.
    for (int i = 0; i < kDrawnTests; ++i)
        scores[i] = data.m_rateHistory[(nSlot + 1 + static_cast<size_t>(i)) % kRateHistorySize];
    const int* const pFirst =
        std::find_if(std::begin(scores), std::end(scores), [](int nScore) { return nScore != 0; });
    // Zeros after the first nonzero score still count as tests; an all-zero history gives 0.
    const auto nTests = static_cast<int>(std::cend(scores) - pFirst);
    CString summary;
    if (nTests == 0) {
        summary = CodePage::FromUtf8("テストの記録はありません。");
    } else {
        summary.Format("%d", nTests);
        summary = CodePage::FromUtf8("テスト ") + summary;
        CString scoresText;
        scoresText.Format("%d", scores[kDrawnTests - 1]);
        summary += CodePage::FromUtf8(" 回、最新 ") + scoresText;
        scoresText.Format("%d", *std::max_element(pFirst, std::cend(scores)));
        summary += CodePage::FromUtf8(" ％、最高 ") + scoresText + CodePage::FromUtf8(" ％。");
    }
    const auto nCount = static_cast<unsigned>(data.GetQuestionCount());
    if (nPageStart >= nCount) return summary;
    // nPageStart is below nCount here, so adding 50 cannot wrap.
    const unsigned nEnd = std::min(nPageStart + 50, nCount);
    CString range;
    range.Format("%u", nPageStart + 1);
    summary += CodePage::FromUtf8("問題 ") + range;
    range.Format("%u", nEnd);
    summary += CodePage::FromUtf8("～") + range;
    int nMost = -1;
    int nMostMissed = 0;
    for (unsigned i = nPageStart; i < nEnd; ++i) {
        const CQuestion* pQuestion = data.GetQuestion(static_cast<int>(i));
        const int nMissed = pQuestion->m_nAnswered - pQuestion->m_nCorrect;
        // A question without misses cannot pass the starting 0, so nMost stays -1 when nothing was
        // missed.
        if (nMissed > nMostMissed) {
            nMostMissed = nMissed;
            nMost = static_cast<int>(i);
        }
    }
    if (nMost < 0) return summary + CodePage::FromUtf8("、間違えた問題はありません。");
    const CQuestion* pMost = data.GetQuestion(nMost);
    CString most;
    most.Format("%d", nMost + 1);
    summary += CodePage::FromUtf8("、最も間違えた問題 ") + most;
    most.Format("%d / %d", pMost->m_nCorrect, pMost->m_nAnswered);
    return summary + CodePage::FromUtf8("（正解 ") + most + CodePage::FromUtf8("）。");
}
