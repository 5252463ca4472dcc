#pragma once
// The end of a timed test: the result dialog's text and the step into the score history.

#include "bank/CMerixData.h"
#include "text/CString.h"

// The whole result text of the test just finished: the header, one row per drawn question,
// then the count of right answers and the percentage. Must run before RecordTestResult,
// while the history entry at m_nRateCount still holds the test's count.
// A choice or correct-choice index outside 0..3 prints "?" in place of the letter; so does
// anything a broken state would have to read outside the lists or the bank (a missing
// choice or flag, a drawn number that is not in the bank, whose counts then print as 0/0).
CString BuildResultText(const CMerixData& data);

// The test's percentage of right answers, truncated: the count in the history entry at
// m_nRateCount over the number of drawn questions; 0 when nothing was drawn.
int TestPercentage(const CMerixData& data);

// Replaces the running count by nPercent and advances m_nRateCount around the ring of 100.
// Both functions take an m_nRateCount outside 0..99 modulo 100, never indexing past the ring.
void RecordTestResult(CMerixData& data, int nPercent);
