// Telling a UTF-16 file by its byte order mark, or without one by where its line feeds stand,
// before the reader would take it for text.

#include <gtest/gtest.h>
#include <iconv.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "bank/CQuestion.h"
#include "files/QuestionFile.h"
#include "files/Utf16Mark.h"

namespace {

using merix_test::TempDir;
using merix_test::WriteBytes;

const struct {
    const char* name;
    std::string bytes;
    bool bUtf16;
} kFiles[] = {
    {"little-endian mark", std::string("\xFF\xFE\"\0Q\0\"\0", 8), true},
    {"big-endian mark", std::string("\xFE\xFF\0\"\0Q\0\"", 8), true},
    {"the mark alone", "\xFF\xFE", true},
    {"empty", "", false},
    {"one byte of a mark", "\xFF", false},
    {"UTF-8 mark", "\xEF\xBB\xBF\"Q\"\r\n", false},
    {"Shift-JIS", "\"\x83\x5C\"\r\n", false},
    {"the mark further on", "\"Q\"\xFF\xFE\r\n", false},
    {"FF FF", "\xFF\xFF", false},
    {"unmarked little-endian line", std::string("\"\0Q\0\"\0\r\0\n\0", 10), true},
    {"unmarked big-endian line", std::string("\0\"\0Q\0\"\0\r\0\n", 10), true},
};

TEST(Utf16Mark, TellsTheFileByItsMarkOrItsLineFeeds) {
    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    for (const auto& file : kFiles) {
        const std::string path = dir.Path("file.csv");
        WriteBytes(path, file.bytes);
        EXPECT_EQ(IsUtf16File(path.c_str()), file.bUtf16) << file.name;
    }
}

// What cannot be read is not UTF-16: the reader reports it as a file it cannot open.
TEST(Utf16Mark, WhatCannotBeReadIsNotUtf16) {
    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    const std::string fifo = dir.Path("fifo.csv");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {std::string(), dir.Path("missing.csv"), dir.Path(""), fifo})
        EXPECT_FALSE(IsUtf16File(path.c_str())) << path;
    EXPECT_FALSE(IsUtf16File(nullptr));
}

// Text in UTF-16, little- or big-endian, without a mark.
std::string Utf16(const std::string& utf8, bool bBigEndian) {
    const iconv_t cd = ::iconv_open(bBigEndian ? "UTF-16BE" : "UTF-16LE", "UTF-8");
    std::string out(utf8.size() * 4, '\0');
    char* in = const_cast<char*>(utf8.data());  // iconv's signature, not a write
    size_t inLeft = utf8.size();
    char* dst = out.data();
    size_t outLeft = out.size();
    ::iconv(cd, &in, &inLeft, &dst, &outLeft);
    ::iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

std::string Repeated(const std::string& record, size_t nBytes) {
    std::string text;
    while (text.size() < nBytes) text += record;
    return text;
}

const std::string kJapanese =
    "\"日本の首都はどこ？\",\"東京\",\"大阪\",\"京都\",\"名古屋\",0,\"東京は日本の首都です。\",3,"
    "2\r\n";
const std::string kLatin =
    "\"What does 'chat' mean?\",\"cat\",\"dog\",\"hat\",\"chat\",0,\"\",0,0\r\n";

// Question files saved as UTF-16 without a mark, as some programs export them: refused,
// line-feed-only or not, short or longer than the part looked at, in both byte orders.
TEST(Utf16Mark, UnmarkedUtf16IsTold) {
    for (const bool bBigEndian : {false, true}) {
        for (const std::string& text :
             {kJapanese, Repeated(kJapanese, 9000), kLatin, Repeated(kLatin, 9000),
              std::string("\"Q\"\n"), kJapanese.substr(0, kJapanese.size() - 2) + "\n"}) {
            SCOPED_TRACE((bBigEndian ? "big-endian " : "little-endian ") + text.substr(0, 40));
            const std::string bytes = Utf16(text, bBigEndian);
            ASSERT_GE(bytes.size(), 2 * text.size() / 3);
            EXPECT_TRUE(LooksLikeUnmarkedUtf16(bytes));
        }
    }
}

// A character whose low byte is 0A (上, U+4E0A) is no line feed, yet it breaks the rule: such a
// file is taken for text, and its records then do not pair their quotes, so it is not written
// over without a word either.
TEST(Utf16Mark, AnUnmarkedFileWithA0ALowByteFallsToTheQuoteCheck) {
    const std::string text =
        "\"以上の答えは？\",\"a\",\"b\",\"c\",\"d\",0,\"\",0,0\r\n" + kJapanese;
    for (const bool bBigEndian : {false, true}) {
        const std::string bytes = Utf16(text, bBigEndian);
        EXPECT_FALSE(LooksLikeUnmarkedUtf16(bytes));
        UnpairedQuotes unpaired;
        ParseQuestionFile(bytes, unpaired);
        EXPECT_GT(unpaired.nRecords, 0U);
    }
}

// Line feeds after a byte 0 only in part, at both parities, or none at all; and what the writer
// puts, however many bytes 0 its texts hold: never taken for UTF-16.
TEST(Utf16Mark, OtherTextIsNotTakenForUnmarkedUtf16) {
    using namespace std::string_literals;
    for (const std::string& bytes :
         {""s, "\0\0\0"s, "a\0\nb\n"s, "\0\n\0\0\n"s, "\"Q\"\r\n"s, "\n"s,
          "\xEF\xBB\xBF\0\n\0\0\0\n"s, std::string(4096, 'x') + "\0\n"s}) {
        EXPECT_FALSE(LooksLikeUnmarkedUtf16(bytes)) << bytes.size();
    }
    std::vector<std::unique_ptr<CQuestion>> bank;
    for (const std::string& text :
         {"\0"s, "\0\0\0\0"s, "\0\r\n\0"s, "\0\n\0"s, "\0\r"s, "a\0\0\n"s}) {
        const CString t(text);
        bank.push_back(std::make_unique<CQuestion>(t, t, t, t, t, 0, t, 0, 0));
    }
    const std::string written = FormatQuestionFile(bank);
    ASSERT_NE(written.find('\0'), std::string::npos);
    EXPECT_FALSE(LooksLikeUnmarkedUtf16(written));
}

}  // namespace
