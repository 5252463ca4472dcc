#include "bank/TestDraw.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <queue>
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

unsigned CTestRandom::Next30() {
    const auto high = static_cast<unsigned>(Next());
    return (high << 15) | static_cast<unsigned>(Next());
}

unsigned DrawBelow(CTestRandom& random, unsigned nRange) {
    return nRange <= kTestRandomRange ? static_cast<unsigned>(random.Next()) % nRange
                                      : random.Next30() % nRange;
}

std::vector<int> DrawTestOrder(unsigned nBankSize, unsigned nTestCount, unsigned seed) {
    const unsigned nDraw = std::min(nTestCount, nBankSize);
    CTestRandom random(seed);
    return nBankSize <= kTestRandomRange ? DrawFromSmallBank(nBankSize, nDraw, random)
                                         : DrawFromLargeBank(nBankSize, nDraw, random);
}

std::vector<int> DrawWeakFirstOrder(unsigned nBankSize,
                                    const std::function<double(unsigned)>& scoreOf,
                                    unsigned nTestCount, unsigned seed) {
    const unsigned nDraw = std::min(nTestCount, nBankSize);
    if (nDraw == 0) return {};

    // The k-th highest score, the cut: the k highest kept in a heap whose top is the lowest.
    std::priority_queue<double, std::vector<double>, std::greater<>> highest;
    for (unsigned i = 0; i < nBankSize; ++i) {
        const double score = scoreOf(i);
        if (highest.size() < nDraw) {
            highest.push(score);
        } else if (score > highest.top()) {
            highest.pop();
            highest.push(score);
        }
    }
    const double cut = highest.top();
    unsigned nAtCut = 0;  // of the k, those scored at the cut
    for (; !highest.empty() && highest.top() == cut; highest.pop()) ++nAtCut;

    // Every question above the cut, and nAtCut of those at it chosen uniformly as they come
    // (reservoir sampling); no array as large as the bank is made.
    struct Ranked {
        double score;
        unsigned index;
    };
    std::vector<Ranked> asked;
    asked.reserve(nDraw);
    std::vector<unsigned> atCut;
    atCut.reserve(nAtCut);
    CTestRandom random(seed);
    unsigned nSeenAtCut = 0;
    for (unsigned i = 0; i < nBankSize; ++i) {
        const double score = scoreOf(i);
        if (score > cut) {
            asked.push_back({score, i});
        } else if (score == cut) {
            if (nSeenAtCut < nAtCut) {
                atCut.push_back(i);
            } else {
                const unsigned slot = DrawBelow(random, nSeenAtCut + 1);
                if (slot < nAtCut) atCut[slot] = i;
            }
            ++nSeenAtCut;
        }
    }
    for (unsigned index : atCut) asked.push_back({cut, index});

    // In a random order, then by score: equal scores keep that order.
    for (unsigned i = nDraw; i > 1; --i) std::swap(asked[i - 1], asked[DrawBelow(random, i)]);
    std::stable_sort(asked.begin(), asked.end(),
                     [](const Ranked& a, const Ranked& b) { return a.score > b.score; });

    std::vector<int> order;
    order.reserve(nDraw);
    for (const Ranked& r : asked) order.push_back(static_cast<int>(r.index + 1));
    return order;
}
