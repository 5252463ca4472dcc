// The one-pass readers against the token-by-index algorithm they replace, on many generated
// texts: every question and every history entry must come out the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ReferenceReading.h"
#include "bank/CQuestion.h"
#include "files/NumberField.h"
#include "files/QuestionFile.h"
#include "files/ScoreLog.h"
#include "files/TextScanner.h"
#include "text/CodePage.h"

namespace {

using namespace std::string_literals;

// Makes bytes printable for failure messages: a line feed becomes \x0A. The backslash is escaped
// too, as \x5C, so an escape in the output can't be confused with text that was in the file.
std::string Show(std::string_view bytes) {
    std::string shown;
    for (const char ch : bytes) {
        // Where char is signed, a byte from 0x80 up would be negative, and byte >> 4 would index
        // before the start of kHex.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x20 && byte < 0x7F && ch != '\\') {
            shown += ch;
        } else {
            static const char kHex[] = "0123456789ABCDEF";
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 15];
        }
    }
    return shown;
}

// The reader fed in blocks of the given size, as a file arrives; with bSearched, each block is
// searched for a byte 0 first, as ReadQuestionFile searches it.
std::vector<std::unique_ptr<CQuestion>> ParseInBlocks(std::string_view file, size_t nBlock,
                                                      bool bSearched, UnpairedQuotes& unpaired) {
    QuestionFileParser parser;
    // nBlock must be at least 1, or the loop would not advance. The last block may be shorter,
    // because substr stops at the end of the file.
    for (size_t i = 0; i < file.size(); i += nBlock) {
        const std::string_view block = file.substr(i, nBlock);
        if (bSearched)
            parser.Feed(block, block.find('\0') != std::string_view::npos);
        else
            parser.Feed(block);
    }
    return parser.Finish(&unpaired);
}

// Reads the file once with the reference and three times with the reader, comparing the questions
// and the report of unpaired quotes each time. A failed ASSERT leaves only this function, so
// callers that loop check HasFatalFailure themselves.
void ExpectSameQuestions(std::string_view file) {
    const merix_reference::Reading reference = merix_reference::Read(file);
    const auto& expected = reference.questions;
    // The records whose quotes do not pair up: the first lines named, all counted.
    std::vector<size_t> expectedLines = reference.unpairedLines;
    // Only the list of lines is cut to the limit; the count is compared further down with the
    // uncut size, so records past the limit still matter.
    if (expectedLines.size() > UnpairedQuotes::kLinesNamed)
        expectedLines.resize(UnpairedQuotes::kLinesNamed);
    // Whole, in blocks of 1 to 7 bytes that cut records, marks and fields anywhere, and in
    // blocks of 17 to 113 bytes searched for a byte 0 beforehand.
    const size_t nBlocks[] = {file.size(), 1 + file.size() % 7, 17 + file.size() % 97};
    // A file of 240 bytes is read whole, in blocks of 3 (1 + 240 % 7) and in blocks of 63 (17 +
    // 240 % 97).
    for (const size_t nBlock : nBlocks) {
        UnpairedQuotes unpaired;
        // A block size that covers the whole file goes to ParseQuestionFile, so a file of 5 bytes,
        // with sizes 5, 6 and 22, takes that path all three times. The second size is at most 7
        // and the third at least 17, so comparing with nBlocks[2] picks out the searched run
        // alone.
        const auto actual = nBlock >= file.size()
                                ? ParseQuestionFile(file, unpaired)
                                : ParseInBlocks(file, nBlock, nBlock == nBlocks[2], unpaired);
        ASSERT_EQ(unpaired.lines, expectedLines)
            << "file \"" << Show(file) << "\" in blocks of " << nBlock;
        ASSERT_EQ(unpaired.nRecords, reference.unpairedLines.size())
            << "file \"" << Show(file) << "\" in blocks of " << nBlock;
        // Has to hold before the loop below, which uses one index for both lists.
        ASSERT_EQ(actual.size(), expected.size())
            << "file \"" << Show(file) << "\" in blocks of " << nBlock;
        for (size_t i = 0; i < actual.size(); ++i) {
            const CQuestion& a = *actual[i];
            const CQuestion& e = *expected[i];
            // The message prints just the first choice, so if both readings look alike in it, the
            // difference is in something it leaves out.
            ASSERT_TRUE(merix_reference::SameQuestion(a, e))
                << "question " << i << " of file \"" << Show(file) << "\"\n"
                << "one pass: \"" << Show(a.m_strQuestion.str()) << "\" \""
                << Show(a.m_strChoice[0].str()) << "\" ... \"" << Show(a.m_strComment.str())
                << "\" " << a.m_nAnswer << ' ' << a.m_nAnswered << ' ' << a.m_nCorrect
                << "\nby index: \"" << Show(e.m_strQuestion.str()) << "\" \""
                << Show(e.m_strChoice[0].str()) << "\" ... \"" << Show(e.m_strComment.str())
                << "\" " << e.m_nAnswer << ' ' << e.m_nAnswered << ' ' << e.m_nCorrect;
        }
    }
}

// Compares all 100 entries and the separate number that both readers return through their last
// argument. expected has no starting values, so the reference has to fill every entry before the
// comparison reads it.
void ExpectSameScoreLog(std::string_view file) {
    int expected[100];
    int actual[100];
    int nExpected = -1;
    int nActual = -1;
    merix_reference::ScoreLog(file, expected, nExpected);
    // An entry the reader skips keeps 12345 and shows up as a mismatch with the reference, instead
    // of passing by chance on leftover memory.
    for (int& entry : actual) entry = 12345;  // the reader must overwrite every entry
    ParseScoreLog(file, actual, nActual);
    ASSERT_EQ(nActual, nExpected) << "log \"" << Show(file) << '"';
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(actual[i], expected[i]) << "entry " << i << " of log \"" << Show(file) << '"';
}

// Bytes weighted toward the ones the readers give meaning to.
class TextGenerator {
public:
    // A fixed seed repeats the same texts from run to run with one build. Another standard library
    // may give others, since the way uniform_int_distribution maps random numbers to a range is
    // not fixed by the standard.
    explicit TextGenerator(unsigned seed) : m_random(seed) {}

    // Draws 45% structural bytes, 30% plain ones, 18% two-byte pairs, 2% zero bytes and 5%
    // arbitrary bytes. A pair added at the last place makes the text one byte longer than nBytes.
    std::string QuestionText(size_t nBytes) {
        // Repeating a byte raises its chance: three of these eleven are quotes, but only one is a
        // carriage return.
        static const std::string kSpecial = "\"\"\",,,++\n\n\r";
        static const std::string kPlain = "0123456789.-eE abcxyz#[]/\\";
        std::string text;
        while (text.size() < nBytes) {
            const int kind = Pick(100);
            if (kind < 45) {
                text += kSpecial[Pick(kSpecial.size())];
            } else if (kind < 75) {
                text += kPlain[Pick(kPlain.size())];
            } else if (kind < 93) {
                AppendShiftJis(text);
            } else if (kind < 95) {
                text += '\0';
            } else {
                text += static_cast<char>(Pick(256));
            }
        }
        return text;
    }

    // Each round adds one byte, so the length is exactly nBytes. Digits fill most of kBytes and
    // about one byte in eleven is a line feed, which gives many short numeric lines with a stray
    // sign, slash or letter among them.
    std::string LogText(size_t nBytes) {
        static const std::string kBytes = "0123456789012345678901234567890\n\n\n\n\r\r//-. e+a";
        std::string text;
        while (text.size() < nBytes) {
            const int kind = Pick(200);
            text += kind == 0 ? '\0' : kBytes[Pick(kBytes.size())];
        }
        return text;
    }

    // A written file with a few bytes changed, so that the structure is mostly intact; its
    // texts are up to nMaxWord - 1 bytes long, or as much longer as a Shift-JIS pair makes them.
    std::string DamagedFile(int nMaxWord = 6) {
        std::vector<std::unique_ptr<CQuestion>> bank;
        const int nQuestions = Pick(4);
        bank.reserve(static_cast<size_t>(nQuestions));
        for (int i = 0; i < nQuestions; ++i) {
            // The answer ranges from -2 to 6, which goes beyond the four choices on both sides.
            // C++ leaves the order in which these arguments are evaluated open, so another
            // compiler can deal the same random draws to different fields.
            bank.push_back(std::make_unique<CQuestion>(
                CString(Word(nMaxWord)), CString(Word(nMaxWord)), CString(Word(nMaxWord)),
                CString(Word(nMaxWord)), CString(Word(nMaxWord)), Pick(9) - 2,
                CString(Word(nMaxWord)), Pick(50), Pick(50)));
        }
        std::string file = FormatQuestionFile(bank);
        const int nChanges = Pick(4);
        // The file can be empty from the start or after erasures, and Pick must not be called with
        // 0, hence the check before each change.
        for (int i = 0; i < nChanges && !file.empty(); ++i) {
            const size_t at = Pick(file.size());
            // The s suffix keeps the byte 0 as a sixth choice; a plain literal would be cut off in
            // front of it.
            static const std::string kInserts = "\"+,\n\r\0"s;
            switch (Pick(3)) {
                case 0:
                    file[at] = kInserts[Pick(kInserts.size())];
                    break;
                case 1:
                    file.insert(at, 1, kInserts[Pick(kInserts.size())]);
                    break;
                default:
                    file.erase(at, 1);
                    break;
            }
        }
        return file;
    }

    // Mostly well-formed UTF-8 of every length, with the forms the detector must turn down
    // (overlong, surrogate, beyond U+10FFFF, stray and cut bytes) now and then.
    std::string Utf8Text(size_t nBytes) {
        // The first seven entries are well-formed characters at the edges of their ranges. The
        // byte 0 at the end is built by count, because a "\0" literal would convert to an empty
        // string.
        static const std::string kEdges[] = {"\xC2\x80",
                                             "\xDF\xBF",
                                             "\xE0\xA0\x80",
                                             "\xED\x9F\xBF",
                                             "\xEE\x80\x80",
                                             "\xF0\x90\x80\x80",
                                             "\xF4\x8F\xBF\xBF",
                                             "\xC0\xAF",
                                             "\xC1\xBF",
                                             "\xE0\x9F\xBF",
                                             "\xED\xA0\x80",
                                             "\xF0\x8F\xBF\xBF",
                                             "\xF4\x90\x80\x80",
                                             "\xF5\x80\x80\x80",
                                             "\x80",
                                             "\xBF",
                                             "\xFE",
                                             "\xFF",
                                             "\xE6\x97",
                                             "\xF0\x9F\x98",
                                             std::string(1, '\0')};
        std::string text;
        while (text.size() < nBytes) {
            // Of 1000 draws, about 300 give printable ASCII, 660 a longer character and 40 an edge
            // form. Broken forms have to stay rare, or hardly any text would remain valid UTF-8 to
            // its end.
            const int kind = Pick(1000);
            if (kind < 300) {
                text += static_cast<char>(' ' + Pick(95));
            } else if (kind < 960) {
                // A character of two, three or four bytes from the middle of its range.
                const int nLength = 2 + Pick(3);
                // The leads are 0xC2 to 0xDF, 0xE1 to 0xEC and 0xF1 to 0xF3. They leave out 0xE0,
                // 0xED, 0xF0 and 0xF4, which restrict their second byte, so any continuation bytes
                // from 0x80 to 0xBF complete a valid character.
                if (nLength == 2) {
                    text += static_cast<char>(0xC2 + Pick(30));
                } else if (nLength == 3) {
                    text += static_cast<char>(0xE1 + Pick(12));
                } else {
                    text += static_cast<char>(0xF1 + Pick(3));
                }
                for (int k = 1; k < nLength; ++k) text += static_cast<char>(0x80 + Pick(64));
            } else {
                text += kEdges[Pick(sizeof kEdges / sizeof kEdges[0])];
            }
        }
        return text;
    }

    // Returns 0 to n - 1. n must be at least 1, since 0 would wrap n - 1 around to the largest
    // size_t.
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(m_random); }
    // Gives a signed result, so that an expression such as Pick(9) - 2 can go below zero; n must
    // be positive here too.
    int Pick(int n) { return static_cast<int>(Pick(static_cast<size_t>(n))); }

private:
    // Some trails equal the ASCII codes of "[", "\" and "]", which tests that a reader doesn't
    // take the second byte of a pair for a character of its own.
    void AppendShiftJis(std::string& text) {
        static const unsigned char kLeads[] = {0x81, 0x82, 0x83, 0x88, 0x95, 0x9F, 0xE0, 0xEA};
        static const unsigned char kTrails[] = {0x40, 0x5B, 0x5C, 0x5D, 0x7E, 0x80, 0x9F, 0xFC};
        text += static_cast<char>(kLeads[Pick(sizeof kLeads)]);
        text += static_cast<char>(kTrails[Pick(sizeof kTrails)]);
    }

    // Makes 0 to nMaxWord - 1 rounds, each adding a pair, a byte 0 or a small letter, so a limit
    // of 6 gives at most 10 bytes. No round adds a quote, comma, plus sign or line ending, which
    // leaves the structure of a written file to the formatter and the later damage.
    std::string Word(int nMaxWord) {
        std::string word;
        const int nBytes = Pick(nMaxWord);
        for (int i = 0; i < nBytes; ++i) {
            if (Pick(3) == 0)
                AppendShiftJis(word);
            else if (Pick(20) == 0)
                word += '\0';
            else
                word += static_cast<char>('a' + Pick(26));
        }
        return word;
    }

    // Every Pick advances this state, so adding or removing one draw changes all the texts
    // generated after it.
    std::mt19937 m_random;
};

// Covers files without a final line ending, records ended by a carriage return alone, unpaired
// quotes and "+" next to line breaks. An entry with a byte 0 inside needs the s suffix, or the
// string would stop there.
const std::string kHandWrittenFiles[] = {
    "",
    "\n",
    "x",
    "\"Q\",\"A1\",\"B1\",\"C1\",\"D1\",2,\"note\",5,3\r\n",
    "\"Q\",\"A\",\"B\",\"C\",\"D\",1,\"note\"\r\n",
    "\"first line\r+\nsecond line\",\"A\",\"B\",\"C\",\"D\",0,\"c\",0,0\r\n",
    "\"first line+\r\nsecond line\",\"A\",\"B\",\"C\",\"D\",0,\"c\",0,0\r\n",
    "\"1+1=2\",\"A\",\"B\",\"C\",\"D\",7,\"c\",0,0\r\n",
    "\"Q\",\"A\",\"B\",\"C\",\"D\",0,\"c\",5,12",
    "a\n\nb\n\r\nc\n",
    "\"x,y\",2,\"c\"\n\"\",5\n\"a\"\"b\",\nab\n,c\n",
    "++\n+\n\n+",
    "\"\"\"\"\"\",\"\",,\"\n\"\n",
    "\"Q\",\"A\",\"B\",\"C\",\"D\",1,\"c\",2,34\0\r\n\"R\"\r\n"s,
    "\"Q\",\"A\",\"B\",\"C\",\"D\",1,\"note\"",
    "\"Q\",\"A\",\"B\",\"C\",\"D\",1,\"c\",2,3\r\"R\",\"A\",\"B\",\"C\",\"D\",1,\"c\",2,3\r",
    "\"a\rb\",\"A\"\r\"R\"\r",
    "\xEF\xBB\xBF\r\r\"",
    "\r",
    "\"",
    "\"\"\"",
    "a\"b\nc\"d\"e\"",
};

TEST(ReaderDifferential, QuestionFileOfHandWrittenCases) {
    // There is no early return here, so a failure in one file still lets the remaining files be
    // checked.
    for (const std::string& file : kHandWrittenFiles) ExpectSameQuestions(file);
}

TEST(ReaderDifferential, QuestionFileOfGeneratedBytes) {
    TextGenerator generator(20240601);
    for (int i = 0; i < 6000; ++i) {
        // The first 1000 texts ask for 0 to 11 bytes, which makes empty and barely started records
        // common; the others ask for up to 239.
        const size_t nBytes = generator.Pick(i < 1000 ? size_t{12} : size_t{240});
        ExpectSameQuestions(generator.QuestionText(nBytes));
        // The ASSERT lines in the helper return only from the helper. Without this check, one
        // fault could print a failure for each of the thousands of texts that follow.
        if (HasFatalFailure()) return;
    }
}

TEST(ReaderDifferential, QuestionFileOfDamagedWrittenFiles) {
    TextGenerator generator(77);
    for (int i = 0; i < 3000; ++i) {
        ExpectSameQuestions(generator.DamagedFile());
        if (HasFatalFailure()) return;
    }
}

// The same with every line feed taken out, as an editor that ends lines with a carriage return
// alone would save them: split at their carriage returns, or read as one record.
TEST(ReaderDifferential, QuestionFileOfDamagedFilesWithoutLineFeeds) {
    TextGenerator generator(1313);
    for (int i = 0; i < 3000; ++i) {
        std::string file = generator.DamagedFile();
        // Runs after the damage, so line feeds that were inserted by it go as well. remove only
        // moves the kept bytes to the front, and erase then cuts off the leftover tail.
        file.erase(std::remove(file.begin(), file.end(), '\n'), file.end());
        ExpectSameQuestions(file);
        if (HasFatalFailure()) return;
    }
}

// Texts longer and shorter than the reader's 64-byte windows, so that their ends fall on both
// sides of a window's edge and of a block's.
TEST(ReaderDifferential, QuestionFileOfDamagedFilesWithLongTexts) {
    TextGenerator generator(2026);
    for (int i = 0; i < 1500; ++i) {
        // With 150 a text has up to 149 rounds, or 298 bytes if all of them add pairs.
        ExpectSameQuestions(generator.DamagedFile(150));
        if (HasFatalFailure()) return;
    }
}

// The detector, fed whole and in blocks that cut characters anywhere, against decoding.
TEST(ReaderDifferential, CodePageOfGeneratedBytes) {
    TextGenerator generator(5150);
    for (int i = 0; i < 4000; ++i) {
        // Every fourth text comes from the question generator, with its many Shift-JIS pairs, and
        // the other three from the UTF-8 one, so both outcomes of the detection get exercised.
        const std::string text = i % 4 == 0 ? generator.QuestionText(generator.Pick(size_t{600}))
                                            : generator.Utf8Text(generator.Pick(size_t{300}));
        const CodePage::Kind expected = merix_reference::CodePageOf(text);
        ASSERT_EQ(CodePage::Detect(text), expected) << '"' << Show(text) << '"';
        const size_t nBlock = 1 + generator.Pick(size_t{19});
        // The detector carries its state from block to block, so each text needs a new one. For an
        // empty text the loop feeds nothing, and Result must still agree with the reference.
        CodePage::Detector detector;
        for (size_t at = 0; at < text.size(); at += nBlock) {
            detector.Feed(std::string_view(text).substr(at, nBlock));
        }
        ASSERT_EQ(detector.Result(), expected) << '"' << Show(text) << "\" in blocks of " << nBlock;
    }
}

TEST(ReaderDifferential, ScoreLogOfHandWrittenCases) {
    std::string written = "3\r\n80\r\n90\r\n100\r\n";
    // Brings the lines after the first to 100, three scores and 97 zeros, which matches the number
    // of entries compared.
    for (int i = 0; i < 97; ++i) written += "0\r\n";
    std::string longLog;
    // Runs from -40 to 407 in 150 lines, so it has negative numbers and more lines than there are
    // entries.
    for (int i = 0; i < 150; ++i) longLog += std::to_string(i * 3 - 40) + "\r\n";
    const std::string logs[] = {"",           "5\r\n",          "87.9\r\n",  written,
                                longLog,      "1/0\r\n2/\n3\n", "3\r\n80",   "250\n-1\n",
                                "-1\r\n\r\n", "\n\n\n\n",       "7\0\n8\n"s, "/\n/\n/"};
    for (const std::string& log : logs) ExpectSameScoreLog(log);
}

TEST(ReaderDifferential, ScoreLogOfGeneratedBytes) {
    TextGenerator generator(4242);
    for (int i = 0; i < 4000; ++i) {
        // Lengths run from 0 to 699 bytes, so the logs range from empty ones to some with dozens
        // of lines.
        ExpectSameScoreLog(generator.LogText(generator.Pick(size_t{700})));
        if (HasFatalFailure()) return;
    }
}

}  // namespace
