// Edits made on the edit page are never thrown away without asking: closing the window, Exit,
// New, Open and a drop first ask whether to save them, and only then go on.

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "../plain/TestFiles.h"
#include "RealInput.h"
#include "WindowTest.h"
#include "platform/MessageBox.h"
#include "res/Resources.h"

namespace {

using merix_test::ReadBytes;
using merix_test::WriteBytes;

const std::string kRecordQ = "\"Q\",\"a\",\"b\",\"c\",\"d\",0,\"n\",0,0\r\n";
const std::string kRecordR = "\"R\",\"a\",\"b\",\"c\",\"d\",0,\"n\",0,0\r\n";
const std::string kRecordS = "\"S\",\"a\",\"b\",\"c\",\"d\",0,\"n\",0,0\r\n";

// The files of one test: the current one (Q, R) and another to open or drop (S).
struct Files {
    std::string current;
    std::string other;
    std::string unwritable;  // in a folder that does not exist
};

// The fixture's waiting, for the table of commands.
class Events : public WindowTest {
public:
    using WindowTest::WaitFor;
};

// The window manager's close request, as the close box sends it, from another process; then
// the window closes or asks first.
void SendCloseRequest() {
    using GetWindow = void* (*)(void*);
    using GetXid = unsigned long (*)(void*);
    static const auto getWindow =
        reinterpret_cast<GetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto getXid =
        reinterpret_cast<GetXid>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
    ASSERT_TRUE(getWindow && getXid);
    const unsigned long xid = getXid(getWindow(theDlg.GetWxWindow()->GetHandle()));
    ASSERT_EQ(RealInput::Run(std::string(MERIX_CLOSE_REQUEST) + " " + std::to_string(xid)), 0);
    Events::WaitFor([] { return !IsShown(theDlg) || !TestHooks::MessageBoxes().empty(); });
}

void Drop(const std::vector<std::string>& paths) {
    std::vector<CString> dropped(paths.begin(), paths.end());
    static_cast<CWnd&>(theDlg).OnDropFiles(dropped);
}

size_t QuestionsAsked() {
    size_t n = 0;
    for (const auto& box : TestHooks::MessageBoxes()) {
        if (box.text != CodePage::FromUtf8("変更を保存しますか？")) continue;
        EXPECT_EQ(box.caption, AfxGetAppName());
        EXPECT_EQ(box.nType, static_cast<UINT>(MB_YESNOCANCEL));
        ++n;
    }
    return n;
}

// A command as the user gives it, and whether it went through.
struct CommandCase {
    const char* name;
    void (*give)(const Files& files);
    bool (*wentOn)();
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

// A command and what it meets, as gtest names the pair.
template <class Info>
std::string CaseName(const Info& testCase) {
    return std::string(std::get<0>(testCase.param).name) + "_" + std::get<1>(testCase.param).name;
}

bool OtherFileLoaded() { return QuestionTexts() == std::vector<std::string>{"S"}; }

const CommandCase kCommands[] = {
    {"Close", [](const Files&) { SendCloseRequest(); }, [] { return !IsShown(theDlg); }},
    {"Exit", [](const Files&) { theDlg.OnCommand(ID_FILE_EXIT); },
     [] { return !theDlg.IsCreated(); }},
    {"New", [](const Files&) { theDlg.OnCommand(ID_FILE_NEW_BANK); },
     [] { return theApp.GetQuestionCount() == 0; }},
    {"Open",
     [](const Files& files) {
         TestHooks::QueueFileDialogAnswer(CString(files.other.c_str()));
         theDlg.OnCommand(ID_FILE_OPEN);
     },
     OtherFileLoaded},
    {"Drop", [](const Files& files) { Drop({files.other}); }, OtherFileLoaded},
};

class UnsavedEditsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        const std::filesystem::path dir = TempDir();
        m_files = {(dir / "bank.csv").string(), (dir / "other.csv").string(),
                   (dir / "missing" / "bank.csv").string()};
        WriteBytes(m_files.current, kRecordQ + kRecordR);
        WriteBytes(m_files.other, kRecordS);
        theDlg.SetCurrentFile(m_files.current.c_str());
        ASSERT_EQ(theDlg.LoadQuestionFile(theDlg.CurrentFile()), 0);
    }

    void TearDown() override {
        WindowTest::TearDown();
        theDlg.SetCurrentFile(CString());
    }

    // Question Q deleted on the edit page.
    static void DeleteTheFirstQuestion() {
        theDlg.OnCommand(ID_MODE_EDIT);
        theDlg.EditPage().OnCommand(IDC_DELETE);
        ASSERT_EQ(QuestionTexts(), std::vector<std::string>{"R"});
    }

    Files m_files;
};

// --- The question and its three answers ------------------------------------------------------

// How the user answers the question, and what then comes of the edits.
struct AnswerCase {
    const char* name;
    int nAnswer;
    enum { kSaveHere, kSaveFails, kSaveCancelled, kNoSave } save;
    bool bGoesOn;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

const AnswerCase kAnswers[] = {
    {"Yes", IDYES, AnswerCase::kSaveHere, true},
    {"YesButTheSaveFails", IDYES, AnswerCase::kSaveFails, false},
    {"YesButTheSaveDialogIsCancelled", IDYES, AnswerCase::kSaveCancelled, false},
    {"No", IDNO, AnswerCase::kNoSave, true},
    {"Cancel", IDCANCEL, AnswerCase::kNoSave, false},
};

class SaveQuestion : public UnsavedEditsTest,
                     public ::testing::WithParamInterface<std::tuple<CommandCase, AnswerCase>> {};

TEST_P(SaveQuestion, IsAskedOnceAndItsAnswerDecides) {
    const auto& [command, answer] = GetParam();
    DeleteTheFirstQuestion();
    const std::string before = ReadBytes(m_files.current);

    TestHooks::QueueMessageBoxAnswer(answer.nAnswer);
    if (answer.save == AnswerCase::kSaveHere)
        TestHooks::QueueFileDialogAnswer(CString(m_files.current.c_str()));
    else if (answer.save == AnswerCase::kSaveFails)
        TestHooks::QueueFileDialogAnswer(CString(m_files.unwritable.c_str()));
    else if (answer.save == AnswerCase::kSaveCancelled)
        TestHooks::QueueFileDialogAnswer(std::nullopt);
    command.give(m_files);

    EXPECT_EQ(QuestionsAsked(), 1U) << Messages();
    EXPECT_EQ(command.wentOn(), answer.bGoesOn);
    // The Save command itself, with the current name proposed.
    if (answer.save != AnswerCase::kNoSave) {
        ASSERT_FALSE(TestHooks::FileDialogs().empty());
        EXPECT_FALSE(TestHooks::FileDialogs().front().bOpen);
        EXPECT_EQ(TestHooks::FileDialogs().front().initialPath.str(), m_files.current);
    }
    const size_t nFailures = answer.save == AnswerCase::kSaveFails ? 1U : 0U;
    EXPECT_EQ(TestHooks::MessageBoxes().size(), 1U + nFailures) << Messages();
    EXPECT_EQ(ReadBytes(m_files.current), answer.save == AnswerCase::kSaveHere ? kRecordR : before);
    if (!answer.bGoesOn) {
        // Everything as it was: the edit still there and still unsaved, the window up.
        EXPECT_EQ(QuestionTexts(), std::vector<std::string>{"R"});
        EXPECT_TRUE(theApp.HasUnsavedEdits());
        EXPECT_TRUE(IsShown(theDlg));
        EXPECT_EQ(WindowText(theDlg).str(), m_files.current);
        EXPECT_EQ(theApp.m_nMode, MODE_EDIT);
    }
}

INSTANTIATE_TEST_SUITE_P(CommandsAndAnswers, SaveQuestion,
                         ::testing::Combine(::testing::ValuesIn(kCommands),
                                            ::testing::ValuesIn(kAnswers)),
                         CaseName<::testing::TestParamInfo<SaveQuestion::ParamType>>);

// --- Nothing to ask ----------------------------------------------------------------------------

// A bank with nothing unsaved in it, by a way the user gets there.
struct NothingUnsavedCase {
    const char* name;
    void (*prepare)(const Files& files);
};

void PrintTo(const NothingUnsavedCase& c, std::ostream* os) { *os << c.name; }

const NothingUnsavedCase kNothingUnsaved[] = {
    {"Loaded", [](const Files&) {}},
    {"Practised",
     [](const Files&) {
         theDlg.AnswerPage().OnCommand(IDC_NEXT);
         theDlg.AnswerPage().OnCommand(IDC_ANSWER);
     }},
    {"TestAbandoned",
     [](const Files&) {
         theDlg.OnCommand(ID_MODE_TEST);
         theDlg.AnswerPage().OnCommand(IDC_ANSWER);
         theDlg.OnCommand(ID_MODE_ANSWER);
     }},
    {"EditSaved",
     [](const Files& files) {
         theDlg.OnCommand(ID_MODE_EDIT);
         theDlg.EditPage().OnCommand(IDC_DELETE);
         TestHooks::QueueFileDialogAnswer(CString(files.current.c_str()));
         theDlg.OnCommand(ID_FILE_SAVE);
     }},
    {"EditSavedByATestsEnd",
     [](const Files&) {
         theDlg.OnCommand(ID_MODE_EDIT);
         theDlg.EditPage().OnCommand(IDC_DELETE);
         theDlg.OptionsInForce().testCount = 1;
         TestHooks::QueueMessageBoxAnswer(IDYES);  // the edits go with the test's counts
         theDlg.OnCommand(ID_MODE_TEST);
         AnswerTestRight();
     }},
    {"EditThenNewWithoutSaving",
     [](const Files& files) {
         theDlg.OnCommand(ID_MODE_EDIT);
         theDlg.EditPage().OnCommand(IDC_DELETE);
         TestHooks::QueueMessageBoxAnswer(IDNO);
         theDlg.OnCommand(ID_FILE_NEW_BANK);
         TestHooks::MessageBoxes().clear();
         // Loaded again, as a later Open or drop of the same file would.
         theDlg.SetCurrentFile(files.current.c_str());
         ASSERT_EQ(theDlg.LoadQuestionFile(theDlg.CurrentFile()), 0);
     }},
};

class NothingAsked
    : public UnsavedEditsTest,
      public ::testing::WithParamInterface<std::tuple<CommandCase, NothingUnsavedCase>> {};

TEST_P(NothingAsked, WithoutUnsavedEdits) {
    const auto& [command, state] = GetParam();
    state.prepare(m_files);
    ASSERT_FALSE(theApp.HasUnsavedEdits());
    TestHooks::MessageBoxes().clear();
    command.give(m_files);
    EXPECT_EQ(QuestionsAsked(), 0U);
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
    EXPECT_TRUE(command.wentOn());
}

INSTANTIATE_TEST_SUITE_P(CommandsAndStates, NothingAsked,
                         ::testing::Combine(::testing::ValuesIn(kCommands),
                                            ::testing::ValuesIn(kNothingUnsaved)),
                         CaseName<::testing::TestParamInfo<NothingAsked::ParamType>>);

// --- A drop of several files --------------------------------------------------------------------

// Its own message is the one box a drop shows; with edits to keep, it loads nothing.
TEST_F(UnsavedEditsTest, DropOfSeveralFilesWithEditsShowsItsMessageAndLoadsNothing) {
    DeleteTheFirstQuestion();
    Drop({m_files.other, m_files.current});
    ASSERT_EQ(TestHooks::MessageBoxes().size(), 1U) << Messages();
    EXPECT_EQ(TestHooks::MessageBoxes().front().text, Sjis("一つにして下さい。"));
    EXPECT_EQ(QuestionTexts(), std::vector<std::string>{"R"});
    EXPECT_TRUE(theApp.HasUnsavedEdits());
    EXPECT_EQ(theDlg.CurrentFile().str(), m_files.current);
}

}  // namespace

namespace {

// --- A test's end saves the edits with its counts ----------------------------------------------

size_t TestQuestionsAsked() {
    size_t n = 0;
    for (const auto& box : TestHooks::MessageBoxes()) {
        if (box.text != CodePage::FromUtf8("テストの終わりに編集も保存されます。続けますか？"))
            continue;
        EXPECT_EQ(box.caption, AfxGetAppName());
        EXPECT_EQ(box.nType, static_cast<UINT>(MB_YESNO));
        ++n;
    }
    return n;
}

// Asked once for each set of edits; No starts no test, Yes lets the test save them.
TEST_F(UnsavedEditsTest, TestAfterAnEditAsksOnceForEachSetOfEdits) {
    DeleteTheFirstQuestion();
    TestHooks::QueueMessageBoxAnswer(IDNO);
    theDlg.OnCommand(ID_MODE_TEST);
    EXPECT_EQ(TestQuestionsAsked(), 1U);
    EXPECT_EQ(theApp.m_nMode, MODE_EDIT);
    EXPECT_EQ(theDlg.CountdownTimer(), 0U) << "no countdown";

    TestHooks::QueueMessageBoxAnswer(IDYES);
    theDlg.OnCommand(ID_MODE_TEST);
    EXPECT_EQ(TestQuestionsAsked(), 2U);
    EXPECT_EQ(theApp.m_nMode, MODE_TEST);
    // Abandoned and started again: the same edits, nothing asked.
    theDlg.OnCommand(ID_MODE_EDIT);
    theDlg.OnCommand(ID_MODE_TEST);
    EXPECT_EQ(TestQuestionsAsked(), 2U);
    EXPECT_EQ(theApp.m_nMode, MODE_TEST);

    // A new edit asks again; the test's end saves both edits, and Exit has nothing to ask.
    theDlg.OnCommand(ID_MODE_EDIT);
    theDlg.EditPage().OnCommand(IDC_ANSWER);
    ASSERT_EQ(QuestionTexts(), (std::vector<std::string>{"R", "R"}));
    TestHooks::QueueMessageBoxAnswer(IDYES);
    theDlg.OnCommand(ID_MODE_TEST);
    EXPECT_EQ(TestQuestionsAsked(), 3U);
    AnswerTestRight();
    const std::string saved = ReadBytes(m_files.current);
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 2) << saved;
    EXPECT_FALSE(theApp.HasUnsavedEdits());
    theDlg.OnCommand(ID_FILE_EXIT);
    EXPECT_EQ(QuestionsAsked(), 0U);
    EXPECT_FALSE(theDlg.IsCreated());
}

// The refusals come first; without a file to save into, the test's end asks for a name, so the
// test asks nothing before.
TEST_F(UnsavedEditsTest, TestAsksNothingWhenItIsRefusedOrHasNoFileToSaveInto) {
    DeleteTheFirstQuestion();
    theDlg.OptionsInForce().testCount = 0;
    theDlg.OnCommand(ID_MODE_TEST);
    theDlg.OptionsInForce().testCount = 10;
    theDlg.EditPage().OnCommand(IDC_DELETE);
    theDlg.OnCommand(ID_MODE_TEST);
    EXPECT_EQ(TestQuestionsAsked(), 0U);
    ASSERT_EQ(TestHooks::MessageBoxes().size(), 2U) << Messages();
    EXPECT_EQ(TestHooks::MessageBoxes()[0].text, Sjis("問題数を1以上にして下さい。"));
    EXPECT_EQ(TestHooks::MessageBoxes()[1].text, Sjis("問題を読み込んで下さい。"));

    TestHooks::QueueMessageBoxAnswer(IDNO);
    theDlg.OnCommand(ID_FILE_NEW_BANK);
    theDlg.OnCommand(ID_MODE_EDIT);
    theDlg.EditPage().OnCommand(IDC_ANSWER);
    ASSERT_TRUE(theApp.HasUnsavedEdits());
    TestHooks::MessageBoxes().clear();
    theDlg.OnCommand(ID_MODE_TEST);
    EXPECT_EQ(theApp.m_nMode, MODE_TEST);
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

}  // namespace
