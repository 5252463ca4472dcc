// The graph said in words: the tests shown with the last and best score, and the bar page's
// questions with the one missed most.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "bank/CMerixData.h"
#include "bank/GraphSummary.h"
#include "text/CodePage.h"

namespace {

struct Case {
    const char* pszWhat;
    long nRateCount;
    std::vector<std::pair<int, int>> history;  // index, score
    std::vector<std::pair<int, int>> counts;   // answered, right per question
    unsigned long nPageStart;
    const char* pszSummary;  // UTF-8
};

TEST(GraphSummary, SaysTheTestsAndThePagesMostMissedQuestion) {
    std::vector<std::pair<int, int>> page2(60, {1, 1});
    page2[57] = {4, 1};
    page2[58] = {5, 2};  // as many missed as the one before it
    page2[12] = {9, 0};  // on the first page
    const Case cases[] = {
        {"nothing yet", 0, {}, {}, 0, "テストの記録はありません。"},
        {"a zero before the first score counts as untaken",
         3,
         {{1, 80}, {2, 60}},
         {{2, 1}, {3, 3}},
         0,
         "テスト 2 回、最新 60 ％、最高 80 ％。問題 1～2、最も間違えた問題 1（正解 1 / 2）。"},
        {"the newest at the ring's end",
         0,
         {{99, 70}},
         {{1, 1}},
         0,
         "テスト 1 回、最新 70 ％、最高 70 ％。問題 1～1、間違えた問題はありません。"},
        {"a zero between scores counts; equals missed: the first",
         5,
         {{0, 50}, {4, 90}},
         page2,
         50,
         "テスト 5 回、最新 90 ％、最高 90 ％。問題 51～60、最も間違えた問題 58（正解 1 / 4）。"},
        {"a page beyond the bank",
         1,
         {{0, 40}},
         {{1, 0}},
         50,
         "テスト 1 回、最新 40 ％、最高 40 ％。"},
    };
    for (const Case& c : cases) {
        CMerixData data;
        data.m_nRateCount = static_cast<int>(c.nRateCount);
        for (const auto& [nIndex, nScore] : c.history) data.m_rateHistory[nIndex] = nScore;
        for (const auto& [nAnswered, nRight] : c.counts)
            data.AddQuestion(new CQuestion("q", "a", "b", "c", "d", 0, "", nAnswered, nRight));
        EXPECT_EQ(CodePage::ToUtf8(GraphSummary(data, static_cast<unsigned>(c.nPageStart))),
                  c.pszSummary)
            << c.pszWhat;
    }
}

}  // namespace
