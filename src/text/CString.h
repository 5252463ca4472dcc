#pragma once
// Byte string in the ANSI code page: the text type of the whole program, window-free.

#include <cstdarg>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// Copies share one buffer until one of them is changed, as the platform's strings do: a text of
// many megabytes passes between the bank, the pages and their controls without being copied. A
// string may also share a part of a buffer that another owner keeps, such as a question's block
// of texts.
//
// One representation: the text is a run of bytes in a shared buffer that no one changes while it
// is shared. Reading a string (const) never changes what it points at, so a view or a pointer
// taken from it stays good until the string itself is changed or destroyed; a view of a
// temporary string does not compile.
class CString {
public:
    CString() = default;
    CString(const char* psz)  // NOLINT(google-explicit-constructor)
        : CString(psz ? std::string(psz) : std::string()) {}
    CString(const char* p, int nLength)
        : CString(nLength > 0 ? std::string(p, static_cast<size_t>(nLength)) : std::string()) {}
    explicit CString(std::string s);
    // The nLength bytes at p, inside the buffer owner; p[nLength] is a byte 0. The owner's other
    // holders keep the buffer unchanged while they hold it.
    static CString Sharing(std::shared_ptr<std::string> owner, const char* p, size_t nLength);

    int GetLength() const { return static_cast<int>(m_nLength); }
    bool IsEmpty() const { return m_nLength == 0; }
    void Empty() { *this = CString(); }
    char GetAt(int i) const { return view()[static_cast<size_t>(i)]; }
    char operator[](int i) const { return GetAt(i); }

    // Ended by a byte 0, which need not be the first.
    operator const char*() const& { return GetString(); }  // NOLINT(google-explicit-constructor)
    const char* GetString() const& { return m_pBuffer ? m_pBuffer->c_str() + m_nFirst : ""; }
    // The bytes, never copied.
    std::string_view view() const& { return {GetString(), m_nLength}; }
    // The bytes would go with the temporary string.
    std::string_view view() const&& = delete;
    // A copy of the bytes.
    std::string str() const { return std::string(view()); }

    CString& operator=(const char* psz) {
        *this = CString(psz);
        return *this;
    }
    CString& operator+=(const CString& s) { return Append(s.view()); }
    CString& operator+=(const char* psz) { return psz ? Append(psz) : *this; }
    CString& operator+=(char ch) { return Append(std::string_view(&ch, 1)); }
    friend CString operator+(CString a, const CString& b) { return a += b; }
    friend CString operator+(CString a, const char* b) { return a += b; }
    CString& Append(std::string_view bytes);

    // Becomes prefix followed by text. A text that reads so already keeps its buffer: showing a
    // long text again neither copies it nor takes more memory.
    void SetTo(std::string_view text, std::string_view prefix = {});

    // printf-style; the arguments may include this string itself.
    void Format(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* pszFormat, va_list args);

    int Find(char ch, int nStart = 0) const;
    int Find(const char* pszSub, int nStart = 0) const;
    CString Left(int nCount) const;
    CString Mid(int nFirst, int nCount = -1) const;

    friend bool operator==(const CString& a, const CString& b) {
        const std::string_view va = a.view(), vb = b.view();
        return (va.data() == vb.data() && va.size() == vb.size()) || va == vb;
    }
    friend bool operator==(const CString& a, const char* b) { return a.view() == (b ? b : ""); }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) { return a.view() < b.view(); }

private:
    // The text: m_nLength bytes from m_nFirst of *m_pBuffer, a byte 0 after them; no buffer
    // while empty.
    std::shared_ptr<std::string> m_pBuffer;
    size_t m_nFirst = 0;
    size_t m_nLength = 0;
};
