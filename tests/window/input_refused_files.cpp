// A file MERIX could not load is never written over, whichever way it came (remembered, named on
// the command line, Open, a drop) and whatever kept it from loading: the user adds a question,
// takes a test and exits with the real pointer, and the file is as it was, with no stray file
// beside it.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "../plain/TestFiles.h"
#include "MenuInput.h"
#include "RealInput.h"
#include "WindowTest.h"
#include "files/QuestionFile.h"
#include "platform/FilePaths.h"
#include "res/Resources.h"

namespace {

using merix_test::ReadBytes;
using merix_test::WriteBytes;

const std::string kPrevious =
    "\"P1\",\"a\",\"b\",\"c\",\"d\",0,\"n\",0,0\r\n"
    "\"P2\",\"a\",\"b\",\"c\",\"d\",1,\"n\",0,0\r\n";

// The way the file came.
enum class Way { Remembered, CommandLine, Open, Drop };

// What keeps it from loading, and how it is made in a folder.
struct FailureKind {
    const char* name;
    std::string (*make)(const std::filesystem::path& dir);
    const char* reason;  // as the command line's box gives it; nullptr: a box of its own
};

void PrintTo(const FailureKind& kind, std::ostream* os) { *os << kind.name; }

// A path of exactly nBytes bytes below dir, made of folders short enough for the file system.
std::string PathOfLength(const std::filesystem::path& dir, size_t nBytes) {
    std::string path = dir.string();
    while (nBytes - path.size() > 200) {
        path += "/" + std::string(150, 'd');
        std::filesystem::create_directories(path);
    }
    return path + "/" + std::string(nBytes - path.size() - 5, 'f') + ".csv";
}

const FailureKind kKinds[] = {
    {"Missing", [](const std::filesystem::path& dir) { return (dir / "q.csv").string(); },
     "ファイルが見つかりません。"},
    {"Utf16",
     [](const std::filesystem::path& dir) {
         WriteBytes((dir / "q.csv").string(), std::string("\xFF\xFE\"\0Q\0\"\0\r\0\n\0", 12));
         return (dir / "q.csv").string();
     },
     nullptr},
    {"Utf16WithoutMark",
     [](const std::filesystem::path& dir) {
         WriteBytes((dir / "q.csv").string(), std::string("\0\"\0Q\0\"\0\r\0\n", 10));
         return (dir / "q.csv").string();
     },
     nullptr},
    {"Folder",
     [](const std::filesystem::path& dir) {
         std::filesystem::create_directory(dir / "q.csv");
         return (dir / "q.csv").string();
     },
     "フォルダーです。"},
    {"Fifo",
     [](const std::filesystem::path& dir) {
         ::mkfifo((dir / "q.csv").c_str(), 0644);
         return (dir / "q.csv").string();
     },
     "通常のファイルではありません。"},
    {"Device", [](const std::filesystem::path&) { return std::string("/dev/zero"); },
     "通常のファイルではありません。"},
    {"PathTooLong",
     [](const std::filesystem::path& dir) {
         const std::string path = PathOfLength(dir / "long", kMaxPathBytes + 1);
         WriteBytes(path, kPrevious);
         return path;
     },
     nullptr},
#ifndef __SANITIZE_ADDRESS__
    // Sparse: terabytes that take no room on the disk. Only in the plain build: AddressSanitizer's
    // allocator ends the program on a request it cannot hold, where the plain one throws.
    {"TooLargeForMemory",
     [](const std::filesystem::path& dir) {
         const std::string path = (dir / "q.csv").string();
         WriteBytes(path, "\"");
         if (::truncate(path.c_str(), off_t{8} << 40) != 0) return std::string();
         return path;
     },
     "メモリーが足りません。"},
#endif
};

struct WayCase {
    const char* name;
    Way way;
};

void PrintTo(const WayCase& way, std::ostream* os) { *os << way.name; }

const WayCase kWays[] = {{"Remembered", Way::Remembered},
                         {"CommandLine", Way::CommandLine},
                         {"Open", Way::Open},
                         {"Drop", Way::Drop}};

// What a path is now, to tell that nothing wrote it: its kind, size and first bytes.
std::string Snapshot(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return "none";
    // Only a regular file is opened: opening a FIFO would wait for a writer.
    std::string head(64, '\0');
    if (S_ISREG(st.st_mode)) std::ifstream(path, std::ios::binary).read(head.data(), 64);
    return std::to_string(st.st_mode & S_IFMT) + "/" + std::to_string(st.st_size) + "/" + head;
}

std::set<std::string> Names(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

std::string ConfigIni() {
    return (std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "merix" / "merix.ini").string();
}

class RefusedFile : public WindowTest,
                    public ::testing::WithParamInterface<std::tuple<FailureKind, WayCase>> {
protected:
    static const FailureKind& Kind() { return std::get<0>(GetParam()); }
    static Way TheWay() { return std::get<1>(GetParam()).way; }
    static bool ComesAtStartUp() {
        return TheWay() == Way::Remembered || TheWay() == Way::CommandLine;
    }

    bool BeforeCreate() override {
        m_dir = TempDir();
        m_failing = Kind().make(m_dir);
        m_previous = (m_dir / "previous.csv").string();
        std::filesystem::remove(ConfigIni());
        theDlg.SetStartFile(CString());
        switch (TheWay()) {
            case Way::Remembered:
                std::filesystem::create_directories(
                    std::filesystem::path(ConfigIni()).parent_path());
                WriteBytes(ConfigIni(),
                           "Q_Num=10\r\ntime=30\r\nAutoComment=0\r\nFileName=" + m_failing);
                break;
            case Way::CommandLine:
                theDlg.SetStartFile(CString(m_failing));
                break;
            case Way::Open:
            case Way::Drop:
                WriteBytes(m_previous, kPrevious);
                theDlg.SetStartFile(CString(m_previous));
                break;
        }
        m_before = Snapshot(m_failing);
        m_namesBefore = Names(m_dir);
        return true;
    }

    void TearDown() override {
        WindowTest::TearDown();
        theDlg.SetStartFile(CString());
        theDlg.OptionsInForce().saveSettings = false;
        std::filesystem::remove(ConfigIni());
    }

    static void ClickOn(CDialog& dlg, int nID) {
        wxWindow* pControl = dlg.GetControl(nID);
        ASSERT_TRUE(pControl && pControl->IsShownOnScreen()) << nID;
        ASSERT_EQ(RealInput::Run("xdotool mousemove " + RealInput::AtCentre(pControl) + " click 1"),
                  0);
    }

    static void Choose(int nID) { MenuInput::Choose(nID, WaitFor); }

    // The boxes shown, but for the wrong answers of the test.
    static std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const auto& box : TestHooks::MessageBoxes()) {
            const std::string text = CodePage::ToUtf8(box.text);
            if (text != "不正解") texts.push_back(text);
        }
        return texts;
    }

    std::filesystem::path m_dir;
    std::string m_failing;
    std::string m_previous;
    std::string m_before;
    std::set<std::string> m_namesBefore;
};

TEST_P(RefusedFile, IsNeverWrittenOverByAnAddATestsEndAndExit) {
    ASSERT_FALSE(m_failing.empty());
    ASSERT_FALSE(std::filesystem::exists("/dev/.log")) << "a stray log of an earlier run";
    WaitUntilMapped(theDlg.GetWxWindow());
    ASSERT_TRUE(WaitFor([] { return gtk_widget_get_mapped(MenuInput::Title(0)) != FALSE; }));
    const std::string shownPath = CodePage::ToUtf8(PathForDisplay(m_failing.c_str()));

    // The failed file came; only a file loaded is the current one.
    if (TheWay() == Way::Open) {
        TestHooks::QueueFileDialogAnswer(CString(m_failing));
        Choose(ID_FILE_OPEN);
    } else if (TheWay() == Way::Drop) {
        // A drag from another program cannot be made with xdotool; the drop arrives as the
        // toolkit hands it on.
        static_cast<CWnd&>(theDlg).OnDropFiles({CString(m_failing)});
    }
    std::vector<std::string> expected;
    if (Kind().reason == nullptr && std::string(Kind().name) != "PathTooLong")
        expected.push_back("UTF-16 のファイルは開けません。");
    else if (Kind().reason == nullptr && TheWay() != Way::Remembered)
        expected.push_back("ファイル名が長すぎます。\n" + shownPath);
    else if (Kind().reason != nullptr && TheWay() == Way::CommandLine)
        expected.push_back("ファイルを開けませんでした。\n\n" + shownPath + "\n" + Kind().reason);
    EXPECT_EQ(Boxes(), expected);
    TestHooks::MessageBoxes().clear();
    const std::string current = ComesAtStartUp() ? std::string() : m_previous;
    EXPECT_EQ(theDlg.CurrentFile().str(), current);
    EXPECT_EQ(WindowText(theDlg).str(), ComesAtStartUp() ? "MERIX" : m_previous);
    const int nQuestions = theApp.GetQuestionCount();

    // A question added on the edit page.
    Choose(ID_MODE_EDIT);
    ClickOn(theDlg.EditPage(), IDC_ANSWER);
    ASSERT_EQ(theApp.GetQuestionCount(), nQuestions + 1);

    // A whole test: at its end the bank goes to the previous file (the edits with it, as the
    // user agrees) or, with no current file, to the name the user chooses.
    const std::filesystem::path chosen = m_dir / "chosen.csv";
    if (ComesAtStartUp())
        TestHooks::QueueFileDialogAnswer(CString(chosen.c_str()));
    else
        TestHooks::QueueMessageBoxAnswer(IDYES);
    Choose(ID_MODE_TEST);
    ASSERT_EQ(theApp.m_nMode, MODE_TEST);
    for (int nAnswered = 0; theApp.m_nMode == MODE_TEST && nAnswered <= nQuestions; ++nAnswered) {
        ClickOn(theDlg.AnswerPage(), IDC_ANSWER);
        WaitFor([nAnswered] {
            return theApp.m_nMode != MODE_TEST ||
                   static_cast<int>(theApp.m_testChoice.size()) > nAnswered;
        });
    }
    ASSERT_EQ(theApp.m_nMode, MODE_ANSWER);
    CDialog& result = theDlg.AnswerPage().m_resultDlg;
    WaitUntilMapped(result.GetWxWindow());
    ClickOn(result, IDOK);
    ASSERT_TRUE(WaitFor([&result] { return !result.GetWxWindow()->IsShown(); }));

    // Exit: nothing left to ask.
    Choose(ID_FILE_EXIT);
    EXPECT_FALSE(theDlg.IsCreated());
    const std::vector<std::string> boxes = Boxes();
    if (ComesAtStartUp()) {
        EXPECT_TRUE(boxes.empty()) << boxes.front();
        // The premise: the test's end asked for a name, as after New, and saved there.
        ASSERT_EQ(TestHooks::FileDialogs().size(), 1U);
        EXPECT_FALSE(TestHooks::FileDialogs().front().bOpen);
        EXPECT_TRUE(TestHooks::FileDialogs().front().initialPath.IsEmpty());
        EXPECT_EQ(ParseQuestionFile(ReadBytes(chosen.string())).size(), 1U);
        EXPECT_TRUE(std::filesystem::exists(m_dir / "chosen.log"));
    } else {
        EXPECT_EQ(boxes,
                  std::vector<std::string>{"テストの終わりに編集も保存されます。続けますか？"});
        // The premise: the previous file is the one saved into.
        const auto saved = ParseQuestionFile(ReadBytes(m_previous));
        ASSERT_EQ(saved.size(), 3U);
        EXPECT_EQ(saved[0]->m_nAnswered + saved[1]->m_nAnswered + saved[2]->m_nAnswered, 3);
        EXPECT_TRUE(std::filesystem::exists(m_dir / "previous.log"));
    }

    // The failed file as it was, and nothing beside it but what the user chose.
    EXPECT_EQ(Snapshot(m_failing), m_before);
    std::set<std::string> names = m_namesBefore;
    if (ComesAtStartUp())
        names.insert({"chosen.csv", "chosen.log"});
    else
        names.insert("previous.log");
    EXPECT_EQ(Names(m_dir), names);
    EXPECT_FALSE(std::filesystem::exists("/dev/.log"));
}

INSTANTIATE_TEST_SUITE_P(KindsAndWays, RefusedFile,
                         ::testing::Combine(::testing::ValuesIn(kKinds),
                                            ::testing::ValuesIn(kWays)),
                         [](const auto& testCase) {
                             return std::string(std::get<0>(testCase.param).name) + "_" +
                                    std::get<1>(testCase.param).name;
                         });

}  // namespace
