#include "bank/TestDraw.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

// Draws in a row that may hit numbers already drawn before a large bank's draw steps forward.
constexpr unsigned kHitsBeforeStepping = 64;

// The first number after r, wrapping past the last, that is not drawn yet; one must be left.
unsigned NextUndrawn(const std::vector<bool>& drawn, unsigned r) {
    const auto from = drawn.begin() + static_cast<std::ptrdiff_t>(r) + 1;
    auto it = std::find(from, drawn.end(), false);
    if (it == drawn.end()) it = std::find(drawn.begin(), from, false);
    return static_cast<unsigned>(it - drawn.begin());
}

// The draw as it has always been: a bank this small never needs stepping forward.
std::vector<int> DrawFromSmallBank(unsigned nBankSize, unsigned nDraw, CTestRandom& random) {
    std::vector<int> order;
    order.reserve(nDraw);
    std::vector<bool> drawn(nBankSize, false);
    while (order.size() < nDraw) {
        const unsigned r = DrawBelow(random, nBankSize);
        if (drawn[r]) continue;
        drawn[r] = true;
        order.push_back(static_cast<int>(r + 1));
    }
    return order;
}

std::vector<int> DrawFromLargeBank(unsigned nBankSize, unsigned nDraw, CTestRandom& random) {
    std::vector<int> order;
    order.reserve(nDraw);
    std::vector<bool> drawn(nBankSize, false);
    unsigned nHitsInARow = 0;
    while (order.size() < nDraw) {
        unsigned r = DrawBelow(random, nBankSize);
        if (drawn[r]) {
            if (++nHitsInARow < kHitsBeforeStepping) continue;
            r = NextUndrawn(drawn, r);
        }
        nHitsInARow = 0;
        drawn[r] = true;
        order.push_back(static_cast<int>(r + 1));
    }
    return order;
}

}  // namespace

int CTestRandom::Next() {
    m_state = m_state * 214013U + 2531011U;  // wraps modulo 2^32
    return static_cast<int>((m_state >> 16) & 0x7FFFU);
}

unsigned DrawBelow(CTestRandom& random, unsigned nRange) {
    if (nRange <= kTestRandomRange) return static_cast<unsigned>(random.Next()) % nRange;
    const auto high = static_cast<unsigned>(random.Next());
    const auto low = static_cast<unsigned>(random.Next());
    return ((high << 15) | low) % nRange;
}

std::vector<int> DrawTestOrder(unsigned nBankSize, unsigned nTestCount, unsigned seed) {
    const unsigned nDraw = std::min(nTestCount, nBankSize);
    CTestRandom random(seed);
    return nBankSize <= kTestRandomRange ? DrawFromSmallBank(nBankSize, nDraw, random)
                                         : DrawFromLargeBank(nBankSize, nDraw, random);
}

std::vector<int> DrawWeakFirstOrder(const std::vector<double>& missScores, unsigned nTestCount,
                                    unsigned seed) {
    struct Ranked {
        double score;
        unsigned shuffledAt;  // decides between equal scores
        unsigned index;
    };
    const auto nBankSize = static_cast<unsigned>(missScores.size());
    std::vector<Ranked> ranked(nBankSize);
    for (unsigned i = 0; i < nBankSize; ++i) ranked[i] = {missScores[i], 0, i};

    CTestRandom random(seed);
    for (unsigned i = nBankSize; i > 1; --i) std::swap(ranked[i - 1], ranked[DrawBelow(random, i)]);
    for (unsigned i = 0; i < nBankSize; ++i) ranked[i].shuffledAt = i;

    // Only the first k are ordered, so a short test of a large bank costs O(n + k log k).
    const auto first = [](const Ranked& a, const Ranked& b) {
        return a.score != b.score ? a.score > b.score : a.shuffledAt < b.shuffledAt;
    };
    const auto nDraw = static_cast<std::ptrdiff_t>(std::min(nTestCount, nBankSize));
    std::nth_element(ranked.begin(), ranked.begin() + nDraw, ranked.end(), first);
    std::sort(ranked.begin(), ranked.begin() + nDraw, first);

    std::vector<int> order;
    order.reserve(static_cast<size_t>(nDraw));
    for (auto it = ranked.begin(); it != ranked.begin() + nDraw; ++it)
        order.push_back(static_cast<int>(it->index + 1));
    return order;
}
