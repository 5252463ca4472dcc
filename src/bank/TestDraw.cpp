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

std::vector<int> DrawWeakFirstOrder(const std::vector<double>& missScores, unsigned nTestCount,
                                    unsigned seed) {
    struct Ranked {
        double score;
        unsigned index;
    };
    const auto higher = [](const Ranked& a, const Ranked& b) { return a.score > b.score; };
    const auto nBankSize = static_cast<unsigned>(missScores.size());
    const unsigned nDraw = std::min(nTestCount, nBankSize);
    if (nDraw == 0) return {};
    std::vector<Ranked> ranked(nBankSize);
    for (unsigned i = 0; i < nBankSize; ++i) ranked[i] = {missScores[i], i};

    // The k highest scores, those equal to the lowest of them (the cut) possibly on either side.
    const auto cut = ranked.begin() + nDraw;
    std::nth_element(ranked.begin(), cut - 1, ranked.end(), higher);
    const double cutScore = (cut - 1)->score;
    const auto equalToCut = [cutScore](const Ranked& r) { return r.score == cutScore; };
    const auto tiesTaken = std::partition(
        ranked.begin(), cut, [cutScore](const Ranked& r) { return r.score > cutScore; });
    const auto tiesEnd = std::partition(cut, ranked.end(), equalToCut);

    // Which questions of the cut's score are asked: the first of the tie, shuffled as far as it
    // is taken.
    CTestRandom random(seed);
    const auto nTies = static_cast<unsigned>(tiesEnd - tiesTaken);
    const auto nTaken = static_cast<unsigned>(cut - tiesTaken);
    for (unsigned i = 0; i < nTaken; ++i)
        std::swap(tiesTaken[i], tiesTaken[i + DrawBelow(random, nTies - i)]);

    // The asked questions in a random order, then by score: equal scores keep that order.
    for (unsigned i = nDraw; i > 1; --i) std::swap(ranked[i - 1], ranked[DrawBelow(random, i)]);
    std::stable_sort(ranked.begin(), cut, higher);

    std::vector<int> order;
    order.reserve(nDraw);
    for (auto it = ranked.begin(); it != cut; ++it)
        order.push_back(static_cast<int>(it->index + 1));
    return order;
}
