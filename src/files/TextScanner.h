#pragma once
// The delimited text scanner shared by every file reader: the n-th token of a text cut at a
// separator byte that an escape byte can protect, optionally with quoted parts.

#include "text/CString.h"

// Token nIndex (0 or less means 0) of pText[0, nLength). A separator counts unless the byte
// before it is chEscape; every chEscape byte is left out of the token. Returns 1 with the token
// in out, or 0 with out empty when the token does not exist. Scans from the start each call.
int ExtractToken(CString& out, const char* pText, int nLength, int nIndex, char chSeparator,
                 char chEscape);

// As ExtractToken, but separators between chQuoteOpen and chQuoteClose do not count; each
// opening quote moves the token's start on by one byte, and a closing quote directly before the
// separator that ends the token is left out.
int ExtractQuotedToken(CString& out, const char* pText, int nLength, int nIndex, char chSeparator,
                       char chEscape, char chQuoteOpen, char chQuoteClose);
