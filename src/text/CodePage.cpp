#include "text/CodePage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

const std::wstring kWideQuestionMark = L"?";

constexpr size_t kWindow = 64;

// Sixty-four bytes from p checked as UTF-8 at once, by the bits of their kinds: every lead byte
// must be followed by its continuation bytes and every continuation byte must follow its lead.
// True, with nStep the bytes from p up to the start of a character that runs past them and
// nValid counting the multi-byte characters before that, when they are well-formed; false for
// anything else, and for the lead bytes whose second byte has a narrower range (E0, ED, F0, F4),
// which a character at a time checks.
bool IsPlainUtf8Window(const unsigned char* p, size_t& nStep, long& nValid) {
#if defined(__SSE2__)
    std::uint64_t continuations = 0;
    std::uint64_t leads2 = 0;
    std::uint64_t leads3 = 0;
    std::uint64_t leads4 = 0;
    std::uint64_t odd = 0;
    std::uint64_t high = 0;
    const auto bitsOf = [](__m128i hits) {
        return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hits)));
    };
    // As signed bytes: 80-BF are -128 to -65, C0-DF -64 to -33, E0-EF -32 to -17, F0-FF -16 to -1.
    const auto between = [](__m128i chunk, int nLow, int nHigh) {
        return _mm_and_si128(_mm_cmpgt_epi8(chunk, _mm_set1_epi8(static_cast<char>(nLow - 1))),
                             _mm_cmplt_epi8(chunk, _mm_set1_epi8(static_cast<char>(nHigh + 1))));
    };
    const auto is = [](__m128i chunk, unsigned char byte) {
        return _mm_cmpeq_epi8(chunk, _mm_set1_epi8(static_cast<char>(byte)));
    };
    for (size_t i = 0; i < kWindow; i += 16) {
        __m128i chunk;
        std::memcpy(&chunk, p + i, sizeof chunk);
        const std::uint64_t chunkHigh = bitsOf(chunk);
        high |= chunkHigh << i;
        if (chunkHigh == 0) continue;
        continuations |= bitsOf(_mm_cmplt_epi8(chunk, _mm_set1_epi8(-64))) << i;
        leads2 |= bitsOf(between(chunk, -62, -33)) << i;
        leads3 |= bitsOf(between(chunk, -32, -17)) << i;
        leads4 |= bitsOf(between(chunk, -16, -12)) << i;
        const __m128i narrow = _mm_or_si128(_mm_or_si128(is(chunk, 0xE0), is(chunk, 0xED)),
                                            _mm_or_si128(is(chunk, 0xF0), is(chunk, 0xF4)));
        // C0, C1 and F5-FF never start a character.
        const __m128i never =
            _mm_or_si128(between(chunk, -64, -63), _mm_cmpgt_epi8(chunk, _mm_set1_epi8(-12)));
        odd |= bitsOf(_mm_or_si128(
                   narrow, _mm_and_si128(never, _mm_cmplt_epi8(chunk, _mm_setzero_si128()))))
               << i;
    }
    nStep = kWindow;
    if (high == 0) return true;
    if (odd != 0) return false;
    // Where continuation bytes must stand, this window's and those past its end.
    __extension__ using Bits = unsigned __int128;
    const Bits expected = static_cast<Bits>(leads2 | leads3 | leads4) << 1 |
                          static_cast<Bits>(leads3 | leads4) << 2 | static_cast<Bits>(leads4) << 3;
    if (static_cast<std::uint64_t>(expected) != continuations) return false;
    // A character that runs past the window is looked at again from its lead byte.
    std::uint64_t leads = leads2 | leads3 | leads4;
    if (static_cast<std::uint64_t>(expected >> 64) != 0) {
        nStep = 63 - static_cast<size_t>(__builtin_clzll(leads));
        leads &= (std::uint64_t{1} << nStep) - 1;
    }
    nValid += __builtin_popcountll(leads);
    return true;
#else
    (void)p;
    (void)nStep;
    (void)nValid;
    return false;
#endif
}

CodePage::Kind g_kind = CodePage::Kind::Cp932;

}  // namespace

namespace CodePage {

Kind Current() { return g_kind; }

void Use(Kind kind) { g_kind = kind; }

bool IsUtf8() { return g_kind != Kind::Cp932; }

Kind Detect(std::string_view fileBytes) {
    Detector detector;
    detector.Feed(fileBytes);
    return detector.Result();
}

void Detector::Feed(std::string_view block) {
    if (m_head.size() < kByteOrderMark.size())
        m_head.append(block.substr(0, kByteOrderMark.size() - m_head.size()));
    if (m_bCp932) return;

    // Well-formed UTF-8 only: no overlong forms, no surrogates, nothing above U+10FFFF.
    const auto* bytes = reinterpret_cast<const unsigned char*>(block.data());
    const size_t nSize = block.size();
    size_t i = 0;
    // The rest of a character that a block's end cut, a byte at a time. Where it breaks, its
    // lead byte and the continuation bytes seen are ill-formed, and the breaking byte is looked
    // at again as the start of what follows.
    for (; i < nSize && m_nContinuations > 0; ++i) {
        if (bytes[i] < m_nextLow || bytes[i] > m_nextHigh) {
            CountInvalid(1 + m_nAccepted);
            m_nContinuations = 0;
            m_nAccepted = 0;
            break;
        }
        m_nextLow = 0x80;
        m_nextHigh = 0xBF;
        ++m_nAccepted;
        if (--m_nContinuations == 0) {
            ++m_nValid;
            m_nAccepted = 0;
        }
    }
    // Then a whole character at a time, in locals: a file in UTF-8 is looked at in full.
    long nValid = 0;
    size_t nByCharacterTo = 0;  // after a window that was not plain, up to its end
    while (i < nSize && !m_bCp932) {
        if (i >= nByCharacterTo && i + kWindow <= nSize) {
            size_t nStep = 0;
            if (IsPlainUtf8Window(bytes + i, nStep, nValid)) {
                i += nStep;
                continue;
            }
            nByCharacterTo = i + kWindow;
        }
        // ASCII eight bytes at a time.
        constexpr std::uint64_t kHighBits = 0x8080808080808080;
        std::uint64_t word = 0;
        if (i + sizeof word <= nSize &&
            (std::memcpy(&word, bytes + i, sizeof word), (word & kHighBits) == 0)) {
            i += sizeof word;
            continue;
        }
        const unsigned lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The continuation bytes to come, and the range the first of them must lie in.
        int nContinuations = 0;
        unsigned nextLow = 0x80;
        unsigned nextHigh = 0xBF;
        if (lead >= 0xE0 && lead <= 0xEF) {
            nContinuations = 2;
            if (lead == 0xE0) nextLow = 0xA0;
            if (lead == 0xED) nextHigh = 0x9F;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            nContinuations = 1;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            nContinuations = 3;
            if (lead == 0xF0) nextLow = 0x90;
            if (lead == 0xF4) nextHigh = 0x8F;
        } else {
            m_nValid += nValid;
            nValid = 0;
            CountInvalid(1);
            ++i;
            continue;
        }
        // The bytes the block holds of the character, all of them when it is not cut.
        const auto nHere = static_cast<int>(std::min<size_t>(nContinuations, nSize - i - 1));
        int nGood = 0;
        for (; nGood < nHere; ++nGood) {
            const unsigned next = bytes[i + 1 + static_cast<size_t>(nGood)];
            if (next < (nGood == 0 ? nextLow : 0x80) || next > (nGood == 0 ? nextHigh : 0xBF))
                break;
        }
        if (nGood == nContinuations) {
            ++nValid;
            i += static_cast<size_t>(nContinuations) + 1;
        } else if (nGood == nHere) {
            // Cut by the block's end: the next block goes on with it.
            m_nContinuations = nContinuations - nHere;
            m_nAccepted = nHere;
            m_nextLow = static_cast<unsigned char>(nHere == 0 ? nextLow : 0x80);
            m_nextHigh = static_cast<unsigned char>(nHere == 0 ? nextHigh : 0xBF);
            i = nSize;
        } else {
            // The lead byte starts no character; what follows it is looked at again.
            m_nValid += nValid;
            nValid = 0;
            CountInvalid(1);
            ++i;
        }
    }
    m_nValid += nValid;
}

void Detector::CountInvalid(long nCount) {
    m_nInvalid += nCount;
    if (m_nInvalid > kInvalidLimit && m_nInvalid * 4 > m_nValid) m_bCp932 = true;
}

Kind Detector::Result() const {
    if (m_head == kByteOrderMark) return Kind::Utf8WithBom;
    if (m_bCp932) return Kind::Cp932;
    // A character cut short by the end of the text: its lead and the bytes after it.
    const long nInvalid = m_nInvalid + (m_nContinuations > 0 ? 1 + m_nAccepted : 0);
    return m_nValid >= 2 && nInvalid * 4 <= m_nValid ? Kind::Utf8 : Kind::Cp932;
}

std::wstring ToWide(const CString& text) {
    const std::string bytes = PageToWide().Run(
        text.GetString(), static_cast<size_t>(text.GetLength()), 1,
        std::string_view(reinterpret_cast<const char*>(kWideQuestionMark.data()), sizeof(wchar_t)));
    std::wstring wide(reinterpret_cast<const wchar_t*>(bytes.data()),
                      bytes.size() / sizeof(wchar_t));
    // A control's text would end at a byte 0.
    std::replace(wide.begin(), wide.end(), L'\0', L'?');
    return wide;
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
    if (IsUtf8()) return std::string(text.view());
    return Cp932ToUtf8().Run(text.GetString(), static_cast<size_t>(text.GetLength()), 1, "?");
}

}  // namespace CodePage
