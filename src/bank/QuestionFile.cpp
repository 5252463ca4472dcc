#include "bank/QuestionFile.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "bank/FileBytes.h"
#include "bank/NumberField.h"
#include "platform/CodePage.h"

namespace {

constexpr int kFieldCount = 9;
constexpr char kQuote = '"';
constexpr char kComma = ',';
constexpr char kLineFeed = '\n';
constexpr char kPlus = '+';

// Field bytes without the line feeds that continued the record.
void AssignField(CString& field, std::string_view record, bool bContinued, size_t nStart,
                 size_t nEnd) {
    std::string& s = field.str();
    if (!bContinued) {
        s.assign(record.data() + nStart, nStart < nEnd ? nEnd - nStart : 0);
        return;
    }
    s.clear();
    while (nStart < nEnd) {
        const void* lf = std::memchr(record.data() + nStart, kLineFeed, nEnd - nStart);
        const size_t nStop =
            lf ? static_cast<size_t>(static_cast<const char*>(lf) - record.data()) : nEnd;
        s.append(record.data() + nStart, nStop - nStart);
        nStart = nStop + 1;
    }
}

// One record, its plus signs already gone, split as the quoted scanner would split it. The
// texts go straight into the question; number holds each number field in turn. bContinued
// tells whether the record holds a line feed at all.
std::unique_ptr<CQuestion> ParseRecord(std::string_view record, bool bContinued, CString& number) {
    auto question = std::make_unique<CQuestion>(CString(), CString(), CString(), CString(),
                                                CString(), 0, CString(), 0, 0);
    CQuestion& q = *question;
    CString* const texts[kFieldCount] = {&q.m_strQuestion,  &q.m_strChoice[0], &q.m_strChoice[1],
                                         &q.m_strChoice[2], &q.m_strChoice[3], nullptr,
                                         &q.m_strComment,   nullptr,           nullptr};
    int* const numbers[kFieldCount] = {nullptr,      nullptr, nullptr,        nullptr,      nullptr,
                                       &q.m_nAnswer, nullptr, &q.m_nAnswered, &q.m_nCorrect};
    auto takeField = [&](int nField, size_t nStart, size_t nEnd) {
        if (texts[nField] != nullptr) {
            AssignField(*texts[nField], record, bContinued, nStart, nEnd);
        } else {
            AssignField(number, record, bContinued, nStart, nEnd);
            *numbers[nField] = NumberFieldValue(number);
        }
    };

    if (!record.empty()) {
        int nField = 0;
        bool bInside = false;
        size_t nStart = 0;  // moves on by one byte with each opening quote
        for (size_t i = 0; i < record.size(); ++i) {
            const char ch = record[i];
            if (bInside) {
                if (ch == kQuote) bInside = false;  // a quote is never a separator
                continue;
            }
            if (ch == kQuote) {
                bInside = true;
                ++nStart;
                continue;
            }
            if (ch == kComma && (i == 0 || record[i - 1] != kLineFeed)) {
                const size_t nEnd = (i != 0 && record[i - 1] == kQuote) ? i - 1 : i;
                takeField(nField, nStart, nEnd);
                if (++nField == kFieldCount) break;
                nStart = i + 1;
            }
        }
        if (nField < kFieldCount) takeField(nField, nStart, record.size());
    }

    std::string& comment = q.m_strComment.str();
    if (comment.size() >= 2 && comment[comment.size() - 2] == kQuote)
        comment.erase(comment.size() - 2, 1);
    return question;
}

// Appends text[nFrom, nTo) to record without its plus signs.
void AppendWithoutPlus(std::string& record, std::string_view text, size_t nFrom, size_t nTo) {
    while (nFrom < nTo) {
        const void* plus = std::memchr(text.data() + nFrom, kPlus, nTo - nFrom);
        const size_t nStop =
            plus ? static_cast<size_t>(static_cast<const char*>(plus) - text.data()) : nTo;
        record.append(text.data() + nFrom, nStop - nFrom);
        nFrom = nStop + 1;
    }
}

// U+FF0B FULLWIDTH PLUS SIGN in the current code page; both code pages hold it.
std::string_view FullWidthPlus() { return CodePage::IsUtf8() ? "\xEF\xBC\x8B" : "\x81\x7B"; }

void AppendNumber(std::string& out, int n) {
    char buffer[16];
    const int nLength = std::snprintf(buffer, sizeof buffer, "%d", n);
    out.append(buffer, static_cast<size_t>(nLength));
}

}  // namespace

std::vector<std::unique_ptr<CQuestion>> ParseQuestionFile(std::string_view fileBytes) {
    std::vector<std::unique_ptr<CQuestion>> questions;
    std::string_view text = TextBeforeNul(fileBytes);
    // Only a UTF-8 file starts with its mark, and the writer puts it back.
    if (text.substr(0, CodePage::kByteOrderMark.size()) == CodePage::kByteOrderMark)
        text.remove_prefix(CodePage::kByteOrderMark.size());
    if (text.size() < 2) return questions;
    const size_t nScanned = text.size() - 1;  // the last byte is never read

    // At most one record per line feed, and one more.
    size_t nLineFeeds = 0;
    for (const char* p = text.data();
         const void* lf =
             std::memchr(p, kLineFeed, static_cast<size_t>(text.data() + nScanned - p));) {
        ++nLineFeeds;
        p = static_cast<const char*>(lf) + 1;
    }
    questions.reserve(nLineFeeds + 1);

    std::string record;
    CString number;
    size_t nPos = 0;
    for (;;) {
        record.clear();
        bool bContinued = false;
        // Find the line feed that ends the record: one that no plus sign precedes.
        size_t nEnd = nPos;
        bool bSeparator = false;
        while (nEnd < nScanned) {
            const void* lf = std::memchr(text.data() + nEnd, kLineFeed, nScanned - nEnd);
            const size_t nLf =
                lf ? static_cast<size_t>(static_cast<const char*>(lf) - text.data()) : nScanned;
            AppendWithoutPlus(record, text, nEnd, nLf);
            if (nLf == nScanned) {
                nEnd = nScanned;
                break;
            }
            if (nLf == 0 || text[nLf - 1] != kPlus) {
                nEnd = nLf;
                bSeparator = true;
                break;
            }
            record += kLineFeed;  // continued: the line feed stays in the record
            bContinued = true;
            nEnd = nLf + 1;
        }
        questions.push_back(ParseRecord(record, bContinued, number));
        if (!bSeparator) break;
        nPos = nEnd + 1;  // a separator as the last scanned byte still opens an empty record
    }
    return questions;
}

std::string FormatQuestionFile(const std::vector<std::unique_ptr<CQuestion>>& questions) {
    std::string out;
    if (CodePage::Current() == CodePage::Kind::Utf8WithBom) out += CodePage::kByteOrderMark;
    for (const auto& question : questions) {
        const CQuestion& q = *question;
        out += '"';
        out += EncodeTextField(q.m_strQuestion).str();
        for (const CString& choice : q.m_strChoice) {
            out += "\",\"";
            out += EncodeTextField(choice).str();
        }
        out += "\",";
        AppendNumber(out, q.m_nAnswer);
        out += ",\"";
        out += EncodeTextField(q.m_strComment).str();
        out += "\",";
        AppendNumber(out, q.m_nAnswered);
        out += ',';
        AppendNumber(out, q.m_nCorrect);
        out += "\r\n";
    }
    return out;
}

CString EncodeTextField(const CString& text) {
    const std::string& s = text.str();
    if (s.find_first_of("\r\n\"+") == std::string::npos) return text;

    std::string out;
    out.reserve(s.size() + 8);
    for (size_t i = 0; i < s.size(); ++i) {
        const char ch = s[i];
        if (ch == '\r') {
            // CR LF, a lone CR and a lone LF all read back as a lone CR.
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
            out += "\r+\n";
        } else if (ch == '\n') {
            out += "\r+\n";
        } else if (ch == '"') {
            out += "''";
        } else if (ch == '+') {
            out += FullWidthPlus();
        } else {
            out += ch;
        }
    }
    return CString(std::move(out));
}
