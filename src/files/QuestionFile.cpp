#include "files/QuestionFile.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "bank/ShortCopy.h"
#include "files/FileBytes.h"
#include "files/NumberField.h"
#include "files/TextStops.h"
#include "files/TokenCursor.h"
#include "files/Utf16Mark.h"
#include "text/CodePage.h"

namespace {

constexpr int kFieldCount = 9;
constexpr char kQuote = '"';
constexpr char kComma = ',';
constexpr char kLineFeed = '\n';
constexpr char kPlus = '+';
// The records the list of questions is sized from.
constexpr size_t kSampleRecords = 512;
// From this size a record under way takes room for the rest of the text at once.
constexpr size_t kLongPendingBytes = size_t{1} << 20;

// Passes the plain number at p in bytes, a minus sign and digits, converting the digits as they
// are passed: where it ends. bPlain tells whether it held 1 to 9 digits, whose value is then in
// out; any other number takes the full conversion.
[[gnu::always_inline]] inline size_t PassPlainNumber(std::string_view bytes, size_t p, int& out,
                                                     bool& bPlain) {
    const bool bNegative = p < bytes.size() && bytes[p] == '-';
    if (bNegative) ++p;
    const size_t nDigits = p;
    unsigned n = 0;
    for (; p < bytes.size() && bytes[p] >= '0' && bytes[p] <= '9'; ++p)
        n = n * 10 + static_cast<unsigned>(bytes[p] - '0');
    bPlain = p != nDigits && p - nDigits <= 9;
    if (bPlain) out = bNegative ? -static_cast<int>(n) : static_cast<int>(n);
    return p;
}

// A number field: plain digits, as the writer puts them (the last before the record's CR), come
// out the same without the full conversion, which stops at the CR too.
int NumberOf(std::string_view field) {
    int n = 0;
    bool bPlain = false;
    const size_t nEnd = PassPlainNumber(field, 0, n, bPlain);
    if (bPlain && (nEnd == field.size() || (nEnd + 1 == field.size() && field[nEnd] == '\r')))
        return n;
    return NumberFieldValue(CString(field.data(), static_cast<int>(field.size())));
}

// U+FF0B FULLWIDTH PLUS SIGN in the current code page; both code pages hold it.
std::string_view FullWidthPlus() { return CodePage::IsUtf8() ? "\xEF\xBC\x8B" : "\x81\x7B"; }

// The first byte at or after nFrom that is one of chs, or the text's size. Sixteen bytes at a
// time where the processor allows, the last sixteen read again where they overlap: a save and a
// load look at every byte of the bank. Inline: the reader looks for the end of every text with it.
template <char... chs>
[[gnu::always_inline]] inline size_t FindAnyOf(std::string_view text, size_t nFrom) {
#if defined(__SSE2__)
    const auto hitsAt = [&text](size_t nAt) {
        __m128i chunk;
        std::memcpy(&chunk, text.data() + nAt, sizeof chunk);
        __m128i hits = _mm_setzero_si128();
        ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(chs)))), ...);
        return static_cast<unsigned>(_mm_movemask_epi8(hits));
    };
    for (; nFrom + 16 <= text.size(); nFrom += 16) {
        if (const unsigned mask = hitsAt(nFrom); mask != 0)
            return nFrom + static_cast<size_t>(__builtin_ctz(mask));
    }
    if (nFrom == text.size() || text.size() < 16) {
        for (; nFrom < text.size() && ((text[nFrom] != chs) && ...); ++nFrom) {
        }
        return nFrom;
    }
    const size_t nLast = text.size() - 16;
    const unsigned mask = hitsAt(nLast) & (~0U << (nFrom - nLast));
    return mask != 0 ? nLast + static_cast<size_t>(__builtin_ctz(mask)) : text.size();
#else
    for (; nFrom < text.size() && ((text[nFrom] != chs) && ...); ++nFrom) {
    }
    return nFrom;
#endif
}

// What the reader cannot keep of text at i, replaced by what reads back closest, handed to sink;
// returns where the text goes on.
template <class Sink>
size_t PutReplacement(std::string_view text, size_t i, Sink&& sink) {
    switch (text[i]) {
        case '\r':
            // CR LF, a lone CR and a lone LF all read back as a lone CR.
            sink("\r+\n");
            return i + 1 < text.size() && text[i + 1] == '\n' ? i + 2 : i + 1;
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
    return i + 1;
}

// The end of the record that starts at or before nFrom: the first line feed from there that no
// plus sign precedes (the text's first byte has none before it), or npos.
size_t FindRecordEnd(std::string_view bytes, size_t nFrom) {
    while (const void* found = std::memchr(bytes.data() + nFrom, kLineFeed, bytes.size() - nFrom)) {
        const auto p = static_cast<size_t>(static_cast<const char*>(found) - bytes.data());
        if (p == 0 || bytes[p - 1] != kPlus) return p;
        nFrom = p + 1;
    }
    return std::string_view::npos;
}

// Whether a record's quotes pair up as the writer puts them (see UnpairedQuotes). A comma that a
// line feed protects starts no field.
bool QuotesPairUp(std::string_view record, bool bClosedAtEnd) {
    bool bInside = false;
    bool bFieldStart = true;
    for (size_t i = 0; i < record.size(); ++i) {
        const char ch = record[i];
        if (bInside) {
            if (ch != kQuote) continue;
            bInside = false;
            const size_t nNext = i + 1;
            if (nNext < record.size() && record[nNext] != kComma &&
                !(record[nNext] == '\r' && nNext + 1 == record.size()))
                return false;
        } else if (ch == kQuote) {
            if (!bFieldStart) return false;
            bInside = true;
            bFieldStart = false;
        } else {
            bFieldStart = ch == kComma && (i == 0 || record[i - 1] != kLineFeed);
        }
    }
    return !bInside || bClosedAtEnd;
}

// The pieces a text is written as, in order, handed to sink: the text's own bytes in runs, and
// what the reader cannot keep replaced.
template <class Sink>
void EncodeText(std::string_view text, Sink&& sink) {
    size_t nFrom = 0;
    for (size_t i = FindAnyOf<'\r', '\n', kQuote, kPlus>(text, 0); i < text.size();
         i = FindAnyOf<'\r', '\n', kQuote, kPlus>(text, nFrom)) {
        sink(text.substr(nFrom, i - nFrom));
        nFrom = PutReplacement(text, i, sink);
    }
    sink(text.substr(nFrom));
}

// One record's pieces, in order, handed to sink; texts are the question's.
template <class Sink>
void FormatRecord(const CQuestion& q, const std::string_view (&texts)[6], Sink&& sink) {
    auto number = [&sink](int n) {
        // At most 11 characters ("-2147483648"). The buffer is larger than the copy's longest
        // fixed-size move only so that the compiler, which cannot see that length, finds no
        // move that could leave it.
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
        sink(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
    };
    // The six texts lie one after the other, each ended by a byte 0: one walk over them all, as
    // most texts are shorter than the sixteen bytes looked at in one step. A byte 0 where no text
    // ends is a text's own; the next text starts after its length where it holds one.
    const std::string_view block(
        texts[0].data(), static_cast<size_t>(texts[5].data() + texts[5].size() - texts[0].data()));
    sink("\"");
    int nEnded = 0;
    size_t nFrom = 0;
    for (size_t i = FindAnyOf<'\r', '\n', kQuote, kPlus, '\0'>(block, 0); i < block.size();
         i = FindAnyOf<'\r', '\n', kQuote, kPlus, '\0'>(block, nFrom)) {
        sink(block.substr(nFrom, i - nFrom));
        if (block[i] != '\0') {
            nFrom = PutReplacement(block, i, sink);
            continue;
        }
        const std::string_view ended = texts[nEnded];
        if (block.data() + i != ended.data() + ended.size()) {
            sink(block.substr(i, 1));
            nFrom = i + 1;
            continue;
        }
        nFrom = static_cast<size_t>(texts[nEnded + 1].data() - block.data());
        // The answer stands between the choices and the comment.
        if (++nEnded == 5) {
            sink("\",");
            number(q.m_nAnswer);
            sink(",\"");
        } else {
            sink("\",\"");
        }
    }
    sink(block.substr(nFrom));
    sink("\",");
    number(q.m_nAnswered);
    sink(",");
    number(q.m_nCorrect);
    sink("\r\n");
}

}  // namespace

void QuestionFileParser::Feed(std::string_view block) {
    Feed(block, std::memchr(block.data(), '\0', block.size()) != nullptr);
}

void QuestionFileParser::Feed(std::string_view block, bool bHoldsNul) {
    // Texts of the records under way may come from this block: they are looked at from here.
    m_bMayHoldNul = m_bMayHoldNul || bHoldsNul;
    if (m_bMarkChecked) {
        Take(block);
        return;
    }
    // Only the first bytes wait, until they tell whether the text starts with the mark.
    const size_t nHead = std::min(block.size(), CodePage::kByteOrderMark.size() - m_head.size());
    m_head.append(block.substr(0, nHead));
    if (m_head.size() < CodePage::kByteOrderMark.size()) return;
    CheckMark();
    Take(block.substr(nHead));
}

std::vector<std::unique_ptr<CQuestion>> QuestionFileParser::Finish(UnpairedQuotes* pUnpaired) {
    CheckMark();
    std::vector<std::unique_ptr<CQuestion>> questions;
    if (auto split = SplitAtCarriageReturns()) {
        questions = std::move(*split);
        m_unpaired = UnpairedQuotes();
    } else {
        // The held byte is the text's last: a line feed, or a quote that closes the last
        // record's text, ends the text; any other byte is data.
        if (m_bHeld) {
            m_bClosedAtEnd = m_chHeld == kQuote &&
                             std::count(m_pending.begin(), m_pending.end(), kQuote) % 2 == 1;
            if (m_chHeld != kLineFeed && !m_bClosedAtEnd) Scan(std::string_view(&m_chHeld, 1));
        }
        // A text with a byte scanned ends with its last record, however empty.
        if (m_bScanned) AddPending();
        questions = std::move(m_questions);
    }
    if (pUnpaired) *pUnpaired = std::move(m_unpaired);
    // The chunk under way goes with the rest: from here its questions alone hold it.
    *this = QuestionFileParser();
    return questions;
}

std::optional<std::vector<std::unique_ptr<CQuestion>>>
QuestionFileParser::SplitAtCarriageReturns() {
    // No line feed came, so no record has ended: the record under way is the whole text.
    if (m_bSawLineFeed || !m_bSplitAtCr) return std::nullopt;
    const auto nCarriageReturns =
        static_cast<size_t>(std::count(m_pending.begin(), m_pending.end(), '\r')) +
        (m_bHeld && m_chHeld == '\r' ? 1 : 0);
    if (nCarriageReturns == 0) return std::nullopt;
    std::string text;
    text.reserve(m_pending.size() + 1 + nCarriageReturns);
    const auto put = [&text](char ch) {
        text += ch;
        if (ch == '\r') text += kLineFeed;
    };
    for (const char ch : m_pending) put(ch);
    if (m_bHeld) put(m_chHeld);
    QuestionFileParser lines;
    lines.m_bMarkChecked = true;  // the mark, if any, has been passed over
    lines.m_bSplitAtCr = false;
    lines.Expect(text.size());
    lines.Feed(text, m_bMayHoldNul);
    UnpairedQuotes unpaired;
    std::vector<std::unique_ptr<CQuestion>> questions = lines.Finish(&unpaired);
    if (unpaired.nRecords != 0) return std::nullopt;
    return questions;
}

void QuestionFileParser::CheckQuotes(std::string_view record, bool bClosedAtEnd) {
    if (QuotesPairUp(record, bClosedAtEnd)) return;
    if (m_unpaired.lines.size() < UnpairedQuotes::kLinesNamed) m_unpaired.lines.push_back(m_nLine);
    ++m_unpaired.nRecords;
}

void QuestionFileParser::CheckMark() {
    if (m_bMarkChecked) return;
    m_bMarkChecked = true;
    // Only a UTF-8 file starts with its mark, and the writer puts it back.
    std::string_view head = m_head;
    if (head.substr(0, CodePage::kByteOrderMark.size()) == CodePage::kByteOrderMark)
        head.remove_prefix(CodePage::kByteOrderMark.size());
    Take(head);
    std::string().swap(m_head);
}

void QuestionFileParser::Take(std::string_view bytes) {
    if (bytes.empty()) return;
    if (!m_bSawLineFeed) m_bSawLineFeed = std::memchr(bytes.data(), kLineFeed, bytes.size());
    // The last byte so far waits for what follows it: the text's last byte is never read.
    if (m_bHeld) Scan(std::string_view(&m_chHeld, 1));
    Scan(bytes.substr(0, bytes.size() - 1));
    m_chHeld = bytes.back();
    m_bHeld = true;
}

void QuestionFileParser::Scan(std::string_view bytes) {
    if (bytes.empty()) return;
    m_bScanned = true;
    if (!m_pending.empty()) {
        // A plus sign at the end of the record under way protects a line feed that starts these.
        size_t nFrom = 0;
        if (m_pending.back() == kPlus && bytes.front() == kLineFeed) nFrom = 1;
        const size_t nEnd = FindRecordEnd(bytes, nFrom);
        if (nEnd == std::string_view::npos) {
            ReservePending(bytes.size());
            m_pending.append(bytes);
            return;
        }
        m_pending.append(bytes.substr(0, nEnd));
        AddPending();
        bytes.remove_prefix(nEnd + 1);
    }
    // Every record from here starts after a separator or at the text's start.
    size_t nFrom = 0;
    while (nFrom < bytes.size()) {
        if (m_nExpected != 0 && m_questions.size() == kSampleRecords)
            ReserveForExpected(m_nScanned + nFrom);
        if (const size_t nTaken = TakeWrittenRecord(bytes, nFrom); nTaken != nFrom) {
            nFrom = nTaken;
            continue;
        }
        const size_t nEnd = FindRecordEnd(bytes, nFrom);
        if (nEnd == std::string_view::npos) break;
        // The record holds no separator that counts: it is one token.
        const std::string_view raw = bytes.substr(nFrom, nEnd - nFrom);
        TokenCursor record(raw, kLineFeed, kPlus);
        const std::string_view token = record.Next() ? record.Token(m_record) : std::string_view();
        CheckQuotes(token);
        AddRecord(token);
        m_nLine += 1 + static_cast<size_t>(std::count(raw.begin(), raw.end(), kLineFeed));
        nFrom = nEnd + 1;
    }
    m_pending.assign(bytes.substr(nFrom));
    m_nScanned += bytes.size();
}

void QuestionFileParser::ReservePending(size_t nMore) {
    // A long record takes room for the rest of the text at once (pages never written cost
    // nothing): grown step by step, it would be copied at each step and hold the old room beside
    // the new, which the allocator may keep.
    if (m_pending.size() < kLongPendingBytes || m_pending.size() + nMore <= m_pending.capacity() ||
        m_nTextBytes <= m_nScanned)
        return;
    m_pending.reserve(m_pending.size() + (m_nTextBytes - m_nScanned));
}

void QuestionFileParser::ReserveForExpected(size_t nScanned) {
    // With a little room: records further on may be shorter. Room never used is never touched,
    // so it costs no memory.
    const double perByte = static_cast<double>(m_questions.size()) / static_cast<double>(nScanned);
    const double questions = perByte * static_cast<double>(m_nExpected) * 1.125;
    m_questions.reserve(static_cast<size_t>(questions) + 1);
    m_nExpected = 0;
}

size_t QuestionFileParser::TakeWrittenRecord(std::string_view bytes, size_t nFrom) {
    // What the cursors would make of these bytes, found in one walk: a quoted text is its bytes
    // less every plus sign and line feed (each line feed must follow a plus sign, or it would
    // end the record), a number field the bytes up to its comma.
    // Where each text starts and how long it is; not zeroed first, as every one is set before
    // the record is taken (zeroing six views is a block store on every record).
    const char* textData[6];
    size_t textSize[6];
    int numbers[3];
    size_t nInnerLines = 0;  // the line feeds of continued lines
    size_t p = nFrom;
    const size_t nSize = bytes.size();
    TextStops stops(bytes);
    stops.LoadAt(nFrom);
    // A text in quotes and the comma after it; false for anything else.
    const auto text = [&](int nField, int nText) __attribute__((always_inline)) {
        if (p >= nSize || bytes[p] != kQuote) return false;
        const size_t nStart = ++p;
        p = stops.Next(p);
        if (p >= nSize) return false;
        if (bytes[p] == kQuote) {
            textData[nText] = bytes.data() + nStart;
            textSize[nText] = p - nStart;
        } else {
            // Rare: a line break, or a plus sign the writer never puts there.
            std::string& kept = m_fields[nField];
            kept.assign(bytes, nStart, p - nStart);
            while (p < nSize && bytes[p] != kQuote) {
                if (bytes[p] == kLineFeed) {
                    if (bytes[p - 1] != kPlus) return false;
                    ++nInnerLines;
                }
                const size_t nRun = p + 1;
                p = stops.Next(nRun);
                kept.append(bytes, nRun, p - nRun);
            }
            if (p >= nSize) return false;
            textData[nText] = kept.data();
            textSize[nText] = kept.size();
        }
        p += 2;
        return p <= nSize && bytes[p - 1] == kComma;
    };
    // A number and the byte after it, which the caller checks.
    const auto number = [&](int& out) __attribute__((always_inline)) {
        const size_t nStart = p;
        bool bPlain = false;
        p = PassPlainNumber(bytes, p, out, bPlain);
        if (!bPlain) out = NumberOf(bytes.substr(nStart, p - nStart));
        return p < nSize;
    };
    for (int nField = 0; nField < 5; ++nField) {
        if (!text(nField, nField)) return nFrom;
    }
    if (!number(numbers[0]) || bytes[p++] != kComma) return nFrom;
    if (!text(6, 5)) return nFrom;
    if (!number(numbers[1]) || bytes[p++] != kComma) return nFrom;
    if (!number(numbers[2])) return nFrom;
    if (bytes[p] == '\r' && ++p >= nSize) return nFrom;
    if (bytes[p] != kLineFeed) return nFrom;
    std::string_view texts[6] = {{textData[0], textSize[0]}, {textData[1], textSize[1]},
                                 {textData[2], textSize[2]}, {textData[3], textSize[3]},
                                 {textData[4], textSize[4]}, {textData[5], textSize[5]}};
    AddQuestion(texts, numbers[0], numbers[1], numbers[2], bytes);
    m_nLine += 1 + nInnerLines;
    return p + 1;
}

void QuestionFileParser::AddPending() {
    // The record under way holds no separator that counts: it is one token. Its escape bytes
    // are left out where it lies, and so are its fields', so that a record of many megabytes is
    // held once beside its question, not once for each step.
    const auto nInnerLines =
        static_cast<size_t>(std::count(m_pending.begin(), m_pending.end(), kLineFeed));
    TokenCursor record(m_pending, kLineFeed, kPlus);
    if (record.Next()) {
        char* const pBegin = m_pending.data() + (record.Raw().data() - m_pending.data());
        char* const pEnd = std::remove(pBegin, pBegin + record.Raw().size(), kPlus);
        const std::string_view token(pBegin, static_cast<size_t>(pEnd - pBegin));
        CheckQuotes(token, m_bClosedAtEnd);
        AddRecord(token, pBegin);
    } else {
        AddRecord(std::string_view());
    }
    m_nLine += 1 + nInnerLines;
    m_pending.clear();
}

void QuestionFileParser::AddRecord(std::string_view record, char* pWritable) {
    // Fields 0 to 4 and 6 are texts, 5, 7 and 8 numbers; missing ones are empty.
    std::string_view fields[kFieldCount];
    TokenCursor cursor(record, kComma, kLineFeed, kQuote, kQuote);
    for (int nField = 0; nField < kFieldCount && cursor.Next(); ++nField)
        fields[nField] = pWritable ? cursor.Raw() : cursor.Token(m_fields[nField]);
    // Each field's escape bytes left out in its own bytes, once the cursor has done with them.
    for (std::string_view& field : fields) {
        if (!pWritable || field.empty()) continue;
        char* const pField = pWritable + (field.data() - record.data());
        char* const pEnd = std::remove(pField, pField + field.size(), kLineFeed);
        field = std::string_view(pField, static_cast<size_t>(pEnd - pField));
    }
    std::string_view texts[6] = {fields[0], fields[1], fields[2], fields[3], fields[4], fields[6]};
    AddQuestion(texts, NumberOf(fields[5]), NumberOf(fields[7]), NumberOf(fields[8]), record);
}

void QuestionFileParser::AddQuestion(std::string_view (&texts)[6], int nAnswer, int nAnswered,
                                     int nCorrect, std::string_view source) {
    std::string_view& comment = texts[5];
    if (comment.size() >= 2 && comment[comment.size() - 2] == kQuote) {
        std::string& kept = m_fields[6];
        if (kept.data() != comment.data()) kept.assign(comment);
        kept.erase(kept.size() - 2, 1);
        comment = kept;
    }
    m_questions.push_back(CQuestion::FromFields(texts, nAnswer, nAnswered, nCorrect, m_chunks,
                                                m_bMayHoldNul, source));
}

std::vector<std::unique_ptr<CQuestion>> ParseQuestionFile(std::string_view fileBytes,
                                                          UnpairedQuotes& unpaired) {
    QuestionFileParser parser;
    parser.Expect(fileBytes.size());
    parser.Feed(fileBytes);
    return parser.Finish(&unpaired);
}

std::vector<std::unique_ptr<CQuestion>> ParseQuestionFile(std::string_view fileBytes) {
    UnpairedQuotes unpaired;
    return ParseQuestionFile(fileBytes, unpaired);
}

bool ReadQuestionFile(const char* pszPath, QuestionFileContents& contents) {
    contents.error.clear();
    // Its bytes read one by one would become garbled questions that a save writes over it.
    if (IsUtf16File(pszPath)) {
        contents.error = Utf16FileError();
        return false;
    }
    try {
        QuestionFileParser parser;
        CodePage::Detector detector;
        contents.error = ReadFileBlocks(
            pszPath,
            [&](std::string_view block) {
                detector.Feed(block);
                parser.Feed(block);
            },
            [&parser](size_t nSize) { parser.Expect(nSize); });
        if (contents.error) return false;
        contents.questions = parser.Finish(&contents.unpaired);
        contents.kind = detector.Result();
    } catch (const std::bad_alloc&) {
        contents.error = std::make_error_code(std::errc::not_enough_memory);
    } catch (const std::length_error&) {
        contents.error = std::make_error_code(std::errc::not_enough_memory);
    }
    return !contents.error;
}

std::string FormatQuestionFile(const std::vector<std::unique_ptr<CQuestion>>& questions) {
    std::string out;
    FormatQuestionFile(questions, [&out](std::string_view piece) {
        out += piece;
        return true;
    });
    return out;
}

namespace {

// The questions' bytes after mark, handed to sink in pieces of nPieceBytes.
void FormatAfterMark(const std::vector<std::unique_ptr<CQuestion>>& questions,
                     std::string_view mark, const ByteSink& sink, size_t nPieceBytes) {
    nPieceBytes = std::max<size_t>(nPieceBytes, 1);
    // A piece and room beyond it for the record that fills it. The same pages are filled over
    // and over and stay in the cache; the whole text in one string would take fresh pages,
    // zero-filled, before a byte was written. Not cleared either: only bytes written are read,
    // and a small bank touches a page or two.
    const size_t nRoom = nPieceBytes + std::max(mark.size(), size_t{64} << 10);
    std::unique_ptr<char[]> buffer(new char[nRoom]);
    CopyShort(buffer.get(), mark.data(), mark.size());
    size_t nUsed = mark.size();
    // Hands on the whole pieces that are ready (with bLast, what is left too) and moves what stays
    // to the buffer's start.
    const auto handOn = [&](bool bLast) {
        size_t nSent = 0;
        while (nUsed - nSent >= nPieceBytes || (bLast && nSent < nUsed)) {
            const size_t n = std::min(nUsed - nSent, nPieceBytes);
            if (!sink(std::string_view(buffer.get() + nSent, n))) return false;
            nSent += n;
        }
        std::memmove(buffer.get(), buffer.get() + nSent, nUsed - nSent);
        nUsed -= nSent;
        return true;
    };
    // Most pieces are a few bytes: a text, quotes and commas. The room is made once a record.
    bool bStopped = false;
    const auto put = [&](std::string_view piece) {
        if (piece.size() <= nRoom - nUsed) {
            CopyShort(buffer.get() + nUsed, piece.data(), piece.size());
            nUsed += piece.size();
            return;
        }
        // A record longer than the room goes on while it is formatted, its long stretches
        // straight from the text: a text of many megabytes is never held twice.
        if (bStopped || !handOn(false)) {
            bStopped = true;
            return;
        }
        if (nUsed > 0 && piece.size() >= nPieceBytes - nUsed) {
            const size_t nFill = nPieceBytes - nUsed;
            std::memcpy(buffer.get() + nUsed, piece.data(), nFill);
            piece.remove_prefix(nFill);
            nUsed = 0;
            bStopped = !sink(std::string_view(buffer.get(), nPieceBytes));
        }
        for (; !bStopped && piece.size() >= nPieceBytes; piece.remove_prefix(nPieceBytes))
            bStopped = !sink(piece.substr(0, nPieceBytes));
        if (bStopped) return;
        std::memcpy(buffer.get() + nUsed, piece.data(), piece.size());
        nUsed += piece.size();
    };
    std::string_view texts[6];  // out of the loop: GetTexts sets all six, none is cleared first
    for (const auto& question : questions) {
        question->GetTexts(texts);
        FormatRecord(*question, texts, put);
        if (bStopped || (nUsed >= nPieceBytes && !handOn(false))) return;
    }
    handOn(true);
}

// The mark a file loaded with one keeps, or one the writer adds.
std::string_view MarkFor(bool bAddsMark) {
    return bAddsMark || CodePage::Current() == CodePage::Kind::Utf8WithBom
               ? CodePage::kByteOrderMark
               : std::string_view();
}

}  // namespace

bool AddsUtf8Mark(const std::vector<std::unique_ptr<CQuestion>>& questions) {
    if (CodePage::Current() != CodePage::Kind::Utf8) return false;
    // What the detector makes of the bytes depends on their order and on what the writer puts
    // for the texts, so it is run over them as they would be written.
    CodePage::Detector detector;
    FormatAfterMark(
        questions, std::string_view(),
        [&detector](std::string_view piece) {
            detector.Feed(piece);
            return !detector.IsSettledAsCp932();
        },
        kQuestionFilePieceBytes);
    return detector.SawNonAscii() && detector.Result() == CodePage::Kind::Cp932;
}

void FormatQuestionFile(const std::vector<std::unique_ptr<CQuestion>>& questions,
                        const ByteSink& sink, size_t nPieceBytes) {
    FormatAfterMark(questions, MarkFor(AddsUtf8Mark(questions)), sink, nPieceBytes);
}

std::error_code WriteQuestionFile(const char* pszPath,
                                  const std::vector<std::unique_ptr<CQuestion>>& questions) {
    const bool bAddsMark = AddsUtf8Mark(questions);
    const std::string_view mark = MarkFor(bAddsMark);
    const std::error_code error =
        WriteFileReplacing(pszPath, [&questions, mark](const ByteSink& sink) {
            FormatAfterMark(questions, mark, sink, kQuestionFilePieceBytes);
        });
    // From here the bank is one that was loaded with its mark, as the file now has one.
    if (!error && bAddsMark) CodePage::Use(CodePage::Kind::Utf8WithBom);
    return error;
}

CString EncodeTextField(const CString& text) {
    std::string out;
    EncodeText(text.view(), [&out](std::string_view piece) { out += piece; });
    return CString(std::move(out));
}
