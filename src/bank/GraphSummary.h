#pragma once
// What the statistics graph shows, said in words for a listener who cannot see it.

#include "text/CString.h"

class CMerixData;

// The tests the line chart shows (from the oldest score above 0 on: earlier entries lie on the
// base line like tests never taken), the last and the best percentage, the bar page's questions
// and the one missed most among them (the first of equals), in the program's code page.
CString GraphSummary(const CMerixData& data, unsigned nPageStart);
