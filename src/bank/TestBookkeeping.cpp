/*
 * Carries a test through the shared CMerixData: DrawTest, BeginTest, one RecordTestAnswer per
 * drawn question, then FinishTest. The current history entry serves as the running count of right
 * answers until FinishTest turns it into a percentage, so BeginTest must have zeroed it first.
 */
#include "bank/TestBookkeeping.h"

#include "bank/MissScore.h"
#include "bank/TestDraw.h"
#include "bank/TestResult.h"

void DrawTest(CMerixData& data, unsigned nTestCount, unsigned seed, bool bWeakFirst) {
    data.m_nMode = MODE_TEST;
    if (!bWeakFirst) {
        data.m_testOrder =
            DrawTestOrder(static_cast<unsigned>(data.GetQuestionCount()), nTestCount, seed);
        return;
    }
    // Takes a zero-based bank index, unlike the one-based numbers held in m_testOrder.
    const auto missScoreOf = [&data](unsigned i) {
        const CQuestion& question = *data.m_questions[i];
        return MissScore(question.m_nAnswered, question.m_nCorrect);
    };
    data.m_testOrder = DrawWeakFirstOrder(static_cast<unsigned>(data.m_questions.size()),
                                          missScoreOf, nTestCount, seed);
}

void BeginTest(CMerixData& data) {
    data.m_rateHistory[data.RateSlot()] = 0;
    // Swapping with an empty vector also gives up the memory, which clear would keep.
    std::vector<int>().swap(data.m_testChoice);
    data.m_testCorrect.clear();
}

unsigned TestTimeLimit(unsigned nTimeLimit) {
    return nTimeLimit == 0 ? kDefaultTimeLimit : nTimeLimit;
}

unsigned CountDown(unsigned nTimeLeft) { return nTimeLeft > 0 ? nTimeLeft - 1 : 0; }

unsigned TestQuestionIndex(const CMerixData& data, unsigned nTestPos) {
    return static_cast<unsigned>(data.m_testOrder[nTestPos] - 1);
}

TestAnswer RecordTestAnswer(CMerixData& data, unsigned nTestPos, int nChoice) {
    const std::vector<int>& order = data.m_testOrder;
    // The position is tested before it is used as an index, and the bank size is asked anew
    // because the bank may have shrunk since the draw.
    if (nTestPos >= order.size() || order[nTestPos] < 1 ||
        order[nTestPos] > data.GetQuestionCount()) {
        return {};
    }
    data.m_testChoice.push_back(nChoice);
    CQuestion* pQuestion = data.GetQuestion(order[nTestPos] - 1);
    TestAnswer answer;
    answer.right = nChoice == pQuestion->m_nAnswer;
    pQuestion->CountAnswer(answer.right);
    data.m_testCorrect.push_back(answer.right);
    if (answer.right) ++data.m_rateHistory[data.RateSlot()];
    // With 10 questions drawn, position 8 gives Next and position 9 gives Last.
    answer.step = nTestPos + 1 < order.size() ? TestAnswer::Next : TestAnswer::Last;
    return answer;
}

CString FinishTest(CMerixData& data) {
    // The text shows the count, which the percentage then replaces.
    CString text = BuildResultText(data);
    RecordTestResult(data, TestPercentage(data));
    return text;
}
