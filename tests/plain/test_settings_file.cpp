// The settings file: values taken by line position, numbers read as atoi reads them, the writer's
// exact bytes, and files that read back as written.

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "TestFiles.h"
#include "files/SettingsFile.h"
#include "text/CodePage.h"

namespace {

using namespace std::string_literals;

// Checks how settings are read from bytes, written to bytes and kept on disk. An Expected holds
// what a file set, with an empty optional for a setting the file left alone. SetBy produces one
// from raw bytes and ExpectValues compares two of them, while Formatted goes the other way, from
// values to bytes. The round-trip test chains these helpers, and the tests at the end use real
// directories to check where the file belongs and how it is replaced.
struct Expected {
    std::optional<unsigned> testCount;
    std::optional<unsigned> timeLimit;
    std::optional<bool> autoComment;
    std::optional<std::string> fileName;
    std::optional<bool> weakFirst = std::nullopt;
};

// What a file's bytes set: they are read onto two starts that differ in every setting, so a
// setting the file leaves alone keeps its start in both. The two options no line holds are never
// set.
Expected SetBy(std::string_view bytes) {
    // Each number and flag differs between the two starts. After "Q_Num=5" alone both counts are 5
    // and so count as set, while the time limits still differ (4444 and 2222) and count as left
    // alone. This works even if a file holds one of the start values.
    SettingsContents low{{3333, 4444, false, false, false, false}, std::nullopt};
    SettingsContents high{{1111, 2222, true, true, true, true}, std::nullopt};
    ParseSettingsFile(bytes, low);
    ParseSettingsFile(bytes, high);
    EXPECT_FALSE(low.options.saveSettings || low.options.reopenFile);
    EXPECT_TRUE(high.options.saveSettings && high.options.reopenFile);
    const auto set = [](auto lowValue, auto highValue) {
        return lowValue == highValue ? std::optional(lowValue) : std::nullopt;
    };
    // Both starts have no name, so the name needs no comparison of starts: an absent optional
    // means no name was read, and an empty string means a name line without a name.
    EXPECT_EQ(low.fileName, high.fileName);
    return {set(low.options.testCount, high.options.testCount),
            set(low.options.timeLimit, high.options.timeLimit),
            set(low.options.autoComment, high.options.autoComment),
            low.fileName ? std::optional(low.fileName->str()) : std::nullopt,
            set(low.options.weakFirst, high.options.weakFirst)};
}

// The bytes of a file that keeps these settings, the name only where one is given.
std::string Formatted(unsigned testCount, unsigned timeLimit, bool autoComment,
                      const std::optional<std::string>& fileName, bool weakFirst) {
    SettingsContents contents;
    contents.options.testCount = testCount;
    contents.options.timeLimit = timeLimit;
    contents.options.autoComment = autoComment;
    // The option and the name are switched on together here, so no case built by this helper has
    // one without the other.
    contents.options.reopenFile = fileName.has_value();
    contents.options.weakFirst = weakFirst;
    if (fileName) contents.fileName = CString(*fileName);
    return FormatSettingsFile(contents);
}

// An empty optional equals only another empty one, so a setting that was wrongly set to 0 or false
// fails just as a wrong value does.
void ExpectValues(const Expected& v, const Expected& e) {
    EXPECT_EQ(v.testCount, e.testCount);
    EXPECT_EQ(v.timeLimit, e.timeLimit);
    EXPECT_EQ(v.autoComment, e.autoComment);
    EXPECT_EQ(v.weakFirst, e.weakFirst);
    EXPECT_EQ(v.fileName, e.fileName);
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique
// within a suite. "0 and -1 are taken" becomes "0_and__1_are_taken", so two case names must not
// differ in punctuation alone. The cast is needed because isalnum is undefined for negative char
// values.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& param) {
    std::string out;
    for (const char* p = param.param.name; *p; ++p)
        out += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return out;
}

// This is what -2147483648 becomes as an unsigned: 4294967296 - 2147483648. It is one more than
// the largest int, so it can be reached only through a negative number in the file.
constexpr unsigned k2Pow31 = 2147483648U;

// ---- Reading hand-made files ----

struct ReadCase {
    const char* name;
    // A std::string, so that literals with the s suffix keep their zero bytes and whatever follows
    // them.
    std::string file;
    Expected values;
};

// In the expected values {} means the setting keeps its start, which is not the same as 0U or
// false. A value without any digit, such as "time=abc", keeps the setting, but "Q_Num=abc5" holds
// a digit and reads as 0. A line break after the third line already begins a name line, so the
// name becomes an empty string instead of staying absent. The weak-first value is left out of many
// rows and then defaults to not set.
const ReadCase kReadCases[] = {
    {"empty file sets nothing", "", {}},
    {"byte 0 before a key is text", "\0Q_Num=5\r\ntime=6"s, {5U, 6U, {}, {}}},
    {"byte 0 ends a number, not the text",
     "Q_Num=5\r\ntime=6\0\r\nAutoComment=1"s,
     {5U, 6U, true, {}}},
    {"byte 0 inside, before and after the file name",
     "Q_Num=1\r\ntime=2\r\nAutoComment=0\r\nFileName=\0/a.csv\0/b.csv\0"s,
     {1U, 2U, false, "\0/a.csv\0/b.csv\0"s}},
    {"only the three number lines", "Q_Num=12\r\ntime=45\r\nAutoComment=1", {12U, 45U, true, {}}},
    {"three lines and a line break leave an empty name",
     "Q_Num=12\r\ntime=45\r\nAutoComment=0\r\n",
     {12U, 45U, false, ""s}},
    {"one line and a line break leave the time limit", "Q_Num=3\r\n", {3U, {}, {}, {}}},
    {"lines in another order are taken by position",
     "time=45\r\nAutoComment=1\r\nQ_Num=7\r\nFileName=/q.csv",
     {45U, 1U, true, "/q.csv"s}},
    {"keys are not looked at", "x=1\r\ny=2\r\nz=3\r\nw=/a", {1U, 2U, true, "/a"s}},
    {"line feeds alone",
     "Q_Num=5\ntime=6\nAutoComment=0\nFileName=/x/q.csv",
     {5U, 6U, false, "/x/q.csv"s}},
    {"lines whose value holds no digit keep their settings",
     "Q_Num=\r\ntime=abc\r\nAutoComment=-\r\nFileName=\r\nWeak=on",
     {{}, {}, {}, ""s, {}}},
    {"random bytes keep every number", "\x8f\xa0=\xff\r\n=\x01\x02\r\n\x7f", {}},
    {"a value with a digit after other bytes reads as 0",
     "Q_Num=abc5\r\ntime=-x9\r\nAutoComment=x1",
     {0U, 0U, false, {}}},
    {"0 and -1 are taken as they are",
     "Q_Num=0\r\ntime=-1\r\nAutoComment=0",
     {0U, 4294967295U, false, {}}},
    {"lines without an equals sign keep their settings and give an empty name",
     "Q_Num\r\n\r\nAutoComment\r\nFileName",
     {{}, {}, {}, ""s}},
    {"more than five lines are ignored",
     "Q_Num=1\r\ntime=2\r\nAutoComment=0\r\nFileName=/a.csv\r\nFileName=/b.csv\r\nWeak=1",
     {1U, 2U, false, "/a.csv"s, {}}},
    {"a FileName line ending in a line break loses the carriage return",
     "Q_Num=10\r\ntime=30\r\nAutoComment=0\r\nFileName=/home/u/q.csv\r\n",
     {10U, 30U, false, "/home/u/q.csv"s, {}}},
    {"only one carriage return leaves the name",
     "Q_Num=10\r\ntime=30\r\nAutoComment=0\r\nFileName=/u/q.csv\r\r\nWeak=1",
     {10U, 30U, false, "/u/q.csv\r"s, true}},
    {"a name ending in a carriage return without a fifth line loses it",
     "Q_Num=10\r\ntime=30\r\nAutoComment=0\r\nFileName=/u/q.csv\r",
     {10U, 30U, false, "/u/q.csv"s}},
    {"a fifth line sets weak first",
     "Q_Num=10\r\ntime=30\r\nAutoComment=0\r\nFileName=/u/q.csv\r\nWeak=1",
     {10U, 30U, false, "/u/q.csv"s, true}},
    {"an empty FileName line before the fifth",
     "Q_Num=10\r\ntime=30\r\nAutoComment=1\r\nFileName=\r\nWeak=1",
     {10U, 30U, true, ""s, true}},
    {"weak first is any number other than 0, taken by position",
     "Q_Num=1\r\ntime=1\r\nAutoComment=0\r\nFileName=\r\nx= -7\r\n",
     {1U, 1U, false, ""s, true}},
    {"a fifth line of 0 is off",
     "Q_Num=1\r\ntime=1\r\nAutoComment=0\r\nFileName=\r\nWeak=0x1",
     {1U, 1U, false, ""s, false}},
    {"a fifth line without an equals sign keeps weak first",
     "Q_Num=1\r\ntime=1\r\nAutoComment=0\r\nFileName=\r\nWeak",
     {1U, 1U, false, ""s, {}}},
    // The name, as every earlier version wrote it: its own bytes after "FileName=".
    {"plus signs stay in the name",
     "Q_Num=10\r\ntime=30\r\nAutoComment=0\r\nFileName=/home/u/c++/a+b.csv",
     {10U, 30U, false, "/home/u/c++/a+b.csv"s}},
    {"equals signs stay in the name, before a fifth line too",
     "Q_Num=10\r\ntime=30\r\nAutoComment=0\r\nFileName=/home/u/a=b=c+.csv\r\nWeak=1",
     {10U, 30U, false, "/home/u/a=b=c+.csv"s, true}},
    {"a plus sign before the line break stays",
     "Q_Num=10\r\ntime=30\r\nAutoComment=0\r\nFileName=/u/a+\r\nWeak=1",
     {10U, 30U, false, "/u/a+"s, true}},
    {"a name wholly in quotes is taken without them",
     "Q_Num=10\r\ntime=30\r\nAutoComment=0\r\nFileName=\"/u/a=b.csv\"\r\n",
     {10U, 30U, false, "/u/a=b.csv"s}},
    {"quotes that do not hold the whole name stay",
     "Q_Num=10\r\ntime=30\r\nAutoComment=0\r\nFileName=\"/u/\"a\".csv",
     {10U, 30U, false, "\"/u/\"a\".csv"s}},
    {"a lone quote stays",
     "Q_Num=1\r\ntime=2\r\nAutoComment=0\r\nFileName=\"",
     {1U, 2U, false, "\""s}},
    {"a name after a key with a plus sign",
     "Q_Num=1\r\ntime=2\r\nAutoComment=0\r\nFile+Name=/u/q.csv",
     {1U, 2U, false, "/u/q.csv"s}},
    // Lines that end with a carriage return alone, where no line feed is in the file.
    {"carriage returns alone end the lines",
     "Q_Num=5\rtime=6\rAutoComment=1\rFileName=/u/a+b=c.csv\rWeak=1",
     {5U, 6U, true, "/u/a+b=c.csv"s, true}},
    {"carriage returns alone with one at the end",
     "Q_Num=5\rtime=6\rAutoComment=0\r",
     {5U, 6U, false, ""s}},
    {"a line feed anywhere makes carriage returns text",
     "Q_Num=5\rtime=6\rAutoComment=1\n",
     {5U, {}, {}, {}}},
    {"plus before a line feed joins two lines and the line feed leaves the value",
     "Q_Num=1+\n2\r\ntime=3\r\nAutoComment=0",
     {12U, 3U, false, {}}},
    {"a line feed protects the equals sign behind it", "Q_Num+\n=5\r\ntime=6", {{}, 6U, {}, {}}},
    {"the number ends at the first other byte",
     "Q_Num=  42abc\r\ntime=\t-7s\r\nAutoComment=2",
     {42U, 4294967289U, true, {}}},
    {"AutoComment is any number other than 0",
     "Q_Num=1\r\ntime=1\r\nAutoComment=-0",
     {1U, 1U, false, {}}},
    {"negative numbers are the unsigned values written by %d",
     "Q_Num=-2147483648\r\ntime=-1\r\nAutoComment=1",
     {k2Pow31, 4294967295U, true, {}}},
    {"numbers beyond the 32-bit range saturate",
     "Q_Num=4294967296\r\ntime=-99999999999999999999999\r\nAutoComment=0",
     {2147483647U, k2Pow31, false, {}}},
};

// GoogleTest finds this by its name and prints the case's name for a parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadSettings : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadSettings, TakesTheValuesByLinePosition) {
    ExpectValues(SetBy(GetParam().file), GetParam().values);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadSettings, testing::ValuesIn(kReadCases), CaseName<ReadCase>);

// A plain TEST can share the name ReadSettings with the fixture because the parameterized tests
// run in a suite called Cases/ReadSettings.
TEST(ReadSettings, ReturnsALongNameWhole) {
    // The name is 1 + 600 + 6 = 607 bytes long, so a reader with a short fixed buffer would cut
    // it.
    const std::string longName = "/" + std::string(600, 'd') + "/q.csv";
    const Expected v = SetBy("Q_Num=10\r\ntime=30\r\nAutoComment=0\r\nFileName=" + longName);
    EXPECT_EQ(v.fileName, longName);
}

// ---- Numbers ----

struct NumberCase {
    const char* text;
    unsigned value;
};

// A value goes through a signed 32-bit number and is then taken as unsigned. That is why "-1"
// gives 4294967295, while "4294967295" itself stops at 2147483647. Only one sign is accepted,
// directly before the digits, so "+-5" and "- 5" give 0. Unlike the score log's numbers, "1e3" is
// 1, because the number ends at the letter.
const NumberCase kNumberCases[] = {
    {"", 0U},
    {"abc", 0U},
    {"-", 0U},
    {"+", 0U},
    {"+-5", 0U},
    {"- 5", 0U},
    {"0", 0U},
    {"007", 7U},
    {"+8", 8U},
    {" \t\n\v\f\r9", 9U},
    {"12 34", 12U},
    {"5.9", 5U},
    {"1e3", 1U},
    {"0x10", 0U},
    {"-1", 4294967295U},
    {"2147483647", 2147483647U},
    {"2147483648", 2147483647U},
    {"-2147483648", k2Pow31},
    {"-2147483649", k2Pow31},
    {"4294967295", 2147483647U},
    {"123456789012345678901234567890", 2147483647U},
    {"-123456789012345678901234567890", k2Pow31},
    {"000000000000000000000000000042", 42U},
};

class SettingsNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(SettingsNumber, ReadsAsAtoiWithSaturation) {
    // Text without digits gives 0 here, the same as a real 0. The rule that such a line keeps its
    // setting therefore can't be read from this result alone.
    EXPECT_EQ(SettingsNumberValue(CString(GetParam().text)), GetParam().value)
        << "text: \"" << GetParam().text << "\"";
}

// No name function is passed, so GoogleTest numbers the cases; names made from the texts would
// clash, as "-" and "+" would both turn into "_".
INSTANTIATE_TEST_SUITE_P(Cases, SettingsNumber, testing::ValuesIn(kNumberCases));

// ---- Writing ----

TEST(WriteSettings, WritesTheExactBytes) {
    const std::string name("/home/u/questions.csv");
    // The last line is written without a line break. This matters most for a file of three lines,
    // where a break would read back as an empty name.
    EXPECT_EQ(Formatted(10, 30, false, name, false),
              "Q_Num=10\r\ntime=30\r\nAutoComment=0\r\nFileName=/home/u/questions.csv");
    EXPECT_EQ(Formatted(10, 30, false, {}, false), "Q_Num=10\r\ntime=30\r\nAutoComment=0");
    // Numbers are written as signed: 4294967295 becomes -1. Written as unsigned digits it would
    // saturate to 2147483647 when read back.
    EXPECT_EQ(Formatted(k2Pow31, 4294967295U, true, {}, false),
              "Q_Num=-2147483648\r\ntime=-1\r\nAutoComment=1");
    // An empty name still gets its "FileName=" line; only an absent one leaves the line out.
    EXPECT_EQ(Formatted(0, 2147483647U, true, ""s, false),
              "Q_Num=0\r\ntime=2147483647\r\nAutoComment=1\r\nFileName=");
    // A name with a line break would move the lines after it: it is never kept.
    for (const std::string& broken : {"/u/a\r.csv"s, "/u/a\n.csv"s, "/u/\r\n"s}) {
        EXPECT_EQ(Formatted(10, 30, false, broken, false),
                  "Q_Num=10\r\ntime=30\r\nAutoComment=0\r\nFileName=");
        EXPECT_EQ(Formatted(10, 30, false, broken, true),
                  "Q_Num=10\r\ntime=30\r\nAutoComment=0\r\nFileName=\r\nWeak=1");
    }
    // The length is given because a construction from the pointer alone would stop at the zero
    // byte: 6 bytes, the zero and 6 more make 13.
    const std::string withNul("/a.csv\0/b.csv", 13);
    EXPECT_EQ(Formatted(1, 2, false, withNul, false),
              "Q_Num=1\r\ntime=2\r\nAutoComment=0\r\nFileName=/a.csv\0/b.csv"s);
    // Weak first: the fifth line, behind a name line that is empty when no name is kept.
    EXPECT_EQ(Formatted(10, 30, false, name, true),
              "Q_Num=10\r\ntime=30\r\nAutoComment=0\r\nFileName=/home/u/questions.csv\r\nWeak=1");
    // Lines are read by position, so the empty name line has to stand before Weak=1; without it
    // "Weak=1" would be taken as the fourth line and give the name "1".
    EXPECT_EQ(Formatted(10, 30, true, {}, true),
              "Q_Num=10\r\ntime=30\r\nAutoComment=1\r\nFileName=\r\nWeak=1");
    EXPECT_EQ(Formatted(1, 2, false, withNul, true),
              "Q_Num=1\r\ntime=2\r\nAutoComment=0\r\nFileName=/a.csv\0/b.csv\r\nWeak=1"s);
}

// The cases mix numbers on both sides of 2147483648 with names that hold spaces, quotes, plus and
// equals signs, zero bytes or 600 letters, since each of these could be changed on the way through
// the file.
struct RoundTripCase {
    unsigned testCount;
    unsigned timeLimit;
    bool autoComment;
    std::optional<std::string> fileName;
    bool weakFirst = false;
};

TEST(WriteSettings, WrittenFileReadsBackTheSameValues) {
    const std::string japanese = CodePage::FromUtf8("/home/u/問題集 ソ表.csv").str();
    const RoundTripCase cases[] = {
        {10, 30, false, {}},
        {10, 30, true, "/home/u/q.csv"s},
        {0, 0, false, ""s},
        {k2Pow31, k2Pow31 + 1, true, {}},
        {4294967295U, 2147483647U, false, "/tmp/with space/q.csv"s},
        {4000000000U, 1, true, japanese},
        {1, 4294967294U, false, "/" + std::string(600, 'x')},
        {7, 8, false, "\0/a\0.csv\0"s},
        {10, 30, false, "/home/u/q.csv"s, true},
        {7, 9, true, {}, true},
        {k2Pow31, 0, false, japanese, true},
        {10, 30, false, "/home/u/c++/a+b=c.csv"s},
        {10, 30, false, "/home/u/c++/a+b=c.csv"s, true},
        {10, 30, false, "/u/\"q\".csv"s, true},
        {10, 30, false, "/u/=+"s, true},
    };
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.testCount) + " " + std::to_string(c.timeLimit));
        const std::string bytes =
            Formatted(c.testCount, c.timeLimit, c.autoComment, c.fileName, c.weakFirst);
        const Expected read = SetBy(bytes);
        // Without a name kept, weak first still writes an empty one, which starts nothing.
        const std::optional<std::string> nameRead =
            c.weakFirst && !c.fileName ? std::optional<std::string>(""s) : c.fileName;
        // Weak=0 is never expected: with weak first off there is no fifth line, so the setting
        // reads back as left alone and not as false.
        ExpectValues(read, {c.testCount, c.timeLimit, c.autoComment, nameRead,
                            c.weakFirst ? std::optional<bool>(true) : std::nullopt});
        // Written again, byte for byte.
        EXPECT_EQ(Formatted(*read.testCount, *read.timeLimit, *read.autoComment, read.fileName,
                            read.weakFirst.value_or(false)),
                  bytes);
    }
}

// ---- Path and the file on disk ----

// Beside the program only in its build folder or where a copy keeps its own file; the folder of
// an installed program is on the PATH, writable or not.
TEST(SettingsFilePath, IsBesideTheProgramOnlyInItsBuildFolderOrBesideAnExistingFile) {
    // The file found in the folder decides, not whether the folder can be written to: a
    // CMakeCache.txt or an existing merix.ini keeps the settings beside the program, and an
    // unrelated help.htm does not.
    struct Case {
        const char* name;
        const char* fileInFolder;  // nullptr: the folder is empty
        bool bBeside;
    };
    const Case cases[] = {
        {"build folder", "CMakeCache.txt", true},
        {"copy with its settings", "merix.ini", true},
        {"installed, writable folder", nullptr, false},
        {"installed, another file beside", "help.htm", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case, so that a file from one case can't decide the next.
        const merix_test::TempDir dir;
        ASSERT_TRUE(dir.IsValid());
        // The file is left empty because only its presence counts.
        if (c.fileInFolder) merix_test::WriteBytes(dir.Path(c.fileInFolder), "");
        const std::string expected =
            c.bBeside ? dir.Path("merix.ini") : "/home/u/.config/merix/merix.ini";
        // Each directory is tried with and without a final slash, and the path must come out the
        // same, with no doubled slash.
        for (const std::string& exeDir : {dir.Path(), dir.Path() + "/"}) {
            for (const char* config : {"/home/u/.config", "/home/u/.config/"})
                EXPECT_EQ(SettingsFilePath(CString(exeDir), CString(config)).str(), expected);
        }
    }
}

// The user's configuration directory is created by the first write and read back from there.
TEST(SettingsFilePath, IsInTheUsersConfigurationWhereTheExecutablesDirectoryIsNotWritable) {
    const merix_test::TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    const std::string bin = dir.Path("bin");
    const std::string config = dir.Path("config");
    std::filesystem::create_directory(bin);
    std::filesystem::create_directory(config);
    ::chmod(bin.c_str(), 0555);
    ::chmod(config.c_str(), 0777);

    // The function returns a different number for each step that fails and 0 when all pass, so a
    // wrong result below tells which step it was.
    const int result = merix_test::RunInChild(
        [&] {
            // The bin directory is empty, with neither of the two files that would keep the
            // settings there, so the path must lead to the configuration directory.
            if (SettingsFilePath(CString(bin), CString(config)).str() !=
                config + "/merix/merix.ini")
                return 1;
            if (SettingsFilePath(CString(bin + "/"), CString(config + "/")).str() !=
                config + "/merix/merix.ini")
                return 2;
            const CString path = SettingsFilePath(CString(bin), CString(config));
            SettingsContents written;
            // The values stand in the order of the members: test count, time limit, automatic
            // comment, then three more flags that are off.
            written.options = {7, 9, true, false, false, false};
            // The two functions report in opposite ways: a true result here means the write
            // failed, while ReadSettingsFile returns true when it has read the file. The merix
            // folder does not exist before this call, so the writer has to create it.
            if (WriteSettingsFile(path, written)) return 3;
            SettingsContents read;
            if (!ReadSettingsFile(path, read) || read.options.testCount != 7U ||
                read.options.timeLimit != 9U || !read.options.autoComment)
                return 4;
            return 0;
        },
        true);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(merix_test::ReadBytes(config + "/merix/merix.ini"),
              "Q_Num=7\r\ntime=9\r\nAutoComment=1");
    // Nothing may be left beside the program, not even a temporary file.
    EXPECT_EQ(dir.Names("bin"), std::set<std::string>{});
}

TEST(SettingsFileOnDisk, MissingFileIsNotReadButAnEmptyOneIs) {
    const merix_test::TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    const std::string path = dir.Path("merix.ini");
    SettingsContents contents;
    EXPECT_FALSE(ReadSettingsFile(path.c_str(), contents));

    merix_test::WriteBytes(path, "");
    EXPECT_TRUE(ReadSettingsFile(path.c_str(), contents));
    // An empty file counts as read and yet sets nothing, so the caller's values stay as they were.
    ExpectValues(SetBy(merix_test::ReadBytes(path)), {});
}

TEST(SettingsFileOnDisk, WriteReplacesTheWholeFileAndReadsBack) {
    const merix_test::TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    const std::string path = dir.Path("merix.ini");
    // The old content is longer than the new one and has a name line, so a write that did not cut
    // the file would leave a tail behind that shows in the byte comparison.
    merix_test::WriteBytes(path,
                           "Q_Num=1\r\ntime=2\r\nAutoComment=1\r\nFileName=/a/long/old/name.csv");

    SettingsContents written;
    written.options = {5, 4294967295U, false, false, false, false};
    ASSERT_FALSE(WriteSettingsFile(path.c_str(), written));
    EXPECT_EQ(merix_test::ReadBytes(path), "Q_Num=5\r\ntime=-1\r\nAutoComment=0");
    SettingsContents read;
    ASSERT_TRUE(ReadSettingsFile(path.c_str(), read));
    EXPECT_EQ(read.options.testCount, 5U);
    EXPECT_EQ(read.options.timeLimit, 4294967295U);
    EXPECT_FALSE(read.options.autoComment);
    // The written file ends after its third line without a break, so no name line exists and the
    // name stays absent.
    EXPECT_FALSE(read.fileName.has_value());
    // The directory must hold this one file afterwards, with no helper file left from the write.
    EXPECT_EQ(dir.Names(), std::set<std::string>{"merix.ini"});
}

}  // namespace
