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
// found 64 bytes at a time: one window's bits serve every short text in it, so a text costs a
// shift and a bit count instead of a search of its own.
class TextStops {
public:
    explicit TextStops(std::string_view bytes) : m_bytes(bytes) {
        if (!bytes.empty()) Load(0);
    }

    // The first position at or after nFrom that holds a stop, or the bytes' size.
    size_t Next(size_t nFrom) {
        for (;;) {
            // Unsigned: a position before the window loads a new one too.
            const size_t nOffset = nFrom - m_nWindow;
            if (nOffset >= kWindow) {
                if (nFrom >= m_bytes.size()) return m_bytes.size();
                Load(nFrom);
                continue;
            }
            if (const std::uint64_t bits = m_bits >> nOffset; bits != 0)
                return nFrom + static_cast<size_t>(__builtin_ctzll(bits));
            nFrom = m_nWindow + kWindow;
        }
    }

private:
    static constexpr size_t kWindow = 64;

    void Load(size_t nAt) {
        m_nWindow = nAt;
        const char* window = m_bytes.data() + nAt;
        // The bytes' last window, padded with bytes that are no stop.
        char tail[kWindow];
        if (m_bytes.size() - nAt < kWindow) {
            std::memset(tail, 0, sizeof tail);
            std::memcpy(tail, window, m_bytes.size() - nAt);
            window = tail;
        }
        m_bits = 0;
#if defined(__SSE2__)
        for (size_t i = 0; i < kWindow; i += 16) {
            __m128i chunk;
            std::memcpy(&chunk, window + i, sizeof chunk);
            const __m128i hits =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('"')),
                                          _mm_cmpeq_epi8(chunk, _mm_set1_epi8('+'))),
                             _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n')));
            m_bits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hits)))
                      << i;
        }
#else
        for (size_t i = 0; i < kWindow; ++i) {
            const char ch = window[i];
            if (ch == '"' || ch == '+' || ch == '\n') m_bits |= std::uint64_t{1} << i;
        }
#endif
    }

    std::string_view m_bytes;
    size_t m_nWindow = 0;      // where the window starts
    std::uint64_t m_bits = 0;  // bit i: a stop at m_nWindow + i
};
