/*
 * Keeps the score history in a text file beside the question file: the rate position on the first
 * line, then the 100 history entries. ParseScoreLog accepts short or damaged text and always
 * leaves the position within the array, while FormatScoreLog writes the same order back.
 */
#include "bank/ScoreLog.h"

#include <sys/stat.h>

#include <cstdio>

#include "bank/FileBytes.h"
#include "bank/NumberField.h"

namespace {

constexpr int kHistorySize = 100;
constexpr char kLineFeed = '\n';
constexpr char kSlash = '/';

void AppendLine(std::string& out, int n) {
    // The longest line, "-2147483648" with CR LF and the terminator, takes 14 bytes.
    char buffer[16];
    const int nLength = std::snprintf(buffer, sizeof buffer, "%d\r\n", n);
    out.append(buffer, static_cast<size_t>(nLength));
}

}  // namespace

CString ScoreLogPath(const char* pszQuestionPath) {
    const std::string path = pszQuestionPath ? pszQuestionPath : "";
    // The last four bytes are cut whatever they are, so "quiz.txt" gives "quiz.log"; a path with
    // nothing left over becomes plain ".log".
    if (path.size() <= 4) return CString(".log");
    return CString(path.substr(0, path.size() - 4) + ".log");
}

bool ScoreLogIsQuestionFile(const char* pszQuestionPath) {
    const CString log = ScoreLogPath(pszQuestionPath);
    if (pszQuestionPath != nullptr && log == pszQuestionPath) return true;
    // Comparing device and inode also catches a log name that is a link to the question file.
    struct stat question {};
    struct stat other {};
    return pszQuestionPath != nullptr && ::stat(pszQuestionPath, &question) == 0 &&
           ::stat(log, &other) == 0 && question.st_dev == other.st_dev &&
           question.st_ino == other.st_ino;
}

void ParseScoreLog(std::string_view fileBytes, int (&history)[100], int& nRateCount) {
    for (int& entry : history) entry = 0;
    nRateCount = 0;

    const std::string_view text = TextBeforeNul(fileBytes);
    if (text.size() < 2) return;
    const size_t nScanned = text.size() - 1;  // the last byte is never read

    CString line;
    size_t nPos = 0;
    for (int nLine = 0; nLine <= kHistorySize; ++nLine) {
        std::string& s = line.str();
        s.clear();
        bool bSeparator = false;
        size_t i = nPos;
        for (; i < nScanned; ++i) {
            const char ch = text[i];
            // A line feed right after a slash belongs to the field; the slash itself is dropped
            // below.
            if (ch == kLineFeed && (i == 0 || text[i - 1] != kSlash)) {
                bSeparator = true;
                break;
            }
            if (ch != kSlash) s += ch;
        }
        const int nValue = NumberFieldValue(line);
        if (nLine == 0)
            nRateCount = nValue;
        else
            history[nLine - 1] = nValue;
        // The field before the end of the text is stored first; entries after it keep their 0.
        if (!bSeparator) break;
        nPos = i + 1;
    }

    // Kept in 0..99 without overflow for any int, negative ones included.
    nRateCount = (nRateCount % kHistorySize + kHistorySize) % kHistorySize;
}

std::string FormatScoreLog(const int (&history)[100], int nRateCount) {
    std::string out;
    out.reserve(size_t{101} * 5);
    AppendLine(out, nRateCount);
    for (const int entry : history) AppendLine(out, entry);
    return out;
}
