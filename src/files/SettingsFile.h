#pragma once
// The settings file merix.ini: its path, its reader and its writer.

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "files/Options.h"
#include "text/CString.h"

// What the settings file keeps: the options, and the question file to open at the next start.
struct SettingsContents {
    Options options;
    // Read from its line whenever the line is there; written only with options.reopenFile.
    std::optional<CString> fileName;
};

// The settings file's bytes read onto contents: each line that is there sets its setting, and a
// missing line leaves its setting as it was. The lines, their keys and when each is written are
// the table in SettingsFile.cpp. Lines are the tokens of ExtractToken over the whole text (line
// feed, escape "+"; a file without any line feed whose lines end with carriage returns has those
// as its line ends), a byte 0 being text like any other, so a line keeps its trailing carriage
// return and loses every "+", and "+" before a line feed joins two lines. Lines are taken by
// position: the keys are never looked at, and lines beyond the table's are ignored. A number
// line's value is token 1 of ExtractQuotedToken (separator "=", escape line feed, double quotes),
// empty for a line without "="; it is read by SettingsNumberValue, and a check box is on for any
// number but 0, except that a value without any digit (garbage) leaves its setting as it was.
// The file name is taken from the line's own bytes, so that "+" and "=" in a path survive:
// everything after the first "=", less the line's carriage return, and less the quotes of a
// value wholly in quotes. It is returned whole, however long: whether a name that does not fit
// the program's 511-byte path is used is the caller's decision.
void ParseSettingsFile(std::string_view fileBytes, SettingsContents& contents);

// A value text read as the C library's atoi reads it, without its undefined behaviour: white
// space (space, \t, \n, \v, \f, \r) is skipped, one optional sign is taken, then decimal digits
// up to the first other byte; no digits give 0. A value beyond the 32-bit signed range saturates
// at INT_MAX or INT_MIN, as atoi does where long has 32 bits. The result is the int's bits as
// unsigned, so the "%d" form of any unsigned value reads back as that value (-1 gives 4294967295).
unsigned SettingsNumberValue(const CString& valueText);

// The file's bytes: "key=value" lines of the table, separated by "\r\n" with no line break after
// the last. Numbers are written as "%d" (so 2^31 and above are written negative), check boxes as
// 0 or 1. A line is written when the table says so, and also, to keep the positions, when a later
// line is written: the file name's line is then empty. A name holding a carriage return or a line
// feed is never written (its line is empty), as it would move the lines after it.
std::string FormatSettingsFile(const SettingsContents& contents);

// The file that marks a build folder: CMake's cache of the build's configuration.
constexpr char kBuildFolderMark[] = "CMakeCache.txt";

// The settings file's path. Beside the executable, as "merix.ini", only where the executable runs
// from its build folder (the folder holds kBuildFolderMark) or a merix.ini is there already (a
// copy kept with its settings); anywhere else the program is installed, and its folder, being on
// the PATH, is no place for a user's file: then it is "merix/merix.ini" in the user's
// configuration directory. Each directory is joined with a "/" unless it already ends with one;
// an empty one stands for the working directory.
CString SettingsFilePath(const CString& executableDirectory, const CString& userConfigDirectory);

// Reads the file at pszPath onto contents (ParseSettingsFile). False, with contents unchanged,
// when it cannot be opened or read (as ReadFileBytes); an empty file changes nothing.
bool ReadSettingsFile(const char* pszPath, SettingsContents& contents);

// Formats the contents and writes them with WriteFileReplacing, creating the file's directory
// first when it is missing; returns what went wrong, if anything.
std::error_code WriteSettingsFile(const char* pszPath, const SettingsContents& contents);
