#pragma once
// A cursor that walks a text token by token in one pass, splitting it exactly as ExtractToken
// and ExtractQuotedToken do when they are asked for token 0, 1, 2, … in turn.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

class TokenCursor {
public:
    // Tokens cut at chSeparator unless chEscape stands right before it, as ExtractToken cuts.
    TokenCursor(std::string_view text, char chSeparator, char chEscape);
    // The same with separators between the quotes not counted, as ExtractQuotedToken cuts: each
    // opening quote moves the token's start on by one byte, and a closing quote right before the
    // separator that ends the token is left out.
    TokenCursor(std::string_view text, char chSeparator, char chEscape, char chQuoteOpen,
                char chQuoteClose);

    // Moves to the next token; false when the text has no more (where the functions return 0).
    bool Next() { return Advance(false); }
    // Moves to the next token only when a separator ends it. False leaves the cursor before the
    // text's last token, which bytes still to come may continue: Rest has it.
    bool NextEnded() { return Advance(true); }
    // The bytes from the start of the token after the current one up to the text's end.
    std::string_view Rest() const { return m_text.substr(m_nNext); }

    // The current token's bytes as they stand in the text, escape bytes included.
    std::string_view Raw() const { return m_token; }
    // The current token as the functions give it, every escape byte left out: a view of the text
    // when the token holds none, else of scratch.
    std::string_view Token(std::string& scratch) {
        const auto nStart = static_cast<size_t>(m_token.data() - m_text.data());
        // One search serves every token up to the next escape byte.
        if (nStart < m_nEscapeFrom || nStart > m_nEscape) FindEscape(nStart);
        return m_nEscape >= nStart + m_token.size() ? m_token : WithoutEscape(scratch);
    }

private:
    bool Advance(bool bOnlyEnded);
    void FindEscape(size_t nFrom);
    std::string_view WithoutEscape(std::string& scratch) const;
    bool IsCountedSeparator(size_t p) const {
        return m_text[p] == m_chSeparator && (p == 0 || m_text[p - 1] != m_chEscape);
    }
    // The first counted separator at or after nFrom, or npos; for the quoted scan nStart moves
    // on with each opening quote.
    size_t FindPlainSeparator(size_t nFrom);
    size_t FindQuotedSeparator(size_t nFrom, size_t& nStart);
    std::string_view m_text;
    std::string_view m_token;
    size_t m_nNext = 0;  // where the next token starts
    // No escape byte lies in [m_nEscapeFrom, m_nEscape); m_nEscape is one or the text's end.
    size_t m_nEscapeFrom = std::string_view::npos;
    size_t m_nEscape = 0;
    bool m_bDone = false;
    bool m_bQuoted = false;
    char m_chSeparator;
    char m_chEscape;
    char m_chQuoteOpen = 0;
    char m_chQuoteClose = 0;
};

// The walk is inline: a reader takes every token of its file through it.

inline size_t TokenCursor::FindPlainSeparator(size_t nFrom) {
    // One separator byte to look for: memchr's own wide scan is the quickest.
    while (nFrom < m_text.size()) {
        const void* found =
            std::memchr(m_text.data() + nFrom, m_chSeparator, m_text.size() - nFrom);
        if (found == nullptr) break;
        const auto p = static_cast<size_t>(static_cast<const char*>(found) - m_text.data());
        if (IsCountedSeparator(p)) return p;
        nFrom = p + 1;
    }
    return std::string_view::npos;
}

inline size_t TokenCursor::FindQuotedSeparator(size_t nFrom, size_t& nStart) {
    // Every token starts outside quotes: a counted separator is only ever met outside.
    for (size_t p = nFrom; p < m_text.size(); ++p) {
        if (m_text[p] == m_chQuoteOpen) {
            ++nStart;
            // Inside, nothing counts up to the closing quote, which is then tested as outside.
            const void* close =
                std::memchr(m_text.data() + p + 1, m_chQuoteClose, m_text.size() - p - 1);
            if (close == nullptr) break;
            p = static_cast<size_t>(static_cast<const char*>(close) - m_text.data());
        }
        if (IsCountedSeparator(p)) return p;
    }
    return std::string_view::npos;
}

inline bool TokenCursor::Advance(bool bOnlyEnded) {
    // An empty text has no token at all, not even an empty one.
    if (m_bDone || m_text.empty()) return false;
    size_t nStart = m_nNext;
    const size_t nSeparator =
        m_bQuoted ? FindQuotedSeparator(nStart, nStart) : FindPlainSeparator(nStart);
    size_t nEnd = nSeparator;
    if (nSeparator == std::string_view::npos) {
        if (bOnlyEnded) return false;
        m_bDone = true;
        nEnd = m_text.size();  // a closing quote at the text's end stays
    } else {
        m_nNext = nSeparator + 1;
        if (m_bQuoted && nSeparator != 0 && m_text[nSeparator - 1] == m_chQuoteClose) --nEnd;
    }
    m_token = std::string_view(m_text.data() + nEnd, 0);
    if (nStart < nEnd) m_token = std::string_view(m_text.data() + nStart, nEnd - nStart);
    return true;
}
