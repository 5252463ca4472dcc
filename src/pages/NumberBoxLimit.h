#pragma once
// The largest number the pages' number boxes take.

#include <algorithm>

// 10000, or the number of questions where the bank holds more, so that every question of a
// large bank can be shown, answered and tested.
inline unsigned NumberBoxLimit(unsigned nQuestionCount) { return std::max(10000u, nQuestionCount); }
