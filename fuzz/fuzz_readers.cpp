// libFuzzer target: every reader of outside bytes must take any input without a fault.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ReferenceReading.h"
#include "bank/CQuestion.h"
#include "bank/QuestionMarks.h"
#include "files/NumberField.h"
#include "files/QuestionFile.h"
#include "files/ScoreLog.h"
#include "files/SettingsFile.h"
#include "files/TextScanner.h"
#include "files/TokenCursor.h"
#include "files/Utf16Mark.h"
#include "text/CodePage.h"

namespace {

// The cursor's tokens must be those of the token-by-index functions, for every index.
void CheckCursor(std::string_view text, char chSeparator, char chEscape, bool bQuoted) {
    TokenCursor cursor = bQuoted ? TokenCursor(text, chSeparator, chEscape, '"', '"')
                                 : TokenCursor(text, chSeparator, chEscape);
    const int nLength = static_cast<int>(text.size());
    std::string scratch;
    CString expected;
    for (int i = 0;; ++i) {
        const int nFound =
            bQuoted ? ExtractQuotedToken(expected, text.data(), nLength, i, chSeparator, chEscape,
                                         '"', '"')
                    : ExtractToken(expected, text.data(), nLength, i, chSeparator, chEscape);
        if (cursor.Next() != (nFound == 1)) __builtin_trap();
        if (nFound == 0) return;
        if (cursor.Token(scratch) != expected.str()) __builtin_trap();
    }
}

// The questions, and the records whose quotes do not pair up, must be those the token-by-index
// reading gives.
void CheckQuestions(std::string_view bytes, const std::vector<std::unique_ptr<CQuestion>>& read,
                    const UnpairedQuotes& unpaired) {
    const merix_reference::Reading expected = merix_reference::Read(bytes);
    if (expected.questions.size() != read.size()) __builtin_trap();
    for (size_t i = 0; i < read.size(); ++i)
        if (!merix_reference::SameQuestion(*read[i], *expected.questions[i])) __builtin_trap();
    if (unpaired.nRecords != expected.unpairedLines.size()) __builtin_trap();
    for (size_t i = 0; i < unpaired.lines.size(); ++i)
        if (unpaired.lines[i] != expected.unpairedLines[i]) __builtin_trap();
}

bool HasHighByte(std::string_view bytes) {
    for (const char ch : bytes)
        if (static_cast<unsigned char>(ch) >= 0x80) return true;
    return false;
}

// What the writer puts for the questions reads back in the code page it was written in (a UTF-8
// bank gets a mark where the detector would take it for CP932), without unpaired quotes, to
// questions that are written the same again.
void CheckRoundTrip(const std::vector<std::unique_ptr<CQuestion>>& questions) {
    const CodePage::Kind kind = CodePage::Current();
    const std::string written = FormatQuestionFile(questions);
    const CodePage::Kind back = CodePage::Detect(written);
    if (kind != CodePage::Kind::Cp932 && back == CodePage::Kind::Cp932 && HasHighByte(written))
        __builtin_trap();
    if (LooksLikeUnmarkedUtf16(written)) __builtin_trap();
    CodePage::Use(back);
    UnpairedQuotes unpaired;
    const auto again = ParseQuestionFile(written, unpaired);
    if (unpaired.nRecords != 0 || again.size() != questions.size()) __builtin_trap();
    if (FormatQuestionFile(again) != written) __builtin_trap();
    CodePage::Use(kind);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The file picks the code page, as at loading.
    CodePage::Use(CodePage::Detect(bytes));
    UnpairedQuotes unpaired;
    const auto questions = ParseQuestionFile(bytes, unpaired);
    // Read as a file arrives, in blocks that cut it anywhere, it gives the same questions.
    QuestionFileParser parser;
    const size_t nBlock = 1 + (size > 0 ? data[0] % 16 : 0);
    for (size_t i = 0; i < size; i += nBlock) parser.Feed(bytes.substr(i, nBlock));
    UnpairedQuotes unpairedInBlocks;
    if (FormatQuestionFile(parser.Finish(&unpairedInBlocks)) != FormatQuestionFile(questions))
        __builtin_trap();
    if (unpairedInBlocks.lines != unpaired.lines || unpairedInBlocks.nRecords != unpaired.nRecords)
        __builtin_trap();
    CodePage::Detector detector;
    for (size_t i = 0; i < size; i += nBlock) detector.Feed(bytes.substr(i, nBlock));
    if (detector.Result() != CodePage::Detect(bytes)) __builtin_trap();
    if (CodePage::Detect(bytes) != merix_reference::CodePageOf(bytes)) __builtin_trap();
    // The same, with each block searched for a byte 0 beforehand, as ReadQuestionFile does.
    QuestionFileParser searchedParser;
    for (size_t i = 0; i < size; i += nBlock) {
        const std::string_view block = bytes.substr(i, nBlock);
        searchedParser.Feed(block, block.find('\0') != std::string_view::npos);
    }
    if (FormatQuestionFile(searchedParser.Finish()) != FormatQuestionFile(questions))
        __builtin_trap();
    // What was written reads back to what writes the same bytes, bytes 0 included.
    CheckRoundTrip(questions);
    for (const auto& question : questions) ResolveMarks(CodePage::ToWide(question->m_strQuestion));

    int history[100];
    int nRateCount = 0;
    ParseScoreLog(bytes, history, nRateCount);
    if (nRateCount < 0 || nRateCount > 99) __builtin_trap();

    SettingsContents settings;
    ParseSettingsFile(bytes, settings);

    // Each token-by-index call scans from the start: short inputs only.
    if (size <= 512) {
        CheckCursor(bytes, '\n', '+', false);
        CheckCursor(bytes, ',', '\n', true);
        CheckCursor(bytes, '=', '\n', true);
        CheckQuestions(bytes, questions, unpaired);
    }
    return 0;
}
