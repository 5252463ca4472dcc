/*
 * Marks where separators and quotes stand in a text, 64 bytes to a window and one bit to a byte,
 * and finds and strips escape bytes. LoadWindow fills the three masks with the same bits whether
 * it compares sixteen bytes at a time or one. They hold plain matches: a separator that an escape
 * byte protects is marked too. The cursor keeps only a view, so the text must outlive it.
 */
#include "bank/TokenCursor.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr size_t kWindow = 64;

// One bit per byte of the 16 at p that equals ch.
#if defined(__SSE2__)
std::uint64_t Matches(__m128i chunk, char ch) {
    // Widened to 64 bits on return, so that LoadWindow's shift by up to 48 loses no bit.
    return static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(ch))));
}
#endif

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

void TokenCursor::LoadWindow(size_t nBase) {
    m_nWindow = nBase;
    m_separators = m_quoteOpens = m_quoteCloses = 0;
    const size_t nBytes = std::min(kWindow, m_text.size() - nBase);
    const char* const p = m_text.data() + nBase;
#if defined(__SSE2__)
    for (size_t i = 0; i < nBytes; i += 16) {
        __m128i chunk;
        if (i + sizeof chunk <= nBytes) {
            std::memcpy(&chunk, p + i, sizeof chunk);
        } else {
            // The text's last group is copied out, so that nothing past its end is read.
            char group[sizeof chunk] = {};
            std::memcpy(group, p + i, nBytes - i);
            std::memcpy(&chunk, group, sizeof chunk);
        }
        m_separators |= Matches(chunk, m_chSeparator) << i;
        // The flag decides, not the quote characters: without quotes these are 0, and a byte 0 in
        // the text would match them.
        if (m_bQuoted) {
            m_quoteOpens |= Matches(chunk, m_chQuoteOpen) << i;
            if (m_chQuoteClose != m_chQuoteOpen)
                m_quoteCloses |= Matches(chunk, m_chQuoteClose) << i;
        }
    }
    if (m_chQuoteClose == m_chQuoteOpen) m_quoteCloses = m_quoteOpens;
    if (nBytes < kWindow) {
        // Drops matches in the zero padding, which a separator of 0 would hit: 5 bytes give 31,
        // keeping bits 0 to 4. A full window must not come here, as a shift by 64 is undefined.
        const std::uint64_t inText = (std::uint64_t{1} << nBytes) - 1;
        m_separators &= inText;
        m_quoteOpens &= inText;
        m_quoteCloses &= inText;
    }
#else
    for (size_t i = 0; i < nBytes; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        if (p[i] == m_chSeparator) m_separators |= bit;
        if (m_bQuoted && p[i] == m_chQuoteOpen) m_quoteOpens |= bit;
        if (m_bQuoted && p[i] == m_chQuoteClose) m_quoteCloses |= bit;
    }
#endif
}

void TokenCursor::FindEscape(size_t nFrom) {
    m_nEscapeFrom = nFrom;
    m_nEscape = FindByte(m_text, nFrom, m_chEscape);
}

std::string_view TokenCursor::WithoutEscape(std::string& scratch) const {
    scratch.clear();
    for (const char ch : m_token) {
        // Drops every escape byte, whatever follows it: with '+' as escape, "a+b" becomes "ab".
        if (ch != m_chEscape) scratch += ch;
    }
    return scratch;
}
