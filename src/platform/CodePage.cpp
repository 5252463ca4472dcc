/*
 * Converts text between the current code page (CP932 or UTF-8), wide characters and UTF-8 through
 * iconv, and guesses the encoding of a file's bytes. The page conversions look up the current kind
 * at each call, so Use has to run before text of that kind is converted. Each conversion borrows a
 * per-thread Converter and sends its input through Run, which puts in a replacement where input
 * cannot be converted instead of failing.
 */
#include "platform/CodePage.h"

#include <iconv.h>

#include <cerrno>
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
        // The converter is reused from call to call, so it goes back to its initial state before
        // new input.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        char buf[4096];
        char* src = const_cast<char*>(in);  // iconv's signature, not a write
        while (inBytes > 0) {
            char* dst = buf;
            size_t room = sizeof buf;
            const size_t rc = iconv(m_cd, &src, &inBytes, &dst, &room);
            // iconv moves src, inBytes and dst itself; what it wrote before stopping is good
            // output and is kept whatever rc says.
            out.append(buf, static_cast<size_t>(dst - buf));
            if (rc != static_cast<size_t>(-1)) break;
            // Just the buffer was full: the next round goes on from where src stopped.
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL: one unit that cannot be converted
            out.append(replacement);
            // inUnit is 1 for bytes and sizeof(wchar_t) for wide input, which keeps src on a
            // character boundary there. The minimum keeps inBytes from wrapping below zero.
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

// Both converters open on a thread's first call, whichever page is in use, so either missing
// conversion throws here.
Converter& PageToWide() {
    thread_local Converter cp932("WCHAR_T", "CP932");
    thread_local Converter utf8("WCHAR_T", "UTF-8");
    return CodePage::IsUtf8() ? utf8 : cp932;
}
Converter& WideToPage() {
    thread_local Converter cp932("CP932", "WCHAR_T");
    thread_local Converter utf8("UTF-8", "WCHAR_T");
    return CodePage::IsUtf8() ? utf8 : cp932;
}
Converter& Utf8ToWide() {
    thread_local Converter c("WCHAR_T", "UTF-8");
    return c;
}
Converter& Cp932ToUtf8() {
    thread_local Converter c("UTF-8", "CP932");
    return c;
}

// Handed to Run as raw bytes: a replacement in wide output must fill a whole wchar_t, or the
// characters after it would be shifted.
const std::wstring kWideQuestionMark = L"?";

CodePage::Kind g_kind = CodePage::Kind::Cp932;

// Length of the well-formed UTF-8 sequence at p (lead byte above 0x7F), or 0: no overlong
// forms, no surrogates, nothing above U+10FFFF.
size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char lead = p[0];
    size_t n = 0;
    // Bounds for the second byte alone, narrowed by some leads: E0 80 80 is overlong and fails as
    // 0x80 < 0xA0, ED A0 80 is a surrogate and fails as 0xA0 > 0x9F.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Checked before p[1] is read, so a sequence cut off by the end counts as malformed.
    if (static_cast<size_t>(end - p) < n) return 0;
    if (p[1] < low || p[1] > high) return 0;
    for (size_t i = 2; i < n; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF) return 0;
    return n;
}

}  // namespace

namespace CodePage {

Kind Current() { return g_kind; }

void Use(Kind kind) { g_kind = kind; }

bool IsUtf8() { return g_kind != Kind::Cp932; }

// Looks at the bytes before the first NUL. One malformed sequence decides for CP932: the bytes 82
// A0 fail at once, since 0x82 cannot lead. Plain ASCII also gives CP932, as nothing in it speaks
// for UTF-8.
Kind Detect(std::string_view fileBytes) {
    const std::string_view text = fileBytes.substr(0, fileBytes.find('\0'));
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) return Kind::Utf8WithBom;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    bool bNonAscii = false;
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const size_t n = Utf8SequenceLength(p, end);
        if (n == 0) return Kind::Cp932;
        bNonAscii = true;
        p += n;
    }
    return bNonAscii ? Kind::Utf8 : Kind::Cp932;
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
    if (IsUtf8()) return text.str();
    return Cp932ToUtf8().Run(text.GetString(), static_cast<size_t>(text.GetLength()), 1, "?");
}

}  // namespace CodePage
