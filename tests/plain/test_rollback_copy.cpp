// The rollback copy of a rewrite in place: its format, its place, and a file left by a kill at
// every moment of the rewrite, settled by the next load.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "files/RollbackCopy.h"
#include "files/SafeFile.h"

namespace {

using merix_test::CacheFolder;
using merix_test::FolderLock;
using merix_test::InodeOf;
using merix_test::ReadBytes;
using merix_test::SaveKilledAt;
using merix_test::TempDir;
using merix_test::WriteBytes;

TEST(RollbackCopy, ReadsBackAsWrittenAndRefusesAnythingElse) {
    RollbackCopy copy;
    copy.path = std::string("/home/u/c++/a+b=\n\r\0\xff.csv", 24);
    copy.nDevice = 2049;
    copy.nInode = 18446744073709551615ULL;
    copy.nNewLength = 7;
    copy.nNewHash = ContentsHash("new one");
    copy.oldBytes = std::string("old\0\r\nbytes", 11);
    const std::string bytes = FormatRollbackCopy(copy);
    const std::optional<RollbackCopy> read = ParseRollbackCopy(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->path, copy.path);
    EXPECT_EQ(read->nDevice, copy.nDevice);
    EXPECT_EQ(read->nInode, copy.nInode);
    EXPECT_EQ(read->nNewLength, copy.nNewLength);
    EXPECT_EQ(read->nNewHash, copy.nNewHash);
    EXPECT_EQ(read->oldBytes, copy.oldBytes);
    EXPECT_TRUE(read->IsWhole(copy.oldBytes));
    EXPECT_TRUE(read->IsWhole("new one"));
    EXPECT_FALSE(read->IsWhole("new onf"));
    EXPECT_FALSE(read->IsWhole("old"));

    std::string otherByte = bytes;
    otherByte.back() ^= 1;
    const std::string kRefused[] = {
        "",
        bytes.substr(0, bytes.size() - 1),  // cut short
        bytes + "x",                        // longer than recorded
        otherByte,                          // old contents that fail their hash
        "MERIX rollback copy 2" + bytes.substr(21),
        std::string(bytes).replace(bytes.find("device 2049"), 11, "device 20a9"),
        std::string(bytes).replace(bytes.find("path 24"), 7, "path 99"),
        std::string(bytes).replace(bytes.find("path 24"), 7, "path 240000000000000000000"),
    };
    for (const std::string& refused : kRefused)
        EXPECT_FALSE(ParseRollbackCopy(refused)) << refused.size() << " bytes";
}

TEST(RollbackCopy, LivesInTheUsersCacheFolderNamedByTheFilesFullPath) {
    const CacheFolder cache("/tmp/merix-test-cache-unused");
    EXPECT_EQ(RollbackFolder(), "/tmp/merix-test-cache-unused/merix/");
    ::setenv("XDG_CACHE_HOME", "relative/cache", 1);  // not absolute: ignored
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", "/home/u", 1);
    EXPECT_EQ(RollbackFolder(), "/home/u/.cache/merix/");
    ::setenv("HOME", home.c_str(), 1);

    const std::string a = RollbackCopyPath("/c/", "/home/u/one/q.csv");
    const std::string b = RollbackCopyPath("/c/", "/home/u/two/q.csv");
    EXPECT_NE(a, b) << "one file name in two folders";
    EXPECT_EQ(a, RollbackCopyPath("/c/", "/home/u/one/q.csv"));
    EXPECT_EQ(a.rfind("/c/", 0), 0U);
    EXPECT_EQ(a.find('/', 3), std::string::npos);
}

// Contents of the size of a drill bank; each one a byte longer than the one before.
std::string Contents(size_t nSize, unsigned nGrowth) {
    std::string bytes = std::string(nGrowth, '+');
    for (unsigned i = 0; bytes.size() < nSize; ++i)
        bytes += "\"question " + std::to_string(i) + "\",\"A\",\"B\",\"C\",\"D\",1,\"c\",3,2\r\n";
    return bytes;
}

// A folder that refuses new files, its file that may be written, and a cache folder for the
// copies. Skips the test, loudly, where the folder cannot be made to refuse new files.
class InPlaceFolder {
public:
    InPlaceFolder() : m_cache(m_dir.Path("cache")) {
        ::mkdir(m_dir.Path("locked").c_str(), 0755);
        m_path = m_dir.Path("locked/q.csv");
    }
    // Writes the first contents, then locks the folder. False where it cannot be locked.
    bool Start(const std::string& bytes) {
        WriteBytes(m_path, bytes);
        ::chmod(m_path.c_str(), 0666);
        m_lock = std::make_unique<FolderLock>(m_dir.Path("locked"));
        m_inode = InodeOf(m_path);
        return m_lock->IsLocked();
    }
    const std::string& Path() const { return m_path; }
    std::set<std::string> Copies() const { return m_dir.Names("cache/merix"); }
    std::set<std::string> Names() const { return m_dir.Names("locked"); }
    ino_t Inode() const { return m_inode; }

private:
    TempDir m_dir;
    CacheFolder m_cache;
    std::string m_path;
    std::unique_ptr<FolderLock> m_lock;
    ino_t m_inode = 0;
};

constexpr char kCannotLock[] =
    "NOT RUN: the file system refuses to make the folder immutable (chattr +i), so no save "
    "here would be in place";

std::string CopyPathOf(const std::string& path) {
    return RollbackCopyPath(RollbackFolder(), ResolvedPath(path.c_str()));
}

// A kill at each moment of a rewrite in place, for a file that grows and one that shrinks: the
// file keeps its inode (the save really was in place), and the next load either finds nothing,
// or removes the copy without a word where the file is whole, or finds it torn; then the
// restore puts the old contents back and removes the copy.
TEST(RollbackCopy, AKillAtEachMomentOfARewriteInPlaceLeavesWhatALoadSettles) {
    // Different from their first byte on, so that a part of one over the other is neither.
    const std::string small = Contents(40000, 1);
    const std::string large = Contents(90000, 2);
    const struct {
        const char* name;
        InPlaceStage stage;
        bool bGrows;
        RollbackFinding finding;
        bool bNewAfter;  // the file holds the new contents after the load, else the old
    } kCases[] = {
        {"during the copy", InPlaceStage::kCopyWriting, true, RollbackFinding::kNone, false},
        {"after the copy", InPlaceStage::kCopyKept, true, RollbackFinding::kCleared, false},
        {"during the rewrite", InPlaceStage::kRewriting, true, RollbackFinding::kTorn, false},
        {"during the rewrite, shrinking", InPlaceStage::kRewriting, false, RollbackFinding::kTorn,
         false},
        {"before the cut", InPlaceStage::kRewritten, false, RollbackFinding::kTorn, false},
        {"before a cut that cuts nothing", InPlaceStage::kRewritten, true,
         RollbackFinding::kCleared, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        InPlaceFolder folder;
        const std::string& old = c.bGrows ? small : large;
        const std::string& now = c.bGrows ? large : small;
        if (!folder.Start(old)) GTEST_SKIP() << kCannotLock;
        ASSERT_TRUE(SaveKilledAt(folder.Path(), now, c.stage)) << "not killed there";
        ASSERT_EQ(InodeOf(folder.Path()), folder.Inode()) << "not saved in place";
        EXPECT_EQ(folder.Names(), std::set<std::string>{"q.csv"});
        EXPECT_EQ(folder.Copies().size(), c.stage == InPlaceStage::kCopyWriting ? 0U : 1U);

        EXPECT_EQ(CheckRollbackCopy(folder.Path().c_str()), c.finding);
        if (c.finding == RollbackFinding::kTorn) {
            const std::string torn = ReadBytes(folder.Path());
            EXPECT_TRUE(torn != old && torn != now);
            EXPECT_EQ(folder.Copies().size(), 1U) << "kept until answered";
            EXPECT_EQ(CheckRollbackCopy(folder.Path().c_str()), RollbackFinding::kTorn);
            EXPECT_FALSE(RestoreRollbackCopy(folder.Path().c_str()));
        }
        EXPECT_TRUE(ReadBytes(folder.Path()) == (c.bNewAfter ? now : old));
        EXPECT_EQ(folder.Copies(), std::set<std::string>{});
        EXPECT_EQ(CheckRollbackCopy(folder.Path().c_str()), RollbackFinding::kNone);
        EXPECT_EQ(InodeOf(folder.Path()), folder.Inode());
    }
}

// The copy of a torn file that the user kept is the only good version of it: a later save in
// place refuses to replace it, and a restore still finds it. A copy of the file that the path
// named before (another inode) is not this file's: a load leaves it alone.
TEST(RollbackCopy, AKeptCopyIsNeverReplacedAndAnotherFilesCopyIsLeftAlone) {
    InPlaceFolder folder;
    const std::string old = Contents(30000, 0);
    if (!folder.Start(old)) GTEST_SKIP() << kCannotLock;
    ASSERT_TRUE(SaveKilledAt(folder.Path(), Contents(30000, 5), InPlaceStage::kRewriting));
    ASSERT_EQ(CheckRollbackCopy(folder.Path().c_str()), RollbackFinding::kTorn);
    const std::string torn = ReadBytes(folder.Path());

    EXPECT_EQ(WriteFileReplacing(folder.Path().c_str(), "later"), RollbackCopyInTheWayError());
    EXPECT_EQ(ReadBytes(folder.Path()), torn);
    EXPECT_FALSE(RestoreRollbackCopy(folder.Path().c_str()));
    EXPECT_EQ(ReadBytes(folder.Path()), old);

    // A copy that records a path but another file than the one there now (the one the path named
    // when the copy was made) is not that file's: a load leaves it alone.
    ASSERT_TRUE(SaveKilledAt(folder.Path(), Contents(30000, 5), InPlaceStage::kRewriting));
    std::optional<RollbackCopy> copy = ParseRollbackCopy(ReadBytes(CopyPathOf(folder.Path())));
    ASSERT_TRUE(copy);
    TempDir other;
    const std::string replaced = other.Path("q.csv");
    WriteBytes(replaced, "another file");
    copy->path = ResolvedPath(replaced.c_str());
    WriteBytes(CopyPathOf(replaced), FormatRollbackCopy(*copy));
    EXPECT_EQ(CheckRollbackCopy(replaced.c_str()), RollbackFinding::kNone);
    EXPECT_EQ(ReadBytes(replaced), "another file");
    EXPECT_EQ(folder.Copies().size(), 2U) << "both copies left alone";
}

// A kill between the copy's link and its rename leaves it under the saver's pending name; the
// next load removes it, and leaves the untouched file as it is.
TEST(RollbackCopy, AHalfMadeCopyGoesAtTheNextLoad) {
    InPlaceFolder folder;
    const std::string old = Contents(20000, 3);
    if (!folder.Start(old)) GTEST_SKIP() << kCannotLock;
    const std::string copyPath = CopyPathOf(folder.Path());
    const std::string folderPrefix = copyPath.substr(0, copyPath.rfind('/') + 1);
    ::mkdir(folderPrefix.c_str(), 0700);
    const std::string pending =
        folderPrefix + PendingSaveName(copyPath.substr(folderPrefix.size()));
    WriteBytes(pending, "half a copy");
    EXPECT_EQ(CheckRollbackCopy(folder.Path().c_str()), RollbackFinding::kNone);
    EXPECT_EQ(folder.Copies(), std::set<std::string>{});
    EXPECT_EQ(ReadBytes(folder.Path()), old);
}

// Without a copy on disk the file is not touched: no cache folder can be made, or the disk
// fills up while the copy is written.
TEST(RollbackCopy, ASaveThatCannotKeepItsCopyLeavesTheFileAlone) {
    InPlaceFolder folder;
    const std::string old = Contents(20000, 0);
    if (!folder.Start(old)) GTEST_SKIP() << kCannotLock;
    TempDir cacheParent;
    WriteBytes(cacheParent.Path("file"), "");
    {
        const CacheFolder noFolder(cacheParent.Path("file") + "/cache");
        const std::error_code error = WriteFileReplacing(folder.Path().c_str(), "new");
        EXPECT_TRUE(IsRollbackCopyError(error)) << error.message();
        EXPECT_EQ(error.value(), ENOTDIR);
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        (void)::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(253);
        const std::error_code error = WriteFileReplacing(folder.Path().c_str(), "new");
        ::_exit(IsRollbackCopyError(error) && error.value() == EFBIG ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadBytes(folder.Path()), old);
    EXPECT_EQ(folder.Copies(), std::set<std::string>{});
    EXPECT_EQ(CheckRollbackCopy(folder.Path().c_str()), RollbackFinding::kNone);
}

// Kills at random moments of rewrites in place of a 3 MB bank that grows by a byte a save. After
// each kill the next load settles the file (a torn one restored, as when the user answers Yes),
// and the file is then whole: one of the contents saved, never anything else.
TEST(RollbackCopy, KillCampaignLeavesNoFileThatIsNeitherOldNorNew) {
    InPlaceFolder folder;
    const std::string bank = Contents(size_t{3} << 20, 0);
    // The contents after n saves: n bytes more.
    const auto saved = [&bank](unsigned n) { return std::string(n, '+') + bank; };
    if (!folder.Start(saved(0))) GTEST_SKIP() << kCannotLock;
    constexpr int kKills = 200;
    std::mt19937 random(2026);
    unsigned nSaves = 0;  // the contents the file holds
    int nWithCopy = 0;
    int nTorn = 0;
    int nNeither = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Killed at a random moment of its saves, not while it starts.
            if (::write(ready[1], "r", 1) != 1) ::_exit(1);
            for (unsigned n = nSaves + 1;; ++n)
                (void)WriteFileReplacing(folder.Path().c_str(), saved(n));
        }
        char ch = 0;
        ASSERT_EQ(::read(ready[0], &ch, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        ::usleep(std::uniform_int_distribution<unsigned>(0, 150000)(random));
        ::kill(pid, SIGKILL);
        ASSERT_EQ(::waitpid(pid, nullptr, 0), pid);

        nWithCopy += folder.Copies().empty() ? 0 : 1;
        if (CheckRollbackCopy(folder.Path().c_str()) == RollbackFinding::kTorn) {
            ++nTorn;
            EXPECT_FALSE(RestoreRollbackCopy(folder.Path().c_str()));
        }
        const std::string now = ReadBytes(folder.Path());
        nSaves = static_cast<unsigned>(std::min(now.find_first_not_of('+'), now.size()));
        const bool bWhole = now == saved(nSaves);
        nNeither += bWhole ? 0 : 1;
        EXPECT_TRUE(bWhole) << "neither old nor new after kill " << kill;
        EXPECT_EQ(folder.Copies(), std::set<std::string>{});
    }
    EXPECT_EQ(InodeOf(folder.Path()), folder.Inode()) << "not saved in place";
    RecordProperty("KillsWhileACopyExisted", nWithCopy);
    RecordProperty("TornFilesRestored", nTorn);
    RecordProperty("NeitherOldNorNew", nNeither);
    std::printf(
        "%d kills: %d while a copy existed, %d torn files restored, %d neither old nor "
        "new; %u saves\n",
        kKills, nWithCopy, nTorn, nNeither, nSaves);
}

}  // namespace
