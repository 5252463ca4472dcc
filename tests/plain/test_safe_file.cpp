// Replacing a file whole: contents, permissions and links kept right, nothing half-written.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <string>

#include "TestFiles.h"
#include "bank/SafeFile.h"

namespace {

using merix_test::ModeOf;
using merix_test::ReadBytes;
using merix_test::RunInChild;
using merix_test::TempDir;
using merix_test::WriteBytes;

const std::string kOld = "\"old\",\"A\",\"B\",\"C\",\"D\",0,\"c\",0,0\r\n";
const std::string kNew = "\"new\",\"A\",\"B\",\"C\",\"D\",1,\"c\",2,1\r\n";

bool IsSymlink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

TEST(WriteFileReplacing, ReplacesTheContentsAndLeavesNoOtherFile) {
    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    const std::string path = dir.Path("q.csv");
    WriteBytes(path, kOld + kOld + kOld);  // longer than the new contents

    EXPECT_FALSE(WriteFileReplacing(path.c_str(), kNew));
    EXPECT_EQ(ReadBytes(path), kNew);
    EXPECT_FALSE(WriteFileReplacing(path.c_str(), ""));
    EXPECT_EQ(ReadBytes(path), "");
    std::string big;
    for (int i = 0; i < 300000; ++i) big += static_cast<char>(i % 251);
    EXPECT_FALSE(WriteFileReplacing(path.c_str(), big));
    EXPECT_EQ(ReadBytes(path), big);
    EXPECT_EQ(dir.Names(), std::set<std::string>{"q.csv"});
}

TEST(WriteFileReplacing, KeepsTheOldPermissions) {
    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    for (const mode_t mode : {mode_t{0640}, mode_t{0604}, mode_t{0755}, mode_t{0600}}) {
        const std::string path = dir.Path("q.csv");
        WriteBytes(path, kOld);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        EXPECT_FALSE(WriteFileReplacing(path.c_str(), kNew));
        EXPECT_EQ(ModeOf(path), mode);
        EXPECT_EQ(ReadBytes(path), kNew);
    }
}

TEST(WriteFileReplacing, GivesANewFileTheUmasksPermissions) {
    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    const std::string path = dir.Path("new.log");
    // In a child, so that this process keeps its umask.
    const int result = RunInChild([&] {
        ::umask(027);
        return WriteFileReplacing(path.c_str(), kNew) ? 1 : 0;
    });
    ASSERT_EQ(result, 0);
    EXPECT_EQ(ModeOf(path), mode_t{0640});
    EXPECT_EQ(ReadBytes(path), kNew);
    EXPECT_EQ(dir.Names(), std::set<std::string>{"new.log"});
}

TEST(WriteFileReplacing, KeepsASymbolicLinkAndReplacesItsTarget) {
    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    ASSERT_EQ(::mkdir(dir.Path("real").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(dir.Path("links").c_str(), 0755), 0);
    const std::string target = dir.Path("real/q.csv");
    WriteBytes(target, kOld);
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    // A relative link to a relative link, resolved from each link's own folder.
    ASSERT_EQ(::symlink("../real/q.csv", dir.Path("links/first").c_str()), 0);
    ASSERT_EQ(::symlink("links/first", dir.Path("second").c_str()), 0);

    EXPECT_FALSE(WriteFileReplacing(dir.Path("second").c_str(), kNew));
    EXPECT_TRUE(IsSymlink(dir.Path("second")));
    EXPECT_TRUE(IsSymlink(dir.Path("links/first")));
    EXPECT_EQ(ReadBytes(target), kNew);
    EXPECT_EQ(ModeOf(target), mode_t{0640});
    EXPECT_EQ(dir.Names("real"), std::set<std::string>{"q.csv"});
    EXPECT_EQ(dir.Names("links"), std::set<std::string>{"first"});

    // A link whose target does not exist yet: the target is created, the link stays.
    ASSERT_EQ(::symlink("real/later.log", dir.Path("dangling").c_str()), 0);
    EXPECT_FALSE(WriteFileReplacing(dir.Path("dangling").c_str(), kNew));
    EXPECT_TRUE(IsSymlink(dir.Path("dangling")));
    EXPECT_EQ(ReadBytes(dir.Path("real/later.log")), kNew);
}

TEST(WriteFileReplacing, ReadOnlyDirectoryLeavesTheOldFile) {
    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    ASSERT_EQ(::mkdir(dir.Path("locked").c_str(), 0755), 0);
    const std::string path = dir.Path("locked/q.csv");
    WriteBytes(path, kOld);
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);  // the file itself may be written
    ASSERT_EQ(::chmod(dir.Path("locked").c_str(), 0555), 0);

    const int error = RunInChild([&] { return WriteFileReplacing(path.c_str(), kNew).value(); },
                                 /*bUnprivileged=*/true);
    EXPECT_EQ(error, EACCES);
    EXPECT_EQ(ReadBytes(path), kOld);
    EXPECT_EQ(dir.Names("locked"), std::set<std::string>{"q.csv"});
}

TEST(WriteFileReplacing, ReadOnlyFileStaysAsItWas) {
    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    const std::string path = dir.Path("q.csv");
    WriteBytes(path, kOld);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);

    const int error = RunInChild([&] { return WriteFileReplacing(path.c_str(), kNew).value(); },
                                 /*bUnprivileged=*/true);
    EXPECT_EQ(error, EACCES);
    EXPECT_EQ(ReadBytes(path), kOld);
    EXPECT_EQ(dir.Names(), std::set<std::string>{"q.csv"});
}

TEST(WriteFileReplacing, FailedWriteRemovesTheNewFile) {
    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    const std::string path = dir.Path("q.csv");
    WriteBytes(path, kOld);
    // The file size limit makes the write itself fail, after the new file exists.
    const int error = RunInChild([&] {
        (void)::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16, 16};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 253;
        return WriteFileReplacing(path.c_str(), std::string(4096, 'x')).value();
    });
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(ReadBytes(path), kOld);
    EXPECT_EQ(dir.Names(), std::set<std::string>{"q.csv"});
}

TEST(WriteFileReplacing, RefusesPathsItCannotWrite) {
    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    ASSERT_EQ(::mkdir(dir.Path("folder").c_str(), 0755), 0);
    WriteBytes(dir.Path("plain"), kOld);

    EXPECT_TRUE(WriteFileReplacing("", kNew));
    EXPECT_TRUE(WriteFileReplacing(nullptr, kNew));
    EXPECT_EQ(WriteFileReplacing(dir.Path("folder").c_str(), kNew), std::errc::is_a_directory);
    EXPECT_EQ(WriteFileReplacing(dir.Path("missing/q.csv").c_str(), kNew),
              std::errc::no_such_file_or_directory);
    EXPECT_TRUE(WriteFileReplacing(dir.Path("plain/q.csv").c_str(), kNew));  // not a folder
    EXPECT_EQ(ReadBytes(dir.Path("plain")), kOld);
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"folder", "plain"}));
    EXPECT_TRUE(dir.Names("folder").empty());
}

}  // namespace
