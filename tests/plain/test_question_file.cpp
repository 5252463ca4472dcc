// The question file: reading to the byte, the writer's exact layout, and the texts the format
// cannot hold.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "ExpectedQuestion.h"
#include "TestFiles.h"
#include "bank/CQuestion.h"
#include "files/FileBytes.h"
#include "files/NumberField.h"
#include "files/QuestionFile.h"
#include "text/CodePage.h"

namespace {

using namespace std::string_literals;

using merix_test::Expected;
using merix_test::ExpectQuestion;

std::unique_ptr<CQuestion> MakeQuestion(const Expected& e) {
    return std::make_unique<CQuestion>(CString(e.question), CString(e.a), CString(e.b),
                                       CString(e.c), CString(e.d), e.nAnswer, CString(e.comment),
                                       e.nAnswered, e.nCorrect);
}

std::vector<std::unique_ptr<CQuestion>> MakeBank(const std::vector<Expected>& questions) {
    std::vector<std::unique_ptr<CQuestion>> bank;
    bank.reserve(questions.size());
    for (const Expected& e : questions) bank.push_back(MakeQuestion(e));
    return bank;
}

const Expected kEmpty{"", "", "", "", "", 0, "", 0, 0};
const std::string kRecordQ = "\"Q\",\"A1\",\"B1\",\"C1\",\"D1\",2,\"note\",5,3\r\n";
const Expected kQuestionQ{"Q", "A1", "B1", "C1", "D1", 2, "note", 5, 3};

struct ReadCase {
    const char* name;
    std::string file;
    std::vector<Expected> questions;
    std::vector<size_t> unpairedLines = {};  // the lines of records whose quotes do not pair up
};

const ReadCase kReadCases[] = {
    {"one written record", kRecordQ, {kQuestionQ}},
    {"two records", kRecordQ + kRecordQ, {kQuestionQ, kQuestionQ}},
    {"zero bytes", "", {}},
    {"one byte", "\n", {}},
    {"one other byte", "x", {{"x", "", "", "", "", 0, "", 0, 0}}},
    {"two bytes", "x\n", {{"x", "", "", "", "", 0, "", 0, 0}}},
    {"seven fields keep the comment's carriage return",
     "\"Q\",\"A\",\"B\",\"C\",\"D\",1,\"note\"\r\n",
     {{"Q", "A", "B", "C", "D", 1, "note\r", 0, 0}}},
    {"seven fields with a bare line feed keep the closing quote",
     "\"Q\",\"A\",\"B\",\"C\",\"D\",1,\"note\"\n",
     {{"Q", "A", "B", "C", "D", 1, "note\"", 0, 0}}},
    {"carriage return, plus, line feed is a lone carriage return",
     "\"first line\r+\nsecond line\",\"A\",\"B\",\"C\",\"D\",0,\"c\",0,0\r\n",
     {{"first line\rsecond line", "A", "B", "C", "D", 0, "c", 0, 0}}},
    {"plus, line feed joins the lines",
     "\"first+\nsecond\",\"A\",\"B\",\"C\",\"D\",0,\"c\",0,0\r\n",
     {{"firstsecond", "A", "B", "C", "D", 0, "c", 0, 0}}},
    {"empty line between records", kRecordQ + "\n" + kRecordQ, {kQuestionQ, kEmpty, kQuestionQ}},
    {"line of a lone carriage return",
     kRecordQ + "\r\n" + kRecordQ,
     {kQuestionQ, {"\r", "", "", "", "", 0, "", 0, 0}, kQuestionQ}},
    {"two line feeds at the end give an empty question", kRecordQ + "\n", {kQuestionQ, kEmpty}},
    // The last byte is left out only where it ends the text: a line feed, or a closing quote.
    {"last record without line end keeps its last digit",
     "\"Q\",\"A\",\"B\",\"C\",\"D\",0,\"c\",5,12",
     {{"Q", "A", "B", "C", "D", 0, "c", 5, 12}}},
    {"last record ending in its carriage return keeps its count",
     kRecordQ + "\"Q\",\"A\",\"B\",\"C\",\"D\",0,\"c\",5,12\r",
     {kQuestionQ, {"Q", "A", "B", "C", "D", 0, "c", 5, 12}}},
    {"last record ending in the quote that closes its comment",
     kRecordQ + "\"Q\",\"A\",\"B\",\"C\",\"D\",1,\"note\"",
     {kQuestionQ, {"Q", "A", "B", "C", "D", 1, "note", 0, 0}}},
    {"last byte a quote that opens a text is read", kRecordQ + "\"", {kQuestionQ, kEmpty}, {2}},
    {"plus signs are dropped",
     "\"1+1=2\",\"A\",\"B\",\"C\",\"D\",0,\"c\",0,0\r\n",
     {{"11=2", "A", "B", "C", "D", 0, "c", 0, 0}}},
    {"any correct choice is kept",
     "\"Q\",\"A\",\"B\",\"C\",\"D\",7,\"c\",0,0\r\n",
     {{"Q", "A", "B", "C", "D", 7, "c", 0, 0}}},
    {"empty correct choice is (A)",
     "\"Q\",\"A\",\"B\",\"C\",\"D\",,\"c\",0,0\r\n",
     {{"Q", "A", "B", "C", "D", 0, "c", 0, 0}}},
    {"numbers truncate toward zero",
     "\"Q\",\"A\",\"B\",\"C\",\"D\",2.9,\"c\",-1.5,x\r\n",
     {{"Q", "A", "B", "C", "D", 2, "c", -1, 0}}},
    {"numbers beyond 32 bits saturate",
     "\"Q\",\"A\",\"B\",\"C\",\"D\",99999999999,\"c\",-1e300,2147483648\r\n",
     {{"Q", "A", "B", "C", "D", INT_MAX, "c", INT_MIN, INT_MAX}}},
    {"fields after the ninth are ignored",
     "\"Q\",\"A\",\"B\",\"C\",\"D\",1,\"c\",2,3,\"extra\",9\r\n",
     {{"Q", "A", "B", "C", "D", 1, "c", 2, 3}}},
    {"comma inside quotes",
     "\"a,b\",\"A\",\"B\",\"C\",\"D\",0,\"x,y\",0,0\r\n",
     {{"a,b", "A", "B", "C", "D", 0, "x,y", 0, 0}}},
    {"continued line protects a comma",
     "x+\n,y,\"B\",\"C\",\"D\",\"E\",1,\"c\",2,3\r\n",
     {{"x,y", "B", "C", "D", "E", 1, "c", 2, 3}}},
    {"bare fields", "Q,A,B,C,D,3,note,4,4\r\n", {{"Q", "A", "B", "C", "D", 3, "note", 4, 4}}},
    {"byte 0 ends a number, not the text",
     "\"Q\",\"A\",\"B\",\"C\",\"D\",1,\"c\",2,34\0\r\n"s + kRecordQ,
     {{"Q", "A", "B", "C", "D", 1, "c", 2, 34}, kQuestionQ}},
    // The opening quote moves the text's start on by one byte: onto itself.
    {"byte 0 before a quote",
     "\0"s + kRecordQ,
     {{"\"Q", "A1", "B1", "C1", "D1", 2, "note", 5, 3}},
     {1}},
    {"bare fields keep their bytes 0",
     "Q\0,\0,B,C,D\0,3,\0note,4\0,4\r\n"s,
     {{"Q\0"s, "\0"s, "B", "C", "D\0"s, 3, "\0note"s, 4, 4}}},
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadQuestionFile : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadQuestionFile, GivesTheQuestions) {
    const ReadCase& c = GetParam();
    UnpairedQuotes unpaired;
    const auto questions = ParseQuestionFile(c.file, unpaired);
    ASSERT_EQ(questions.size(), c.questions.size());
    for (size_t i = 0; i < questions.size(); ++i) {
        SCOPED_TRACE("question " + std::to_string(i));
        ExpectQuestion(*questions[i], c.questions[i]);
    }
    EXPECT_EQ(unpaired.lines, c.unpairedLines);
    EXPECT_EQ(unpaired.nRecords, c.unpairedLines.size());
}

std::string CaseName(const testing::TestParamInfo<ReadCase>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += (std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadQuestionFile, testing::ValuesIn(kReadCases), CaseName);

// A file without a single line feed, as an old editor may save one, ends its records at its
// carriage returns when all of them then pair their quotes; otherwise it reads as one record,
// as a record with line breaks in its texts must.
const ReadCase kCarriageReturnCases[] = {
    {"records ended by carriage returns alone",
     "\"Q\",\"A1\",\"B1\",\"C1\",\"D1\",2,\"note\",5,3\r\"R\",\"a\",\"b\",\"c\",\"d\",0,\"n\",1,"
     "1\r",
     {kQuestionQ, {"R", "a", "b", "c", "d", 0, "n", 1, 1}}},
    {"the last without its carriage return",
     "\"Q\",\"A1\",\"B1\",\"C1\",\"D1\",2,\"note\",5,3\r\"R\",\"a\",\"b\",\"c\",\"d\",0,\"n\",1,12",
     {kQuestionQ, {"R", "a", "b", "c", "d", 0, "n", 1, 12}}},
    {"bare fields and an empty line",
     "Q,A,B,C,D,1,c,2,1\r\rR,A,B,C,D,3,c,0,0\r",
     {{"Q", "A", "B", "C", "D", 1, "c", 2, 1},
      {"\r", "", "", "", "", 0, "", 0, 0},
      {"R", "A", "B", "C", "D", 3, "c", 0, 0}}},
    {"after a byte order mark",
     "\xEF\xBB\xBF\"Q\",\"A1\",\"B1\",\"C1\",\"D1\",2,\"note\",5,3\r",
     {kQuestionQ}},
    {"one record whose texts hold line breaks is not split",
     "\"first\rsecond\",\"A\",\"B\",\"C\",\"D\",0,\"c\rd\",3,1",
     {{"first\rsecond", "A", "B", "C", "D", 0, "c\rd", 3, 1}}},
    {"records with line breaks in their texts are not split",
     "\"a\rb\",\"A\",\"B\",\"C\",\"D\",0,\"c\",3,1\r\"R\",\"A\",\"B\",\"C\",\"D\",0,\"c\",0,0\r",
     {{"a\rb", "A", "B", "C", "D", 0, "c", 3, 0}},
     {1}},
};

INSTANTIATE_TEST_SUITE_P(CarriageReturns, ReadQuestionFile, testing::ValuesIn(kCarriageReturnCases),
                         CaseName);

// Records whose quotes do not pair up are read as the scanner gives them, and told by the
// lines they start on.
const ReadCase kUnpairedCases[] = {
    {"a quote never closed swallows the record",
     kRecordQ + "\"open quote never closed,\"a\",\"b\",\"c\",\"d\",2,\"n\",2,1\r\n" + kRecordQ,
     {kQuestionQ,
      {"quote never closed,\"a\",\"b\",\"c\",\"d\",2,\"n\",2,1\r", "", "", "", "", 0, "", 0, 0},
      kQuestionQ},
     {2}},
    {"text after a closing quote",
     "\"q4\" extra\"quote\",\"a\",\"b\",\"c\",3,\"x\",4,2\r\n",
     {{"4\" extra\"quote", "a", "b", "c", "3", 0, "4", 2, 0}},
     {1}},
    {"a doubled quote",
     "\"a\"\"b\",\"A\",\"B\",\"C\",\"D\",0,\"c\",0,0\r\n",
     {{"\"\"b", "A", "B", "C", "D", 0, "c", 0, 0}},
     {1}},
    {"a quote inside a bare field",
     "ab\"c,d\",x,B,C,D,0,c,0,0\r\n",
     {{"b\"c,d", "x", "B", "C", "D", 0, "c", 0, 0}},
     {1}},
    {"counted by line feeds, continued lines and empty lines too",
     "\"a\r+\nb\",\"A\",\"B\",\"C\",\"D\",0,\"c\",0,0\r\n\n\"x\"y,\"A\"\r\n" + kRecordQ + "\"z",
     {{"a\rb", "A", "B", "C", "D", 0, "c", 0, 0},
      kEmpty,
      {"x\"y", "A\"\r", "", "", "", 0, "", 0, 0},
      kQuestionQ,
      {"z", "", "", "", "", 0, "", 0, 0}},
     {4, 6}},
    {"the comment's own carriage return after its quote is no text",
     "\"Q\",\"A\",\"B\",\"C\",\"D\",1,\"note\"\r\n",
     {{"Q", "A", "B", "C", "D", 1, "note\r", 0, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Unpaired, ReadQuestionFile, testing::ValuesIn(kUnpairedCases), CaseName);

// Only the first five lines are named; all are counted.
TEST(QuestionFileReader, NamesTheFirstFiveUnpairedLinesAndCountsThemAll) {
    std::string file;
    for (int i = 0; i < 9; ++i) file += kRecordQ + "\"broken\r\n";
    UnpairedQuotes unpaired;
    EXPECT_EQ(ParseQuestionFile(file, unpaired).size(), 18U);
    EXPECT_EQ(unpaired.lines, (std::vector<size_t>{2, 4, 6, 8, 10}));
    EXPECT_EQ(unpaired.nRecords, 9U);
}

// What the writer puts never shows as unpaired, whatever its texts hold.
TEST(QuestionFileReader, AFileTheWriterPutHasNoUnpairedQuotes) {
    std::vector<Expected> bank = {kQuestionQ, kEmpty};
    for (const char* text :
         {"say \"hi\"", "\"", "a\r\nb\"\r\n\"", "1+1", ",\",\"", "\0\"\0\n\0", "\"\"\"\r", "x\r"})
        bank.push_back({text, text, "b", text, "d", 1, text, 2, 1});
    for (const CodePage::Kind kind : {CodePage::Kind::Cp932, CodePage::Kind::Utf8}) {
        CodePage::Use(kind);
        UnpairedQuotes unpaired;
        const std::string file = FormatQuestionFile(MakeBank(bank));
        EXPECT_EQ(ParseQuestionFile(file, unpaired).size(), bank.size());
        EXPECT_EQ(unpaired.nRecords, 0U) << file;
    }
    CodePage::Use(CodePage::Kind::Cp932);
    for (const char* path :
         {MERIX_FIXTURES "/questions_cp932.csv", MERIX_FIXTURES "/../../samples/sample.csv"}) {
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(path, bytes)) << path;
        UnpairedQuotes unpaired;
        EXPECT_FALSE(ParseQuestionFile(bytes, unpaired).empty());
        EXPECT_EQ(unpaired.nRecords, 0U) << path;
    }
}

TEST(QuestionFileReader, PlusBeforeCarriageReturnEndsTheRecord) {
    const auto questions =
        ParseQuestionFile("\"first line+\r\nsecond line\",\"A\",\"B\",\"C\",\"D\",0,\"c\",0,0\r\n");
    ASSERT_EQ(questions.size(), 2U);
    // The quote is never closed, so the whole rest of the record is the question text.
    ExpectQuestion(*questions[0], {"first line\r", "", "", "", "", 0, "", 0, 0});
    EXPECT_NE(questions[1]->m_strQuestion.str().find("line"), std::string::npos);
}

CString Cp932(const char* utf8) { return CodePage::FromUtf8(utf8); }

TEST(QuestionFileReader, KeepsShiftJisTrailBytesThatLookLikeAscii) {
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(MERIX_FIXTURES "/questions_cp932.csv", bytes));
    const auto questions = ParseQuestionFile(bytes);
    ASSERT_EQ(questions.size(), 3U);

    const CQuestion& q0 = *questions[0];
    EXPECT_EQ(q0.m_strQuestion, Cp932("コーヒーの[表示]はどれ？"));
    EXPECT_EQ(q0.m_strChoice[0], CString("\x83\x5C\x83t\x83g"));  // ソフト: 0x5C trail
    EXPECT_EQ(q0.m_strChoice[1], CString("\x83\x5D\x83\x45"));    // ゾウ: 0x5D trail
    EXPECT_EQ(q0.m_strChoice[2], Cp932("評価"));
    EXPECT_EQ(q0.m_strChoice[3], CString("\x95\x5C"));  // 表 right before the closing quote
    EXPECT_EQ(q0.m_nAnswer, 0);
    EXPECT_EQ(q0.m_strComment, Cp932("「ー」と「表」と「ソ」と「評」"));
    EXPECT_EQ(q0.m_nAnswered, 3);
    EXPECT_EQ(q0.m_nCorrect, 2);

    const CQuestion& q1 = *questions[1];
    EXPECT_EQ(q1.m_strQuestion, Cp932("#ソ と #表 と [ゾウ] と [評価]"));
    EXPECT_EQ(q1.m_strChoice[0], CString("\x81\x5B"));  // ー: 0x5B trail
    EXPECT_EQ(q1.m_strChoice[1], Cp932("表,ソ"));
    EXPECT_EQ(q1.m_nAnswer, 3);
    EXPECT_EQ(q1.m_strComment, Cp932("ソ"));

    const CQuestion& q2 = *questions[2];
    EXPECT_EQ(q2.m_strQuestion, Cp932("データ\r表示"));
    EXPECT_EQ(q2.m_strComment, Cp932("表示\r評"));
    EXPECT_EQ(q2.m_nAnswered, 12);
    EXPECT_EQ(q2.m_nCorrect, 7);

    EXPECT_EQ(FormatQuestionFile(questions), bytes);
}

// Numbers that look plain are read without the full conversion; every field must still give
// what the full conversion gives, in the middle of a record and before its CR LF.
TEST(QuestionFileReader, NumbersReadAsTheFullConversionReadsThem) {
    for (const char* field :
         {"0", "12", "-7", "007", "-0", "999999999", "1000000000", "2147483648", "-2147483649",
          " 5", "+5", "5x", "-", "", "1e3", "0x1A", "12.9", "\t9"}) {
        SCOPED_TRACE(field);
        const std::string record = "\"Q\",\"A\",\"B\",\"C\",\"D\"," + std::string(field) +
                                   ",\"c\"," + field + "," + field + "\r\n";
        const auto questions = ParseQuestionFile(record);
        ASSERT_EQ(questions.size(), 1U);
        const int expected = NumberFieldValue(field);
        EXPECT_EQ(questions[0]->m_nAnswer, expected);
        EXPECT_EQ(questions[0]->m_nAnswered, expected);
        EXPECT_EQ(questions[0]->m_nCorrect, expected) << "the last field, before CR LF";
    }
}

TEST(QuestionFileWriter, WritesTheExactRecordLayout) {
    EXPECT_EQ(FormatQuestionFile(MakeBank({kQuestionQ})), kRecordQ);
    EXPECT_EQ(FormatQuestionFile(MakeBank({})), "");
    EXPECT_EQ(FormatQuestionFile(MakeBank({kQuestionQ, {"", "", "", "", "", 0, "", 0, 0}})),
              kRecordQ + "\"\",\"\",\"\",\"\",\"\",0,\"\",0,0\r\n");
    EXPECT_EQ(
        FormatQuestionFile(MakeBank({{"a,b", "x", "y", "z", "w", -7, "c", INT_MIN, INT_MAX}})),
        "\"a,b\",\"x\",\"y\",\"z\",\"w\",-7,\"c\",-2147483648,2147483647\r\n");
}

TEST(QuestionFileWriter, SaveLoadSaveGivesTheSameBytes) {
    // Texts without line feed, double quote and plus sign, but with everything else that matters.
    const std::vector<Expected> bank = {
        kQuestionQ,
        {"first\rsecond", "a,b", " spaced ", "#mark [phrase]", "it's", 3, "ends with cr\r", 0, 0},
        {"", "", "", "", "", 7, "", INT_MIN, INT_MAX},
        {Cp932("表示ソゾー、評").str(), "\\", "/", "=", "'", -1, Cp932("ソ").str(), 2, 1},
    };
    const std::string first = FormatQuestionFile(MakeBank(bank));
    const auto loaded = ParseQuestionFile(first);
    ASSERT_EQ(loaded.size(), bank.size());
    for (size_t i = 0; i < bank.size(); ++i) {
        SCOPED_TRACE("question " + std::to_string(i));
        ExpectQuestion(*loaded[i], bank[i]);
    }
    EXPECT_EQ(FormatQuestionFile(loaded), first);
}

// A byte 0 is a text's own byte: read, kept and written back where it stood.
struct ZeroByteCase {
    const char* name;
    std::string record;
    Expected question;
};

const ZeroByteCase kZeroByteCases[] = {
    {"first in the question",
     "\"\0Q\",\"A\",\"B\",\"C\",\"D\",1,\"c\",2,1\r\n"s,
     {"\0Q"s, "A", "B", "C", "D", 1, "c", 2, 1}},
    {"inside choice (A)",
     "\"Q\",\"A\0a\",\"B\",\"C\",\"D\",1,\"c\",2,1\r\n"s,
     {"Q", "A\0a"s, "B", "C", "D", 1, "c", 2, 1}},
    {"alone as choice (B)",
     "\"Q\",\"A\",\"\0\",\"C\",\"D\",1,\"c\",2,1\r\n"s,
     {"Q", "A", "\0"s, "C", "D", 1, "c", 2, 1}},
    {"last in choice (C)",
     "\"Q\",\"A\",\"B\",\"C\0\",\"D\",1,\"c\",2,1\r\n"s,
     {"Q", "A", "B", "C\0"s, "D", 1, "c", 2, 1}},
    {"two in a row in choice (D)",
     "\"Q\",\"A\",\"B\",\"C\",\"D\0\0d\",1,\"c\",2,1\r\n"s,
     {"Q", "A", "B", "C", "D\0\0d"s, 1, "c", 2, 1}},
    {"first and last in the comment",
     "\"Q\",\"A\",\"B\",\"C\",\"D\",1,\"\0c\0\",2,1\r\n"s,
     {"Q", "A", "B", "C", "D", 1, "\0c\0"s, 2, 1}},
    {"in every text",
     "\"\0\",\"\0\",\"\0\",\"\0\",\"\0\",0,\"\0\",0,0\r\n"s,
     {"\0"s, "\0"s, "\0"s, "\0"s, "\0"s, 0, "\0"s, 0, 0}},
    {"beside a comma in quotes",
     "\"a,\0,b\",\"A\",\"B\",\"C\",\"D\",1,\"x\0,y\",2,1\r\n"s,
     {"a,\0,b"s, "A", "B", "C", "D", 1, "x\0,y"s, 2, 1}},
    {"in a continued line",
     "\"first\0\r+\n\0second\",\"A\",\"B\",\"C\",\"D\",1,\"c\",2,1\r\n"s,
     {"first\0\r\0second"s, "A", "B", "C", "D", 1, "c", 2, 1}},
    {"beside Shift-JIS",
     "\"\x95\\\0\x81\x5B\",\"A\",\"B\",\"C\",\"D\",1,\"c\",2,1\r\n"s,
     {"\x95\\\0\x81\x5B"s, "A", "B", "C", "D", 1, "c", 2, 1}},
};

TEST(QuestionFileZeroBytes, ReadAndWrittenBackByteForByte) {
    for (const ZeroByteCase& c : kZeroByteCases) {
        SCOPED_TRACE(c.name);
        // Alone, and between two records, so that what follows a byte 0 is seen to be read.
        std::string file = kRecordQ;
        file.append(c.record).append(kRecordQ);
        const auto questions = ParseQuestionFile(file);
        ASSERT_EQ(questions.size(), 3U);
        ExpectQuestion(*questions[0], kQuestionQ);
        ExpectQuestion(*questions[1], c.question);
        ExpectQuestion(*questions[2], kQuestionQ);
        EXPECT_EQ(FormatQuestionFile(questions), file);
        // A question made from texts, as the edit page makes one, is written the same way.
        EXPECT_EQ(FormatQuestionFile(MakeBank({c.question})), c.record);
    }
}

// A file far larger than one block of the reader, with bytes 0 in some of its questions: every
// question is read, and the file is written back as it was.
TEST(QuestionFileZeroBytes, EveryQuestionOfALargeFileIsKept) {
    const merix_test::TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    std::string file;
    const int nQuestions = 20000;
    for (int i = 0; i < nQuestions; ++i) {
        const std::string text = "question " + std::to_string(i) + (i % 7 == 0 ? "\0x"s : "");
        file += "\"" + text + "\",\"A\",\"B\0\",\"C\",\"D\",1,\"c\",3,2\r\n"s;
    }
    const std::string path = dir.Path("zero.csv");
    merix_test::WriteBytes(path, file);
    QuestionFileContents contents;
    ASSERT_TRUE(::ReadQuestionFile(path.c_str(), contents));
    ASSERT_EQ(contents.questions.size(), static_cast<size_t>(nQuestions));
    EXPECT_EQ(contents.questions[7]->m_strQuestion.str(), "question 7\0x"s);
    EXPECT_EQ(contents.questions[8]->m_strQuestion.str(), "question 8");
    ASSERT_FALSE(WriteQuestionFile(path.c_str(), contents.questions));
    EXPECT_EQ(merix_test::ReadBytes(path), file);
}

struct EncodeCase {
    std::string text;
    std::string encoded;  // kPlusMark stands for the code page's full-width plus
    std::string readBack;
};

const std::string kPlusMark = "<+>";

std::string WithFullWidthPlus(std::string s) {
    const CString plus = CodePage::FromUtf8("＋");
    const std::string replacement = plus == "?" ? std::string() : plus.str();
    for (size_t at; (at = s.find(kPlusMark)) != std::string::npos;)
        s.replace(at, kPlusMark.size(), replacement);
    return s;
}

const EncodeCase kEncodeCases[] = {
    {"a\r\nb", "a\r+\nb", "a\rb"},
    {"a\nb", "a\r+\nb", "a\rb"},
    {"a\r\n", "a\r+\n", "a\r"},
    {"\n", "\r+\n", "\r"},
    {"\r\r\n\n", "\r+\n\r+\n\r+\n", "\r\r\r"},
    // A lone CR keeps its line in the file and reads back as the same lone CR.
    {"a\rb", "a\r+\nb", "a\rb"},
    {"\r", "\r+\n", "\r"},
    {"ends with cr\r", "ends with cr\r+\n", "ends with cr\r"},
    {"say \"hi\"", "say ''hi''", "say ''hi''"},
    {"x\"", "x''", "x''"},
    {"\"", "''", "''"},
    {"1+1=2", "1<+>1=2", "1<+>1=2"},
    {"+\n", "<+>\r+\n", "<+>\r"},
    {"a,\"b\",+c\r\nd", "a,''b'',<+>c\r+\nd", "a,''b'',<+>c\rd"},
};

TEST(QuestionFileWriter, EncodesWhatTheReaderCannotKeep) {
    for (const EncodeCase& c : kEncodeCases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        EXPECT_EQ(EncodeTextField(CString(c.text)).str(), WithFullWidthPlus(c.encoded));
        const std::string readBack = WithFullWidthPlus(c.readBack);
        // In every text position, including the comment with its quote rule and the last
        // choice before a number.
        for (int position = 0; position < 6; ++position) {
            SCOPED_TRACE("position " + std::to_string(position));
            Expected e{"q", "a", "b", "c", "d", 1, "note", 4, 2};
            std::string* fields[] = {&e.question, &e.a, &e.b, &e.c, &e.d, &e.comment};
            *fields[position] = c.text;
            const std::string file = FormatQuestionFile(MakeBank({e}));
            const auto loaded = ParseQuestionFile(file);
            ASSERT_EQ(loaded.size(), 1U);
            *fields[position] = readBack;
            ExpectQuestion(*loaded[0], e);
            // What was read back is stable: saving it again changes nothing more.
            EXPECT_EQ(FormatQuestionFile(ParseQuestionFile(FormatQuestionFile(loaded))),
                      FormatQuestionFile(loaded));
        }
    }
}

TEST(QuestionFileWriter, FullWidthPlusIsTheCodePagesCharacter) {
    EXPECT_EQ(EncodeTextField(CString("+")).str(), "\x81\x7B");
    CodePage::Use(CodePage::Kind::Utf8);
    EXPECT_EQ(EncodeTextField(CString("+")).str(), "\xEF\xBC\x8B");
    CodePage::Use(CodePage::Kind::Cp932);
}

TEST(QuestionFileWriter, LeavesOtherTextsUnchanged) {
    const char* texts[] = {"",         "plain", "a,b", "tab\there",
                           "'single'", "#[]",   "\\/", "\x81\x5B\x95\x5C\x83\x5C\x83\x5D"};
    for (const char* text : texts) EXPECT_EQ(EncodeTextField(CString(text)), CString(text));
}

}  // namespace

namespace {

// A UTF-8 file goes back to disk as it came, byte order mark included, with texts that needed
// the writer's encoding already in their written form.
TEST(QuestionFileWriter, Utf8FileIsWrittenBackByteForByte) {
    const std::string file =
        "\xEF\xBB\xBF\"日本語の[問題]\r+\n二行目\",\"あ\",\"い\",\"う\",\"え\",1,\"解説＋\",3,2\r\n"
        "\"#語\",\"A\",\"B\",\"C\",\"D\",0,\"\",0,0\r\n";
    ASSERT_EQ(CodePage::Detect(file), CodePage::Kind::Utf8WithBom);
    CodePage::Use(CodePage::Kind::Utf8WithBom);
    auto questions = ParseQuestionFile(file);
    ASSERT_EQ(questions.size(), 2U);
    EXPECT_EQ(questions[0]->m_strQuestion.str(), "日本語の[問題]\r二行目");
    EXPECT_EQ(FormatQuestionFile(questions), file);
    // Fed byte by byte, the mark is still passed over.
    QuestionFileParser parser;
    for (const char ch : file) parser.Feed(std::string_view(&ch, 1));
    EXPECT_EQ(FormatQuestionFile(parser.Finish()), file);
    // Without the mark, none is added.
    CodePage::Use(CodePage::Kind::Utf8);
    const std::string bare = file.substr(3);
    EXPECT_EQ(FormatQuestionFile(ParseQuestionFile(bare)), bare);
    // A plus sign typed in UTF-8 mode becomes the UTF-8 full-width plus.
    questions[1] = std::make_unique<CQuestion>("#語", "A", "B", "C", "D", 0, "1+1", 0, 0);
    EXPECT_EQ(FormatQuestionFile(questions).substr(bare.find("\"#")),
              "\"#語\",\"A\",\"B\",\"C\",\"D\",0,\"1＋1\",0,0\r\n");
    CodePage::Use(CodePage::Kind::Cp932);
}

// Continued lines keep their place in the file after a save: a file that holds them is written
// back as it was, and an old file with bare CRs reads as before and gains its line breaks.
TEST(QuestionFileWriter, ContinuedLinesKeepTheirLines) {
    const std::string continued =
        "\"first\r+\nsecond\r+\nthird\",\"A\",\"B\",\"C\",\"D\",0,\"c\r+\nd\",0,0\r\n";
    EXPECT_EQ(FormatQuestionFile(ParseQuestionFile(continued)), continued);
    const std::string bare = "\"first\rsecond\rthird\",\"A\",\"B\",\"C\",\"D\",0,\"c\rd\",0,0\r\n";
    const auto questions = ParseQuestionFile(bare);
    ASSERT_EQ(questions.size(), 1U);
    EXPECT_EQ(questions[0]->m_strQuestion.str(), "first\rsecond\rthird");
    EXPECT_EQ(FormatQuestionFile(questions), continued);
}

}  // namespace

namespace {

// Many records dense with what the writer replaces, of varying lengths, larger than one piece.
std::vector<Expected> LargeBankOfReplacements() {
    std::vector<Expected> bank;
    for (int i = 0; bank.size() * 60 < 3 * kQuestionFilePieceBytes; ++i) {
        std::string text;
        for (int n = 0; n <= i % 9; ++n) text += n % 2 ? "+\n" : "x+\r\n";
        bank.push_back(
            {text, "+", std::string(i % 5, 'a'), "\"", "b+", i % 4, text + "\"", i * 37, -i});
    }
    return bank;
}

// Records around one whose texts are longer than the writer's room beyond a piece: long runs,
// and what the writer replaces now and then.
std::vector<Expected> BankWithALongRecord() {
    std::string text(400000, 'x');
    while (text.size() < 3 * kQuestionFilePieceBytes) text += "\r\n\"" + std::string(90000, 'y');
    return {kQuestionQ, {text, "a", "b", "c", "d", 1, text.substr(0, 70000) + "\"", 2, 1}, kEmpty};
}

// What the writer put for a line break ("\r+\n") or a plus sign (the UTF-8 full-width plus, EF BC
// 8B) cut before the byte at: no other byte of these texts is a plus sign or a trail byte.
bool CutsAReplacement(const std::string& file, size_t at) {
    const char ch = file[at];
    return ch == '+' || (ch == '\n' && file[at - 1] == '+') || ch == '\xBC' || ch == '\x8B';
}

// The file handed on in pieces of any size is the file: the mark, records and replacements cut
// anywhere, and no piece at all for no bytes.
TEST(QuestionFileWriter, PiecesOfAnySizeMakeTheFile) {
    const struct {
        const char* name;
        CodePage::Kind kind;
        bool bDense;  // so dense with replacements that the real pieces cut some
        std::vector<Expected> bank;
    } kBanks[] = {
        {"empty", CodePage::Kind::Cp932, false, {}},
        {"empty, mark alone", CodePage::Kind::Utf8WithBom, false, {}},
        {"two records", CodePage::Kind::Cp932, false, {kQuestionQ, kEmpty}},
        {"larger than a piece", CodePage::Kind::Utf8WithBom, true, LargeBankOfReplacements()},
        {"a record longer than the room", CodePage::Kind::Cp932, false, BankWithALongRecord()},
    };
    for (const auto& b : kBanks) {
        SCOPED_TRACE(b.name);
        // Each record formatted alone, after the mark: none of it is cut.
        CodePage::Use(CodePage::Kind::Utf8);
        std::string expected(b.kind == CodePage::Kind::Utf8WithBom ? CodePage::kByteOrderMark : "");
        for (const Expected& e : b.bank) expected += FormatQuestionFile(MakeBank({e}));
        CodePage::Use(b.kind);
        const auto bank = MakeBank(b.bank);
        EXPECT_EQ(FormatQuestionFile(bank), expected);
        for (const size_t nPiece :
             {kQuestionFilePieceBytes, size_t{1}, size_t{2}, size_t{3}, size_t{7}, size_t{4096}}) {
            SCOPED_TRACE("pieces of " + std::to_string(nPiece));
            std::string file;
            std::vector<size_t> cuts;  // where each piece after the first starts
            bool bShortBeforeLast = false;
            FormatQuestionFile(
                bank,
                [&](std::string_view piece) {
                    // Only the last piece may be short, and none is empty.
                    bShortBeforeLast = bShortBeforeLast || (!file.empty() && file.size() % nPiece);
                    bShortBeforeLast = bShortBeforeLast || piece.empty();
                    if (!file.empty()) cuts.push_back(file.size());
                    file += piece;
                    return true;
                },
                nPiece);
            EXPECT_FALSE(bShortBeforeLast);
            ASSERT_EQ(file, expected);
            if (nPiece != kQuestionFilePieceBytes || !b.bDense) continue;
            // The real pieces cut replacements too.
            bool bCutsAReplacement = false;
            for (const size_t at : cuts)
                bCutsAReplacement = bCutsAReplacement || CutsAReplacement(file, at);
            EXPECT_TRUE(bCutsAReplacement);
        }
    }
    CodePage::Use(CodePage::Kind::Cp932);
}

// A record longer than the room goes on in pieces as it is formatted: the same bytes as its
// texts encoded one by one.
TEST(QuestionFileWriter, ALongRecordIsItsTextsEncoded) {
    const Expected e = BankWithALongRecord()[1];
    const auto field = [](const std::string& text) {
        return "\"" + EncodeTextField(CString(text)).str() + "\"";
    };
    EXPECT_EQ(FormatQuestionFile(MakeBank({e})),
              field(e.question) + ",\"a\",\"b\",\"c\",\"d\",1," + field(e.comment) + ",2,1\r\n");
}

TEST(QuestionFileWriter, StopsWhenThePieceCannotBeTaken) {
    const auto bank = MakeBank(LargeBankOfReplacements());
    int nPieces = 0;
    FormatQuestionFile(bank, [&nPieces](std::string_view) { return ++nPieces < 2; });
    EXPECT_EQ(nPieces, 2);
    // Also within a record longer than the room.
    nPieces = 0;
    FormatQuestionFile(MakeBank(BankWithALongRecord()),
                       [&nPieces](std::string_view) { return ++nPieces < 2; });
    EXPECT_EQ(nPieces, 2);
}

}  // namespace
