#include "files/SettingsFile.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <iterator>

#include "files/FileBytes.h"
#include "files/SafeFile.h"
#include "files/TokenCursor.h"

namespace {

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

void AppendNumber(std::string& out, unsigned n) {
    char buffer[32];
    const int nLength = std::snprintf(buffer, sizeof buffer, "%lld", AsSignedDecimal(n));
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

// The ways a line's value is taken and written, and when a line is written.
template <unsigned Options::*number>
void ReadNumber(const CString& value, SettingsContents& contents) {
    contents.options.*number = SettingsNumberValue(value);
}
template <unsigned Options::*number>
void WriteNumber(const SettingsContents& contents, std::string& out) {
    AppendNumber(out, contents.options.*number);
}
template <bool Options::*check>
void ReadCheck(const CString& value, SettingsContents& contents) {
    contents.options.*check = SettingsNumberValue(value) != 0;
}
template <bool Options::*check>
void WriteCheck(const SettingsContents& contents, std::string& out) {
    out += contents.options.*check ? '1' : '0';
}
void ReadFileName(const CString& value, SettingsContents& contents) {
    contents.fileName = WithoutEndingCarriageReturn(value);
}
void WriteFileName(const SettingsContents& contents, std::string& out) {
    if (contents.options.reopenFile && contents.fileName) out += contents.fileName->str();
}
bool Always(const SettingsContents& /*contents*/) { return true; }
template <bool Options::*check>
bool WhenOn(const SettingsContents& contents) {
    return contents.options.*check;
}

// One line of the settings file.
struct SettingsLine {
    const char* key;
    void (*read)(const CString& value, SettingsContents& contents);
    void (*write)(const SettingsContents& contents, std::string& out);
    bool (*written)(const SettingsContents& contents);
};

// The settings file's lines, each at its position: lines are read by position alone, so a line
// is added only at the end, and an earlier line is written whenever a later one is.
constexpr SettingsLine kLines[] = {
    {"Q_Num", ReadNumber<&Options::testCount>, WriteNumber<&Options::testCount>, Always},
    {"time", ReadNumber<&Options::timeLimit>, WriteNumber<&Options::timeLimit>, Always},
    {"AutoComment", ReadCheck<&Options::autoComment>, WriteCheck<&Options::autoComment>, Always},
    {"FileName", ReadFileName, WriteFileName, WhenOn<&Options::reopenFile>},
    {"Weak", ReadCheck<&Options::weakFirst>, WriteCheck<&Options::weakFirst>,
     WhenOn<&Options::weakFirst>},
};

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

void ParseSettingsFile(std::string_view fileBytes, SettingsContents& contents) {
    // Only the table's lines matter; a text beyond 2 GiB is seen up to there, as the scanner's
    // length is an int.
    TokenCursor lines(fileBytes.substr(0, static_cast<size_t>(INT_MAX)), kLineFeed, kPlus);
    std::string lineScratch;
    std::string valueScratch;
    for (const SettingsLine& line : kLines) {
        if (!lines.Next()) return;
        // The value is token 1 of the line, empty when the line has none.
        TokenCursor tokens(lines.Token(lineScratch), kEquals, kLineFeed, kQuote, kQuote);
        const bool bHasValue = tokens.Next() && tokens.Next();
        const std::string_view valueBytes =
            bHasValue ? tokens.Token(valueScratch) : std::string_view();
        line.read(CString(valueBytes.data(), static_cast<int>(valueBytes.size())), contents);
    }
}

std::string FormatSettingsFile(const SettingsContents& contents) {
    size_t nWritten = 0;
    for (size_t i = 0; i < std::size(kLines); ++i)
        if (kLines[i].written(contents)) nWritten = i + 1;
    std::string out;
    for (size_t i = 0; i < nWritten; ++i) {
        if (i > 0) out += "\r\n";
        out += kLines[i].key;
        out += kEquals;
        kLines[i].write(contents, out);
    }
    return out;
}

CString SettingsFilePath(const CString& executableDirectory, const CString& userConfigDirectory) {
    CString beside = JoinPath(executableDirectory, "merix.ini");
    if (access(JoinPath(executableDirectory, kBuildFolderMark).GetString(), F_OK) == 0 ||
        access(beside.GetString(), F_OK) == 0)
        return beside;
    return JoinPath(userConfigDirectory, "merix/merix.ini");
}

bool ReadSettingsFile(const char* pszPath, SettingsContents& contents) {
    std::string bytes;
    if (!ReadFileBytes(pszPath, bytes)) return false;
    ParseSettingsFile(bytes, contents);
    return true;
}

std::error_code WriteSettingsFile(const char* pszPath, const SettingsContents& contents) {
    // The user's configuration directory may not hold ours yet; a failure shows in the write.
    const std::filesystem::path folder = std::filesystem::path(pszPath).parent_path();
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    return WriteFileReplacing(pszPath, FormatSettingsFile(contents));
}
