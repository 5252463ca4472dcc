// Reading whole files and cutting their text at the first byte 0.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "TestFiles.h"
#include "files/FileBytes.h"
#include "files/QuestionFile.h"
#include "files/SafeFile.h"
#include "files/Utf16Mark.h"

namespace {

using merix_test::TempDir;

TEST(ReadFileBytes, ReadsEveryByteOfARegularFile) {
    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    std::string bytes;
    // 7 and 256 share no factor, so each run of 256 bytes holds every byte value once. A reader
    // that stopped at a zero, or changed line ends, would give a different string.
    for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(i * 7 % 256);  // zeros included
    merix_test::WriteBytes(dir.Path("q.csv"), bytes);

    // Old content shows whether the read replaces the string or appends to it.
    std::string read = "old";
    ASSERT_TRUE(ReadFileBytes(dir.Path("q.csv").c_str(), read));
    EXPECT_EQ(read, bytes);

    // An empty file is a success, not a failure. The string still holds the 200000 bytes read
    // before, so it must be emptied.
    merix_test::WriteBytes(dir.Path("empty.csv"), "");
    ASSERT_TRUE(ReadFileBytes(dir.Path("empty.csv").c_str(), read));
    EXPECT_TRUE(read.empty());
}

TEST(ReadFileBytes, RefusesWhatIsNotAReadableRegularFile) {
    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    // Opening a fifo for reading normally blocks until something opens it for writing, and nothing
    // here does, so a plain open would hang the test.
    ASSERT_EQ(::mkfifo(dir.Path("fifo").c_str(), 0644), 0);
    std::string read = "old";
    EXPECT_FALSE(ReadFileBytes(dir.Path("missing.csv").c_str(), read));
    // A failed read also empties the string: "old" must not be left for a caller to take as the
    // file's content.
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
    // Root may read a file whatever its mode bits say, so the check asks for a child without
    // privileges. The return value tells which step went wrong: 1 and 2 mean a read succeeded, 3
    // means the wrong error, 0 is a pass.
    const int result = merix_test::RunInChild(
        [&] {
            std::string read;
            if (ReadFileBytes(path.c_str(), read)) return 1;
            QuestionFileContents contents;
            if (ReadQuestionFile(path.c_str(), contents)) return 2;
            return contents.error == std::make_error_code(std::errc::permission_denied) ? 0 : 3;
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
    // The second byte of this CP932 character, 5C, is also the ASCII backslash, so it must not be
    // taken alone. The running size makes each record different and its length grow with the
    // digits, so a record lost or repeated at a block boundary would show.
    while (cp932.size() < size_t{3} * 1024 * 1024)
        cp932 += "\"\x95\x5C" + std::to_string(cp932.size()) +
                 "\",\"a\",\"b\",\"c\",\"d\",1,\"n\",2,1\r\n";
    merix_test::WriteBytes(dir.Path("sjis.csv"), cp932);
    merix_test::WriteBytes(dir.Path("utf8.csv"),
                           "\"日本\",\"a\",\"b\",\"c\",\"d\",1,\"n\",2,1\r\n");

    QuestionFileContents contents;
    ASSERT_TRUE(ReadQuestionFile(dir.Path("sjis.csv").c_str(), contents));
    EXPECT_EQ(contents.kind, CodePage::Kind::Cp932);
    // Writing the questions back must give the same bytes, which checks all the records at once.
    // It works because the text above already has the writer's form, with quoted strings, bare
    // numbers and CR LF.
    EXPECT_EQ(FormatQuestionFile(contents.questions), cp932);
    // The same object is used again, so the code page and the questions of the first file must be
    // replaced, not added to.
    ASSERT_TRUE(ReadQuestionFile(dir.Path("utf8.csv").c_str(), contents));
    EXPECT_EQ(contents.kind, CodePage::Kind::Utf8);
    ASSERT_EQ(contents.questions.size(), 1U);
    EXPECT_EQ(contents.questions[0]->m_strQuestion.str(), "日本");
}

// Each way a file cannot be read gives its reason, and no questions.
TEST(ReadQuestionFile, TellsWhyAFileCannotBeRead) {
    merix_test::TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    ASSERT_EQ(::mkfifo(dir.Path("fifo.csv").c_str(), 0644), 0);
    // The lengths are given because the text holds zero bytes: built from the pointer alone, the
    // string would end at the first one. Here that is 2 bytes of mark and 5 characters of 2 bytes,
    // 12 in all.
    merix_test::WriteBytes(dir.Path("utf16.csv"), std::string("\xFF\xFE\"\0Q\0\"\0\r\0\n\0", 12));
    merix_test::WriteBytes(dir.Path("unmarked.csv"), std::string("\"\0Q\0\"\0\r\0\n\0", 10));
    // Sparse: terabytes that take no room on the disk, and no time before the reader finds
    // that they cannot be held.
    { std::ofstream(dir.Path("huge.csv")).put('"'); }
    // The shift is done in off_t because 8 << 40 does not fit an int. It gives 8 TiB, nearly all
    // of it a hole.
    ASSERT_EQ(::truncate(dir.Path("huge.csv").c_str(), off_t{8} << 40), 0);
    const struct {
        std::string path;
        std::error_code error;
    } cases[] = {
        {dir.Path("missing.csv"), std::make_error_code(std::errc::no_such_file_or_directory)},
        {dir.Path("missing/q.csv"), std::make_error_code(std::errc::no_such_file_or_directory)},
        {dir.Path("utf16.csv") + "/q.csv", std::make_error_code(std::errc::not_a_directory)},
        {"", std::make_error_code(std::errc::no_such_file_or_directory)},
        {dir.Path(), std::make_error_code(std::errc::is_a_directory)},
        {dir.Path("fifo.csv"), NotARegularFileError()},
        {"/dev/zero", NotARegularFileError()},
        {dir.Path("utf16.csv"), Utf16FileError()},
        {dir.Path("unmarked.csv"), Utf16FileError()},
        {"/" + std::string(5000, 'x'), std::make_error_code(std::errc::filename_too_long)},
        {dir.Path("huge.csv"), std::make_error_code(std::errc::not_enough_memory)},
    };
#ifdef __SANITIZE_ADDRESS__
    // AddressSanitizer's allocator ends the program on a request it cannot hold, where the
    // plain one throws: the huge file is only read in the plain build.
    constexpr bool bAllocatorThrows = false;
#else
    constexpr bool bAllocatorThrows = true;
#endif
    for (const auto& c : cases) {
        // Only the row that expects not_enough_memory is left out, so the other errors are checked
        // in both builds.
        if (!bAllocatorThrows && c.error == std::errc::not_enough_memory) continue;
        // The path of 5001 characters would flood a failure message, so it is cut.
        SCOPED_TRACE(c.path.substr(0, 80));
        // A fresh object for each row, so that an error left from the row before cannot pass for
        // this one's.
        QuestionFileContents contents;
        EXPECT_FALSE(ReadQuestionFile(c.path.c_str(), contents));
        // Two error codes are equal only if both number and category agree, so the right number in
        // another category fails here.
        EXPECT_EQ(contents.error, c.error) << contents.error.message();
        EXPECT_TRUE(contents.questions.empty());
    }
}

}  // namespace
