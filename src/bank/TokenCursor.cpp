#include "bank/TokenCursor.h"

#include <cstring>

TokenCursor::TokenCursor(std::string_view text, char chSeparator, char chEscape)
    : m_text(text), m_chSeparator(chSeparator), m_chEscape(chEscape) {}

TokenCursor::TokenCursor(std::string_view text, char chSeparator, char chEscape, char chQuoteOpen,
                         char chQuoteClose)
    : m_text(text),
      m_bQuoted(true),
      m_chSeparator(chSeparator),
      m_chEscape(chEscape),
      m_chQuoteOpen(chQuoteOpen),
      m_chQuoteClose(chQuoteClose) {}

size_t TokenCursor::FindPlainSeparator(size_t nFrom) const {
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

size_t TokenCursor::FindQuotedSeparator(size_t nFrom, size_t& nStart) const {
    // Every token starts outside quotes: a counted separator is only ever met outside.
    for (size_t p = nFrom; p < m_text.size(); ++p) {
        const char ch = m_text[p];
        if (ch == m_chQuoteOpen) {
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

bool TokenCursor::Advance(bool bOnlyEnded) {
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
    m_token = nStart < nEnd ? m_text.substr(nStart, nEnd - nStart) : m_text.substr(nEnd, 0);
    return true;
}

std::string_view TokenCursor::Token(std::string& scratch) {
    const auto nStart = static_cast<size_t>(m_token.data() - m_text.data());
    const size_t nEnd = nStart + m_token.size();
    // One search serves every token up to the next escape byte.
    if (nStart < m_nEscapeFrom || nStart > m_nEscape) {
        const size_t nFound = m_text.find(m_chEscape, nStart);
        m_nEscapeFrom = nStart;
        m_nEscape = nFound == std::string_view::npos ? m_text.size() : nFound;
    }
    if (m_nEscape >= nEnd) return m_token;
    scratch.clear();
    for (const char ch : m_token) {
        if (ch != m_chEscape) scratch += ch;
    }
    return scratch;
}
