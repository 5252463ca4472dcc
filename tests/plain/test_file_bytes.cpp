// Reading whole files and cutting their text at the first byte 0.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "TestFiles.h"
#include "files/FileBytes.h"
#include "files/QuestionFile.h"

namespace {

using merix_test::TempDir;

TEST(ReadFileBytes, ReadsEveryByteOfARegularFile) {
    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    std::string bytes;
    for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(i * 7 % 256);  // zeros included
    merix_test::WriteBytes(dir.Path("q.csv"), bytes);

    std::string read = "old";
    ASSERT_TRUE(ReadFileBytes(dir.Path("q.csv").c_str(), read));
    EXPECT_EQ(read, bytes);

    merix_test::WriteBytes(dir.Path("empty.csv"), "");
    ASSERT_TRUE(ReadFileBytes(dir.Path("empty.csv").c_str(), read));
    EXPECT_TRUE(read.empty());
}

TEST(ReadFileBytes, RefusesWhatIsNotAReadableRegularFile) {
    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    ASSERT_EQ(::mkfifo(dir.Path("fifo").c_str(), 0644), 0);
    std::string read = "old";
    EXPECT_FALSE(ReadFileBytes(dir.Path("missing.csv").c_str(), read));
    EXPECT_TRUE(read.empty());
    EXPECT_FALSE(ReadFileBytes(dir.Path().c_str(), read));        // a directory
    EXPECT_FALSE(ReadFileBytes(dir.Path("fifo").c_str(), read));  // must not wait for a writer
    EXPECT_FALSE(ReadFileBytes("", read));
    EXPECT_FALSE(ReadFileBytes(nullptr, read));
}

TEST(ReadFileBytes, RefusesAFileWithoutReadPermission) {
    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    const std::string path = dir.Path("secret.csv");
    merix_test::WriteBytes(path, "\"Q\"\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
    const int result = merix_test::RunInChild(
        [&] {
            std::string read;
            return ReadFileBytes(path.c_str(), read) ? 1 : 0;
        },
        /*bUnprivileged=*/true);
    EXPECT_EQ(result, 0);
}

}  // namespace

namespace {

TEST(ReadQuestionFile, ReadsInBlocksAndTellsTheCodePage) {
    merix_test::TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    // Larger than one block, with a record across the block boundary.
    std::string cp932;
    while (cp932.size() < size_t{3} * 1024 * 1024)
        cp932 += "\"\x95\x5C" + std::to_string(cp932.size()) +
                 "\",\"a\",\"b\",\"c\",\"d\",1,\"n\",2,1\r\n";
    merix_test::WriteBytes(dir.Path("sjis.csv"), cp932);
    merix_test::WriteBytes(dir.Path("utf8.csv"),
                           "\"日本\",\"a\",\"b\",\"c\",\"d\",1,\"n\",2,1\r\n");

    QuestionFileContents contents;
    ASSERT_TRUE(ReadQuestionFile(dir.Path("sjis.csv").c_str(), contents));
    EXPECT_EQ(contents.kind, CodePage::Kind::Cp932);
    EXPECT_EQ(FormatQuestionFile(contents.questions), cp932);
    ASSERT_TRUE(ReadQuestionFile(dir.Path("utf8.csv").c_str(), contents));
    EXPECT_EQ(contents.kind, CodePage::Kind::Utf8);
    ASSERT_EQ(contents.questions.size(), 1U);
    EXPECT_EQ(contents.questions[0]->m_strQuestion.str(), "日本");
    EXPECT_FALSE(ReadQuestionFile(dir.Path("missing.csv").c_str(), contents));
    EXPECT_FALSE(ReadQuestionFile(dir.Path().c_str(), contents));
}

}  // namespace
