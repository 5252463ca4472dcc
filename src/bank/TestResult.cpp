/*
 * Turns a finished test's lists into the result text and closes the test in the score history.
 * Until then the history entry at RateSlot holds the count of right answers; BuildResultText and
 * TestPercentage read it there, and RecordTestResult overwrites it with the percentage and moves
 * the slot on. A percentage asked for after that would be worked out from another entry.
 */
#include "bank/TestResult.h"

#include <cstdint>
#include <limits>
#include <string>

#include "text/CodePage.h"

namespace {

char ChoiceLetter(int nIndex) { return nIndex >= 0 && nIndex < 4 ? "ABCD"[nIndex] : '?'; }

// Drawn numbers count from 1 and GetQuestion from 0, so number 1 gives question 0; a number
// outside the bank gives null.
const CQuestion* DrawnQuestion(const CMerixData& data, size_t i) {
    const int number = data.m_testOrder[i];
    if (number < 1 || number > data.GetQuestionCount()) return nullptr;
    return data.GetQuestion(number - 1);
}

}  // namespace

CString BuildResultText(const CMerixData& data) {
    CString result = CodePage::FromUtf8("\t解 答 \t 正 解 \t 結 果\r\n");

    for (size_t i = 0; i < data.m_testOrder.size(); ++i) {
        const CQuestion* question = DrawnQuestion(data, i);
        const char given = i < data.m_testChoice.size() ? ChoiceLetter(data.m_testChoice[i]) : '?';
        const char correct = question ? ChoiceLetter(question->m_nAnswer) : '?';
        char mark = '?';
        if (i < data.m_testCorrect.size()) mark = data.m_testCorrect[i] ? '0' : 'X';

        CString row;
        row.Format("%zu:\t   %c \t    %c \t    %c\t%d/%d\r\n", i + 1, given, correct, mark,
                   question ? question->m_nCorrect : 0, question ? question->m_nAnswered : 0);
        result += row;
    }

    const int nRight = data.m_rateHistory[data.RateSlot()];
    result += CodePage::FromUtf8("正解数：");
    result += std::to_string(nRight).c_str();
    result += CodePage::FromUtf8(" （");
    result += std::to_string(TestPercentage(data)).c_str();
    result += CodePage::FromUtf8(" ％)\n");
    return result;
}

int TestPercentage(const CMerixData& data) {
    const size_t nDrawn = data.m_testOrder.size();
    if (nDrawn == 0) return 0;
    const int64_t nRight = data.m_rateHistory[data.RateSlot()];
    // 64 bits: 100 × a count near INT_MAX must not wrap.
    const int64_t percent = 100 * nRight / static_cast<int64_t>(nDrawn);
    // With one question drawn, a count of 2147483647 gives 214748364700, which an int cannot hold.
    if (percent > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (percent < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(percent);
}

void RecordTestResult(CMerixData& data, int nPercent) {
    const size_t slot = data.RateSlot();
    data.m_rateHistory[slot] = nPercent;
    // After slot 99 comes 100 % 100 = 0, so the ring starts over.
    data.m_nRateCount = static_cast<int>((slot + 1) % kRateHistorySize);
}
