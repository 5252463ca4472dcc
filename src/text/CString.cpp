/*
 * A CString is a range, given by first byte and length, within a reference-counted buffer, so
 * several texts can share one. Changing a text normally builds a new buffer and assigns it, which
 * leaves the other sharers as they were; only Append may grow a buffer in place, when nobody else
 * holds it. Searches and substrings work on the range, not the whole buffer.
 */
#include "text/CString.h"

#include <algorithm>
#include <cstdio>
#include <utility>

CString::CString(std::string s) {
    if (s.empty()) return;
    m_nLength = s.size();
    m_pBuffer = std::make_shared<std::string>(std::move(s));
}

// p must point into owner's bytes. With p at owner's data + 4 and a length of 3, the text covers
// bytes 4 to 6; the offset is taken before owner is moved away.
CString CString::Sharing(std::shared_ptr<std::string> owner, const char* p, size_t nLength) {
    CString text;
    if (nLength == 0 || !owner) return text;
    text.m_nFirst = static_cast<size_t>(p - owner->data());
    text.m_nLength = nLength;
    text.m_pBuffer = std::move(owner);
    return text;
}

CString& CString::Append(std::string_view bytes) {
    if (bytes.empty()) return *this;
    // Grown in place only where no one else reads the buffer and it holds this text alone (the
    // bytes may be its own: the string's append takes them before it lets its room go).
    if (m_pBuffer && m_pBuffer.use_count() == 1 && m_nFirst == 0 &&
        m_nLength == m_pBuffer->size()) {
        m_pBuffer->append(bytes);
        m_nLength = m_pBuffer->size();
        return *this;
    }
    std::string joined;
    joined.reserve(m_nLength + bytes.size());
    joined.append(view()).append(bytes);
    return *this = CString(std::move(joined));
}

void CString::Format(const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::FormatV(const char* pszFormat, va_list args) {
    // Built into a separate buffer first, because an argument may point into this text.
    va_list sizing;
    // The first vsnprintf only measures and uses up its argument list, so the second needs args
    // untouched.
    va_copy(sizing, args);
    // The analyser does not always see va_copy set sizing up.
    // NOLINTNEXTLINE(clang-analyzer-valist.Uninitialized)
    const int n = std::vsnprintf(nullptr, 0, pszFormat, sizing);
    va_end(sizing);
    if (n < 0) {
        Empty();
        return;
    }
    // One byte extra for the terminating null, dropped again below: "%d" with 42 gives n = 2, a
    // buffer of 3 and a text of 2.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), pszFormat, args);
    out.resize(static_cast<size_t>(n));
    *this = CString(std::move(out));
}

int CString::Find(char ch, int nStart) const {
    if (nStart < 0 || nStart > GetLength()) return -1;
    const size_t pos = view().find(ch, static_cast<size_t>(nStart));
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const char* pszSub, int nStart) const {
    if (nStart < 0 || nStart > GetLength()) return -1;
    // An empty pszSub is found at nStart itself, even at the very end of the text.
    const size_t pos = view().find(pszSub, static_cast<size_t>(nStart));
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

CString CString::Left(int nCount) const {
    return CString(
        std::string(view().substr(0, static_cast<size_t>(std::clamp(nCount, 0, GetLength())))));
}

CString CString::Mid(int nFirst, int nCount) const {
    nFirst = std::clamp(nFirst, 0, GetLength());
    const int nRest = GetLength() - nFirst;
    // A negative count means the rest: Mid(2, -1) and Mid(2, 10) of "abcde" both give "cde".
    if (nCount < 0 || nCount > nRest) nCount = nRest;
    return CString(
        std::string(view().substr(static_cast<size_t>(nFirst), static_cast<size_t>(nCount))));
}

void CString::SetTo(std::string_view text, std::string_view prefix) {
    const std::string_view now = view();
    // Text that already equals prefix + text keeps its buffer, and so its sharing, without an
    // allocation.
    if (now.size() == prefix.size() + text.size() && now.compare(0, prefix.size(), prefix) == 0 &&
        now.compare(prefix.size(), text.size(), text) == 0)
        return;
    std::string joined;
    joined.reserve(prefix.size() + text.size());
    joined.append(prefix).append(text);
    *this = CString(std::move(joined));
}
