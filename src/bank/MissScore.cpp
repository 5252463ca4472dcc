/*
 * Turns two counts into a smoothed miss share, in double so that no sum overflows.
 */
#include "bank/MissScore.h"

#include <algorithm>

double MissScore(int nAnswered, int nRight) {
    const double answered = std::max(nAnswered, 0);
    const double right = std::clamp(nRight, 0, std::max(nAnswered, 0));
    return (answered - right + 1.0) / (answered + 2.0);
}
