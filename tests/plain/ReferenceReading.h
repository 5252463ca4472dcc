#pragma once
// The question file and the score log read the slow, plain way: each record and field fetched
// from the start with the token-by-index functions; and a file's code page found by decoding it.
// What the one-pass readers must match.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bank/CQuestion.h"
#include "files/NumberField.h"
#include "files/TextScanner.h"
#include "text/CodePage.h"

namespace merix_reference {

// Whether a record's quotes pair up as the writer puts them, character by character: a quote
// opens only where a field starts, is closed before the record ends (or by the text's last
// byte, left out), and is followed by a comma, the record's end or its last byte, a CR.
inline bool QuotesPairUp(std::string_view record, bool bClosedAtEnd) {
    size_t i = 0;
    while (i <= record.size()) {
        // At a field's start.
        if (i < record.size() && record[i] == '"') {
            const size_t nClose = record.find('"', i + 1);
            if (nClose == std::string_view::npos) return bClosedAtEnd;
            i = nClose + 1;
            const std::string_view after = record.substr(i);
            if (after.empty() || after == "\r") return true;
            if (after[0] != ',') return false;
        }
        // On to the comma that ends the field, none of its bytes a quote.
        for (; i < record.size() && !(record[i] == ',' && (i == 0 || record[i - 1] != '\n')); ++i) {
            if (record[i] == '"') return false;
        }
        ++i;
    }
    return true;
}

struct Reading {
    std::vector<std::unique_ptr<CQuestion>> questions;
    std::vector<size_t> unpairedLines;  // every one, not only the first five
};

// A byte order mark at the start is passed over, as at loading.
inline Reading Read(std::string_view bytes, bool bSplitAtCr = true) {
    std::string_view text = bytes;
    if (bSplitAtCr && text.substr(0, CodePage::kByteOrderMark.size()) == CodePage::kByteOrderMark)
        text.remove_prefix(CodePage::kByteOrderMark.size());
    // Without a line feed, each carriage return ends a line, if every record then pairs its
    // quotes.
    if (bSplitAtCr && text.find('\n') == std::string_view::npos &&
        text.find('\r') != std::string_view::npos) {
        std::string lines;
        for (const char ch : text) {
            lines += ch;
            if (ch == '\r') lines += '\n';
        }
        Reading split = Read(lines, false);
        if (split.unpairedLines.empty()) return split;
    }
    // Where each record starts: the text's start, and after each line feed no plus precedes.
    const auto startsOf = [&text](size_t nLength) {
        std::vector<size_t> starts{0};
        for (size_t p = 0; p < nLength; ++p)
            if (text[p] == '\n' && (p == 0 || text[p - 1] != '+')) starts.push_back(p + 1);
        return starts;
    };
    // The last byte is data unless it is a line feed or a quote that closes the last record's.
    int nLength = static_cast<int>(text.size());
    bool bClosedAtEnd = false;
    if (!text.empty() && text.back() == '\n') {
        --nLength;
    } else if (!text.empty() && text.back() == '"') {
        const size_t nLast = startsOf(text.size() - 1).back();
        const std::string_view lastRecord = text.substr(nLast, text.size() - 1 - nLast);
        bClosedAtEnd = std::count(lastRecord.begin(), lastRecord.end(), '"') % 2 == 1;
        if (bClosedAtEnd) --nLength;
    }
    const std::vector<size_t> starts = startsOf(static_cast<size_t>(std::max(nLength, 0)));
    Reading reading;
    CString record;
    for (int i = 0; ExtractToken(record, text.data(), nLength, i, '\n', '+') == 1; ++i) {
        const bool bLast = static_cast<size_t>(i) + 1 == starts.size();
        if (!QuotesPairUp(record.view(), bLast && bClosedAtEnd)) {
            const size_t nStart = starts[static_cast<size_t>(i)];
            reading.unpairedLines.push_back(
                1 + static_cast<size_t>(std::count(text.begin(), text.begin() + nStart, '\n')));
        }
        CString field[9];
        for (int f = 0; f < 9; ++f)
            ExtractQuotedToken(field[f], record.GetString(), record.GetLength(), f, ',', '\n', '"',
                               '"');
        std::string comment = field[6].str();
        if (comment.size() >= 2 && comment[comment.size() - 2] == '"') {
            comment.erase(comment.size() - 2, 1);
            field[6] = CString(std::move(comment));
        }
        reading.questions.push_back(std::make_unique<CQuestion>(
            field[0], field[1], field[2], field[3], field[4], NumberFieldValue(field[5]), field[6],
            NumberFieldValue(field[7]), NumberFieldValue(field[8])));
    }
    return reading;
}

inline std::vector<std::unique_ptr<CQuestion>> Questions(std::string_view bytes) {
    return Read(bytes).questions;
}

// What the bytes are written in, each character decoded in full and its code point checked:
// overlong forms, surrogates and code points above U+10FFFF are not UTF-8. A byte that starts no
// well-formed character is one ill-formed sequence, and the next byte is looked at afresh.
inline CodePage::Kind CodePageOf(std::string_view text) {
    if (text.substr(0, CodePage::kByteOrderMark.size()) == CodePage::kByteOrderMark)
        return CodePage::Kind::Utf8WithBom;
    long nValid = 0;
    long nInvalid = 0;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const size_t nLength = lead >= 0xF8   ? 0
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC0 ? 2
                                              : 0;
        bool bValid = nLength != 0 && i + nLength <= text.size();
        unsigned long codePoint = lead & (0x7Fu >> nLength);
        for (size_t k = 1; bValid && k < nLength; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            bValid = (next & 0xC0) == 0x80;
            codePoint = codePoint << 6 | (next & 0x3Fu);
        }
        static const unsigned long kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        bValid = bValid && codePoint >= kLeast[nLength] && codePoint <= 0x10FFFF &&
                 (codePoint < 0xD800 || codePoint > 0xDFFF);
        if (bValid) {
            ++nValid;
            i += nLength;
            continue;
        }
        ++nInvalid;
        ++i;
        if (nInvalid > CodePage::Detector::kInvalidLimit && nInvalid * 4 > nValid)
            return CodePage::Kind::Cp932;
    }
    return nValid >= 2 && nInvalid * 4 <= nValid ? CodePage::Kind::Utf8 : CodePage::Kind::Cp932;
}

inline bool SameQuestion(const CQuestion& a, const CQuestion& b) {
    return a.m_strQuestion == b.m_strQuestion && a.m_strChoice[0] == b.m_strChoice[0] &&
           a.m_strChoice[1] == b.m_strChoice[1] && a.m_strChoice[2] == b.m_strChoice[2] &&
           a.m_strChoice[3] == b.m_strChoice[3] && a.m_nAnswer == b.m_nAnswer &&
           a.m_strComment == b.m_strComment && a.m_nAnswered == b.m_nAnswered &&
           a.m_nCorrect == b.m_nCorrect;
}

inline void ScoreLog(std::string_view bytes, int (&history)[100], int& nRateCount) {
    const std::string_view text = bytes;
    const int nLength = static_cast<int>(text.size()) - 1;
    CString line;
    ExtractToken(line, text.data(), nLength, 0, '\n', '/');
    nRateCount = NumberFieldValue(line);
    for (int i = 0; i < 100; ++i) {
        ExtractToken(line, text.data(), nLength, i + 1, '\n', '/');
        history[i] = NumberFieldValue(line);
    }
    nRateCount = ((nRateCount % 100) + 100) % 100;
}

}  // namespace merix_reference
