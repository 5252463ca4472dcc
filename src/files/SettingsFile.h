#pragma once
// The settings file merix.ini: its path, its reader and its writer.

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "text/CString.h"

// What the settings file holds; a member is set only when its line was present.
struct SettingsValues {
    std::optional<unsigned> testCount;  // line 1 (Q_Num)
    std::optional<unsigned> timeLimit;  // line 2 (time)
    std::optional<bool> autoComment;    // line 3 (AutoComment): its number is not 0
    std::optional<CString> fileName;    // line 4 (FileName), the value text less one ending CR
    std::optional<bool> weakFirst;      // line 5 (Weak): its number is not 0
};

// The values of a settings file's bytes, a byte 0 being text like any other. Lines are the tokens
// of ExtractToken over the whole text (line feed, escape "+"), so a line keeps its trailing
// carriage return and loses every "+", and "+" before a line feed joins two lines. Only the
// first 5 lines are used, by position: the keys are never looked at. A line's value is token 1
// of ExtractQuotedToken (separator "=", escape line feed, double quotes), empty for a line
// without "=". Numbers are read by SettingsNumberValue. The file name loses one carriage return
// at its end, which the line break before a fifth line leaves there; otherwise it is returned
// whole, however long: whether a name that does not fit the program's 511-byte path is used is
// the caller's decision.
SettingsValues ParseSettingsFile(std::string_view fileBytes);

// A value text read as the C library's atoi reads it, without its undefined behaviour: white
// space (space, \t, \n, \v, \f, \r) is skipped, one optional sign is taken, then decimal digits
// up to the first other byte; no digits give 0. A value beyond the 32-bit signed range saturates
// at INT_MAX or INT_MIN, as atoi does where long has 32 bits. The result is the int's bits as
// unsigned, so the "%d" form of any unsigned value reads back as that value (-1 gives 4294967295).
unsigned SettingsNumberValue(const CString& valueText);

// The file's bytes: "Q_Num=", "time=" and "AutoComment=" lines with the numbers as "%d" (so 2^31
// and above are written negative) and autoComment as 0 or 1; then, when pFileName is not nullptr
// or weakFirst is set, a "FileName=" line with the name's bytes (none without a name); then,
// only when weakFirst is set, "Weak=1". Lines are separated by "\r\n", with no line break after
// the last.
std::string FormatSettingsFile(unsigned testCount, unsigned timeLimit, bool autoComment,
                               const CString* pFileName, bool weakFirst);

// The file that marks a build folder: CMake's cache of the build's configuration.
constexpr char kBuildFolderMark[] = "CMakeCache.txt";

// The settings file's path. Beside the executable, as "merix.ini", only where the executable runs
// from its build folder (the folder holds kBuildFolderMark) or a merix.ini is there already (a
// copy kept with its settings); anywhere else the program is installed, and its folder, being on
// the PATH, is no place for a user's file: then it is "merix/merix.ini" in the user's
// configuration directory. Each directory is joined with a "/" unless it already ends with one;
// an empty one stands for the working directory.
CString SettingsFilePath(const CString& executableDirectory, const CString& userConfigDirectory);

// Reads and parses the file at pszPath. nullopt when it cannot be opened or read (as
// ReadFileBytes); an empty file gives values with nothing set.
std::optional<SettingsValues> ReadSettingsFile(const char* pszPath);

// Formats the values and writes them with WriteFileReplacing, creating the file's directory
// first when it is missing; returns what went wrong, if anything.
std::error_code WriteSettingsFile(const char* pszPath, unsigned testCount, unsigned timeLimit,
                                  bool autoComment, const CString* pFileName, bool weakFirst);
