#pragma once
// Browsing the bank on a page, the same on both pages: next, previous, the number box's jump and
// the numbers the box takes.

#include "text/CString.h"

class CDataExchange;

// Moves nIndex to the next question of a bank of nCount; false, leaving it, at the last question
// or in an empty bank.
bool StepToNext(unsigned& nIndex, unsigned nCount);

// Moves nIndex to the previous question; false, leaving it, at the first.
bool StepToPrevious(unsigned& nIndex);

// The number box's jump: false for a 0 (nothing to jump to); otherwise nNumber is made at most
// the total the page shows, which is the bank's size at the page's last refresh (0 for an empty
// bank).
bool TakeJump(unsigned& nNumber, const CString& strTotal);

// The number box (nIDC) and its range: 0 to 10000, or to the number of questions where the bank
// holds more, so that every question of a large bank can be shown, answered and tested.
void DDX_QuestionNumber(CDataExchange* pDX, int nIDC, unsigned& nNumber, unsigned nCount);
