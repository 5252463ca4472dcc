#include "text/CString.h"

#include <algorithm>
#include <cstdio>

void CString::Format(const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::FormatV(const char* pszFormat, va_list args) {
    // Built into a separate buffer first, because an argument may point into this text.
    va_list sizing;
    va_copy(sizing, args);
    const int n = std::vsnprintf(nullptr, 0, pszFormat, sizing);
    va_end(sizing);
    if (n < 0) {
        Empty();
        return;
    }
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), pszFormat, args);
    out.resize(static_cast<size_t>(n));
    *this = CString(std::move(out));
}

CString CString::Sharing(const std::shared_ptr<const void>& owner, const char* p, size_t nLength) {
    CString text;
    if (nLength == 0) return text;
    text.m_shared = std::shared_ptr<const char>(owner, p);
    text.m_nShared = nLength;
    return text;
}

void CString::OwnBytes() const {
    m_p = std::make_shared<std::string>(view());
    m_shared.reset();
}

int CString::Find(char ch, int nStart) const {
    if (nStart < 0 || nStart > GetLength()) return -1;
    const size_t pos = view().find(ch, static_cast<size_t>(nStart));
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const char* pszSub, int nStart) const {
    if (nStart < 0 || nStart > GetLength()) return -1;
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
    if (nCount < 0 || nCount > nRest) nCount = nRest;
    return CString(
        std::string(view().substr(static_cast<size_t>(nFirst), static_cast<size_t>(nCount))));
}

void CString::SetTo(std::string_view text, std::string_view prefix) {
    const std::string_view now = view();
    if (now.size() == prefix.size() + text.size() && now.compare(0, prefix.size(), prefix) == 0 &&
        now.compare(prefix.size(), text.size(), text) == 0)
        return;
    std::string joined;
    joined.reserve(prefix.size() + text.size());
    joined.append(prefix).append(text);
    *this = CString(std::move(joined));
}
