#pragma once
// Byte string in the ANSI code page: the text type of the whole program, window-free.

#include <cstdarg>
#include <memory>
#include <string>
#include <string_view>

// Copies share one buffer until one of them is changed, as the platform's strings do: a text of
// many megabytes passes between the bank, the pages and their controls without being copied.
class CString {
public:
    CString() = default;
    CString(const char* psz)  // NOLINT(google-explicit-constructor)
        : m_p(psz && *psz ? std::make_shared<std::string>(psz) : nullptr) {}
    CString(const char* p, int nLength)
        : m_p(nLength > 0 ? std::make_shared<std::string>(p, static_cast<size_t>(nLength))
                          : nullptr) {}
    explicit CString(std::string s)
        : m_p(s.empty() ? nullptr : std::make_shared<std::string>(std::move(s))) {}

    int GetLength() const { return static_cast<int>(str().size()); }
    bool IsEmpty() const { return str().empty(); }
    void Empty() { m_p.reset(); }
    char GetAt(int i) const { return str()[static_cast<size_t>(i)]; }
    char operator[](int i) const { return GetAt(i); }

    operator const char*() const { return str().c_str(); }  // NOLINT(google-explicit-constructor)
    const char* GetString() const { return str().c_str(); }
    const std::string& str() const { return m_p ? *m_p : Nothing(); }
    // For changing the text in place: the text no longer shares its buffer.
    std::string& str() {
        if (!m_p)
            m_p = std::make_shared<std::string>();
        else if (m_p.use_count() > 1)
            m_p = std::make_shared<std::string>(*m_p);
        return *m_p;
    }

    CString& operator=(const char* psz) {
        *this = CString(psz);
        return *this;
    }
    CString& operator+=(const CString& s) {
        if (!s.IsEmpty()) str() += s.str();
        return *this;
    }
    CString& operator+=(const char* psz) {
        if (psz && *psz) str() += psz;
        return *this;
    }
    CString& operator+=(char ch) {
        str() += ch;
        return *this;
    }
    friend CString operator+(CString a, const CString& b) { return a += b; }
    friend CString operator+(CString a, const char* b) { return a += b; }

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
        return a.m_p == b.m_p || a.str() == b.str();
    }
    friend bool operator==(const CString& a, const char* b) { return a.str() == (b ? b : ""); }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) { return a.str() < b.str(); }

private:
    static const std::string& Nothing() {
        static const std::string empty;
        return empty;
    }

    std::shared_ptr<std::string> m_p;  // null while empty
};
