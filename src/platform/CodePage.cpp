#include "platform/CodePage.h"

#include <iconv.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace {

// One open converter per direction for the life of the thread.
class Converter {
public:
    Converter(const std::string& to, const std::string& from)
        : m_cd(iconv_open(to.c_str(), from.c_str())) {
        // iconv_open's documented failure value.
        if (m_cd == reinterpret_cast<iconv_t>(-1))  // NOLINT(performance-no-int-to-ptr)
            throw std::runtime_error("no conversion from " + from + " to " + to);
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts in, replacing each unit that fails by the replacement bytes.
    std::string Run(const char* in, size_t inBytes, size_t inUnit, std::string_view replacement) {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        char buf[4096];
        char* src = const_cast<char*>(in);  // iconv's signature, not a write
        while (inBytes > 0) {
            char* dst = buf;
            size_t room = sizeof buf;
            const size_t rc = iconv(m_cd, &src, &inBytes, &dst, &room);
            out.append(buf, static_cast<size_t>(dst - buf));
            if (rc != static_cast<size_t>(-1)) break;
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL: one unit that cannot be converted
            out.append(replacement);
            const size_t skip = std::min(inUnit, inBytes);
            src += skip;
            inBytes -= skip;
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        char* dst = buf;
        size_t room = sizeof buf;
        iconv(m_cd, nullptr, nullptr, &dst, &room);
        out.append(buf, static_cast<size_t>(dst - buf));
        return out;
    }

private:
    iconv_t m_cd;
};

Converter& PageToWide() {
    thread_local Converter c("WCHAR_T", CodePage::Name());
    return c;
}
Converter& WideToPage() {
    thread_local Converter c(CodePage::Name(), "WCHAR_T");
    return c;
}
Converter& Utf8ToWide() {
    thread_local Converter c("WCHAR_T", "UTF-8");
    return c;
}
Converter& PageToUtf8() {
    thread_local Converter c("UTF-8", CodePage::Name());
    return c;
}

const std::wstring kWideQuestionMark = L"?";

}  // namespace

namespace CodePage {

const std::string& Name() {
    static const std::string name = [] {
        const char* env = std::getenv("MERIX_CODEPAGE");
        return std::string(env && *env ? env : "CP932");
    }();
    return name;
}

std::wstring ToWide(const CString& text) {
    const std::string bytes = PageToWide().Run(
        text.GetString(), static_cast<size_t>(text.GetLength()), 1,
        std::string_view(reinterpret_cast<const char*>(kWideQuestionMark.data()), sizeof(wchar_t)));
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()),
                        bytes.size() / sizeof(wchar_t));
}

CString FromWide(std::wstring_view text) {
    return CString(WideToPage().Run(reinterpret_cast<const char*>(text.data()),
                                    text.size() * sizeof(wchar_t), sizeof(wchar_t), "?"));
}

CString FromUtf8(std::string_view utf8) {
    // Through wide characters, so that one character the code page lacks gives one '?'.
    const std::string wide = Utf8ToWide().Run(
        utf8.data(), utf8.size(), 1,
        std::string_view(reinterpret_cast<const char*>(kWideQuestionMark.data()), sizeof(wchar_t)));
    return FromWide(std::wstring_view(reinterpret_cast<const wchar_t*>(wide.data()),
                                      wide.size() / sizeof(wchar_t)));
}

std::string ToUtf8(const CString& text) {
    return PageToUtf8().Run(text.GetString(), static_cast<size_t>(text.GetLength()), 1, "?");
}

}  // namespace CodePage
