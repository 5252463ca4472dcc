// The score log: its name beside the question file, its 101 lines, and damaged logs.

#include <gtest/gtest.h>

#include <string>

#include "TestFiles.h"
#include "files/ScoreLog.h"

namespace {

using namespace std::string_literals;

// Checks how the score log's name is derived from the question file's name, how its text is
// written and read, and when that name leads back to the question file itself. The reading tests
// go through Parse, which returns the position from the first line and the 100 entries from the
// lines after it. Lines builds the text for several of them, with a line break after every line.
struct Parsed {
    int history[100];
    int nRateCount;
};

Parsed Parse(const std::string& bytes) {
    Parsed parsed{};
    // A leftover -777 in a result means the parser skipped that entry, which a start of 0 would
    // hide, since missing lines must read as 0.
    for (int& entry : parsed.history) entry = -777;  // every entry must be replaced
    parsed.nRateCount = -777;
    ParseScoreLog(bytes, parsed.history, parsed.nRateCount);
    return parsed;
}

std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    // The break after the last line matters: the parser leaves out the final byte, so a text
    // ending in "80" would give 8.
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text;
}

// The cut counts bytes and looks for no dot: "verbs" loses "erbs" and becomes "v.log", and
// "words.data" keeps its dot and becomes "words..log". A name of four bytes or fewer, or a null
// one, leaves just ".log".
TEST(ScoreLogPath, ReplacesTheLastFourBytes) {
    const struct {
        const char* question;
        const char* log;
    } kCases[] = {
        {"C:\\drill\\verbs.csv", "C:\\drill\\verbs.log"},
        {"C:\\drill\\verbs", "C:\\drill\\v.log"},
        {"/home/user/words.csv", "/home/user/words.log"},
        {"words.data", "words..log"},
        {"abcde", "a.log"},
        {"abcd", ".log"},
        {"abc", ".log"},
        {"", ".log"},
        {nullptr, ".log"},
        {"\x95\x5C.csv", "\x95\x5C.log"},
        {"/tmp/\x95\x5C\x83\x5C", "/tmp/.log"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(ScoreLogPath(c.question), CString(c.log))
            << "question file " << (c.question ? c.question : "(null)");
}

TEST(ScoreLog, WritesTheExampleExactly) {
    // The initializer sets the other 97 entries to 0, so the expected text has 1 + 3 + 97 = 101
    // lines.
    int history[100] = {80, 90, 100};
    std::string expected = "3\r\n80\r\n90\r\n100\r\n";
    for (int i = 0; i < 97; ++i) expected += "0\r\n";
    EXPECT_EQ(FormatScoreLog(history, 3), expected);
}

TEST(ScoreLog, ReadsBackWhatItWrote) {
    int history[100];
    // 37 and 101 share no factor, so these 100 values all differ before the two overrides (0, 37,
    // 74, 10, ...) and a shifted or swapped line shows up.
    for (int i = 0; i < 100; ++i) history[i] = (i * 37) % 101;
    history[5] = -3;  // a damaged entry is kept as it stands
    history[6] = 2000000000;
    const std::string text = FormatScoreLog(history, 42);
    const Parsed parsed = Parse(text);
    EXPECT_EQ(parsed.nRateCount, 42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(parsed.history[i], history[i]) << "entry " << i;
    EXPECT_EQ(FormatScoreLog(parsed.history, parsed.nRateCount), text);
}

TEST(ScoreLog, ShortLogsReadMissingLinesAsZero) {
    const Parsed empty = Parse("");
    EXPECT_EQ(empty.nRateCount, 0);
    for (const int entry : empty.history) EXPECT_EQ(entry, 0);

    const Parsed onlyPosition = Parse("5\r\n");
    EXPECT_EQ(onlyPosition.nRateCount, 5);
    for (const int entry : onlyPosition.history) EXPECT_EQ(entry, 0);

    const Parsed three = Parse(Lines({"3", "80", "90", "100"}));
    EXPECT_EQ(three.nRateCount, 3);
    EXPECT_EQ(three.history[0], 80);
    EXPECT_EQ(three.history[2], 100);
    EXPECT_EQ(three.history[3], 0);
}

TEST(ScoreLog, DamagedLinesReadAsTheirNumbers) {
    const Parsed parsed =
        Parse(Lines({"2", "87.9", "abc", "", "12abc", " 7", "-1.5", "1/0", "99999999999"}));
    EXPECT_EQ(parsed.nRateCount, 2);
    EXPECT_EQ(parsed.history[0], 87);
    EXPECT_EQ(parsed.history[1], 0);
    EXPECT_EQ(parsed.history[2], 0);
    EXPECT_EQ(parsed.history[3], 12);
    EXPECT_EQ(parsed.history[4], 7);
    EXPECT_EQ(parsed.history[5], -1);
    EXPECT_EQ(parsed.history[6], 10);  // the slash is dropped
    // 99999999999 is beyond an int and stops at the largest one.
    EXPECT_EQ(parsed.history[7], 2147483647);
}

TEST(ScoreLog, LastByteIsNotReadAndAByteZeroIsText) {
    EXPECT_EQ(Parse("3\r\n80").history[0], 8);
    // A byte 0 ends the number it stands in, as any byte that is no digit does.
    const Parsed withNul = Parse(
        "\0003\r\n80\0\r\n\0"
        "90\r\n70\r\n"s);
    // The first line is a byte 0 followed by "3", so its number ends before any digit and reads as
    // 0.
    EXPECT_EQ(withNul.nRateCount, 0);
    EXPECT_EQ(withNul.history[0], 80);
    EXPECT_EQ(withNul.history[1], 0);
    EXPECT_EQ(withNul.history[2], 70);
}

TEST(ScoreLog, SlashBeforeALineFeedJoinsTwoLines) {
    const Parsed parsed = Parse("1/\n2\r\n3\r\n");
    EXPECT_EQ(parsed.nRateCount, 1);  // the line is "1", line feed, "2": the number stops at it
    // The joined lines count as one, so the first entry comes from the "3" line and not from "2".
    EXPECT_EQ(parsed.history[0], 3);
}

TEST(ScoreLog, UsesOnlyTheFirst101Lines) {
    std::string text;
    for (int i = 0; i < 150; ++i) text += std::to_string(i + 1) + "\r\n";
    const Parsed parsed = Parse(text);
    EXPECT_EQ(parsed.nRateCount, 1);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(parsed.history[i], i + 2) << "entry " << i;
}

TEST(ScoreLog, PositionOutsideTheRingIsReducedModulo100) {
    // Negative positions wrap upwards: -250 + 300 = 50. Exponents count here, and 1e20 first
    // saturates to 2147483647, which leaves 47; -1e20 becomes -2147483648, whose remainder -48
    // wraps to 52.
    const struct {
        const char* line;
        int nRateCount;
    } kCases[] = {{"0", 0},     {"99", 99},    {"100", 0},         {"250", 50},
                  {"-1", 99},   {"-100", 0},   {"-250", 50},       {"99.9", 99},
                  {"1e20", 47}, {"-1e20", 52}, {"-2147483648", 52}};
    for (const auto& c : kCases) {
        const Parsed parsed = Parse(Lines({c.line, "80"}));
        EXPECT_EQ(parsed.nRateCount, c.nRateCount) << "first line " << c.line;
        EXPECT_EQ(parsed.history[0], 80);
    }
}

}  // namespace

namespace {

// A question file whose log name leads back to itself: never read as a log, never written over.
TEST(ScoreLogIsQuestionFile, FindsTheQuestionFileByNameOrOnDisk) {
    merix_test::TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    merix_test::WriteBytes(dir.Path("x.csv"), "q");
    merix_test::WriteBytes(dir.Path("x.log"), "0\r\n");
    merix_test::WriteBytes(dir.Path("y.csv"), "q");
    // A hard link gives one file two names, so only a look at the disk can tell that y.log is
    // y.csv.
    ASSERT_EQ(::link(dir.Path("y.csv").c_str(), dir.Path("y.log").c_str()), 0);
    ASSERT_EQ(::symlink("x.log", dir.Path("link.csv").c_str()), 0);
    // link.log leads to link.csv and on to x.log, so the question file link.csv and its log name
    // end at the same file.
    ASSERT_EQ(::symlink("link.csv", dir.Path("link.log").c_str()), 0);

    EXPECT_TRUE(ScoreLogIsQuestionFile(dir.Path("x.log").c_str()));
    EXPECT_TRUE(ScoreLogIsQuestionFile(dir.Path("new.log").c_str())) << "same name, not there yet";
    EXPECT_TRUE(ScoreLogIsQuestionFile(dir.Path("y.csv").c_str())) << "the same file on disk";
    EXPECT_TRUE(ScoreLogIsQuestionFile(dir.Path("link.csv").c_str())) << "through links";
    // Cutting four bytes from ".log" leaves nothing, and adding ".log" gives the same name back.
    EXPECT_TRUE(ScoreLogIsQuestionFile(".log"));
    EXPECT_FALSE(ScoreLogIsQuestionFile(dir.Path("x.csv").c_str()));
    EXPECT_FALSE(ScoreLogIsQuestionFile(dir.Path("missing.csv").c_str()));
    EXPECT_FALSE(ScoreLogIsQuestionFile(""));
}

}  // namespace
