// libFuzzer target: every reader of outside bytes must take any input without a fault.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bank/CQuestion.h"
#include "bank/NumberField.h"
#include "bank/QuestionFile.h"
#include "bank/QuestionMarks.h"
#include "bank/ScoreLog.h"
#include "bank/SettingsFile.h"
#include "bank/TextScanner.h"
#include "bank/TokenCursor.h"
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

// The question file read record by record and field by field, each fetched from the start (a
// byte order mark passed over), as the one-pass reader must read it.
void CheckQuestions(std::string_view bytes, const std::vector<std::unique_ptr<CQuestion>>& read) {
    std::string_view text = bytes.substr(0, std::min(bytes.find('\0'), bytes.size()));
    if (text.substr(0, CodePage::kByteOrderMark.size()) == CodePage::kByteOrderMark)
        text.remove_prefix(CodePage::kByteOrderMark.size());
    const int nLength = static_cast<int>(text.size()) - 1;
    CString record;
    size_t nRecord = 0;
    for (; ExtractToken(record, text.data(), nLength, static_cast<int>(nRecord), '\n', '+') == 1;
         ++nRecord) {
        CString field[9];
        for (int f = 0; f < 9; ++f)
            ExtractQuotedToken(field[f], record.GetString(), record.GetLength(), f, ',', '\n', '"',
                               '"');
        std::string& comment = field[6].str();
        if (comment.size() >= 2 && comment[comment.size() - 2] == '"')
            comment.erase(comment.size() - 2, 1);
        if (nRecord >= read.size()) __builtin_trap();
        const CQuestion& q = *read[nRecord];
        if (q.m_strQuestion != field[0] || q.m_strChoice[0] != field[1] ||
            q.m_strChoice[1] != field[2] || q.m_strChoice[2] != field[3] ||
            q.m_strChoice[3] != field[4] || q.m_strComment != field[6] ||
            q.m_nAnswer != NumberFieldValue(field[5]) ||
            q.m_nAnswered != NumberFieldValue(field[7]) ||
            q.m_nCorrect != NumberFieldValue(field[8]))
            __builtin_trap();
    }
    if (nRecord != read.size()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The file picks the code page, as at loading.
    CodePage::Use(CodePage::Detect(bytes));
    const auto questions = ParseQuestionFile(bytes);
    // Read as a file arrives, in blocks that cut it anywhere, it gives the same questions.
    QuestionFileParser parser;
    const size_t nBlock = 1 + (size > 0 ? data[0] % 16 : 0);
    for (size_t i = 0; i < size; i += nBlock) parser.Feed(bytes.substr(i, nBlock));
    if (FormatQuestionFile(parser.Finish()) != FormatQuestionFile(questions)) __builtin_trap();
    CodePage::Detector detector;
    for (size_t i = 0; i < size; i += nBlock) detector.Feed(bytes.substr(i, nBlock));
    if (detector.Result() != CodePage::Detect(bytes)) __builtin_trap();
    // What was read must survive being written and read again.
    const auto again = ParseQuestionFile(FormatQuestionFile(questions));
    if (again.size() != questions.size()) __builtin_trap();
    for (const auto& question : questions) ResolveMarks(CodePage::ToWide(question->m_strQuestion));

    int history[100];
    int nRateCount = 0;
    ParseScoreLog(bytes, history, nRateCount);
    if (nRateCount < 0 || nRateCount > 99) __builtin_trap();

    ParseSettingsFile(bytes);

    // Each token-by-index call scans from the start: short inputs only.
    if (size <= 512) {
        CheckCursor(bytes, '\n', '+', false);
        CheckCursor(bytes, ',', '\n', true);
        CheckCursor(bytes, '=', '\n', true);
        CheckQuestions(bytes, questions);
    }
    return 0;
}
