#include "bank/TestDraw.h"

#include <algorithm>

int CTestRandom::Next() {
    m_state = m_state * 214013U + 2531011U;  // wraps modulo 2^32
    return static_cast<int>((m_state >> 16) & 0x7FFFU);
}

std::vector<int> DrawTestOrder(unsigned nBankSize, unsigned nTestCount, unsigned seed) {
    const unsigned nReachable = std::min(nBankSize, kTestRandomRange);
    const unsigned nDraw = std::min(nTestCount, nReachable);

    std::vector<int> order;
    order.reserve(nDraw);
    std::vector<bool> drawn(nReachable, false);
    CTestRandom random(seed);
    while (order.size() < nDraw) {
        const unsigned r = static_cast<unsigned>(random.Next()) % nBankSize;
        if (drawn[r]) continue;
        drawn[r] = true;
        order.push_back(static_cast<int>(r + 1));
    }
    return order;
}
