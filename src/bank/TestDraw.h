#pragma once
// The random draw of a timed test's questions.

#include <cstdint>
#include <functional>
#include <vector>

// The program's own linear congruential generator: state × 214013 + 2531011 modulo 2^32,
// each number bits 16 to 30 of the new state. Not the C library's rand, which differs here.
class CTestRandom {
public:
    explicit CTestRandom(unsigned seed) : m_state(seed) {}
    // 0 to 32767.
    int Next();
    // 0 to 2^30 - 1 from two numbers, the first as the high 15 bits.
    unsigned Next30();

private:
    uint32_t m_state;
};

constexpr unsigned kTestRandomRange = 32768;

// A number below nRange (at least 1) from the generator: Next() % nRange while nRange is at most
// 32768; above that Next30() % nRange, which reaches every number below 2^30.
unsigned DrawBelow(CTestRandom& random, unsigned nRange);

// One-based question numbers in draw order: min(nTestCount, nBankSize) distinct numbers, each
// r + 1 for r = DrawBelow(random, nBankSize), a number already drawn being drawn again.
// Up to 32768 questions the draw always ends, as the generator's full period of 2^32 yields
// every value 0..32767. In a larger bank, after 64 draws in a row that all hit numbers already
// drawn, the 64th r gives way to the first undrawn number above it, wrapping past the last, so
// that the draw ends there too. The same seed gives the same order.
std::vector<int> DrawTestOrder(unsigned nBankSize, unsigned nTestCount, unsigned seed);

// One-based question numbers of the k = min(nTestCount, nBankSize) questions with the highest
// miss scores (scoreOf(i) is question i + 1's, asked twice for each), highest first, equal
// scores in a random order. The k-th highest score is the cut; of the questions scored at the
// cut, as many as the k need are chosen as the bank is walked: the first ones kept, each later
// j-th (from 0) taking the place DrawBelow(random, j + 1) when that is one of them (reservoir
// sampling). Then the k are shuffled (for i from k - 1 down to 1, i swaps with
// DrawBelow(random, i + 1)) and stably sorted by score. The same seed gives the same order.
// O(n log k) time, O(k) memory.
std::vector<int> DrawWeakFirstOrder(unsigned nBankSize,
                                    const std::function<double(unsigned)>& scoreOf,
                                    unsigned nTestCount, unsigned seed);
