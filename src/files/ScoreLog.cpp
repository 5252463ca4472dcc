/*
 * Turns the score log's bytes into a ring position with its history and back, and derives the
 * log's path from the question file's. Reading walks the text once with a TokenCursor and passes
 * each line to NumberFieldValue; writing puts the same 101 numbers out in the same order, position
 * first. The two must change together, since a line's place alone tells what it means.
 */
#include "files/ScoreLog.h"

#include <sys/stat.h>

#include <cstdio>

#include "files/FileBytes.h"
#include "files/NumberField.h"
#include "files/TokenCursor.h"

namespace {

constexpr int kHistorySize = 100;
constexpr char kLineFeed = '\n';
constexpr char kSlash = '/';

// The longest int, -2147483648, takes 11 characters, so with the line break and the terminating
// zero 14 of the 16 bytes are used.
void AppendLine(std::string& out, int n) {
    char buffer[16];
    const int nLength = std::snprintf(buffer, sizeof buffer, "%d\r\n", n);
    out.append(buffer, static_cast<size_t>(nLength));
}

}  // namespace

CString ScoreLogPath(const char* pszQuestionPath) {
    const std::string path = pszQuestionPath ? pszQuestionPath : "";
    if (path.size() <= 4) return CString(".log");
    return CString(path.substr(0, path.size() - 4) + ".log");
}

bool ScoreLogIsQuestionFile(const char* pszQuestionPath) {
    const CString log = ScoreLogPath(pszQuestionPath);
    if (pszQuestionPath != nullptr && log == pszQuestionPath) return true;
    struct stat question {};
    struct stat other {};
    // stat follows symbolic links, so a link under the log's name counts too; a log that does not
    // exist cannot match here.
    return pszQuestionPath != nullptr && ::stat(pszQuestionPath, &question) == 0 &&
           ::stat(log, &other) == 0 && question.st_dev == other.st_dev &&
           question.st_ino == other.st_ino;
}

void ParseScoreLog(std::string_view fileBytes, int (&history)[100], int& nRateCount) {
    for (int& entry : history) entry = 0;
    nRateCount = 0;

    // Every byte is text, a byte 0 included.
    const std::string_view text = fileBytes;
    if (text.empty()) return;  // its last byte is never read

    // Lines 0 to 100: the position, then the entries.
    TokenCursor lines(text.substr(0, text.size() - 1), kLineFeed, kSlash);
    std::string scratch;
    for (int nLine = 0; nLine <= kHistorySize && lines.Next(); ++nLine) {
        const std::string_view line = lines.Token(scratch);
        const int nValue = NumberFieldValue(CString(line.data(), static_cast<int>(line.size())));
        if (nLine == 0)
            nRateCount = nValue;
        else
            history[nLine - 1] = nValue;
    }

    // Kept in 0..99 without overflow for any int, negative ones included.
    nRateCount = (nRateCount % kHistorySize + kHistorySize) % kHistorySize;
}

std::string FormatScoreLog(const int (&history)[100], int nRateCount) {
    std::string out;
    // Five bytes a line fit three digits and the line break; longer numbers only make the string
    // grow.
    out.reserve(size_t{101} * 5);
    AppendLine(out, nRateCount);
    for (const int entry : history) AppendLine(out, entry);
    return out;
}
