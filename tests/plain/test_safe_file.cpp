// Replacing a file whole: contents, permissions and links kept right, nothing half-written.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ios>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "bank/CQuestion.h"
#include "files/QuestionFile.h"
#include "files/SafeFile.h"
#include "files/SaveErrorText.h"

namespace {

using merix_test::CacheFolder;
using merix_test::InodeOf;
using merix_test::ModeOf;
using merix_test::ReadBytes;
using merix_test::RunInChild;
using merix_test::TempDir;
using merix_test::WriteBytes;

// Both records are 33 bytes long and differ in the first field and in some of the numbers. A
// result of the right length therefore proves nothing, and the tests compare the contents
// themselves.
const std::string kOld = "\"old\",\"A\",\"B\",\"C\",\"D\",0,\"c\",0,0\r\n";
const std::string kNew = "\"new\",\"A\",\"B\",\"C\",\"D\",1,\"c\",2,1\r\n";

// lstat looks at the link itself where stat would follow it, so a link whose target is missing
// still counts as a link. A path that does not exist gives false.
bool IsSymlink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

TEST(WriteFileReplacing, ReplacesTheContentsAndLeavesNoOtherFile) {
    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    const std::string path = dir.Path("q.csv");
    WriteBytes(path, kOld + kOld + kOld);  // longer than the new contents

    // The result is a std::error_code, which converts to false when there is no error, so
    // EXPECT_FALSE here means that the save succeeded.
    EXPECT_FALSE(WriteFileReplacing(path.c_str(), kNew));
    EXPECT_EQ(ReadBytes(path), kNew);
    EXPECT_FALSE(WriteFileReplacing(path.c_str(), ""));
    EXPECT_EQ(ReadBytes(path), "");
    std::string big;
    // The pattern holds zero bytes and bytes above 127, so contents handled as a C string would
    // come back short. Its period of 251 does not divide any power of two, so a block written at
    // the wrong offset changes the contents.
    for (int i = 0; i < 300000; ++i) big += static_cast<char>(i % 251);
    EXPECT_FALSE(WriteFileReplacing(path.c_str(), big));
    EXPECT_EQ(ReadBytes(path), big);
    EXPECT_EQ(dir.Names(), std::set<std::string>{"q.csv"});
}

// The unnamed new file and its link under the pending name need no privilege.
TEST(WriteFileReplacing, WorksForAnUnprivilegedUser) {
    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    // Creating, linking and renaming a file need write permission on the folder, so the folder is
    // opened to the user that the child becomes.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    const std::string path = dir.Path("q.csv");
    const int error = RunInChild(
        [&] {
            // The first save creates the file and the second replaces it, so both paths run
            // without privilege. The error number is the child's result, and 0 stands for success.
            if (const std::error_code ec = WriteFileReplacing(path.c_str(), kOld))
                return ec.value();
            return WriteFileReplacing(path.c_str(), kNew).value();
        },
        /*bUnprivileged=*/true);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(ReadBytes(path), kNew);
    EXPECT_EQ(dir.Names(), std::set<std::string>{"q.csv"});
}

TEST(WriteFileReplacing, KeepsTheOldPermissions) {
    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    // The modes differ from one another in the bits for group, others and execution. chmod sets
    // them exactly, whatever the umask is, so a replacement that simply took default permissions
    // could not match all four.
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
        // An error converts to true and becomes 1, so the parent learns only whether the save
        // worked.
        return WriteFileReplacing(path.c_str(), kNew) ? 1 : 0;
    });
    ASSERT_EQ(result, 0);
    // A new file starts from 0666, and the umask 027 takes away group write and everything for
    // others: 0666 & ~027 = 0640.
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
    // The path goes from second to links/first and on to links/../real/q.csv. The text of the
    // inner link counts from links/; taken from the folder of second, its leading ../ would lead
    // out of the temporary folder.
    ASSERT_EQ(::symlink("links/first", dir.Path("second").c_str()), 0);

    EXPECT_FALSE(WriteFileReplacing(dir.Path("second").c_str(), kNew));
    EXPECT_TRUE(IsSymlink(dir.Path("second")));
    EXPECT_TRUE(IsSymlink(dir.Path("links/first")));
    EXPECT_EQ(ReadBytes(target), kNew);
    EXPECT_EQ(ModeOf(target), mode_t{0640});
    // The listings of both folders show that no pending file stayed behind, neither beside the
    // target nor beside the link.
    EXPECT_EQ(dir.Names("real"), std::set<std::string>{"q.csv"});
    EXPECT_EQ(dir.Names("links"), std::set<std::string>{"first"});

    // A link whose target does not exist yet: the target is created, the link stays.
    ASSERT_EQ(::symlink("real/later.log", dir.Path("dangling").c_str()), 0);
    // There is no old file here whose mode could be read, so the saver has to take a missing
    // target as a new file and still create it where the link points, not in place of the link.
    EXPECT_FALSE(WriteFileReplacing(dir.Path("dangling").c_str(), kNew));
    EXPECT_TRUE(IsSymlink(dir.Path("dangling")));
    EXPECT_EQ(ReadBytes(dir.Path("real/later.log")), kNew);
}

// A folder that refuses new files, also when the tests run as root: the save runs in a child
// that has become the user nobody (root passes every permission check).
TEST(WriteFileReplacing, ReadOnlyDirectoryRewritesAWritableFileInPlace) {
    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    ASSERT_EQ(::mkdir(dir.Path("locked").c_str(), 0755), 0);
    const std::string path = dir.Path("locked/q.csv");
    WriteBytes(path, kOld + kOld);
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);  // the file itself may be written
    // The file must exist before this line: without write permission on the folder, no name can be
    // created, linked or renamed in it. The only way left to save is to write into the existing
    // file.
    ASSERT_EQ(::chmod(dir.Path("locked").c_str(), 0555), 0);
    // While this object lives, rollback copies go to cache/merix inside the temporary folder. It
    // has to be set up before the child is forked, because the child inherits the setting.
    const CacheFolder cache(dir.Path("cache"));
    // A rename over the path would bring another inode with it. The same number after all three
    // saves shows that each one wrote into the original file.
    const ino_t inode = InodeOf(path);

    // Longer, shorter and empty contents: the file is cut to each new length.
    std::string longer;
    for (int i = 0; i < 4; ++i) longer += kNew;
    // The length goes from 66 bytes to 132, then 33, then 0. Without the cut after the second
    // save, 99 bytes of the longer contents would remain behind the new record.
    for (const std::string& bytes : {longer, kNew, std::string()}) {
        const int error =
            RunInChild([&] { return WriteFileReplacing(path.c_str(), bytes).value(); },
                       /*bUnprivileged=*/true);
        EXPECT_EQ(error, 0);
        EXPECT_EQ(ReadBytes(path), bytes);
    }
    EXPECT_EQ(InodeOf(path), inode);
    EXPECT_EQ(ModeOf(path), mode_t{0666});
    EXPECT_EQ(dir.Names("locked"), std::set<std::string>{"q.csv"});
    EXPECT_EQ(dir.Names("cache/merix"), std::set<std::string>{}) << "the rollback copy removed";
}

// A disk that fills up during the rewrite: the old bytes go back at once, and no zero bytes are
// left behind them.
TEST(WriteFileReplacing, InPlaceRewriteThatFailsPartWayPutsTheOldBytesBack) {
    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    ASSERT_EQ(::mkdir(dir.Path("locked").c_str(), 0755), 0);
    const std::string path = dir.Path("locked/q.csv");
    WriteBytes(path, kOld);
    // The write permission on the file is what makes a rewrite in place possible once the folder
    // is locked in the next step.
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir.Path("locked").c_str(), 0555), 0);
    const CacheFolder cache(dir.Path("cache"));

    // The file size limit stops the rewrite after 4096 of its bytes; the copy is smaller.
    const int error = RunInChild(
        [&] {
            (void)::signal(SIGXFSZ, SIG_IGN);
            // A write past this limit raises SIGXFSZ, which ends the process by default. With the
            // signal ignored, the write fails with EFBIG instead, and the saver gets the chance to
            // put things right.
            const rlimit limit{4096, 4096};
            // A limit that could not be set gives 253, which is not the EFBIG expected below, so
            // the test fails rather than passing without having tested anything.
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 253;
            return WriteFileReplacing(path.c_str(), std::string(65536, 'x')).value();
        },
        /*bUnprivileged=*/true);
    EXPECT_EQ(error, EFBIG);
    // The failed rewrite can have grown the file to 4096 bytes. To match, the 33 old bytes must be
    // written back and the file cut to that length again.
    EXPECT_EQ(ReadBytes(path), kOld);
    EXPECT_EQ(dir.Names("locked"), std::set<std::string>{"q.csv"});
    EXPECT_EQ(dir.Names("cache/merix"), std::set<std::string>{});
}

TEST(WriteFileReplacing, ReadOnlyFileStaysAsItWas) {
    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    // The folder is writable, so a rename over the file would be allowed whatever the mode of the
    // file is. The EACCES expected below can come only from the saver respecting the file's own
    // 0444.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    const std::string path = dir.Path("q.csv");
    WriteBytes(path, kOld);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);

    // The child gives up its privilege because root passes permission checks, and the read-only
    // mode would then stop nothing.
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
        // Only the child gets this limit, so the rest of the test run can still write. Of the 4096
        // bytes at most 16 reach the new file before the write fails.
        const rlimit limit{16, 16};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 253;
        return WriteFileReplacing(path.c_str(), std::string(4096, 'x')).value();
    });
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(ReadBytes(path), kOld);
    // The partly written file must be gone under any name, which is why the whole listing is
    // compared and not just the pending name.
    EXPECT_EQ(dir.Names(), std::set<std::string>{"q.csv"});
}

// Bytes that arrive in pieces of many sizes land in order, in a new file as in a file rewritten in
// place.
TEST(WriteFileReplacing, WritesAProducersPiecesInOrder) {
    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    ASSERT_EQ(::mkdir(dir.Path("open").c_str(), 0777), 0);
    ASSERT_EQ(::mkdir(dir.Path("locked").c_str(), 0755), 0);
    std::string bytes;
    // The bytes are consecutive numbers, with a line break after every multiple of seven: 0,
    // break, 1 to 7, break, and so on. A piece that is lost, repeated or swapped changes the
    // sequence.
    for (int i = 0; bytes.size() < (3 << 20); ++i)
        bytes += std::to_string(i) + (i % 7 ? "," : "\r\n");
    for (const char* folder : {"open", "locked"}) {
        SCOPED_TRACE(folder);
        const std::string path = dir.Path(folder) + "/q.csv";
        WriteBytes(path, kOld);
        ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    }
    // The folder is locked only after the loop above has put the old file into it.
    ASSERT_EQ(::chmod(dir.Path("locked").c_str(), 0555), 0);
    const CacheFolder cache(dir.Path("cache"));
    for (const char* folder : {"open", "locked"}) {
        SCOPED_TRACE(folder);
        const std::string path = dir.Path(folder) + "/q.csv";
        const int error = RunInChild(
            [&] {
                // This call passes a function that receives a sink instead of finished bytes. It
                // starts again at offset 0 whenever it is called, so it yields the same bytes each
                // time.
                return WriteFileReplacing(path.c_str(),
                                          [&bytes](const ByteSink& sink) {
                                              // The sizes run 1, 7, 49, 343, 2401, 16807, 52128
                                              // and on, below 65521. As 65521 is prime, the
                                              // remainder is never 0 and the loop always moves
                                              // forward. The offset advances by the old size
                                              // before the next one is computed, and substr
                                              // shortens the last piece to what is left.
                                              for (size_t at = 0, n = 1; at < bytes.size();
                                                   at += n, n = n * 7 % 65521)
                                                  sink(std::string_view(bytes).substr(at, n));
                                          })
                    .value();
            },
            /*bUnprivileged=*/true);
        EXPECT_EQ(error, 0);
        // Comparing inside EXPECT_TRUE keeps a failure from printing two strings of 3 MiB each.
        EXPECT_TRUE(ReadBytes(path) == bytes);
        EXPECT_EQ(dir.Names(folder), std::set<std::string>{"q.csv"});
    }
}

// A save that fails after some of the bank is on disk, as when the disk fills up.
TEST(WriteFileReplacing, SaveThatFailsPartWayKeepsTheOldFile) {
    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    const std::string path = dir.Path("q.csv");
    std::string old;
    // The old file is 66000 bytes, so even a small part of the new contents written over it would
    // show in the comparison at the end.
    for (int i = 0; i < 2000; ++i) old += kOld;
    WriteBytes(path, old);
    std::vector<std::unique_ptr<CQuestion>> bank(40000);
    for (size_t i = 0; i < bank.size(); ++i) {
        const int n = static_cast<int>(i);
        // The question text contains a line break and the numbers change from row to row, so the
        // rows are not copies of one another.
        bank[i] = std::make_unique<CQuestion>(CString("question " + std::to_string(n) + "\r\n+"),
                                              "A", "B", "C", "D", n % 4, "comment", n, n / 2);
    }
    // The limit below is about 1 MiB. Should the format ever shrink so far that the bank fits
    // under it, the save would succeed, and this check says why.
    ASSERT_GT(FormatQuestionFile(bank).size(), size_t{2} << 20);

    // The file size limit stops a write part-way after more than a MiB has gone to the new file.
    const int error = RunInChild([&] {
        (void)::signal(SIGXFSZ, SIG_IGN);
        // The limit is 1060921 bytes, 57 past a multiple of 4096, so it tends to fall inside a
        // write. Such a write stores only the bytes up to the limit, and the one after it fails
        // with EFBIG.
        const rlimit limit{(1 << 20) + 12345, (1 << 20) + 12345};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 253;
        return WriteQuestionFile(path.c_str(), bank).value();
    });
    EXPECT_EQ(error, EFBIG);
    EXPECT_TRUE(ReadBytes(path) == old);
    EXPECT_EQ(dir.Names(), std::set<std::string>{"q.csv"});
}

TEST(WriteFileReplacing, RefusesPathsItCannotWrite) {
    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    ASSERT_EQ(::mkdir(dir.Path("folder").c_str(), 0755), 0);
    WriteBytes(dir.Path("plain"), kOld);

    // An empty and a null path must come back as an error, not as a crash. Which error it is stays
    // open.
    EXPECT_TRUE(WriteFileReplacing("", kNew));
    EXPECT_TRUE(WriteFileReplacing(nullptr, kNew));
    // The comparison with std::errc goes through error conditions, so it holds for an errno value
    // in the generic category as well as in the system category.
    EXPECT_EQ(WriteFileReplacing(dir.Path("folder").c_str(), kNew), std::errc::is_a_directory);
    EXPECT_EQ(WriteFileReplacing(dir.Path("missing/q.csv").c_str(), kNew),
              std::errc::no_such_file_or_directory);
    EXPECT_TRUE(WriteFileReplacing(dir.Path("plain/q.csv").c_str(), kNew));  // not a folder
    EXPECT_EQ(ReadBytes(dir.Path("plain")), kOld);
    // The refused saves must not have created the missing folder or left a pending file in either
    // place.
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"folder", "plain"}));
    EXPECT_TRUE(dir.Names("folder").empty());
}

TEST(WriteFileReplacing, RefusesADeviceBehindALink) {
    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    ASSERT_EQ(::symlink("/dev/null", dir.Path("q.csv").c_str()), 0);
    // The link is followed to a character device. Renaming a new file over that target would
    // replace the device node itself where the user may do so, so the saver has to refuse before
    // it writes.
    EXPECT_EQ(WriteFileReplacing(dir.Path("q.csv").c_str(), kNew), NotARegularFileError());
    EXPECT_TRUE(IsSymlink(dir.Path("q.csv")));
    EXPECT_EQ(dir.Names(), std::set<std::string>{"q.csv"});
}

TEST(WriteFileReplacing, RemovesWhatAnInterruptedSaveLeftUnderTheFixedName) {
    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    const std::string path = dir.Path("q.csv");
    WriteBytes(path, kOld);
    // This is the name that PendingSaveName gives for q.csv. A link to a name that is already
    // taken fails with EEXIST, so a leftover must go before the new file can get its pending name.
    WriteBytes(dir.Path(".q.csv.merix-save"), "half");
    WriteBytes(dir.Path(".q.csv.Ab12Cd"), "older build");  // not ours to judge

    EXPECT_FALSE(WriteFileReplacing(path.c_str(), kNew));
    EXPECT_EQ(ReadBytes(path), kNew);
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"q.csv", ".q.csv.Ab12Cd"}));
}

TEST(WriteFileReplacing, LongNamesGetAShortFixedPendingName) {
    EXPECT_EQ(PendingSaveName("q.csv"), ".q.csv.merix-save");
    // With the leading dot and the 11 characters of .merix-save, this name would reach 262
    // characters, more than the 255 that NAME_MAX allows on Linux. The plain pattern cannot be
    // used for it.
    const std::string longName(250, 'n');
    const std::string pending = PendingSaveName(longName);
    EXPECT_LE(pending.size(), size_t{NAME_MAX});
    EXPECT_EQ(pending, PendingSaveName(longName)) << "one fixed name per target";
    // Two long names of equal length must not share a pending name, or saves of two files in one
    // folder would get in each other's way.
    EXPECT_NE(pending, PendingSaveName(std::string(250, 'm')));

    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    const std::string path = dir.Path(longName);
    EXPECT_FALSE(WriteFileReplacing(path.c_str(), kNew));
    EXPECT_EQ(ReadBytes(path), kNew);
    EXPECT_EQ(dir.Names(), std::set<std::string>{longName});
}

// A child saves two large contents in turn, and is killed at random moments. After each kill the
// file is one of them whole, and at most the one pending file is beside it, which the next save
// removes.
TEST(WriteFileReplacing, KilledMidSaveLeavesAWholeFileAndNoStrayFiles) {
    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    const std::string path = dir.Path("q.csv");
    std::string first;
    std::string second;
    // Each of the two contents is 660000 bytes long, so a mixture of them would have the right
    // size and only the full comparison finds it.
    for (int i = 0; i < 20000; ++i) {
        first += kOld;
        second += kNew;
    }
    WriteBytes(path, first);
    const std::set<std::string> alone{"q.csv"};
    const std::set<std::string> withPending{"q.csv", ".q.csv.merix-save"};

    // The fixed seed repeats the delays, but scheduling decides where in a save each kill lands.
    // The number of pending files found is therefore recorded and not checked.
    std::mt19937 random(12345);
    int nPending = 0;
    for (int kill = 0; kill < 50; ++kill) {
        const pid_t pid = ::fork();
        // A failed fork returns -1, and kill with -1 would signal every process this user may
        // signal, so the test must stop here.
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The loop has no end, so the child never returns into the test framework. It begins
            // with the second contents, which differ from what the file holds at the start.
            for (unsigned n = 0;; ++n)
                (void)WriteFileReplacing(path.c_str(), n % 2 ? first : second);
        }
        ::usleep(std::uniform_int_distribution<unsigned>(1000, 40000)(random));
        ::kill(pid, SIGKILL);
        // Waiting for the child makes sure that it is gone before the file is read; until then it
        // could still be changing it.
        ASSERT_EQ(::waitpid(pid, nullptr, 0), pid);

        const std::string now = ReadBytes(path);
        EXPECT_TRUE(now == first || now == second) << "torn after kill " << kill;
        const std::set<std::string> names = dir.Names();
        // The pending name exists only between the link and the rename. A kill before the link
        // leaves nothing, because a file without a name disappears with the process that held it
        // open.
        EXPECT_TRUE(names == alone || names == withPending) << "stray files after kill " << kill;
        nPending += names == withPending ? 1 : 0;
    }
    // The last kill may have left a pending file, and this one undisturbed save must clear it
    // away.
    EXPECT_FALSE(WriteFileReplacing(path.c_str(), kNew));
    EXPECT_EQ(dir.Names(), alone);
    RecordProperty("KillsBetweenLinkAndRename", nPending);
}

}  // namespace

namespace {

TEST(SaveErrorText, NamesTheCommonCausesInJapanese) {
    // The stream error has the value 1, the same as EPERM, but belongs to another category, so the
    // number alone must not choose the text. RollbackCopyError(ENOSPC) expects two sentences: one
    // about the copy, then the one that ENOSPC has by itself.
    const struct {
        std::error_code error;
        const char* text;
    } kCases[] = {
        {{EACCES, std::generic_category()}, "書き込む権限がありません。"},
        {{EPERM, std::generic_category()}, "書き込む権限がありません。"},
        {{EROFS, std::generic_category()}, "読み取り専用の場所です。"},
        {{ENOSPC, std::generic_category()}, "ディスクの空きが足りません。"},
        {{EDQUOT, std::generic_category()}, "ディスクの使用量の上限を超えています。"},
        {{EFBIG, std::generic_category()}, "ファイルが大きすぎます。"},
        {{ENOENT, std::generic_category()}, "保存先のフォルダーがありません。"},
        {{ENOTDIR, std::generic_category()}, "保存先のフォルダーがありません。"},
        {{ENAMETOOLONG, std::generic_category()}, "ファイル名が長すぎます。"},
        {{EISDIR, std::generic_category()}, "同じ名前のフォルダーがあります。"},
        {{EIO, std::generic_category()}, "読み書きのエラーが起きました。"},
        {{EACCES, std::system_category()}, "書き込む権限がありません。"},
        {NotARegularFileError(), "通常のファイルではありません。"},
        {RollbackCopyInTheWayError(),
         "前回中断された保存の控えが残っているため、上書きしませんでした。"
         "ファイルを開き直すと、元に戻すかどうかを選べます。"},
        {RollbackCopyError(ENOSPC),
         "変更前の内容の控えをキャッシュフォルダーに作れなかったため、ファイルは変更していません。"
         "ディスクの空きが足りません。"},
        {std::make_error_code(std::errc::too_many_symbolic_link_levels),
         "シンボリックリンクのたどり先が深すぎるか、循環しています。"},
        {{ETXTBSY, std::generic_category()}, "ファイルが使用中です。"},
        {{EXDEV, std::generic_category()},
         "別のファイルシステムをまたいで保存することはできません。"},
        {{EINVAL, std::generic_category()},
         "保存先のファイルシステムがこの操作に対応していません。"},
        {{ENOTSUP, std::generic_category()},
         "保存先のファイルシステムがこの操作に対応していません。"},
        {{EMFILE, std::generic_category()}, "開いているファイルが多すぎます。"},
        {{ENOMEM, std::generic_category()}, "メモリーが足りません。"},
        {{ESTALE, std::generic_category()}, "ネットワーク上のファイルが無効になりました。"},
        {{ENOTCONN, std::generic_category()}, "保存先との接続が切れました。"},
        // Without words of its own: the number, never the system's English.
        {{EDOM, std::generic_category()}, "不明なエラー (番号 33)"},
        {{0x7FFF, std::generic_category()}, "不明なエラー (番号 32767)"},
        {std::make_error_code(std::io_errc::stream), "不明なエラー (番号 1)"},
    };
    for (const auto& c : kCases) EXPECT_EQ(SaveErrorText(c.error), c.text) << c.error.message();
}

// Every text the save can show is Japanese: no Latin letter, for any number the system has.
TEST(SaveErrorText, NoReasonHoldsALatinLetter) {
    // The test looks at single bytes. In UTF-8 every byte of a Japanese character is 0x80 or
    // above, so none can be mistaken for a Latin letter.
    const auto hasLetter = [](const std::string& text) {
        return std::any_of(text.begin(), text.end(), [](char ch) {
            return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
        });
    };
    // The list starts with the errors that carry no errno and with a negative number, which the
    // loop below does not reach.
    std::vector<std::error_code> errors = {
        NotARegularFileError(), RollbackCopyInTheWayError(), {-1, std::generic_category()}};
    // The range includes 0, which means no error, and many numbers without a name, so the fallback
    // text is checked along with the known ones.
    for (int n = 0; n < 4096; ++n) {
        errors.emplace_back(n, std::generic_category());
        errors.emplace_back(n, std::system_category());
        errors.push_back(RollbackCopyError(n));
    }
    for (const std::error_code& error : errors)
        EXPECT_FALSE(hasLetter(SaveErrorText(error))) << error.value() << " " << error.message();
}

// The errors the saving itself returns for common situations get their own words.
TEST(SaveErrorText, CoversWhatTheSaverReturns) {
    TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    ASSERT_EQ(::mkdir(dir.Path("folder").c_str(), 0755), 0);
    // One character more than NAME_MAX makes the system refuse the name itself, whatever the
    // folder allows.
    const std::string tooLong = dir.Path(std::string(NAME_MAX + 1, 'n'));
    for (const std::string& path :
         {dir.Path("folder"), dir.Path("missing/q.csv"), tooLong, std::string("/dev/null")}) {
        const std::error_code error = WriteFileReplacing(path.c_str(), kNew);
        ASSERT_TRUE(error) << path;
        // error.message() is the text of the error's own category. A different result shows that
        // SaveErrorText did not just pass that text on.
        EXPECT_NE(SaveErrorText(error), error.message()) << path;
    }
}

}  // namespace
