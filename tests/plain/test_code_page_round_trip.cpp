// Every file the writer puts reads back in the code page it was written in: a UTF-8 bank that the
// detector would take for CP932 gets a byte order mark, and random banks of both code pages come
// back as written.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ReferenceReading.h"
#include "TestFiles.h"
#include "bank/CQuestion.h"
#include "files/QuestionFile.h"
#include "files/Utf16Mark.h"
#include "text/CodePage.h"

namespace {

using namespace std::string_literals;
using Bank = std::vector<std::unique_ptr<CQuestion>>;

Bank BankOf(const std::vector<std::string>& texts) {
    Bank bank;
    for (const std::string& text : texts) {
        const CString t(text);
        bank.push_back(std::make_unique<CQuestion>(t, "a", "b", "c", "d", 1, "", 2, 1));
    }
    return bank;
}

bool HasHighByte(const std::string& bytes) {
    for (const char ch : bytes)
        if (static_cast<unsigned char>(ch) >= 0x80) return true;
    return false;
}

// Puts the code page back for the next test.
class CodePageRoundTrip : public testing::Test {
protected:
    void TearDown() override { CodePage::Use(CodePage::Kind::Cp932); }
};

TEST_F(CodePageRoundTrip, WriterAddsAMarkWhereTheDetectorWouldTakeTheBankForCp932) {
    const struct {
        const char* name;
        std::vector<std::string> texts;
        CodePage::Kind kind;
        bool bMark;
    } cases[] = {
        {"one character of more than one byte", {"What does 猫 mean?"}, CodePage::Kind::Utf8, true},
        {"two of them", {"猫", "犬"}, CodePage::Kind::Utf8, false},
        {"ASCII only", {"cat", "dog\r\n\"x\""}, CodePage::Kind::Utf8, false},
        {"a plus sign, written as the full-width plus", {"1+1"}, CodePage::Kind::Utf8, true},
        {"two plus signs", {"1+1+1"}, CodePage::Kind::Utf8, false},
        {"ill-formed bytes beside two characters",
         {"猫犬" + std::string(70, '\x80')},
         CodePage::Kind::Utf8,
         true},
        {"a few ill-formed bytes among many characters",
         {"猫犬鳥魚\x80"},
         CodePage::Kind::Utf8,
         false},
        {"no question", {}, CodePage::Kind::Utf8, false},
        {"loaded with a mark: kept", {"cat"}, CodePage::Kind::Utf8WithBom, true},
        {"CP932 has none", {"\x94\x4C"}, CodePage::Kind::Cp932, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CodePage::Use(c.kind);
        const Bank bank = BankOf(c.texts);
        const std::string written = FormatQuestionFile(bank);
        EXPECT_EQ(written.rfind(CodePage::kByteOrderMark, 0) == 0, c.bMark);
        EXPECT_EQ(AddsUtf8Mark(bank), c.bMark && c.kind == CodePage::Kind::Utf8);
        // Read back in the code page it was written in.
        if (c.kind != CodePage::Kind::Cp932 && HasHighByte(written)) {
            EXPECT_NE(CodePage::Detect(written), CodePage::Kind::Cp932);
        }
    }
}

// The bank is one with a mark only once the file has one.
TEST_F(CodePageRoundTrip, MarkIsTheBanksOnlyAfterTheWriteSucceeded) {
    const merix_test::TempDir dir;
    ASSERT_TRUE(dir.IsValid());
    CodePage::Use(CodePage::Kind::Utf8);
    const Bank bank = BankOf({"What does 猫 mean?"});
    EXPECT_TRUE(WriteQuestionFile(dir.Path("missing/q.csv").c_str(), bank));
    EXPECT_EQ(CodePage::Current(), CodePage::Kind::Utf8);
    ASSERT_FALSE(WriteQuestionFile(dir.Path("q.csv").c_str(), bank));
    EXPECT_EQ(CodePage::Current(), CodePage::Kind::Utf8WithBom);

    QuestionFileContents contents;
    ASSERT_TRUE(ReadQuestionFile(dir.Path("q.csv").c_str(), contents));
    EXPECT_EQ(contents.kind, CodePage::Kind::Utf8WithBom);
    ASSERT_EQ(contents.questions.size(), 1U);
    EXPECT_EQ(contents.questions[0]->m_strQuestion.str(), "What does 猫 mean?");
}

// --- Random banks, written and read back ---------------------------------------------------------

// What a text reads back as: line breaks a lone CR, a double quote two apostrophes, a plus sign
// the code page's full-width plus.
std::string AsReadBack(const std::string& text, CodePage::Kind kind) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            out += '\r';
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (ch == '"') {
            out += "''";
        } else if (ch == '+') {
            out += kind == CodePage::Kind::Cp932 ? "\x81\x7B" : "\xEF\xBC\x8B";
        } else {
            out += ch;
        }
    }
    return out;
}

class BankGenerator {
public:
    explicit BankGenerator(unsigned seed) : m_random(seed) {}

    // Texts of 0 to 3 characters of more than one byte among ASCII, bytes 0, line breaks, marks
    // and quotes; sparse banks hold few such characters, zero-heavy ones mostly bytes 0.
    std::string Text(CodePage::Kind kind, int nSparseness, bool bZeroHeavy) {
        // 猫, ー, 表 (5C trail), ソ (5C trail) in CP932; "ﾃｽ", two half-width kana that also make
        // one well-formed UTF-8 character; ｱ alone.
        static const std::string kCp932[] = {"\x94\x4C", "\x81\x5B", "\x95\x5C",
                                             "\x83\x5C", "\xC3\xBD", "\xB1"};
        static const std::string kUtf8[] = {"猫", "é", "ー", "𝄞", "ｱ", "表"};
        static const std::string kPieces[] = {"a", "Q ",   "1",  "#",  "[", "]", "\"",
                                              "+", "\r\n", "\r", "\n", ",", "'", "\0"s};
        std::string text;
        const int nLength = Pick(8);
        int nWide = Pick(nSparseness) == 0 ? Pick(4) : 0;
        for (int i = 0; i < nLength || nWide > 0; ++i) {
            if (nWide > 0 && Pick(2) == 0) {
                text += kind == CodePage::Kind::Cp932 ? kCp932[Pick(6)] : kUtf8[Pick(6)];
                --nWide;
            } else {
                text += bZeroHeavy && Pick(3) != 0 ? "\0"s : kPieces[Pick(14)];
            }
        }
        return text;
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

private:
    std::mt19937 m_random;
};

struct Tally {
    int nUtf8 = 0;
    int nMarked = 0;        // UTF-8 banks that got a mark
    int nOneCharacter = 0;  // of them, with a single character of more than one byte
    int nCp932 = 0;
    int nAmbiguous = 0;  // CP932 banks whose bytes are well-formed UTF-8 all the same
    int nZeroHeavy = 0;
};

// One bank of the given code page through the writer and the reader.
void RoundTrip(BankGenerator& generator, CodePage::Kind kind, Tally& tally) {
    const int nSparseness = 1 + generator.Pick(12);
    const bool bZeroHeavy = generator.Pick(8) == 0;
    std::vector<std::vector<std::string>> texts(static_cast<size_t>(1 + generator.Pick(3)));
    Bank bank;
    for (auto& question : texts) {
        for (int i = 0; i < 6; ++i)
            question.push_back(generator.Text(kind, nSparseness, bZeroHeavy));
        bank.push_back(std::make_unique<CQuestion>(
            CString(question[0]), CString(question[1]), CString(question[2]), CString(question[3]),
            CString(question[4]), generator.Pick(4), CString(question[5]), generator.Pick(9),
            generator.Pick(5)));
    }
    CodePage::Use(kind);
    const std::string written = FormatQuestionFile(bank);
    const bool bMarked = written.rfind(CodePage::kByteOrderMark, 0) == 0;
    const CodePage::Kind back = CodePage::Detect(written);
    SCOPED_TRACE(testing::PrintToString(written));

    // The file in its own right: never taken for UTF-16, never showing unpaired quotes.
    ASSERT_FALSE(LooksLikeUnmarkedUtf16(written));
    if (bZeroHeavy) ++tally.nZeroHeavy;
    if (kind == CodePage::Kind::Utf8) {
        ++tally.nUtf8;
        // Read back in UTF-8, unless no byte tells the two apart.
        ASSERT_TRUE(back != CodePage::Kind::Cp932 || !HasHighByte(written));
        if (bMarked) {
            ++tally.nMarked;
            const std::string bare = written.substr(CodePage::kByteOrderMark.size());
            long nCharacters = 0;
            for (const char ch : bare)
                nCharacters += (static_cast<unsigned char>(ch) & 0xC0) == 0xC0;
            if (nCharacters == 1) ++tally.nOneCharacter;
        }
    } else {
        ++tally.nCp932;
        ASSERT_FALSE(bMarked);
        // Well-formed UTF-8 with two characters or more: the reader takes it for UTF-8, and a
        // file without a mark cannot say otherwise.
        if (merix_reference::CodePageOf(written) != CodePage::Kind::Cp932) {
            ++tally.nAmbiguous;
            return;
        }
        ASSERT_EQ(back, CodePage::Kind::Cp932);
    }
    // Read as the program reads it, in the code page the file tells.
    CodePage::Use(back);
    UnpairedQuotes unpaired;
    const Bank read = ParseQuestionFile(written, unpaired);
    ASSERT_EQ(unpaired.nRecords, 0U);
    ASSERT_EQ(read.size(), bank.size());
    for (size_t i = 0; i < read.size(); ++i) {
        const CQuestion& q = *read[i];
        const QuestionText* shown[] = {&q.m_strQuestion,  &q.m_strChoice[0], &q.m_strChoice[1],
                                       &q.m_strChoice[2], &q.m_strChoice[3], &q.m_strComment};
        for (size_t t = 0; t < 6; ++t) ASSERT_EQ(shown[t]->str(), AsReadBack(texts[i][t], kind));
        ASSERT_EQ(q.m_nAnswer, bank[i]->m_nAnswer);
        ASSERT_EQ(q.m_nAnswered, bank[i]->m_nAnswered);
        ASSERT_EQ(q.m_nCorrect, bank[i]->m_nCorrect);
    }
    // And written again, the same bytes.
    ASSERT_EQ(FormatQuestionFile(read), written);
}

TEST_F(CodePageRoundTrip, RandomBanksReadBackAsWritten) {
    Tally tally;
    for (const unsigned seed : {1U, 23U, 2024U, 77777U}) {
        BankGenerator generator(seed);
        for (int i = 0; i < 1500; ++i) {
            RoundTrip(generator, i % 2 == 0 ? CodePage::Kind::Utf8 : CodePage::Kind::Cp932, tally);
            if (HasFatalFailure()) return;
        }
    }
    RecordProperty("ambiguous_cp932_banks", tally.nAmbiguous);
    std::printf(
        "UTF-8 banks %d (marked %d, of them one character %d); CP932 banks %d "
        "(ambiguous %d); zero-heavy %d\n",
        tally.nUtf8, tally.nMarked, tally.nOneCharacter, tally.nCp932, tally.nAmbiguous,
        tally.nZeroHeavy);
    // Both sides of the mark, the single character, the half-width kana that stay ambiguous
    // (but rarely), and banks heavy in bytes 0 all occurred.
    EXPECT_GT(tally.nMarked, 0);
    EXPECT_GT(tally.nUtf8 - tally.nMarked, 0);
    EXPECT_GT(tally.nOneCharacter, 0);
    EXPECT_GT(tally.nAmbiguous, 0);
    EXPECT_LT(tally.nAmbiguous * 20, tally.nCp932);
    EXPECT_GT(tally.nZeroHeavy, 0);
}

}  // namespace
