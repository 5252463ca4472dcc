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

// One-based question numbers in draw order: min(nTestCount, nBankSize) distinct numbers, each
// r + 1 for r = Next() % nBankSize, numbers already drawn being drawn again. Since Next()
// reaches only 0..32767, only the numbers 1..32768 can come out, so the count is also capped
// at 32768; with that cap the draw always ends, as the generator's full period of 2^32
// yields every value 0..32767. The same seed gives the same order.
std::vector<int> DrawTestOrder(unsigned nBankSize, unsigned nTestCount, unsigned seed);
