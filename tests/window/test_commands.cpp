// The main window's commands as the menu sends them: files, modes, the comment area, help.

#include <sys/stat.h>
#include <wx/window.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../plain/TestFiles.h"
#include "WindowTest.h"
#include "platform/CFileDialog.h"
#include "platform/CMenu.h"
#include "platform/FilePaths.h"
#include "platform/MessageBox.h"
#include "res/Resources.h"

namespace {

using merix_test::ReadBytes;
using merix_test::WriteBytes;

const char kFixture[] = MERIX_FIXTURES "/questions_cp932.csv";
const std::string kRecordQ = "\"Q\",\"A1\",\"B1\",\"C1\",\"D1\",2,\"note\",5,3\r\n";
const std::string kRecordR = "\"R\",\"a\",\"b\",\"c\",\"d\",0,\"n\",0,0\r\n";

// The handler is protected in the main window and public in every window, as the layer calls it.
void Drop(const std::vector<std::string>& paths) {
    std::vector<CString> dropped;
    dropped.reserve(paths.size());
    for (const std::string& path : paths) dropped.emplace_back(path);
    static_cast<CWnd&>(theDlg).OnDropFiles(dropped);
}

int Load(const std::string& path) {
    theDlg.SetCurrentFile(path.c_str());
    return theDlg.LoadQuestionFile(theDlg.CurrentFile());
}

size_t EntriesIn(const std::filesystem::path& dir) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir),
                                             std::filesystem::directory_iterator()));
}

// A path of exactly nBytes bytes below dir, made of folders short enough for the file system.
std::string MakePathOfLength(const std::filesystem::path& dir, size_t nBytes) {
    std::filesystem::create_directories(dir);
    std::string path = dir.string();
    while (nBytes - path.size() > 200) {
        path += "/" + std::string(150, 'd');
        std::filesystem::create_directory(path);
    }
    path += "/";
    path += std::string(nBytes - path.size() - 4, 'f') + ".csv";
    return path;
}

}  // namespace

// Leaves no current file behind for a later test in the same process.
class CommandTest : public WindowTest {
protected:
    void TearDown() override {
        WindowTest::TearDown();
        theDlg.SetCurrentFile(CString());
    }
};

// --- Open, drop, New -------------------------------------------------------------------------

using OpenCommand = CommandTest;

TEST_F(OpenCommand, LoadsTheChosenFileThroughTheOpenDialog) {
    const std::filesystem::path dir = TempDir();
    const std::string first = (dir / "first.csv").string();
    const std::string second = (dir / "second.csv").string();
    WriteBytes(first, kRecordQ);
    WriteBytes(second, kRecordR + kRecordQ);
    ASSERT_EQ(Load(first), 0);

    TestHooks::QueueFileDialogAnswer(CString(second.c_str()));
    theDlg.OnCommand(ID_FILE_OPEN);

    EXPECT_EQ(QuestionTexts(), (std::vector<std::string>{"R", "Q"}));
    EXPECT_EQ(theDlg.CurrentFile().str(), second);
    EXPECT_EQ(WindowText(theDlg).str(), second);
    EXPECT_EQ(theDlg.EditPage().m_strQuestionText.str(), "R");
    ASSERT_EQ(TestHooks::FileDialogs().size(), 1U);
    const TestHooks::FileDialogRecord& dialog = TestHooks::FileDialogs().front();
    EXPECT_TRUE(dialog.bOpen);
    EXPECT_EQ(dialog.title, Sjis("ファイルを選択"));
    EXPECT_EQ(dialog.filter, Sjis("CSV(*.csv)|*.csv|すべてのファイル(*.*)|*.*||"));
    EXPECT_EQ(dialog.nFlags, OFN_FILEMUSTEXIST);
    EXPECT_EQ(dialog.initialPath.str(), first);
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

TEST_F(OpenCommand, CancelChangesNothing) {
    const std::string path = (TempDir() / "kept.csv").string();
    WriteBytes(path, kRecordQ + kRecordR);
    ASSERT_EQ(Load(path), 0);
    theApp.m_nRateCount = 4;

    TestHooks::QueueFileDialogAnswer(std::nullopt);
    theDlg.OnCommand(ID_FILE_OPEN);

    ASSERT_EQ(TestHooks::FileDialogs().size(), 1U);
    EXPECT_EQ(QuestionTexts(), (std::vector<std::string>{"Q", "R"}));
    // The current file survives, so a later save in place still has somewhere to go.
    EXPECT_EQ(theDlg.CurrentFile().str(), path);
    EXPECT_EQ(WindowText(theDlg).str(), path);
    EXPECT_EQ(theApp.m_nRateCount, 4);
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

using DropFiles = CommandTest;

TEST_F(DropFiles, OneFileBecomesTheCurrentFile) {
    const std::string path = (TempDir() / "dropped.csv").string();
    WriteBytes(path, kRecordR);
    Drop({path});
    EXPECT_EQ(QuestionTexts(), (std::vector<std::string>{"R"}));
    EXPECT_EQ(theDlg.CurrentFile().str(), path);
    EXPECT_EQ(WindowText(theDlg).str(), path);
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

TEST_F(DropFiles, ThreeFilesAskForOneOnceAndLoadTheFirst) {
    const std::filesystem::path dir = TempDir();
    std::vector<std::string> paths;
    for (const char* name : {"one.csv", "two.csv", "three.csv"}) {
        paths.push_back((dir / name).string());
        WriteBytes(paths.back(),
                   std::string("\"") + name + "\",\"a\",\"b\",\"c\",\"d\",0,\"\",0,0\r\n");
    }
    Drop(paths);
    ASSERT_EQ(TestHooks::MessageBoxes().size(), 1U) << Messages();
    const TestHooks::MessageBoxRecord& box = TestHooks::MessageBoxes().front();
    EXPECT_EQ(box.text, Sjis("一つにして下さい。"));
    EXPECT_EQ(box.caption, AfxGetAppName());
    EXPECT_EQ(box.nType, static_cast<UINT>(MB_OK));
    EXPECT_EQ(QuestionTexts(), (std::vector<std::string>{"one.csv"}));
    EXPECT_EQ(WindowText(theDlg).str(), paths[0]);
    EXPECT_EQ(theDlg.CurrentFile().str(), paths[0]);
}

// 511 bytes is the longest path the program keeps; a longer one is refused whole, since cutting
// it would name another file.
TEST_F(DropFiles, PathLongerThanTheFileNameBufferIsRefusedWithAMessage) {
    const std::filesystem::path dir = TempDir();
    const std::string current = (dir / "current.csv").string();
    WriteBytes(current, kRecordQ);
    ASSERT_EQ(Load(current), 0);

    const std::string tooLong = MakePathOfLength(dir / "long", kMaxPathBytes + 1);
    ASSERT_EQ(tooLong.size(), 512U);
    WriteBytes(tooLong, kRecordR);
    Drop({tooLong});
    ASSERT_EQ(TestHooks::MessageBoxes().size(), 1U);
    EXPECT_EQ(TestHooks::MessageBoxes().front().caption, AfxGetAppName());
    EXPECT_EQ(QuestionTexts(), (std::vector<std::string>{"Q"}));
    EXPECT_EQ(theDlg.CurrentFile().str(), current);
    EXPECT_EQ(WindowText(theDlg).str(), current);

    TestHooks::MessageBoxes().clear();
    const std::string longest = MakePathOfLength(dir / "fits", kMaxPathBytes);
    WriteBytes(longest, kRecordR);
    Drop({longest});
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
    EXPECT_EQ(QuestionTexts(), (std::vector<std::string>{"R"}));
    EXPECT_EQ(theDlg.CurrentFile().str(), longest);
}

// A chosen or dropped file that cannot be opened must not become the current file: the bank
// still holds the old file's questions, and a later save in place would write them over the
// file the user meant to open (one that may be written but not read, say).
struct UnopenableCase {
    const char* name;
    void (*choose)(const std::string& path);
};

void PrintTo(const UnopenableCase& c, std::ostream* os) { *os << c.name; }

class UnopenableFile : public CommandTest, public ::testing::WithParamInterface<UnopenableCase> {};

TEST_P(UnopenableFile, LeavesTheCurrentFileAndItsQuestions) {
    const std::filesystem::path dir = TempDir();
    const std::string current = (dir / "current.csv").string();
    WriteBytes(current, kRecordQ);
    WriteBytes((dir / "current.log").string(), "3\r\n70\r\n");
    ASSERT_EQ(Load(current), 0);
    std::filesystem::create_directory(dir / "folder.csv");

    for (const std::string& path :
         {(dir / "missing.csv").string(), (dir / "folder.csv").string()}) {
        SCOPED_TRACE(path);
        GetParam().choose(path);
        EXPECT_EQ(QuestionTexts(), (std::vector<std::string>{"Q"}));
        EXPECT_EQ(theDlg.CurrentFile().str(), current);
        EXPECT_EQ(WindowText(theDlg).str(), current);
        EXPECT_EQ(theApp.m_nRateCount, 3);
    }
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

// Its bytes read as text would be one garbled question that the next save writes over the file.
TEST_P(UnopenableFile, Utf16IsRefusedWithOneMessageAndLeavesEverythingAsItWas) {
    const std::filesystem::path dir = TempDir();
    const std::string current = (dir / "current.csv").string();
    WriteBytes(current, kRecordQ + kRecordR);
    WriteBytes((dir / "current.log").string(), "3\r\n70\r\n");
    ASSERT_EQ(Load(current), 0);
    theDlg.AnswerPage().OnCommand(IDC_NEXT);
    theDlg.EditPage().OnCommand(IDC_NEXT);

    for (const std::string& bytes : {std::string("\xFF\xFE\"\0S\0\"\0\r\0\n\0", 12),
                                     std::string("\xFE\xFF\0\"\0S\0\"\0\r\0\n", 12)}) {
        const std::string utf16 = (dir / "utf16.csv").string();
        WriteBytes(utf16, bytes);
        TestHooks::MessageBoxes().clear();
        GetParam().choose(utf16);
        ASSERT_EQ(TestHooks::MessageBoxes().size(), 1U) << Messages();
        const TestHooks::MessageBoxRecord& box = TestHooks::MessageBoxes().front();
        EXPECT_EQ(box.text, Sjis("UTF-16 のファイルは開けません。"));
        EXPECT_EQ(box.caption, AfxGetAppName());
        EXPECT_EQ(box.nType, static_cast<UINT>(MB_OK));
        EXPECT_EQ(QuestionTexts(), (std::vector<std::string>{"Q", "R"}));
        EXPECT_EQ(theDlg.CurrentFile().str(), current);
        EXPECT_EQ(WindowText(theDlg).str(), current);
        EXPECT_EQ(theApp.m_nRateCount, 3);
        EXPECT_EQ(ReadBytes(utf16), bytes);
        EXPECT_EQ(ReadBytes(current), kRecordQ + kRecordR);
    }
    // A drop leaves the pages where they were; Open shows the first question, as after a cancel.
    const unsigned nShown = std::string(GetParam().name) == "Drop" ? 1U : 0U;
    EXPECT_EQ(theDlg.AnswerPage().m_nIndex, nShown);
    EXPECT_EQ(theDlg.EditPage().m_nIndex, nShown);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, UnopenableFile,
    ::testing::Values(UnopenableCase{"OpenDialog",
                                     [](const std::string& path) {
                                         TestHooks::QueueFileDialogAnswer(CString(path.c_str()));
                                         theDlg.OnCommand(ID_FILE_OPEN);
                                     }},
                      UnopenableCase{"Drop", [](const std::string& path) { Drop({path}); }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

using NewCommand = CommandTest;

TEST_F(NewCommand, EmptiesTheBankAndForgetsTheFile) {
    const std::filesystem::path dir = TempDir();
    const std::string path = (dir / "old.csv").string();
    WriteBytes(path, kRecordQ + kRecordR);
    ASSERT_EQ(Load(path), 0);

    theDlg.OnCommand(ID_FILE_NEW_BANK);
    EXPECT_EQ(theApp.GetQuestionCount(), 0);
    EXPECT_TRUE(theDlg.CurrentFile().IsEmpty());
    EXPECT_EQ(WindowText(theDlg).str(), "MERIX");
    EXPECT_EQ(theDlg.EditPage().m_strQuestionText.str(), "");
    EXPECT_EQ(theApp.m_nMode, MODE_ANSWER);

    // Saving in place now has no file to go to: the save dialog asks, and a cancel writes
    // nothing, so the old file keeps its questions.
    theApp.AddQuestion(new CQuestion("new", "a", "b", "c", "d", 0, ""));
    TestHooks::QueueFileDialogAnswer(std::nullopt);
    EXPECT_EQ(theDlg.SaveQuestionFile(), 0);
    ASSERT_EQ(TestHooks::FileDialogs().size(), 1U);
    EXPECT_FALSE(TestHooks::FileDialogs().front().bOpen);
    EXPECT_EQ(ReadBytes(path), kRecordQ + kRecordR);
    EXPECT_EQ(EntriesIn(dir), 1U);
    EXPECT_TRUE(theDlg.CurrentFile().IsEmpty());
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

// --- Save ------------------------------------------------------------------------------------

using SaveCommand = CommandTest;

TEST_F(SaveCommand, WritesTheRecordLayoutByteForByte) {
    // The fixture's questions, typed in: Shift-JIS texts with 5B, 5C and 5D trail bytes, a
    // comma inside a text, lone carriage returns, counts and a correct choice of (D).
    const struct {
        const char *q, *a, *b, *c, *d;
        int nAnswer;
        const char* comment;
        int nAnswered, nCorrect;
    } bank[] = {
        {"コーヒーの[表示]はどれ？", "ソフト", "ゾウ", "評価", "表", 0,
         "「ー」と「表」と「ソ」と「評」", 3, 2},
        {"#ソ と #表 と [ゾウ] と [評価]", "ー", "表,ソ", "ソ", "ゾ", 3, "ソ", 0, 0},
        {"データ\r表示", "能", "十", "［ソ］", "ー、表", 2, "表示\r評", 12, 7},
    };
    const std::filesystem::path dir = TempDir();
    const std::string loaded = (dir / "loaded.csv").string();
    WriteBytes(loaded, kRecordQ);
    ASSERT_EQ(Load(loaded), 0);
    theApp.ClearQuestions();
    for (const auto& q : bank)
        theApp.AddQuestion(new CQuestion(Sjis(q.q), Sjis(q.a), Sjis(q.b), Sjis(q.c), Sjis(q.d),
                                         q.nAnswer, Sjis(q.comment), q.nAnswered, q.nCorrect));
    ASSERT_EQ(theApp.GetQuestionCount(), 3);

    const std::string saved = (dir / "saved.csv").string();
    TestHooks::QueueFileDialogAnswer(CString(saved.c_str()));
    theDlg.OnCommand(ID_FILE_SAVE);

    EXPECT_EQ(ReadBytes(saved), ReadBytes(kFixture));
    EXPECT_EQ(theDlg.CurrentFile().str(), saved);
    // The caption keeps the file last loaded.
    EXPECT_EQ(WindowText(theDlg).str(), loaded);
    ASSERT_EQ(TestHooks::FileDialogs().size(), 1U);
    const TestHooks::FileDialogRecord& dialog = TestHooks::FileDialogs().front();
    EXPECT_FALSE(dialog.bOpen);
    EXPECT_EQ(dialog.title, Sjis("ファイルを選択"));
    EXPECT_EQ(dialog.filter, Sjis("CSV(*.csv)|*.csv|すべてのファイル(*.*)|*.*||"));
    EXPECT_EQ(dialog.nFlags, OFN_OVERWRITEPROMPT);
    EXPECT_EQ(dialog.initialPath.str(), loaded);
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

TEST_F(SaveCommand, SaveLoadSaveWritesTheSameBytes) {
    const std::filesystem::path dir = TempDir();
    ASSERT_EQ(Load(kFixture), 0);
    const std::string once = (dir / "once.csv").string();
    const std::string twice = (dir / "twice.csv").string();
    TestHooks::QueueFileDialogAnswer(CString(once.c_str()));
    theDlg.OnCommand(ID_FILE_SAVE);
    ASSERT_EQ(Load(once), 0);
    TestHooks::QueueFileDialogAnswer(CString(twice.c_str()));
    theDlg.OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(ReadBytes(once), ReadBytes(kFixture));
    EXPECT_EQ(ReadBytes(twice), ReadBytes(kFixture));
}

TEST_F(SaveCommand, EmptyBankReplacesTheFileWithZeroBytes) {
    const std::string path = (TempDir() / "bank.csv").string();
    WriteBytes(path, kRecordQ);
    ASSERT_EQ(Load(path), 0);
    theDlg.OnCommand(ID_FILE_NEW_BANK);
    TestHooks::QueueFileDialogAnswer(CString(path.c_str()));
    theDlg.OnCommand(ID_FILE_SAVE);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(ReadBytes(path), "");
    ASSERT_EQ(Load(path), 0);
    EXPECT_EQ(theApp.GetQuestionCount(), 0);
}

TEST_F(SaveCommand, CancelWritesNothingAndKeepsTheCurrentFile) {
    const std::filesystem::path dir = TempDir();
    const std::string path = (dir / "bank.csv").string();
    WriteBytes(path, kRecordQ);
    ASSERT_EQ(Load(path), 0);
    theApp.GetQuestion(0)->m_nAnswered = 99;
    TestHooks::QueueFileDialogAnswer(std::nullopt);
    theDlg.OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(theDlg.CurrentFile().str(), path);
    EXPECT_EQ(ReadBytes(path), kRecordQ);
    EXPECT_EQ(EntriesIn(dir), 1U);
}

TEST_F(SaveCommand, SaveInPlaceWritesTheCurrentFileWithoutAsking) {
    const std::string path = (TempDir() / "bank.csv").string();
    WriteBytes(path, kRecordQ);
    ASSERT_EQ(Load(path), 0);
    theApp.GetQuestion(0)->m_nAnswered = 6;
    theApp.GetQuestion(0)->m_nCorrect = 4;
    EXPECT_EQ(theDlg.SaveQuestionFile(), 0);
    EXPECT_TRUE(TestHooks::FileDialogs().empty());
    EXPECT_EQ(ReadBytes(path), "\"Q\",\"A1\",\"B1\",\"C1\",\"D1\",2,\"note\",6,4\r\n");
}

// A read-only file in a folder the writer may not create files in, also when the tests run as
// root: the save runs in a child process that, under root, has become the user nobody first
// (root passes every permission check).
TEST_F(SaveCommand, SaveIntoAReadOnlyFolderKeepsTheOldFileAndShowsAMessage) {
    const std::filesystem::path dir = TempDir() / "locked";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "bank.csv").string();
    WriteBytes(path, kRecordQ);
    ASSERT_EQ(Load(path), 0);
    theApp.AddQuestion(new CQuestion("more", "a", "b", "c", "d", 1, ""));
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);

    // The answer is queued in the child, which alone takes it.
    const int result = merix_test::RunInChild(
        [&path] {
            TestHooks::MessageBoxes().clear();
            TestHooks::QueueFileDialogAnswer(CString(path.c_str()));
            theDlg.OnCommand(ID_FILE_SAVE);
            if (TestHooks::MessageBoxes().size() != 1) return 1;
            const TestHooks::MessageBoxRecord& box = TestHooks::MessageBoxes().front();
            const std::string text = CodePage::ToUtf8(box.text);
            if (text.find("ファイルを保存できませんでした。") != 0) return 2;
            if (text.find("bank.csv") == std::string::npos) return 3;
            if (text.find("書き込む権限がありません。") == std::string::npos) return 2;
            if (box.caption != AfxGetAppName() || box.nType != MB_OK) return 4;
            return 0;
        },
        true);
    ::chmod(dir.c_str(), 0755);
    EXPECT_EQ(result, 0) << "1: no single message, 2: text, 3: path, 4: style";
    EXPECT_EQ(ReadBytes(path), kRecordQ);
    EXPECT_EQ(EntriesIn(dir), 1U);
}

// --- Modes, comment area, help ----------------------------------------------------------------

struct ModeCase {
    int nCommand;
    int nMode;
    bool bAnswerPageShown;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << "command " << c.nCommand; }

class ModeCommands : public CommandTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeCommands, SetTheModeTheCheckMarkAndTheVisiblePage) {
    // From each mode the command can be given in.
    for (int nFrom : {ID_MODE_ANSWER, ID_MODE_EDIT}) {
        theDlg.OnCommand(nFrom);
        theDlg.OnCommand(GetParam().nCommand);
        PumpWindowEvents();
        SCOPED_TRACE(nFrom);
        EXPECT_EQ(theApp.m_nMode, GetParam().nMode);
        EXPECT_EQ(IsShown(theDlg.AnswerPage()), GetParam().bAnswerPageShown);
        EXPECT_EQ(IsShown(theDlg.EditPage()), !GetParam().bAnswerPageShown);
        CMenu* pMenu = theDlg.GetMenu();
        for (int nItem : {ID_MODE_ANSWER, ID_MODE_EDIT, ID_MODE_TEST})
            EXPECT_EQ(pMenu->GetMenuState(nItem, MF_BYCOMMAND),
                      nItem == GetParam().nCommand ? MF_CHECKED : MF_UNCHECKED)
                << nItem;
        CWnd& shown = GetParam().bAnswerPageShown ? static_cast<CWnd&>(theDlg.AnswerPage())
                                                  : static_cast<CWnd&>(theDlg.EditPage());
        CRect page;
        shown.GetWindowRect(&page);
        const wxPoint origin = theDlg.GetClientWindow()->GetScreenPosition();
        EXPECT_EQ(page.left - origin.x, 10);
        EXPECT_EQ(page.top - origin.y, 30);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeCommands,
                         ::testing::Values(ModeCase{ID_MODE_ANSWER, MODE_ANSWER, true},
                                           ModeCase{ID_MODE_EDIT, MODE_EDIT, false}),
                         [](const auto& testCase) {
                             return std::string(testCase.param.nMode == MODE_EDIT ? "Edit"
                                                                                  : "Answer");
                         });

using CommentCommand = CommandTest;

TEST_F(CommentCommand, OpensAndClosesTheCommentAreaWithItsCheckMark) {
    const auto clientHeight = [] {
        CRect client;
        theDlg.GetClientRect(&client);
        return client.Height();
    };
    const auto commentChecked = [] {
        return theDlg.GetMenu()->GetMenuState(ID_VIEW_COMMENT, MF_BYCOMMAND) == MF_CHECKED;
    };
    ASSERT_EQ(clientHeight(), 578 - 175);
    EXPECT_FALSE(commentChecked());
    const CRect before = theDlg.GetPlacementRect();

    // In either mode: the toggle only shows or cuts off the pages' lower part.
    for (int nMode : {ID_MODE_ANSWER, ID_MODE_EDIT}) {
        SCOPED_TRACE(nMode);
        theDlg.OnCommand(nMode);
        theDlg.OnCommand(ID_VIEW_COMMENT);
        PumpWindowEvents();
        EXPECT_EQ(clientHeight(), 578 - 175 + 190);
        EXPECT_TRUE(theDlg.IsCommentOpen());
        EXPECT_TRUE(commentChecked());

        theDlg.OnCommand(ID_VIEW_COMMENT);
        PumpWindowEvents();
        EXPECT_EQ(clientHeight(), 578 - 175);
        EXPECT_FALSE(theDlg.IsCommentOpen());
        EXPECT_FALSE(commentChecked());
        const CRect after = theDlg.GetPlacementRect();
        EXPECT_EQ(after.Width(), before.Width());
        EXPECT_EQ(after.Height(), before.Height());
    }
}

using HelpCommand = CommandTest;

TEST_F(HelpCommand, HandsTheHelpPageBesideTheExecutableToTheDesktop) {
    theDlg.OnCommand(ID_HELP_PAGE);
    ASSERT_EQ(TestHooks::ShellOpens().size(), 1U);
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(TestHooks::ShellOpens().front().str(), (exe.parent_path() / "help.htm").string());
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

// The page's path on a line of its own, so that it can be opened by hand.
TEST_F(HelpCommand, NoBrowserIsReportedOnceWithThePagesPath) {
    TestHooks::SetNoBrowser(true);
    theDlg.OnCommand(ID_HELP_PAGE);
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    ASSERT_EQ(TestHooks::MessageBoxes().size(), 1U) << Messages();
    const TestHooks::MessageBoxRecord& box = TestHooks::MessageBoxes().front();
    EXPECT_EQ(CodePage::ToUtf8(box.text), "ヘルプを開くブラウザーが見つかりません。\n" +
                                              (exe.parent_path() / "help.htm").string());
    EXPECT_EQ(box.caption, AfxGetAppName());
    EXPECT_EQ(box.nType, static_cast<UINT>(MB_OK));
}
