#pragma once
// The bookkeeping of a timed test in the run-wide data: the draw, the start, each answer, the
// countdown's seconds and the end. No window code: the answer page and the main window show it.

#include "bank/CMerixData.h"
#include "text/CString.h"

// The seconds per test question before any setting, and in place of a limit of 0.
constexpr unsigned kDefaultTimeLimit = 30;

// Test mode, with min(nTestCount, bank size) questions drawn into m_testOrder: at random
// (DrawTestOrder), or with bWeakFirst those of the highest miss scores (DrawWeakFirstOrder).
void DrawTest(CMerixData& data, unsigned nTestCount, unsigned seed, bool bWeakFirst);

// The drawn test begins: its history entry counts right answers from 0, and the choices and
// flags of the test before are let go of.
void BeginTest(CMerixData& data);

// The limit a test starts with: 0 would time out every question at its first second.
unsigned TestTimeLimit(unsigned nTimeLimit);

// The seconds left after one countdown step. A limit of 0 set during a test reaches the next
// question as it is, so the seconds stop at 0 rather than wrap.
unsigned CountDown(unsigned nTimeLeft);

// The bank index of the drawn question at nTestPos; callers keep nTestPos within the draw.
unsigned TestQuestionIndex(const CMerixData& data, unsigned nTestPos);

// What one answer did to the test.
struct TestAnswer {
    enum Step {
        Stale,  // nothing recorded: the bank changed under the test, which has to end
        Next,   // recorded; the test goes on at nTestPos + 1
        Last,   // recorded; that was the last drawn question
    };
    Step step = Stale;
    bool right = false;
};

// Records nChoice as the answer to the drawn question at nTestPos: the choice given, the
// question's counts, the right-or-wrong flag and, when right, one more in the history entry.
TestAnswer RecordTestAnswer(CMerixData& data, unsigned nTestPos, int nChoice);

// The finished test: returns its result text, then its count in the history becomes its
// percentage and the history position moves on.
CString FinishTest(CMerixData& data);
