/*
 * Finds the n-th token by passing n counted separators from the text's start, then looking for the
 * separator or text end that closes it. The bounds are set on the raw bytes, and escapes are
 * dropped only while copying, so the separator test can still see them. The quoted scan adds a
 * QuoteState, which must step over every byte in order.
 */
#include "files/TextScanner.h"

#include <string>
#include <utility>

namespace {

// Only one byte back is looked at, so a doubled escape still protects: with separator ; and escape
// / the text a//;b is one token, a;b.
bool IsCountedSeparator(const char* pText, int p, char chSeparator, char chEscape) {
    return pText[p] == chSeparator && (p == 0 || pText[p - 1] != chEscape);
}

void CopyWithoutEscape(CString& out, const char* pText, int nStart, int nEnd, char chEscape) {
    std::string s;
    for (int p = nStart; p < nEnd; ++p) {
        if (pText[p] != chEscape) s += pText[p];
    }
    out = CString(std::move(s));
}

// Carries the outside/inside state of the quoted scan from byte to byte.
struct QuoteState {
    bool bInside = false;

    // Steps over byte p; true when it is a counted separator. bOpened tells that it opened a
    // quoted part.
    bool Step(const char* pText, int p, char chSeparator, char chEscape, char chQuoteOpen,
              char chQuoteClose, bool& bOpened) {
        bOpened = false;
        const char ch = pText[p];
        if (bInside) {
            if (ch != chQuoteClose) return false;
            bInside = false;  // the closing quote is then tested like any outside byte
        } else if (ch == chQuoteOpen) {
            bInside = true;
            bOpened = true;
            return false;
        }
        return IsCountedSeparator(pText, p, chSeparator, chEscape);
    }
};

}  // namespace

int ExtractToken(CString& out, const char* pText, int nLength, int nIndex, char chSeparator,
                 char chEscape) {
    out.Empty();
    if (pText == nullptr || nLength <= 0) return 0;

    int k = nIndex > 0 ? nIndex : 0;
    int p = 0;
    while (p < nLength && k > 0) {
        if (IsCountedSeparator(pText, p, chSeparator, chEscape)) --k;
        ++p;
    }
    // A separator at the very end leaves k at 0 and p at nLength: in a,b, token 2 exists and is
    // empty, token 3 does not.
    if (k > 0) return 0;

    const int nStart = p;
    int nEnd = nStart;
    while (nEnd < nLength && !IsCountedSeparator(pText, nEnd, chSeparator, chEscape)) ++nEnd;
    CopyWithoutEscape(out, pText, nStart, nEnd, chEscape);
    return 1;
}

int ExtractQuotedToken(CString& out, const char* pText, int nLength, int nIndex, char chSeparator,
                       char chEscape, char chQuoteOpen, char chQuoteClose) {
    out.Empty();
    if (pText == nullptr || nLength <= 0) return 0;

    QuoteState state;
    bool bOpened = false;
    int k = nIndex > 0 ? nIndex : 0;
    int p = 0;
    while (p < nLength && k > 0) {
        if (state.Step(pText, p, chSeparator, chEscape, chQuoteOpen, chQuoteClose, bOpened)) --k;
        ++p;
    }
    if (k > 0) return 0;

    // The start moves by the number of opening quotes, wherever they stand: x"a", gives "a because
    // the x is the byte that falls off.
    int nStart = p;
    // Without an ending separator the closing quote stays: the text "ab" gives ab".
    int nEnd = nLength;
    for (; p < nLength; ++p) {
        if (state.Step(pText, p, chSeparator, chEscape, chQuoteOpen, chQuoteClose, bOpened)) {
            nEnd = (p != 0 && pText[p - 1] == chQuoteClose) ? p - 1 : p;
            break;
        }
        if (bOpened) ++nStart;
    }
    CopyWithoutEscape(out, pText, nStart, nEnd, chEscape);
    return 1;
}
