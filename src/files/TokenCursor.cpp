/*
 * Sets up the cursor and takes escape bytes out of its tokens. FindEscape remembers a stretch of
 * text known to hold no escape byte, so that Token copies only when one lies in the current token.
 * The cursor keeps a view, so the text must outlive it.
 */
#include "files/TokenCursor.h"

#include <algorithm>
#include <cstring>

namespace {

// The first position at or after nFrom that holds ch, or the text's size.
size_t FindByte(std::string_view text, size_t nFrom, char ch) {
    const void* found = std::memchr(text.data() + nFrom, ch, text.size() - nFrom);
    return found ? static_cast<size_t>(static_cast<const char*>(found) - text.data()) : text.size();
}

}  // namespace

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

void TokenCursor::FindEscape(size_t nFrom) {
    m_nEscapeFrom = nFrom;
    m_nEscape = FindByte(m_text, nFrom, m_chEscape);
}

std::string_view TokenCursor::WithoutEscape(std::string& scratch) const {
    scratch.clear();
    // An escape as the last byte makes nFrom equal the size: one more turn appends nothing and
    // ends the loop.
    for (size_t nFrom = 0; nFrom <= m_token.size();) {
        const size_t nStop = std::min(m_token.find(m_chEscape, nFrom), m_token.size());
        scratch.append(m_token, nFrom, nStop - nFrom);
        nFrom = nStop + 1;
    }
    return scratch;
}
