/*
 * Steps and limits question numbers for both pages, on indexes from 0 and box numbers from 1.
 */
#include "pages/PageNavigation.h"

#include <algorithm>
#include <cstdlib>

#include "platform/CDataExchange.h"

namespace {

constexpr unsigned kNumberBoxLimit = 10000;

}  // namespace

bool StepToNext(unsigned& nIndex, unsigned nCount) {
    // The count is tested first, as 0 - 1 would wrap to the largest unsigned value.
    if (nCount == 0 || nIndex >= nCount - 1) return false;
    ++nIndex;
    return true;
}

bool StepToPrevious(unsigned& nIndex) {
    if (nIndex == 0) return false;
    --nIndex;
    return true;
}

bool TakeJump(unsigned& nNumber, const CString& strTotal) {
    if (nNumber == 0) return false;
    const unsigned total = static_cast<unsigned>(std::strtoul(strTotal, nullptr, 10));
    if (nNumber >= total) nNumber = total;
    return true;
}

void DDX_QuestionNumber(CDataExchange* pDX, int nIDC, unsigned& nNumber, unsigned nCount) {
    DDX_Text(pDX, nIDC, nNumber);
    // A bank of 300 allows up to 10000, one of 12000 up to 12000.
    DDV_MinMaxUInt(pDX, nNumber, 0, std::max(kNumberBoxLimit, nCount));
}
