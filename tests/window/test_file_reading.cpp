// Files read whole through the real main window: lines ended by carriage returns alone, and
// records whose quotes do not pair up, which are loaded but never written over without the user
// choosing a name.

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

namespace {

using merix_test::ReadBytes;
using merix_test::WriteBytes;

// Question k: text "Qk", right choice (A), answered 3 times, once right.
std::string Record(int k, const char* end = "\r\n") {
    return "\"Q" + std::to_string(k) + "\",\"a\",\"b\",\"c\",\"d\",0,\"n\",3,1" + end;
}

std::set<std::string> Names(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

class FileReading : public WindowTest {
protected:
    static int Load(const std::filesystem::path& path) {
        theDlg.SetCurrentFile(path.c_str());
        return theDlg.LoadQuestionFile(theDlg.CurrentFile());
    }

    static void RunWholeTest() {
        theDlg.OptionsInForce().testCount = static_cast<unsigned>(theApp.GetQuestionCount());
        theDlg.OnCommand(ID_MODE_TEST);
        AnswerTestRight();
    }
};

// --- Lines ended by carriage returns alone -----------------------------------------------------

TEST_F(FileReading, CarriageReturnLinesKeepEveryQuestionThroughATest) {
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

class UnpairedQuoteFile : public FileReading, public ::testing::WithParamInterface<UnpairedCase> {
protected:
    void SetUp() override {
        FileReading::SetUp();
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
TEST_F(FileReading, ACleanFileLoadedAfterwardsIsSavedIntoAgain) {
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
