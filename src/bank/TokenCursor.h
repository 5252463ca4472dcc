#pragma once
// A cursor that walks a text token by token in one pass, splitting it exactly as ExtractToken
// and ExtractQuotedToken do when they are asked for token 0, 1, 2, … in turn.

#include <cstddef>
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
    std::string_view Token(std::string& scratch);

private:
    bool Advance(bool bOnlyEnded);
    bool IsCountedSeparator(size_t p) const {
        return m_text[p] == m_chSeparator && (p == 0 || m_text[p - 1] != m_chEscape);
    }
    // The first counted separator at or after nFrom, or npos; for the quoted scan nStart moves
    // on with each opening quote.
    size_t FindPlainSeparator(size_t nFrom) const;
    size_t FindQuotedSeparator(size_t nFrom, size_t& nStart) const;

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
