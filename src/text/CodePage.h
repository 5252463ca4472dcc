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

// What a question file's bytes are written in: UTF-8 when they start with its byte order mark,
// or are valid UTF-8 holding at least one byte above 0x7F; CP932 otherwise. Only the text before
// the first byte 0 counts, as the readers stop there.
Kind Detect(std::string_view fileBytes);

// Detect for bytes that arrive in blocks of any size.
class Detector {
public:
    void Feed(std::string_view block);
    // Feed for bytes already cut at the first byte 0: text holds none, and bEnds tells that one
    // came right after it.
    void FeedText(std::string_view text, bool bEnds);
    Kind Result() const;

private:
    std::string m_head;        // the text's first bytes, for the byte order mark
    int m_nContinuations = 0;  // bytes still to come of the character under way
    unsigned char m_nextLow = 0x80;
    unsigned char m_nextHigh = 0xBF;
    bool m_bNonAscii = false;
    bool m_bInvalid = false;
    bool m_bEnded = false;  // a byte 0 has ended the text
};

// Bytes that do not decode become '?', characters the code page cannot hold become '?'.
std::wstring ToWide(const CString& text);
CString FromWide(std::wstring_view text);
CString FromUtf8(std::string_view utf8);
std::string ToUtf8(const CString& text);

}  // namespace CodePage
