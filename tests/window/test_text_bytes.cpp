// Texts whose bytes no control can show as they are, through the real main window: bytes 0,
// and a UTF-8 file with a bad byte. What the controls cannot hold shows as "?", and the file
// keeps every byte.

#include <wx/radiobut.h>

#include <filesystem>
#include <string>

#include "../plain/TestFiles.h"
#include "WindowTest.h"
#include "files/QuestionFile.h"
#include "res/Resources.h"

namespace {

using namespace std::string_literals;
using merix_test::ReadBytes;
using merix_test::WriteBytes;

// Question k: its correct choice is (k - 1) % 4; the first and the fourth hold bytes 0.
std::string Record(int k, int nAnswered, int nCorrect) {
    const std::string q = "Q" + std::to_string(k) + (k % 3 == 1 ? "\0tail"s : ""s);
    const std::string a = k == 1 ? "A\0a"s : "A" + std::to_string(k);
    return "\"" + q + "\",\"" + a + "\",\"B\",\"C\",\"D\"," + std::to_string((k - 1) % 4) + ",\"" +
           (k == 4 ? "note\0"s : "note"s) + "\"," + std::to_string(nAnswered) + "," +
           std::to_string(nCorrect) + "\r\n";
}

class TextBytes : public WindowTest {
protected:
    static CAnswerPage& Page() { return theDlg.AnswerPage(); }

    static void Answer(int choice) {
        dynamic_cast<wxRadioButton*>(Page().GetControl(IDC_RADIO_A + choice))->SetValue(true);
        Page().OnCommand(IDC_ANSWER);
    }
};

}  // namespace

TEST_F(TextBytes, AFileWithBytesZeroKeepsEveryQuestionThroughAnswersATestAndASave) {
    constexpr int kQuestions = 5;
    const std::filesystem::path path = TempDir() / "zero.csv";
    std::string before;
    std::string after;  // each question answered once more, and right, in the test
    for (int k = 1; k <= kQuestions; ++k) {
        before += Record(k, 2, 1);
        after += Record(k, 3, 2);
    }
    WriteBytes(path.string(), before);
    theDlg.SetCurrentFile(path.c_str());
    ASSERT_EQ(theDlg.LoadQuestionFile(theDlg.CurrentFile()), 0);
    ASSERT_EQ(theApp.GetQuestionCount(), kQuestions);

    // Shown with "?" where the byte 0 stands; the bank keeps the byte.
    EXPECT_EQ(QuestionBox()->GetShownText(), L" Q1?tail");
    EXPECT_EQ(ShownText(Page(), IDC_CHOICE_A), "A?a");
    EXPECT_EQ(theApp.GetQuestion(0)->m_strChoice[0].str(), "A\0a"s);

    // Practice changes nothing in the bank.
    Answer(0);
    EXPECT_EQ(FormatQuestionFile(theApp.m_questions), before);

    // A test of every question, each answered right; its end saves the file in place.
    theDlg.OptionsInForce().testCount = kQuestions;
    theDlg.OnCommand(ID_MODE_TEST);
    ASSERT_EQ(theApp.m_testOrder.size(), static_cast<size_t>(kQuestions));
    for (int i = 0; i < kQuestions; ++i) {
        const int nIndex = theApp.m_testOrder.at(Page().m_nTestPos) - 1;
        Answer(theApp.GetQuestion(nIndex)->m_nAnswer);
    }
    EXPECT_EQ(theApp.m_nMode, MODE_ANSWER);
    EXPECT_EQ(ReadBytes(path.string()), after);

    // The Save command under another name writes the same bytes.
    const std::filesystem::path copy = path.parent_path() / "copy.csv";
    TestHooks::QueueFileDialogAnswer(CString(copy.c_str()));
    theDlg.OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(ReadBytes(copy.string()), after);
    EXPECT_EQ(Messages().find(CodePage::ToUtf8(Sjis("不正解"))), std::string::npos);
}

TEST_F(TextBytes, AUtf8FileWithOneBadByteShowsItsJapaneseAndKeepsTheByte) {
    const std::string file =
        "\"日本語の問題です。\",\"東京\",\"大阪\",\"京都\",\"名古屋\",0,\"首都は東京です。\",0,"
        "0\r\n"
        "\"次の問題\",\"\xFF壊れた\",\"ひらがな\",\"カタカナ\",\"漢字\",1,\"説明\",0,0\r\n";
    const std::filesystem::path path = TempDir() / "utf8.csv";
    WriteBytes(path.string(), file);
    theDlg.SetCurrentFile(path.c_str());
    ASSERT_EQ(theDlg.LoadQuestionFile(theDlg.CurrentFile()), 0);
    EXPECT_TRUE(CodePage::IsUtf8());
    EXPECT_EQ(QuestionBox()->GetShownText(), L" 日本語の問題です。");
    EXPECT_EQ(ShownText(Page(), IDC_CHOICE_D), wxString(L"名古屋"));

    Page().ShowQuestion(1);
    EXPECT_EQ(ShownText(Page(), IDC_CHOICE_A), wxString(L"?壊れた"));
    EXPECT_EQ(ShownText(Page(), IDC_CHOICE_B), wxString(L"ひらがな"));

    const std::filesystem::path copy = path.parent_path() / "copy.csv";
    TestHooks::QueueFileDialogAnswer(CString(copy.c_str()));
    theDlg.OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(ReadBytes(copy.string()), file);
}
