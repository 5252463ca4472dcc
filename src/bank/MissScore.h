#pragma once
// How weak a question is, from its test counts: the order of weak-first tests and the
// most-missed list.

// (a − r + 1) / (a + 2) with a = max(answered, 0) and r = right clamped to 0..a, since a file
// may hold any integer: 1 / 2 for a new question, towards 1 for one always missed, towards 0
// for one always answered right.
double MissScore(int nAnswered, int nRight);
