// Question files and their score logs, loaded and written through the real main window.

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../plain/ExpectedQuestion.h"
#include "../plain/TestFiles.h"
#include "WindowTest.h"
#include "platform/MessageBox.h"

namespace {

using merix_test::ReadBytes;
using merix_test::WriteBytes;

using merix_test::Expected;

// A wrong count ends this helper at once, so the loop does not ask for questions the bank lacks.
// ASSERT_EQ returns only from here, and the calling test goes on with its own checks.
void ExpectBank(const std::vector<Expected>& expected) {
    ASSERT_EQ(theApp.GetQuestionCount(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("question " + std::to_string(i));
        merix_test::ExpectQuestion(*theApp.GetQuestion(static_cast<int>(i)), expected[i]);
    }
}

// As the Open command and a drop do: the path becomes the current file, then it is loaded.
int LoadAsCurrentFile(const std::string& path) {
    // The load below reads the name back from theDlg, so it has to be stored first. Tests that
    // need the current file left alone call LoadQuestionFile directly.
    theDlg.SetCurrentFile(path.c_str());
    return theDlg.LoadQuestionFile(theDlg.CurrentFile());
}

// A history whose first entries are given, the rest 0.
std::vector<int> Ring(std::vector<int> entries) {
    // Entries past the ring's size would be cut off here, just as missing ones are filled with 0.
    entries.resize(kRateHistorySize, 0);
    return entries;
}

// The log's format is the position on the first line, then one line for each place of the ring,
// used or not. LogText(2, {70, 80}) gives "2", "70", "80" and then a "0" line for each remaining
// place, all ended by "\r\n".
std::string LogText(int nRateCount, const std::vector<int>& entries) {
    std::string text = std::to_string(nRateCount) + "\r\n";
    for (int entry : Ring(entries)) text += std::to_string(entry) + "\r\n";
    return text;
}

// Copied into a vector so that one EXPECT_EQ against Ring() compares all places and prints both
// sides on a mismatch.
std::vector<int> History() {
    return {std::begin(theApp.m_rateHistory), std::end(theApp.m_rateHistory)};
}

// Field order in a record: question, four choices, answer, comment, two counts. Defined ahead of
// kReadCases, whose rows are built from it when the program starts.
const std::string kRecordQ = "\"Q\",\"A1\",\"B1\",\"C1\",\"D1\",2,\"note\",5,3\r\n";
const Expected kQuestionQ = {"Q", "A1", "B1", "C1", "D1", 2, "note", 5, 3};
const Expected kEmptyQuestion = {"", "", "", "", "", 0, "", 0, 0};

// The name becomes part of the test's name, so it must be unique in its table and hold only
// letters, digits and underscores.
struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<Expected> bank;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type; it makes a failure show the case's name.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// The bank each input must give, byte for byte. A "+" is dropped wherever it stands: "1+1=2"
// becomes "11=2", and before a "\n" it joins the next line while the "\r" ahead of it stays.
// Numbers lose their fraction (2.9 gives 2, -1.5 gives -1), and an empty field or "x" gives 0. An
// empty line between records counts as a question, yet a file of a single "\n" gives an empty
// bank.
const std::vector<ReadCase> kReadCases = {
    {"CrLfRecords",
     kRecordQ + "\"R\",\"a\",\"b\",\"c\",\"d\",3,\"n\",0,0\r\n",
     {kQuestionQ, {"R", "a", "b", "c", "d", 3, "n", 0, 0}}},
    {"LfOnlyRecords", "\"Q\",\"A1\",\"B1\",\"C1\",\"D1\",2,\"note\",5,3\n", {kQuestionQ}},
    {"ContinuedLineKeepsTheCarriageReturn",
     "\"first\r+\nsecond\",\"A\",\"B\",\"C\",\"D\",0,\"c\",0,0\r\n",
     {{"first\rsecond", "A", "B", "C", "D", 0, "c", 0, 0}}},
    {"PlusSignsAreDropped",
     "\"1+1=2\",\"A\",\"B\",\"C\",\"D\",0,\"c\",0,0\r\n",
     {{"11=2", "A", "B", "C", "D", 0, "c", 0, 0}}},
    {"SevenFieldsGiveZeroCountsAndTheCommentKeepsItsCarriageReturn",
     "\"Q\",\"A\",\"B\",\"C\",\"D\",1,\"note\"\r\n",
     {{"Q", "A", "B", "C", "D", 1, "note\r", 0, 0}}},
    {"EmptyLineIsAnEmptyQuestion",
     kRecordQ + "\n" + kRecordQ,
     {kQuestionQ, kEmptyQuestion, kQuestionQ}},
    {"CarriageReturnLineIsAQuestionOfOneCarriageReturn",
     kRecordQ + "\r\n" + kRecordQ,
     {kQuestionQ, {"\r", "", "", "", "", 0, "", 0, 0}, kQuestionQ}},
    {"LastRecordWithoutLineEndKeepsItsLastByte",
     "\"Q\",\"A\",\"B\",\"C\",\"D\",3,\"n\",5,12",
     {{"Q", "A", "B", "C", "D", 3, "n", 5, 12}}},
    {"NumbersTruncateTowardZeroAndAnyChoiceIsKept",
     "\"Q\",\"A\",\"B\",\"C\",\"D\",7,\"n\",2.9,-1.5\r\n\"R\",\"A\",\"B\",\"C\",\"D\",,\"n\",x,"
     "\r\n",
     {{"Q", "A", "B", "C", "D", 7, "n", 2, -1}, {"R", "A", "B", "C", "D", 0, "n", 0, 0}}},
    {"ZeroBytes", "", {}},
    {"OneByte", "\n", {}},
};

}  // namespace

// Leaves no current file and no changed folder behind for a later test in the same process.
class QuestionFileTest : public WindowTest {
protected:
    // The folder is noted before anything else runs, so TearDown can return to it whatever the
    // test changes.
    void SetUp() override {
        m_startFolder = std::filesystem::current_path();
        WindowTest::SetUp();
    }
    // theDlg is a global object that outlives the test's window, so the file name it holds has to
    // be cleared by hand.
    void TearDown() override {
        WindowTest::TearDown();
        theDlg.SetCurrentFile(CString());
        std::filesystem::current_path(m_startFolder);
    }

private:
    std::filesystem::path m_startFolder;
};

// --- The reader ----------------------------------------------------------------------------

class LoadQuestionFileCases : public QuestionFileTest,
                              public ::testing::WithParamInterface<ReadCase> {};

TEST_P(LoadQuestionFileCases, ReplacesTheBankAndShowsThePathInTheCaption) {
    const ReadCase& c = GetParam();
    // Questions of an earlier file, which every successful load must replace.
    theApp.AddQuestion(new CQuestion("old", "a", "b", "c", "d", 0, "", 1, 1));
    // A stale position, so that the 0 expected after the load proves a reset and not an untouched
    // value.
    theApp.m_nRateCount = 9;
    const std::string path = (TempDir() / "bank.csv").string();
    WriteBytes(path, c.bytes);

    // 0 means success, also for the inputs that give no question at all.
    EXPECT_EQ(LoadAsCurrentFile(path), 0);
    ExpectBank(c.bank);
    EXPECT_EQ(WindowText(theDlg).str(), path);
    // No log beside the file: the history starts empty for it.
    EXPECT_EQ(theApp.m_nRateCount, 0);
    // Both pages show question 1, or the empty state.
    EXPECT_EQ(theDlg.EditPage().m_strQuestionText.str(), c.bank.empty() ? "" : c.bank[0].question);
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

INSTANTIATE_TEST_SUITE_P(Files, LoadQuestionFileCases, ::testing::ValuesIn(kReadCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

using LoadQuestionFile = QuestionFileTest;

// In Shift-JIS the second byte of a character may be 5B, 5C or 5D, the codes of "[", "\" and "]".
// The expected texts are mostly spelled as bytes, so that these trail bytes can be seen and
// compared directly.
TEST_F(LoadQuestionFile, KeepsShiftJisTrailBytesThatLookLikeMarksAndBackslashes) {
    ASSERT_EQ(LoadAsCurrentFile(MERIX_FIXTURES "/questions_cp932.csv"), 0);
    ASSERT_EQ(theApp.GetQuestionCount(), 3);
    const CQuestion& q0 = *theApp.GetQuestion(0);
    // コーヒーの[表示]はどれ？ : ー is 81 5B, 表 is 95 5C, and a real [ ] pair around 表示.
    EXPECT_EQ(q0.m_strQuestion.str(),
              "\x83\x52\x81\x5B\x83\x71\x81\x5B\x82\xCC[\x95\x5C\x8E\xA6]\x82\xCD\x82\xC7\x82\xEA"
              "\x81\x48");
    EXPECT_EQ(q0.m_strChoice[0].str(), "\x83\x5C\x83\x74\x83\x67");  // ソフト: 83 5C
    EXPECT_EQ(q0.m_strChoice[1].str(), "\x83\x5D\x83\x45");          // ゾウ: 83 5D
    // Taken for a backslash, this 5C would seem to escape the quote after it, and the field would
    // run on into the next one.
    EXPECT_EQ(q0.m_strChoice[3].str(), "\x95\x5C");  // 表 right before the closing quote
    EXPECT_EQ(q0.m_nAnswered, 3);
    EXPECT_EQ(q0.m_nCorrect, 2);
    const CQuestion& q1 = *theApp.GetQuestion(1);
    EXPECT_EQ(q1.m_strChoice[0].str(), "\x81\x5B");  // ー alone
    EXPECT_EQ(q1.m_strChoice[1], Sjis("表,ソ"));     // a comma inside quotes after a 5C trail byte
    EXPECT_EQ(q1.m_nAnswer, 3);
    const CQuestion& q2 = *theApp.GetQuestion(2);
    EXPECT_EQ(q2.m_strQuestion, Sjis("データ\r表示"));
    EXPECT_EQ(q2.m_strComment, Sjis("表示\r評"));
    EXPECT_EQ(q2.m_nAnswered, 12);
    EXPECT_EQ(q2.m_nCorrect, 7);
    EXPECT_EQ(theDlg.EditPage().m_strQuestionText, q0.m_strQuestion);
}

TEST_F(LoadQuestionFile, CaptionShowsANonAsciiPathInTheCodePage) {
    // The file system's bytes are UTF-8 here; the caption holds code page text.
    const std::string path = (TempDir() / "問題集.csv").string();
    WriteBytes(path, kRecordQ);
    // One load must use the path in two forms: its original bytes to open the file, and the
    // converted text for the caption.
    ASSERT_EQ(LoadAsCurrentFile(path), 0);
    EXPECT_EQ(WindowText(theDlg), Sjis(path.c_str()));
    ExpectBank({kQuestionQ});
}

TEST_F(LoadQuestionFile, PathThatCannotBeOpenedChangesNothing) {
    const std::filesystem::path dir = TempDir();
    const std::string good = (dir / "good.csv").string();
    WriteBytes(good, kRecordQ);
    // A log with a position and rates other than 0, so that a failed load which cleared the
    // history would be noticed.
    WriteBytes((dir / "good.log").string(), LogText(2, {70, 80}));
    ASSERT_EQ(LoadAsCurrentFile(good), 0);
    // Kept to compare the object itself: a bank emptied and filled again with equal text would not
    // pass.
    const CQuestion* pBefore = theApp.GetQuestion(0);

    // Uses a regular file as if it were a folder, which the system refuses in another way than a
    // missing name.
    const std::string notADirectory = good + "/x.csv";
    // The folder is a case of its own because Linux lets a directory be opened for reading and
    // fails only at the read.
    for (const std::string& bad :
         {(dir / "missing.csv").string(), dir.string(), notADirectory, std::string()}) {
        SCOPED_TRACE(bad);
        // Called without SetCurrentFile, so good.csv remains the current file through all four
        // attempts.
        EXPECT_EQ(theDlg.LoadQuestionFile(bad.c_str()), CMerixDlg::kQuestionFileNotOpened);
        ASSERT_EQ(theApp.GetQuestionCount(), 1);
        EXPECT_EQ(theApp.GetQuestion(0), pBefore);
        EXPECT_EQ(WindowText(theDlg).str(), good);
        EXPECT_EQ(theApp.m_nRateCount, 2);
        EXPECT_EQ(theApp.m_rateHistory[1], 80);
        EXPECT_EQ(theDlg.EditPage().m_strQuestionText.str(), "Q");
    }
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

// --- The score log beside the question file --------------------------------------------------

struct LogNameCase {
    const char* questionName;
    const char* logName;
};

void PrintTo(const LogNameCase& c, std::ostream* os) { *os << c.questionName; }

class ScoreLogName : public QuestionFileTest, public ::testing::WithParamInterface<LogNameCase> {};

// The rule counts bytes and does not look for a dot. "words.data" loses "data" and keeps its dot,
// which gives "words..log"; "verbs" loses "erbs" and gives "v.log".
TEST_P(ScoreLogName, IsTheQuestionPathWithItsLastFourBytesReplaced) {
    const std::filesystem::path dir = TempDir();
    const std::string questions = (dir / GetParam().questionName).string();
    const std::string log = (dir / GetParam().logName).string();
    WriteBytes(questions, kRecordQ);
    WriteBytes(log, LogText(3, {80, 90, 100}));

    ASSERT_EQ(LoadAsCurrentFile(questions), 0);
    EXPECT_EQ(theApp.m_nRateCount, 3);
    EXPECT_EQ(History(), Ring({80, 90, 100}));

    // Does by hand what a further result would: with position 3 the next free place is index 3,
    // and the position moves on to 4.
    theApp.m_rateHistory[3] = 55;
    theApp.m_nRateCount = 4;
    EXPECT_EQ(theDlg.WriteScoreLog(), 0);
    EXPECT_EQ(ReadBytes(log), LogText(4, {80, 90, 100, 55}));
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

// Cases are named by index because the file names hold dots and non-ASCII characters, which
// GoogleTest does not allow in test names.
INSTANTIATE_TEST_SUITE_P(Names, ScoreLogName,
                         ::testing::Values(LogNameCase{"words.csv", "words.log"},
                                           LogNameCase{"words.data", "words..log"},
                                           LogNameCase{"verbs", "v.log"},
                                           LogNameCase{"単語.csv", "単語.log"}),
                         [](const auto& testCase) { return std::to_string(testCase.index); });

using ScoreLog = QuestionFileTest;

TEST_F(ScoreLog, NameOfFourBytesOrFewerIsDotLogInTheCurrentFolder) {
    const std::filesystem::path dir = TempDir();
    // A path into the temporary folder would be longer than four bytes, so the short name has to
    // be relative and the current folder must change. TearDown changes it back.
    std::filesystem::current_path(dir);
    WriteBytes("abc", kRecordQ);
    WriteBytes(".log", LogText(6, {1, 2, 3, 4, 5, 6}));
    ASSERT_EQ(LoadAsCurrentFile("abc"), 0);
    EXPECT_EQ(theApp.m_nRateCount, 6);
    EXPECT_EQ(History(), Ring({1, 2, 3, 4, 5, 6}));
}

TEST_F(ScoreLog, LoadingAFileWithoutALogEmptiesTheHistory) {
    const std::filesystem::path dir = TempDir();
    // Every place is filled, so a single one left over from the earlier history shows up.
    std::fill(std::begin(theApp.m_rateHistory), std::end(theApp.m_rateHistory), 77);
    theApp.m_nRateCount = 42;
    WriteBytes((dir / "fresh.csv").string(), kRecordQ);
    ASSERT_EQ(LoadAsCurrentFile((dir / "fresh.csv").string()), 0);
    EXPECT_EQ(theApp.m_nRateCount, 0);
    EXPECT_EQ(History(), Ring({}));
}

// history lists just the leading entries; Ring() adds the zeros expected after them.
struct LogReadCase {
    const char* name;
    std::string bytes;
    int nRateCount;
    std::vector<int> history;
};

void PrintTo(const LogReadCase& c, std::ostream* os) { *os << c.name; }

class ScoreLogRead : public QuestionFileTest, public ::testing::WithParamInterface<LogReadCase> {};

TEST_P(ScoreLogRead, ReplacesTheHistoryWhenTheQuestionFileIsLoaded) {
    const std::filesystem::path dir = TempDir();
    // Marks the last place, so that a log which ends early must also clear the places it has no
    // line for.
    theApp.m_rateHistory[99] = 12;
    WriteBytes((dir / "q.csv").string(), kRecordQ);
    WriteBytes((dir / "q.log").string(), GetParam().bytes);
    ASSERT_EQ(LoadAsCurrentFile((dir / "q.csv").string()), 0);
    EXPECT_EQ(theApp.m_nRateCount, GetParam().nRateCount);
    EXPECT_EQ(History(), Ring(GetParam().history));
}

namespace {
// Fills a log up to or past the ring's end: three rates and LinesOf(97, 0) make exactly 100
// entries.
std::string LinesOf(int nCount, int nValue) {
    std::string text;
    for (int i = 0; i < nCount; ++i) text += std::to_string(nValue) + "\r\n";
    return text;
}
}  // namespace

// Position 250 becomes 250 % 100 = 50. Of 149 lines of 9 the first 100 fill the ring and 49 are
// left unread. A line such as "abc" still takes up a place, as 0.
INSTANTIATE_TEST_SUITE_P(
    Logs, ScoreLogRead,
    ::testing::Values(
        LogReadCase{"ZeroBytes", "", 0, {}}, LogReadCase{"OnlyThePosition", "5\r\n", 5, {}},
        LogReadCase{"FractionsTruncate", "2\r\n87.9\r\nabc\r\n", 2, {87, 0}},
        LogReadCase{"LinesAfterTheHundredthEntryAreIgnored", "0\r\n" + LinesOf(149, 9), 0,
                    std::vector<int>(100, 9)},
        // A damaged position must not index outside the ring.
        LogReadCase{"PositionBeyondTheRingIsTakenModuloHundred", "250\r\n7\r\n", 50, {7}},
        LogReadCase{"RoundTrip", "3\r\n80\r\n90\r\n100\r\n" + LinesOf(97, 0), 3, {80, 90, 100}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A read-only log in a folder the writer may not create files in, also when the tests run as
// root: the write is made by a child process that, under root, has become the user nobody first
// (root passes every permission check).
TEST_F(ScoreLog, WriteIntoAReadOnlyFolderKeepsTheOldLogAndShowsAMessage) {
    // A folder of its own, so that the permissions of the test's temporary folder itself stay as
    // they are.
    const std::filesystem::path dir = TempDir() / "locked";
    std::filesystem::create_directories(dir);
    const std::string questions = (dir / "q.csv").string();
    const std::string log = (dir / "q.log").string();
    WriteBytes(questions, kRecordQ);
    const std::string oldLog = LogText(1, {64});
    WriteBytes(log, oldLog);
    ASSERT_EQ(LoadAsCurrentFile(questions), 0);
    // Both locks are needed: a read-only file could still be replaced by a rename in a writable
    // folder, and a read-only folder does not stop writing into a writable file already there.
    // They come after the load and the setup, which need to create files.
    ASSERT_EQ(::chmod(log.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);

    // Memory must differ from the log on disk, or a write that did go through could not be told
    // from the old bytes.
    theApp.m_rateHistory[1] = 90;
    theApp.m_nRateCount = 2;
    // An expectation that fails in a child process does not reach the parent's test result, so
    // each check returns its own number instead.
    const int result = merix_test::RunInChild(
        [] {
            // Drops earlier records, so the count of one below covers this write alone.
            TestHooks::MessageBoxes().clear();
            // The result is 0 even though nothing could be saved; the message box is what reports
            // the failure.
            if (theDlg.WriteScoreLog() != 0) return 1;
            if (TestHooks::MessageBoxes().size() != 1) return 2;
            const TestHooks::MessageBoxRecord& box = TestHooks::MessageBoxes().front();
            const std::string text = CodePage::ToUtf8(box.text);
            // find() must return 0, so the message has to begin with this sentence and not merely
            // contain it.
            if (text.find("ファイルを保存できませんでした。") != 0) return 3;
            if (text.find("q.log") == std::string::npos) return 4;
            if (box.caption != AfxGetAppName() || box.nType != MB_OK) return 5;
            return 0;
        },
        true);
    ::chmod(dir.c_str(), 0755);
    EXPECT_EQ(result, 0) << "1: result, 2: no single message, 3: text, 4: path, 5: style";
    EXPECT_EQ(ReadBytes(log), oldLog);
    // Only q.csv and q.log may be there: the failed write leaves no extra file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator()),
              2);
}
