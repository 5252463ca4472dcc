#pragma once
// Conversion between the program's ANSI code page and Unicode, used wherever text meets a control.

#include <string>
#include <string_view>

#include "text/CString.h"

namespace CodePage {

// CP932 (Shift-JIS) is the program's own; a question file in UTF-8 switches the whole program
// to UTF-8 until another file is loaded. A file that began with a byte order mark is written
// with one again.
enum class Kind { Cp932, Utf8, Utf8WithBom };

Kind Current();
void Use(Kind kind);
bool IsUtf8();

// UTF-8's byte order mark.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What a question file's bytes are written in: UTF-8 when they start with its byte order mark;
// else UTF-8 when they hold at least two well-formed multi-byte characters and at most one
// ill-formed sequence for every four of them; CP932 otherwise. A file is CP932 as soon as more
// than kInvalidLimit ill-formed sequences have been met while they are more than a quarter of
// the well-formed ones: its rest need not be looked at. An ill-formed sequence is a byte that
// starts no well-formed character and is no part of one, counted byte by byte. Every byte is
// text, a byte 0 included.
Kind Detect(std::string_view fileBytes);

// Detect for bytes that arrive in blocks of any size.
class Detector {
public:
    static constexpr long kInvalidLimit = 64;

    void Feed(std::string_view block);
    Kind Result() const;
    // Whether so many ill-formed sequences came that the result is CP932 whatever follows.
    bool IsSettledAsCp932() const { return m_bCp932; }
    // Whether a byte above 0x7F came.
    bool SawNonAscii() const { return m_nValid > 0 || m_nInvalid > 0 || m_nContinuations > 0; }

private:
    // Counts one or more ill-formed sequences, and settles the file as CP932 when they are many.
    void CountInvalid(long nCount);

    std::string m_head;        // the text's first bytes, for the byte order mark
    int m_nContinuations = 0;  // bytes still to come of the character under way
    int m_nAccepted = 0;       // of that character, the continuation bytes already seen
    unsigned char m_nextLow = 0x80;
    unsigned char m_nextHigh = 0xBF;
    long m_nValid = 0;      // well-formed multi-byte characters
    long m_nInvalid = 0;    // ill-formed sequences
    bool m_bCp932 = false;  // settled: too many ill-formed sequences
};

// Bytes that do not decode become '?', characters the code page cannot hold become '?'; in
// ToWide a byte 0 becomes '?' too, as a control cannot hold it.
std::wstring ToWide(const CString& text);
CString FromWide(std::wstring_view text);
CString FromUtf8(std::string_view utf8);
std::string ToUtf8(const CString& text);

}  // namespace CodePage
