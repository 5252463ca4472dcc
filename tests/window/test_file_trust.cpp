// Files a user can trust, on the real main window: a test end on a question file that is its own
// score log, a failing save with its one message, UTF-8 files, texts too long to show whole, lines
// ended by carriage returns alone, and records whose quotes do not pair up, which are loaded but
// never written over without the user choosing a name.

#include <signal.h>
#include <sys/resource.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../plain/TestFiles.h"
#include "WindowTest.h"
#include "files/QuestionFile.h"
#include "platform/MessageBox.h"
#include "platform/WxText.h"
#include "res/Resources.h"

namespace {

using merix_test::ReadBytes;
using merix_test::WriteBytes;

// Question k: text "Qk", right choice (A), answered 3 times, once right; its line ended by end.
std::string Record(int k, const char* end = "\r\n") {
    return "\"Q" + std::to_string(k) + "\",\"a\",\"b\",\"c\",\"d\",0,\"n\",3,1" + end;
}

std::set<std::string> Names(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

class FileTrust : public WindowTest {
protected:
    static CAnswerPage& Page() { return theDlg.AnswerPage(); }

    static int Load(const std::filesystem::path& path) {
        theDlg.SetCurrentFile(path.c_str());
        return theDlg.LoadQuestionFile(theDlg.CurrentFile());
    }

    // A whole test of every question, each answered right.
    static void RunWholeTest() {
        theDlg.OptionsInForce().testCount = static_cast<unsigned>(theApp.GetQuestionCount());
        theDlg.OnCommand(ID_MODE_TEST);
        AnswerTestRight();
    }

    static std::wstring QuestionBoxText() {
        return dynamic_cast<wxTextCtrl*>(Page().GetControl(IDC_QUESTION))
            ->GetValue()
            .ToStdWstring();
    }
};

// --- A save in place cut short
// --------------------------------------------------------------------

// A save in place killed while it rewrote the file, in a folder that refuses new files: the next
// load offers the old contents back in one box. No opens the torn file as it is and keeps the
// copy, so that the next load asks again; Yes puts the old contents back and loads them. A save
// killed before it touched the file leaves a copy that a load removes without a word.
TEST_F(FileTrust, ALoadOffersATornFilesOldContentsBack) {
    const std::filesystem::path dir = TempDir();
    std::filesystem::create_directories(dir / "locked");
    const std::string path = (dir / "locked" / "q.csv").string();
    const merix_test::CacheFolder cache((dir / "cache").string());
    const std::string old = Record(1) + Record(2);
    std::string saved;
    for (int k = 10; saved.size() < 100000; ++k) saved += Record(k);
    WriteBytes(path, old);
    const merix_test::FolderLock lock((dir / "locked").string());
    if (!lock.IsLocked())
        GTEST_SKIP() << "NOT RUN: the file system refuses to make the folder immutable";
    const ino_t inode = merix_test::InodeOf(path);
    ASSERT_TRUE(merix_test::SaveKilledAt(path, saved, InPlaceStage::kRewriting));
    ASSERT_EQ(merix_test::InodeOf(path), inode) << "not saved in place";
    const std::string torn = ReadBytes(path);
    ASSERT_NE(torn, old);

    TestHooks::QueueMessageBoxAnswer(IDNO);
    ASSERT_EQ(Load(path), 0);
    ASSERT_EQ(TestHooks::MessageBoxes().size(), 1U);
    const TestHooks::MessageBoxRecord box = TestHooks::MessageBoxes().front();
    const std::string text = CodePage::ToUtf8(box.text);
    EXPECT_EQ(text.find("前回の保存が途中で中断されたため、このファイルは壊れています。"), 0U);
    EXPECT_NE(text.find(path), std::string::npos);
    EXPECT_NE(text.find("保存する前の内容に戻しますか？"), std::string::npos);
    EXPECT_EQ(box.nType, MB_YESNO);
    EXPECT_EQ(box.caption, AfxGetAppName());
    EXPECT_EQ(ReadBytes(path), torn);
    EXPECT_EQ(Names(dir / "cache" / "merix").size(), 1U) << "the copy kept for a later load";

    TestHooks::MessageBoxes().clear();
    TestHooks::QueueMessageBoxAnswer(IDYES);
    ASSERT_EQ(Load(path), 0);
    EXPECT_EQ(TestHooks::MessageBoxes().size(), 1U);
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(QuestionTexts(), (std::vector<std::string>{"Q1", "Q2"}));
    EXPECT_TRUE(Names(dir / "cache" / "merix").empty());
    EXPECT_EQ(merix_test::InodeOf(path), inode);

    TestHooks::MessageBoxes().clear();
    ASSERT_TRUE(merix_test::SaveKilledAt(path, saved, InPlaceStage::kCopyKept));
    EXPECT_EQ(Names(dir / "cache" / "merix").size(), 1U);
    ASSERT_EQ(Load(path), 0);
    EXPECT_TRUE(TestHooks::MessageBoxes().empty());
    EXPECT_TRUE(Names(dir / "cache" / "merix").empty());
    EXPECT_EQ(ReadBytes(path), old);
}

// --- A question file that is its own score log ---------------------------------------------------

TEST_F(FileTrust, TestEndOnALogNamedFileSavesTheQuestionsAndWritesNoLog) {
    const std::filesystem::path dir = TempDir();
    const std::filesystem::path path = dir / "words.log";
    WriteBytes(path.string(), Record(1) + Record(2));
    ASSERT_EQ(Load(path), 0);
    // Its own bytes were not taken for a history.
    EXPECT_EQ(theApp.m_nRateCount, 0);
    theApp.m_rateHistory[0] = 0;

    RunWholeTest();

    const auto saved = ParseQuestionFile(ReadBytes(path.string()));
    ASSERT_EQ(saved.size(), 2U);
    for (const auto& question : saved) {
        EXPECT_EQ(question->m_nAnswered, 4);
        EXPECT_EQ(question->m_nCorrect, 2);
    }
    EXPECT_EQ(Names(dir), std::set<std::string>{"words.log"});
    // The history stays in memory, for the graph.
    EXPECT_EQ(theApp.m_nRateCount, 1);
    EXPECT_EQ(theApp.m_rateHistory[0], 100);
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();

    // Loading it again starts an empty history.
    ASSERT_EQ(Load(path), 0);
    EXPECT_EQ(theApp.m_nRateCount, 0);
    EXPECT_EQ(theApp.m_rateHistory[0], 0);
}

// --- One message for a failing save --------------------------------------------------------------

// Makes every write beyond a few bytes fail, the way a full disk would, without root: the soft
// file size limit, lifted again on the way out.
class FileSizeLimit {
public:
    FileSizeLimit() {
        m_oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        const rlimit limit{8, m_old.rlim_max};
        m_bSet = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        ::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool IsSet() const { return m_bSet; }

private:
    rlimit m_old{};
    sighandler_t m_oldHandler = SIG_DFL;
    bool m_bSet = false;
};

// One box naming the failed files, each with its reason, in the program's style.
void ExpectOneSaveMessage(const std::vector<std::string>& files) {
    ASSERT_EQ(TestHooks::MessageBoxes().size(), 1U);
    const TestHooks::MessageBoxRecord& box = TestHooks::MessageBoxes().front();
    const std::string text = CodePage::ToUtf8(box.text);
    EXPECT_EQ(text.rfind("ファイルを保存できませんでした。", 0), 0U) << text;
    std::string expected = "ファイルを保存できませんでした。";
    for (const std::string& file : files) expected += "\n\n" + file + "\nファイルが大きすぎます。";
    EXPECT_EQ(text, expected);
    EXPECT_EQ(box.caption, AfxGetAppName());
    EXPECT_EQ(box.nType, UINT{MB_OK});
}

TEST_F(FileTrust, FailingTestEndAndSaveShowOneMessageEachAndKeepTheOldFiles) {
    const std::filesystem::path dir = TempDir();
    const std::filesystem::path path = dir / "bank.csv";
    const std::filesystem::path log = dir / "bank.log";
    const std::string oldQuestions = Record(1) + Record(2);
    const std::string oldLog = "0\r\n";
    WriteBytes(path.string(), oldQuestions);
    WriteBytes(log.string(), oldLog);
    ASSERT_EQ(Load(path), 0);

    {
        const FileSizeLimit limit;
        ASSERT_TRUE(limit.IsSet());
        RunWholeTest();
        ExpectOneSaveMessage({path.string(), log.string()});
        TestHooks::MessageBoxes().clear();
        TestHooks::QueueFileDialogAnswer(CString(path.c_str()));
        theDlg.OnCommand(ID_FILE_SAVE);
        ExpectOneSaveMessage({path.string()});
    }
    EXPECT_EQ(ReadBytes(path.string()), oldQuestions);
    EXPECT_EQ(ReadBytes(log.string()), oldLog);
    EXPECT_EQ(Names(dir), (std::set<std::string>{"bank.csv", "bank.log"}));
}

// --- UTF-8 question files ------------------------------------------------------------------------

TEST_F(FileTrust, Utf8FileIsShownInUtf8AndSavedAsItCame) {
    const std::filesystem::path dir = TempDir();
    const std::filesystem::path path = dir / "utf8.csv";
    const std::string file =
        "\xEF\xBB\xBF\"日本語の[問題]\r+\n二行目\",\"あ\",\"い\",\"う\",\"え\",1,\"解説＋\",3,2\r\n"
        "\"ソ表\",\"ー\",\"B\",\"C\",\"D\",0,\"\",0,0\r\n";
    WriteBytes(path.string(), file);
    ASSERT_EQ(Load(path), 0);
    EXPECT_EQ(CodePage::Current(), CodePage::Kind::Utf8WithBom);

    EXPECT_EQ(QuestionBoxText(), L" 日本語の(A)問題\n二行目");
    EXPECT_TRUE(IsUnderlined(*QuestionBox(), 6));
    EXPECT_EQ(ShownText(Page(), IDC_CHOICE_A), L"あ");
    theDlg.OnCommand(ID_MODE_EDIT);
    EXPECT_EQ(ShownText(theDlg.EditPage(), IDC_EDIT_QUESTION), L"日本語の[問題]\n二行目");
    EXPECT_EQ(ShownText(theDlg.EditPage(), IDC_COMMENT), L"解説＋");

    theDlg.OnCommand(ID_FILE_SAVE);  // cancelled: nothing written
    EXPECT_EQ(theDlg.SaveQuestionFile(), 0);
    EXPECT_EQ(ReadBytes(path.string()), file);

    theDlg.OnCommand(ID_MODE_ANSWER);
    RunWholeTest();
    std::string counted = file;
    counted.replace(counted.find(",3,2\r\n"), 6, ",4,3\r\n");
    counted.replace(counted.find(",0,0\r\n"), 6, ",1,1\r\n");
    EXPECT_EQ(ReadBytes(path.string()), counted);
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();

    // A Shift-JIS file puts the program back into its own code page.
    ASSERT_EQ(Load(MERIX_FIXTURES "/questions_cp932.csv"), 0);
    EXPECT_EQ(CodePage::Current(), CodePage::Kind::Cp932);
    EXPECT_EQ(QuestionBoxText().substr(0, 4), L" コーヒ");
}

// One character of more than one byte is too few for the detector: the file gets a byte order
// mark, so that it reads back in UTF-8 and not as "What does 迪ｫ mean?".
TEST_F(FileTrust, AUtf8BankOfOneCharacterIsSavedSoThatItReadsBackInUtf8) {
    const std::filesystem::path dir = TempDir();
    WriteBytes((dir / "utf8.csv").string(), "\"日本\",\"a\",\"b\",\"c\",\"d\",0,\"\",0,0\r\n");
    ASSERT_EQ(Load(dir / "utf8.csv"), 0);
    ASSERT_EQ(CodePage::Current(), CodePage::Kind::Utf8);
    theDlg.OnCommand(ID_FILE_NEW_BANK);
    theDlg.OnCommand(ID_MODE_EDIT);
    dynamic_cast<wxTextCtrl*>(theDlg.EditPage().GetControl(IDC_EDIT_QUESTION))
        ->ChangeValue(wxString::FromUTF8("What does 猫 mean?"));
    theDlg.EditPage().OnCommand(IDC_ANSWER);
    const std::filesystem::path path = dir / "cat.csv";
    TestHooks::QueueFileDialogAnswer(CString(path.c_str()));
    theDlg.OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(ReadBytes(path.string()).substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(CodePage::Current(), CodePage::Kind::Utf8WithBom);

    ASSERT_EQ(Load(path), 0);
    EXPECT_EQ(QuestionBoxText(), L" What does 猫 mean?");
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

// --- Texts too long to show whole ----------------------------------------------------------------

TEST_F(FileTrust, OverlongTextIsShownBoundedAndKeptWhole) {
    const std::filesystem::path dir = TempDir();
    const std::filesystem::path path = dir / "long.csv";
    std::string longText;
    for (size_t i = 0; longText.size() < 3 * kMaxShownCharacters; ++i)
        longText += "\x95\x5C" + std::to_string(i) + " ";  // "表" and a number
    const std::string file =
        "\"" + longText + "\",\"a\",\"b\",\"c\",\"d\",0,\"" + longText + "\",0,0\r\n" + Record(2);
    WriteBytes(path.string(), file);
    ASSERT_EQ(Load(path), 0);

    // The question box shows a blank and the text, bounded, and the ellipsis.
    const std::wstring shown = QuestionBoxText();
    EXPECT_EQ(shown.size(), kMaxShownCharacters + 1);
    EXPECT_EQ(shown.substr(0, 4), L" 表0 ");
    EXPECT_EQ(shown.back(), L'\u2026');
    // Both pages hold the bank's own bytes, not copies of them.
    const char* const pStored = theApp.GetQuestion(0)->m_strQuestion.GetString();
    EXPECT_EQ(Page().m_strQuestionText.GetString() + 1, pStored);
    EXPECT_EQ(theDlg.EditPage().m_strQuestionText.GetString(), pStored);
    theDlg.OnCommand(ID_MODE_EDIT);
    EXPECT_EQ(ShownText(theDlg.EditPage(), IDC_EDIT_QUESTION).size(), kMaxShownCharacters + 1);
    EXPECT_EQ(ShownText(theDlg.EditPage(), IDC_COMMENT).size(), kMaxShownCharacters + 1);

    // Reading the edit page back keeps the stored text; browsing and a save leave it whole.
    theDlg.EditPage().UpdateData(TRUE);
    EXPECT_EQ(theDlg.EditPage().m_strQuestionText.str(), longText);
    theDlg.EditPage().OnCommand(IDC_NEXT);
    theDlg.EditPage().OnCommand(IDC_PREV);
    theDlg.OnCommand(ID_MODE_ANSWER);
    Page().OnCommand(IDC_NEXT);
    Page().OnCommand(IDC_PREV);
    EXPECT_EQ(theApp.GetQuestion(0)->m_strQuestion.str(), longText);
    EXPECT_EQ(theDlg.SaveQuestionFile(), 0);
    EXPECT_EQ(ReadBytes(path.string()), file);
}

// --- Lines ended by carriage returns alone -----------------------------------------------------

TEST_F(FileTrust, CarriageReturnLinesKeepEveryQuestionThroughATest) {
    const std::filesystem::path dir = TempDir();
    const std::filesystem::path path = dir / "old_mac.csv";
    std::string file;
    for (int k = 1; k <= 30; ++k) file += Record(k, "\r");
    ASSERT_EQ(std::count(file.begin(), file.end(), '\n'), 0);
    WriteBytes(path.string(), file);
    ASSERT_EQ(Load(path), 0);
    ASSERT_EQ(theApp.GetQuestionCount(), 30);
    EXPECT_EQ(QuestionTexts().back(), "Q30");

    RunWholeTest();

    // Written back with CR LF line ends and the new counts, every question kept.
    std::string expected;
    for (int k = 1; k <= 30; ++k) {
        std::string record = Record(k);
        record.replace(record.find(",3,1\r\n"), 6, ",4,2\r\n");
        expected += record;
    }
    const std::string saved = ReadBytes(path.string());
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 30);
    EXPECT_EQ(saved, expected);
    EXPECT_EQ(Names(dir), (std::set<std::string>{"old_mac.csv", "old_mac.log"}));
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

// --- Records whose quotes do not pair up ---------------------------------------------------------

struct UnpairedCase {
    const char* name;
    std::string file;
    const char* message;
};

void PrintTo(const UnpairedCase& c, std::ostream* os) { *os << c.name; }

std::string ManyBroken(int nBroken) {
    std::string file;
    for (int k = 0; k < nBroken; ++k) file += Record(k) + "\"broken" + std::to_string(k) + "\r\n";
    return file;
}

const UnpairedCase kUnpairedCases[] = {
    {"two lines",
     Record(1) + "\"q4\" extra\"quote\",\"a\",\"b\",\"c\",3,\"x\",4,2\r\n" + Record(2) + Record(3) +
         "\"open quote never closed,\"a\",\"b\",\"c\",\"d\",2,\"n\",2,1\r\n",
     "2, 5 行目の引用符が対になっていません。"},
    {"more than five", ManyBroken(9),
     "2, 4, 6, 8, 10 行目（ほか 4 行）の引用符が対になっていません。"},
};

class UnpairedQuoteFile : public FileTrust, public ::testing::WithParamInterface<UnpairedCase> {
protected:
    void SetUp() override {
        FileTrust::SetUp();
        m_dir = TempDir();
        m_path = m_dir / "broken.csv";
        WriteBytes(m_path.string(), GetParam().file);
        ASSERT_EQ(Load(m_path), 0);
    }

    // The one box the load showed: the lines in one sentence, in the program's style.
    static void ExpectTheBox(const char* message) {
        ASSERT_EQ(TestHooks::MessageBoxes().size(), 1U) << Messages();
        const TestHooks::MessageBoxRecord& box = TestHooks::MessageBoxes().front();
        EXPECT_EQ(CodePage::ToUtf8(box.text), message);
        EXPECT_EQ(box.caption, AfxGetAppName());
        EXPECT_EQ(box.nType, UINT{MB_OK});
        TestHooks::MessageBoxes().clear();
    }

    std::filesystem::path m_dir;
    std::filesystem::path m_path;
};

// Loaded as the scanner reads it, to drill; a test's end asks for a name, and the bank and its
// log go where the user chose.
TEST_P(UnpairedQuoteFile, AreToldAndTheTestsEndAsksForAName) {
    ExpectTheBox(GetParam().message);
    EXPECT_EQ(WindowText(theDlg).str(), m_path.string());
    ASSERT_GT(theApp.GetQuestionCount(), 0);
    // No question before the test: its end asks anyway.
    theApp.RemoveQuestion(0);
    const int nQuestions = theApp.GetQuestionCount();

    const std::filesystem::path chosen = m_dir / "chosen.csv";
    TestHooks::QueueFileDialogAnswer(CString(chosen.c_str()));
    RunWholeTest();
    ASSERT_EQ(TestHooks::FileDialogs().size(), 1U);
    const TestHooks::FileDialogRecord& dialog = TestHooks::FileDialogs().front();
    EXPECT_FALSE(dialog.bOpen);
    EXPECT_EQ(dialog.initialPath.str(), m_path.string());
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();

    EXPECT_EQ(ReadBytes(m_path.string()), GetParam().file);
    EXPECT_EQ(ParseQuestionFile(ReadBytes(chosen.string())).size(),
              static_cast<size_t>(nQuestions));
    EXPECT_EQ(Names(m_dir), (std::set<std::string>{"broken.csv", "chosen.csv", "chosen.log"}));
    // The chosen file is the one saved into from here, without asking.
    RunWholeTest();
    EXPECT_EQ(TestHooks::FileDialogs().size(), 1U);
    EXPECT_EQ(ReadBytes(m_path.string()), GetParam().file);
}

// Cancelled, nothing is written: neither the file nor a log beside it.
TEST_P(UnpairedQuoteFile, ACancelledNameWritesNothing) {
    ExpectTheBox(GetParam().message);
    TestHooks::QueueFileDialogAnswer(std::nullopt);
    RunWholeTest();
    EXPECT_EQ(TestHooks::FileDialogs().size(), 1U);
    EXPECT_EQ(ReadBytes(m_path.string()), GetParam().file);
    EXPECT_EQ(Names(m_dir), std::set<std::string>{"broken.csv"});
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

// The Save command with the file's own name is the user's choice: saved into from then on.
TEST_P(UnpairedQuoteFile, SavedUnderItsOwnNameByChoiceItIsSavedIntoAfterwards) {
    ExpectTheBox(GetParam().message);
    TestHooks::QueueFileDialogAnswer(CString(m_path.c_str()));
    theDlg.OnCommand(ID_FILE_SAVE);
    const std::string written = ReadBytes(m_path.string());
    EXPECT_NE(written, GetParam().file);
    EXPECT_EQ(ParseQuestionFile(written).size(), static_cast<size_t>(theApp.GetQuestionCount()));
    RunWholeTest();
    EXPECT_EQ(TestHooks::FileDialogs().size(), 1U);
    EXPECT_NE(ReadBytes(m_path.string()), written);
    EXPECT_TRUE(std::filesystem::exists(m_dir / "broken.log"));
}

INSTANTIATE_TEST_SUITE_P(Files, UnpairedQuoteFile, ::testing::ValuesIn(kUnpairedCases),
                         [](const auto& testCase) {
                             std::string name = testCase.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// Opening a clean file afterwards: it is saved into again.
TEST_F(FileTrust, ACleanFileLoadedAfterwardsIsSavedIntoAgain) {
    const std::filesystem::path dir = TempDir();
    WriteBytes((dir / "broken.csv").string(), "\"broken\r\n");
    WriteBytes((dir / "clean.csv").string(), Record(1));
    ASSERT_EQ(Load(dir / "broken.csv"), 0);
    ASSERT_EQ(TestHooks::MessageBoxes().size(), 1U);
    ASSERT_EQ(Load(dir / "clean.csv"), 0);
    RunWholeTest();
    EXPECT_TRUE(TestHooks::FileDialogs().empty());
    EXPECT_EQ(ReadBytes((dir / "clean.csv").string()),
              "\"Q1\",\"a\",\"b\",\"c\",\"d\",0,\"n\",4,2\r\n");
    EXPECT_EQ(ReadBytes((dir / "broken.csv").string()), "\"broken\r\n");
}

}  // namespace
