#pragma once
// The score log beside each question file: its name, its reader and its writer.

#include <string>
#include <string_view>

#include "text/CString.h"

// The question file's path with its last 4 bytes replaced by ".log", whatever they are
// (words.data -> words..log, verbs -> v.log); a path of 4 bytes or fewer gives ".log".
CString ScoreLogPath(const char* pszQuestionPath);

// True when the log's name leads to the question file itself (a question file named "x.log",
// or "x.LOG" on a file system that ignores case): the same name, or the same file on disk.
// Such a log is neither read nor written, so that it can never replace the questions.
bool ScoreLogIsQuestionFile(const char* pszQuestionPath);

// Replaces the history with a log's bytes, in one pass. A byte 0 is text like any other; the
// last byte is not read; lines end at a line feed that no slash precedes, slashes are
// dropped, numbers are read by NumberFieldValue. Line 1 is the write position, lines 2 to 101
// the entries; missing lines give 0, later lines are ignored. The position is reduced modulo
// 100 into 0..99 (-1 gives 99), so that a damaged log cannot point outside the ring.
void ParseScoreLog(std::string_view fileBytes, int (&history)[100], int& nRateCount);

// The log's bytes: the position and the 100 entries, each as "%d\r\n".
std::string FormatScoreLog(const int (&history)[100], int nRateCount);
