#include "files/SettingsFile.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>

#include "files/FileBytes.h"
#include "files/SafeFile.h"
#include "files/TokenCursor.h"

namespace {

constexpr int kUsedLines = 5;
constexpr char kLineFeed = '\n';
constexpr char kPlus = '+';
constexpr char kEquals = '=';
constexpr char kQuote = '"';

bool IsAtoiSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

// The int's bits as "%d" prints them.
long long AsSignedDecimal(unsigned n) {
    return n <= static_cast<unsigned>(INT_MAX) ? static_cast<long long>(n)
                                               : static_cast<long long>(n) - (1LL << 32);
}

void AppendNumberLine(std::string& out, const char* pszKey, unsigned n) {
    char buffer[32];
    const int nLength = std::snprintf(buffer, sizeof buffer, "%s%lld", pszKey, AsSignedDecimal(n));
    out.append(buffer, static_cast<size_t>(nLength));
}

CString JoinPath(const CString& directory, const char* pszName) {
    CString path = directory;
    if (!path.IsEmpty() && path[path.GetLength() - 1] != '/') path += '/';
    path += pszName;
    return path;
}

// Lines are split at line feeds only, so a name followed by another line keeps the CR of its
// "\r\n", and a file of that name is never there.
CString WithoutEndingCarriageReturn(const CString& value) {
    const int nLength = value.GetLength();
    return nLength > 0 && value[nLength - 1] == '\r' ? value.Left(nLength - 1) : value;
}

}  // namespace

unsigned SettingsNumberValue(const CString& valueText) {
    const std::string& s = valueText.str();
    size_t i = 0;
    while (i < s.size() && IsAtoiSpace(s[i])) ++i;
    bool bNegative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        bNegative = s[i] == '-';
        ++i;
    }
    // Accumulated away from zero and stopped at the limit, so no digit string can overflow.
    const long long nLimit = bNegative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long nMagnitude = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        nMagnitude = nMagnitude * 10 + (s[i] - '0');
        if (nMagnitude >= nLimit) {
            nMagnitude = nLimit;
            break;
        }
    }
    const long long nValue = bNegative ? -nMagnitude : nMagnitude;
    // Modulo 2^32, as the unsigned member holds the int that "%d" wrote.
    return static_cast<unsigned>(nValue);
}

SettingsValues ParseSettingsFile(std::string_view fileBytes) {
    SettingsValues values;
    // Every byte is text, a byte 0 included.
    const std::string_view text = fileBytes;
    // Only the first four lines matter; a text beyond 2 GiB is seen up to there, as the scanner's
    // length is an int.
    TokenCursor lines(text.substr(0, static_cast<size_t>(INT_MAX)), kLineFeed, kPlus);
    std::string lineScratch;
    std::string valueScratch;
    for (int nLine = 0; nLine < kUsedLines && lines.Next(); ++nLine) {
        // The value is token 1 of the line, empty when the line has none.
        TokenCursor tokens(lines.Token(lineScratch), kEquals, kLineFeed, kQuote, kQuote);
        const bool bHasValue = tokens.Next() && tokens.Next();
        const std::string_view valueBytes =
            bHasValue ? tokens.Token(valueScratch) : std::string_view();
        const CString value(valueBytes.data(), static_cast<int>(valueBytes.size()));
        switch (nLine) {
            case 0:
                values.testCount = SettingsNumberValue(value);
                break;
            case 1:
                values.timeLimit = SettingsNumberValue(value);
                break;
            case 2:
                values.autoComment = SettingsNumberValue(value) != 0;
                break;
            case 3:
                values.fileName = WithoutEndingCarriageReturn(value);
                break;
            default:
                values.weakFirst = SettingsNumberValue(value) != 0;
                break;
        }
    }
    return values;
}

std::string FormatSettingsFile(unsigned testCount, unsigned timeLimit, bool autoComment,
                               const CString* pFileName, bool weakFirst) {
    std::string out;
    AppendNumberLine(out, "Q_Num=", testCount);
    out += "\r\n";
    AppendNumberLine(out, "time=", timeLimit);
    out += "\r\n";
    out += autoComment ? "AutoComment=1" : "AutoComment=0";
    // Lines are read by position: the name's line comes before a fifth, empty when not kept.
    if (pFileName != nullptr || weakFirst) out += "\r\nFileName=";
    if (pFileName != nullptr) out += pFileName->str();
    if (weakFirst) out += "\r\nWeak=1";
    return out;
}

CString SettingsFilePath(const CString& executableDirectory, const CString& userConfigDirectory) {
    CString beside = JoinPath(executableDirectory, "merix.ini");
    if (access(JoinPath(executableDirectory, kBuildFolderMark).GetString(), F_OK) == 0 ||
        access(beside.GetString(), F_OK) == 0)
        return beside;
    return JoinPath(userConfigDirectory, "merix/merix.ini");
}

std::optional<SettingsValues> ReadSettingsFile(const char* pszPath) {
    std::string bytes;
    if (!ReadFileBytes(pszPath, bytes)) return std::nullopt;
    return ParseSettingsFile(bytes);
}

std::error_code WriteSettingsFile(const char* pszPath, unsigned testCount, unsigned timeLimit,
                                  bool autoComment, const CString* pFileName, bool weakFirst) {
    // The user's configuration directory may not hold ours yet; a failure shows in the write.
    const std::filesystem::path folder = std::filesystem::path(pszPath).parent_path();
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    return WriteFileReplacing(
        pszPath, FormatSettingsFile(testCount, timeLimit, autoComment, pFileName, weakFirst));
}
