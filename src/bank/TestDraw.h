#pragma once
// The random draw of a timed test's questions.

#include <cstdint>
#include <vector>

// The program's own linear congruential generator: state × 214013 + 2531011 modulo 2^32,
// each number bits 16 to 30 of the new state. Not the C library's rand, which differs here.
class CTestRandom {
public:
    explicit CTestRandom(unsigned seed) : m_state(seed) {}
    // 0 to 32767.
    int Next();

private:
    uint32_t m_state;
};

constexpr unsigned kTestRandomRange = 32768;

// A number below nRange (at least 1) from the generator: Next() % nRange while nRange is at most
// 32768; above that, two calls make 30 bits, the first call's number the high 15, so
// ((first << 15) | second) % nRange, which reaches every number below 2^30.
unsigned DrawBelow(CTestRandom& random, unsigned nRange);

// One-based question numbers in draw order: min(nTestCount, nBankSize) distinct numbers, each
// r + 1 for r = DrawBelow(random, nBankSize), a number already drawn being drawn again.
// Up to 32768 questions the draw always ends, as the generator's full period of 2^32 yields
// every value 0..32767. In a larger bank, after 64 draws in a row that all hit numbers already
// drawn, the 64th r gives way to the first undrawn number above it, wrapping past the last, so
// that the draw ends there too. The same seed gives the same order.
std::vector<int> DrawTestOrder(unsigned nBankSize, unsigned nTestCount, unsigned seed);

// One-based question numbers of the min(nTestCount, bank size) questions with the highest miss
// scores (missScores[i] is question i + 1's), highest first. Ties come in a random order: the
// bank is first shuffled by the generator (for i from the last index down to 1, i swaps with
// DrawBelow(random, i + 1)), and equal scores keep their shuffled order. The same seed gives the
// same order.
std::vector<int> DrawWeakFirstOrder(const std::vector<double>& missScores, unsigned nTestCount,
                                    unsigned seed);
