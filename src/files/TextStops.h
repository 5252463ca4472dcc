#pragma once
// The stops of the question file's quoted texts in a run of bytes, found a window at a time.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Where the quoted texts of a run of bytes stop (a double quote, a plus sign or a line feed),
// found 128 bytes at a time: one window's bits serve every text in it, so a text costs a shift
// and a bit count instead of a search of its own. A window loaded at a record's start holds the
// whole of most records, so that their texts' ends come without a branch that can go wrong.
class TextStops {
public:
    explicit TextStops(std::string_view bytes) : m_bytes(bytes) {}

    // Looks at the window from nAt, which lies within the bytes.
    void LoadAt(size_t nAt) {
        m_nWindow = nAt;
        const char* window = m_bytes.data() + nAt;
        // The bytes' last window, padded with bytes that are no stop.
        char tail[kWindow];
        if (m_bytes.size() - nAt < kWindow) {
            std::memset(tail, 0, sizeof tail);
            std::memcpy(tail, window, m_bytes.size() - nAt);
            window = tail;
        }
        m_bits = Half(window) | static_cast<Bits>(Half(window + kWindow / 2)) << (kWindow / 2);
    }

    // The first position at or after nFrom that holds a stop, or the bytes' size.
    size_t Next(size_t nFrom) {
        // Unsigned: a position before the window goes the long way too.
        if (const size_t nOffset = nFrom - m_nWindow; nOffset < kWindow) {
            if (const auto bits = static_cast<std::uint64_t>(m_bits >> nOffset); bits != 0)
                return nFrom + static_cast<size_t>(__builtin_ctzll(bits));
        }
        return NextFromWindows(nFrom);
    }

private:
    static constexpr size_t kWindow = 128;
    __extension__ using Bits = unsigned __int128;

    size_t NextFromWindows(size_t nFrom) {
        for (;; nFrom = m_nWindow + kWindow) {
            if (nFrom >= m_bytes.size()) return m_bytes.size();
            LoadAt(nFrom);
            if (m_bits != 0) return nFrom + Lowest(m_bits);
        }
    }

    static size_t Lowest(Bits bits) {
        const auto low = static_cast<std::uint64_t>(bits);
        return low != 0 ? static_cast<size_t>(__builtin_ctzll(low))
                        : 64 + static_cast<size_t>(
                                   __builtin_ctzll(static_cast<std::uint64_t>(bits >> 64)));
    }

    // Bit i: a stop at half[i], for 64 bytes.
    static std::uint64_t Half(const char* half) {
        std::uint64_t bits = 0;
#if defined(__SSE2__)
        for (size_t i = 0; i < kWindow / 2; i += 16) {
            __m128i chunk;
            std::memcpy(&chunk, half + i, sizeof chunk);
            const __m128i hits =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('"')),
                                          _mm_cmpeq_epi8(chunk, _mm_set1_epi8('+'))),
                             _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n')));
            bits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hits))) << i;
        }
#else
        for (size_t i = 0; i < kWindow / 2; ++i) {
            const char ch = half[i];
            if (ch == '"' || ch == '+' || ch == '\n') bits |= std::uint64_t{1} << i;
        }
#endif
        return bits;
    }

    std::string_view m_bytes;
    size_t m_nWindow = std::string_view::npos;  // where the window starts: none yet
    Bits m_bits = 0;                            // bit i: a stop at m_nWindow + i
};
