#include "bank/QuestionFile.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <utility>

#include "bank/FileBytes.h"
#include "bank/NumberField.h"
#include "text/CodePage.h"

namespace {

constexpr int kFieldCount = 9;
constexpr char kQuote = '"';
constexpr char kComma = ',';
constexpr char kLineFeed = '\n';
constexpr char kPlus = '+';

// Field bytes without the line feeds that continued the record; scratch keeps them when a line
// feed lies inside.
std::string_view FieldText(std::string_view record, bool bContinued, size_t nStart, size_t nEnd,
                           std::string& scratch) {
    const std::string_view field = nStart < nEnd ? record.substr(nStart, nEnd - nStart) : "";
    if (!bContinued || field.find(kLineFeed) == std::string_view::npos) return field;
    scratch.clear();
    for (size_t nFrom = 0; nFrom <= field.size();) {
        const size_t nStop = std::min(field.find(kLineFeed, nFrom), field.size());
        scratch.append(field, nFrom, nStop - nFrom);
        nFrom = nStop + 1;
    }
    return scratch;
}

// One record, its plus signs already gone, split as the quoted scanner would split it. bContinued
// tells whether the record holds a line feed at all; scratch holds field bytes that are not the
// record's as they stand.
std::unique_ptr<CQuestion> ParseRecord(std::string_view record, bool bContinued,
                                       std::array<std::string, kFieldCount>& scratch) {
    // Fields 0 to 4 and 6 are texts, 5, 7 and 8 numbers.
    std::string_view fields[kFieldCount];
    auto takeField = [&](int nField, size_t nStart, size_t nEnd) {
        fields[nField] = FieldText(record, bContinued, nStart, nEnd, scratch[nField]);
    };

    if (!record.empty()) {
        int nField = 0;
        bool bInside = false;
        size_t nStart = 0;  // moves on by one byte with each opening quote
        for (size_t i = 0; i < record.size(); ++i) {
            const char ch = record[i];
            if (bInside) {
                // Everything up to the closing quote is text; a quote is never a separator.
                const void* quote = std::memchr(record.data() + i, kQuote, record.size() - i);
                if (quote == nullptr) break;
                i = static_cast<size_t>(static_cast<const char*>(quote) - record.data());
                bInside = false;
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

    std::string_view& comment = fields[6];
    if (comment.size() >= 2 && comment[comment.size() - 2] == kQuote) {
        std::string& kept = scratch[6];
        if (kept.data() != comment.data()) kept.assign(comment);
        kept.erase(kept.size() - 2, 1);
        comment = kept;
    }
    const std::string_view texts[6] = {fields[0], fields[1], fields[2],
                                       fields[3], fields[4], fields[6]};
    auto number = [](std::string_view field) {
        // Plain digits, as the writer puts them (the last before the record's CR), come out the
        // same without the full conversion, which stops at the CR too.
        const bool bNegative = !field.empty() && field[0] == '-';
        std::string_view digits = field.substr(bNegative ? 1 : 0);
        if (!digits.empty() && digits.back() == '\r') digits.remove_suffix(1);
        if (!digits.empty() && digits.size() <= 9 &&
            std::all_of(digits.begin(), digits.end(),
                        [](char ch) { return ch >= '0' && ch <= '9'; })) {
            int n = 0;
            for (const char ch : digits) n = n * 10 + (ch - '0');
            return bNegative ? -n : n;
        }
        return NumberFieldValue(CString(field.data(), static_cast<int>(field.size())));
    };
    return std::make_unique<CQuestion>(texts, number(fields[5]), number(fields[7]),
                                       number(fields[8]));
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

// The bytes the reader cannot keep as they stand.
bool IsSpecial(unsigned char ch) { return ch == '\r' || ch == '\n' || ch == '"' || ch == '+'; }

// Whether any of the eight bytes in word equals ch.
bool HasByte(std::uint64_t word, unsigned char ch) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    const std::uint64_t x = word ^ (kOnes * ch);
    return ((x - kOnes) & ~x & kHighBits) != 0;
}

// The next byte at or after nFrom that the reader cannot keep as it stands, or the text's size.
// Eight bytes at a time: a save looks at every byte of the bank.
size_t FindSpecial(std::string_view text, size_t nFrom) {
    for (; nFrom + 8 <= text.size(); nFrom += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + nFrom, sizeof word);
        if (HasByte(word, '\r') || HasByte(word, '\n') || HasByte(word, '"') || HasByte(word, '+'))
            break;
    }
    while (nFrom < text.size() && !IsSpecial(static_cast<unsigned char>(text[nFrom]))) ++nFrom;
    return nFrom;
}

// The pieces a text is written as, in order, handed to sink: the text's own bytes in runs, and
// what the reader cannot keep replaced by what reads back closest.
template <class Sink>
void EncodeText(std::string_view text, Sink&& sink) {
    size_t nFrom = 0;
    for (size_t i = FindSpecial(text, 0); i < text.size(); i = FindSpecial(text, nFrom)) {
        sink(text.substr(nFrom, i - nFrom));
        nFrom = i + 1;
        switch (text[i]) {
            case '\r':
                // CR LF, a lone CR and a lone LF all read back as a lone CR.
                if (i + 1 < text.size() && text[i + 1] == '\n') ++nFrom;
                sink("\r+\n");
                break;
            case '\n':
                sink("\r+\n");
                break;
            case '"':
                sink("''");
                break;
            default:
                sink(FullWidthPlus());
                break;
        }
    }
    sink(text.substr(nFrom));
}

// One record's pieces, in order, handed to sink.
template <class Sink>
void FormatRecord(const CQuestion& q, Sink&& sink) {
    auto number = [&sink](int n) {
        char buffer[16];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
        sink(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
    };
    sink("\"");
    EncodeText(q.m_strQuestion.view(), sink);
    for (const QuestionText& choice : q.m_strChoice) {
        sink("\",\"");
        EncodeText(choice.view(), sink);
    }
    sink("\",");
    number(q.m_nAnswer);
    sink(",\"");
    EncodeText(q.m_strComment.view(), sink);
    sink("\",");
    number(q.m_nAnswered);
    sink(",");
    number(q.m_nCorrect);
    sink("\r\n");
}

}  // namespace

void QuestionFileParser::Feed(std::string_view block) {
    if (m_bEnded) return;
    // The text ends at the first byte 0.
    if (const size_t nul = block.find('\0'); nul != std::string_view::npos) {
        block = block.substr(0, nul);
        m_bEnded = true;
    }
    m_pending.append(block);
    m_nTextBytes += block.size();
    if (!m_bMarkChecked && m_pending.size() < CodePage::kByteOrderMark.size() && !m_bEnded) return;
    CheckMark();
    // The text's last byte is never read, so the last byte so far waits for what follows it.
    if (m_pending.size() >= 2) TakeRecords(m_pending.size() - 1);
    m_pending.erase(0, m_nStart);
    m_nSearch -= m_nStart;
    m_nStart = 0;
}

std::vector<std::unique_ptr<CQuestion>> QuestionFileParser::Finish() {
    CheckMark();
    // A text of fewer than two bytes holds no record; any other ends with its last record.
    if (m_nTextBytes >= 2) {
        const size_t nScanned = m_pending.size() - 1;
        TakeRecords(nScanned);
        AddRecord(m_nStart, nScanned);
    }
    std::vector<std::unique_ptr<CQuestion>> questions = std::move(m_questions);
    *this = QuestionFileParser();
    return questions;
}

void QuestionFileParser::CheckMark() {
    if (m_bMarkChecked) return;
    m_bMarkChecked = true;
    // Only a UTF-8 file starts with its mark, and the writer puts it back.
    if (std::string_view(m_pending).substr(0, CodePage::kByteOrderMark.size()) ==
        CodePage::kByteOrderMark) {
        m_pending.erase(0, CodePage::kByteOrderMark.size());
        m_nTextBytes -= CodePage::kByteOrderMark.size();
    }
}

void QuestionFileParser::TakeRecords(size_t nScanned) {
    while (m_nSearch < nScanned) {
        const void* lf = std::memchr(m_pending.data() + m_nSearch, kLineFeed, nScanned - m_nSearch);
        if (lf == nullptr) {
            m_nSearch = nScanned;
            return;
        }
        const auto nLf = static_cast<size_t>(static_cast<const char*>(lf) - m_pending.data());
        m_nSearch = nLf + 1;
        // A line feed that a plus sign precedes continues the record; at the record's start the
        // byte before it is the previous record's separator.
        if (nLf > m_nStart && m_pending[nLf - 1] == kPlus) continue;
        AddRecord(m_nStart, nLf);
        m_nStart = nLf + 1;
    }
}

void QuestionFileParser::AddRecord(size_t nFrom, size_t nTo) {
    const std::string_view text(m_pending);
    m_record.clear();
    bool bContinued = false;
    while (nFrom < nTo) {
        const void* lf = std::memchr(text.data() + nFrom, kLineFeed, nTo - nFrom);
        const size_t nLf =
            lf ? static_cast<size_t>(static_cast<const char*>(lf) - text.data()) : nTo;
        AppendWithoutPlus(m_record, text, nFrom, nLf);
        if (nLf == nTo) break;
        m_record += kLineFeed;  // continued: the line feed stays in the record
        bContinued = true;
        nFrom = nLf + 1;
    }
    m_questions.push_back(ParseRecord(m_record, bContinued, m_fields));
}

std::vector<std::unique_ptr<CQuestion>> ParseQuestionFile(std::string_view fileBytes) {
    QuestionFileParser parser;
    parser.Feed(fileBytes);
    return parser.Finish();
}

bool ReadQuestionFile(const char* pszPath, QuestionFileContents& contents) {
    QuestionFileParser parser;
    CodePage::Detector detector;
    const bool bRead = ReadFileBlocks(pszPath, [&](std::string_view block) {
        detector.Feed(block);
        parser.Feed(block);
    });
    if (!bRead) return false;
    contents.questions = parser.Finish();
    contents.kind = detector.Result();
    return true;
}

std::string FormatQuestionFile(const std::vector<std::unique_ptr<CQuestion>>& questions) {
    const std::string_view mark = CodePage::Current() == CodePage::Kind::Utf8WithBom
                                      ? CodePage::kByteOrderMark
                                      : std::string_view();
    // Sized once, then filled: no text is copied but into its place in the file. The size is
    // taken from the first questions, with room to spare; a bank that still outgrows it grows
    // once more. Looking at every question twice would cost as much as the writing: the
    // questions lie all over the heap.
    constexpr size_t kSampled = 256;
    constexpr size_t kRecordFrame = 19 + 3 * 11;  // quotes, commas, CR LF; three "%d" numbers
    size_t nSampledBytes = 0;
    const size_t nSampled = std::min(questions.size(), kSampled);
    for (size_t i = 0; i < nSampled; ++i) {
        const CQuestion& q = *questions[i];
        nSampledBytes +=
            kRecordFrame + q.m_strQuestion.view().size() + q.m_strComment.view().size();
        for (const QuestionText& choice : q.m_strChoice) nSampledBytes += choice.view().size();
    }
    size_t nSize = mark.size() + (nSampled == 0 ? 0 : nSampledBytes / nSampled * questions.size());
    nSize += nSize / 16;
    std::string out(nSize, '\0');
    size_t nUsed = 0;
    const auto put = [&out, &nUsed](std::string_view piece) {
        if (piece.empty()) return;  // an empty view may have no bytes to point at
        if (piece.size() > out.size() - nUsed)
            out.resize(std::max(out.size() * 2, nUsed + piece.size()));
        std::memcpy(out.data() + nUsed, piece.data(), piece.size());
        nUsed += piece.size();
    };
    put(mark);
    for (const auto& question : questions) FormatRecord(*question, put);
    out.resize(nUsed);
    return out;
}

CString EncodeTextField(const CString& text) {
    std::string out;
    EncodeText(text.str(), [&out](std::string_view piece) { out += piece; });
    return CString(std::move(out));
}
