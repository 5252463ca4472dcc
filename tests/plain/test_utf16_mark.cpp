// Telling a UTF-16 file by its first two bytes, before the reader would take it for text.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "TestFiles.h"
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
};

TEST(Utf16Mark, TellsTheFileByItsFirstTwoBytes) {
    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    for (const auto& file : kFiles) {
        EXPECT_EQ(StartsWithUtf16Mark(file.bytes), file.bUtf16) << file.name;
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

}  // namespace
