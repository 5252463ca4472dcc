#pragma once
// Byte string in the ANSI code page: the text type of the whole program, window-free.

#include <cstdarg>
#include <memory>
#include <string>
#include <string_view>

// Copies share one buffer until one of them is changed, as the platform's strings do: a text of
// many megabytes passes between the bank, the pages and their controls without being copied. A
// string may also share bytes that another owner keeps, such as a question's block of texts.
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
    // The nLength bytes at p, which owner keeps unchanged while it lives; p[nLength] is a byte 0.
    static CString Sharing(const std::shared_ptr<const void>& owner, const char* p, size_t nLength);

    int GetLength() const { return static_cast<int>(view().size()); }
    bool IsEmpty() const { return view().empty(); }
    void Empty() {
        m_p.reset();
        m_shared.reset();
    }
    char GetAt(int i) const { return view()[static_cast<size_t>(i)]; }
    char operator[](int i) const { return GetAt(i); }

    operator const char*() const { return GetString(); }  // NOLINT(google-explicit-constructor)
    const char* GetString() const {
        if (m_shared) return m_shared.get();
        return m_p ? m_p->c_str() : "";
    }
    // The bytes, never copied.
    std::string_view view() const {
        if (m_shared) return {m_shared.get(), m_nShared};
        return m_p ? std::string_view(*m_p) : std::string_view();
    }
    // A text that shares another owner's bytes is copied into a buffer of its own first.
    const std::string& str() const {
        if (m_shared) OwnBytes();
        return m_p ? *m_p : Nothing();
    }
    // For changing the text in place: the text no longer shares its buffer.
    std::string& str() {
        if (m_shared) OwnBytes();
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
        if (&s == this) {
            std::string& own = str();
            own.append(own);
        } else if (!s.IsEmpty()) {
            str() += s.view();
        }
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
        const std::string_view va = a.view(), vb = b.view();
        return (va.data() == vb.data() && va.size() == vb.size()) || va == vb;
    }
    friend bool operator==(const CString& a, const char* b) { return a.view() == (b ? b : ""); }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) { return a.view() < b.view(); }

private:
    static const std::string& Nothing() {
        static const std::string empty;
        return empty;
    }

    void OwnBytes() const;

    // One of the two holds the bytes, or neither while empty. Taking a shared text's bytes as
    // its own does not change what a string reads, so a const string may do it.
    mutable std::shared_ptr<std::string> m_p;
    mutable std::shared_ptr<const char> m_shared;  // its first byte, kept by the owner
    size_t m_nShared = 0;
};
