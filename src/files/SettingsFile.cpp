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

bool HoldsDigit(const CString& value) {
    const std::string_view bytes = value.view();
    return bytes.find_first_of("0123456789") != std::string_view::npos;
}

bool HoldsLineBreak(const CString& value) { return value.Find('\r') >= 0 || value.Find('\n') >= 0; }

// A path's value, from the line's own bytes: everything after the first "=" (the scanner drops
// every "+", and its field cuts at the next "="), without the line's carriage return, and without
// the quotes of a value wholly in quotes, as a hand-edited file may hold one.
CString PathValue(std::string_view line) {
    const size_t nEquals = line.find(kEquals);
    std::string_view value =
        nEquals == std::string_view::npos ? std::string_view() : line.substr(nEquals + 1);
    if (!value.empty() && value.back() == '\r') value.remove_suffix(1);
    if (value.size() >= 2 && value.front() == kQuote && value.back() == kQuote)
        value = value.substr(1, value.size() - 2);
    return CString(std::string(value));
}

// The ways a line's value is taken and written, and when a line is written. A number line whose
// value holds no digit at all is garbage: its setting keeps what it had.
template <unsigned Options::*number>
void ReadNumber(const CString& value, SettingsContents& contents) {
    if (HoldsDigit(value)) contents.options.*number = SettingsNumberValue(value);
}
template <unsigned Options::*number>
void WriteNumber(const SettingsContents& contents, std::string& out) {
    AppendNumber(out, contents.options.*number);
}
template <bool Options::*check>
void ReadCheck(const CString& value, SettingsContents& contents) {
    if (HoldsDigit(value)) contents.options.*check = SettingsNumberValue(value) != 0;
}
template <bool Options::*check>
void WriteCheck(const SettingsContents& contents, std::string& out) {
    out += contents.options.*check ? '1' : '0';
}
void ReadFileName(const CString& value, SettingsContents& contents) { contents.fileName = value; }
// A name with a line break in it would move the lines after it: it is never remembered.
void WriteFileName(const SettingsContents& contents, std::string& out) {
    if (contents.options.reopenFile && contents.fileName && !HoldsLineBreak(*contents.fileName))
        out += contents.fileName->view();
}
bool Always(const SettingsContents& /*contents*/) { return true; }
template <bool Options::*check>
bool WhenOn(const SettingsContents& contents) {
    return contents.options.*check;
}

// How a line's value is cut from the line.
enum class ValueFrom {
    kField,  // token 1 of the scanner's line, as the scanner gives it
    kPath,   // PathValue of the line's own bytes
};

// One line of the settings file.
struct SettingsLine {
    const char* key;
    ValueFrom valueFrom;
    void (*read)(const CString& value, SettingsContents& contents);
    void (*write)(const SettingsContents& contents, std::string& out);
    bool (*written)(const SettingsContents& contents);
};

// The settings file's lines, each at its position: lines are read by position alone, so a line
// is added only at the end, and an earlier line is written whenever a later one is.
constexpr SettingsLine kLines[] = {
    {"Q_Num", ValueFrom::kField, ReadNumber<&Options::testCount>, WriteNumber<&Options::testCount>,
     Always},
    {"time", ValueFrom::kField, ReadNumber<&Options::timeLimit>, WriteNumber<&Options::timeLimit>,
     Always},
    {"AutoComment", ValueFrom::kField, ReadCheck<&Options::autoComment>,
     WriteCheck<&Options::autoComment>, Always},
    {"FileName", ValueFrom::kPath, ReadFileName, WriteFileName, WhenOn<&Options::reopenFile>},
    {"Weak", ValueFrom::kField, ReadCheck<&Options::weakFirst>, WriteCheck<&Options::weakFirst>,
     WhenOn<&Options::weakFirst>},
};

// Lines end at line feeds; a file without any, whose lines end with carriage returns, has those.
char LineEnd(std::string_view text) {
    return text.find(kLineFeed) == std::string_view::npos &&
                   text.find('\r') != std::string_view::npos
               ? '\r'
               : kLineFeed;
}

}  // namespace

unsigned SettingsNumberValue(const CString& valueText) {
    const std::string_view s = valueText.view();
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
    const std::string_view text = fileBytes.substr(0, static_cast<size_t>(INT_MAX));
    TokenCursor lines(text, LineEnd(text), kPlus);
    std::string lineScratch;
    std::string valueScratch;
    for (const SettingsLine& line : kLines) {
        if (!lines.Next()) return;
        if (line.valueFrom == ValueFrom::kPath) {
            line.read(PathValue(lines.Raw()), contents);
            continue;
        }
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
