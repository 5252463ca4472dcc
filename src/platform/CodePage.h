#pragma once
// Conversion between the program's ANSI code page and Unicode, used wherever text meets a control.

#include <string>
#include <string_view>

#include "platform/CString.h"

namespace CodePage {

// The code page's iconv name: CP932 unless MERIX_CODEPAGE names another.
const std::string& Name();

// Bytes that do not decode become '?', characters the code page cannot hold become '?'.
std::wstring ToWide(const CString& text);
CString FromWide(std::wstring_view text);
CString FromUtf8(std::string_view utf8);
std::string ToUtf8(const CString& text);

}  // namespace CodePage
