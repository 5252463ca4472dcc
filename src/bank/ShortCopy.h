#pragma once
// Copying the few bytes of a question's text without a call for each.

#include <cstddef>
#include <cstring>

// Copies n bytes, nWidth <= n <= 2 * nWidth, as two moves of nWidth bytes: the first and the
// last nWidth, which may overlap.
template <std::size_t nWidth>
inline void CopyAsTwoMoves(char* to, const char* from, std::size_t n) {
    char head[nWidth];
    char tail[nWidth];
    std::memcpy(head, from, nWidth);
    std::memcpy(tail, from + n - nWidth, nWidth);
    std::memcpy(to, head, nWidth);
    std::memcpy(to + n - nWidth, tail, nWidth);
}

// Copies n bytes between buffers that do not overlap. Up to 32 bytes go in two fixed-size moves
// that may overlap; a call of memcpy would cost more than the copy.
inline void CopyShort(char* to, const char* from, std::size_t n) {
    if (n > 32)
        std::memcpy(to, from, n);
    else if (n >= 16)
        CopyAsTwoMoves<16>(to, from, n);
    else if (n >= 8)
        CopyAsTwoMoves<8>(to, from, n);
    else if (n >= 4)
        CopyAsTwoMoves<4>(to, from, n);
    else
        for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
}
