#pragma once
// Copying the few bytes of a question's text without a call for each.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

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

// The width of CopyInMoves' moves.
constexpr std::size_t kMoveBytes = 16;

// True when the bytes that CopyInMoves reads for the n bytes at p, at least one whole move, lie
// inside buffer.
inline bool MovesStayInside(std::string_view buffer, const char* p, std::size_t n) {
    // As numbers: p may lie in another object altogether.
    const auto nAt = reinterpret_cast<std::uintptr_t>(p);
    const auto nBegin = reinterpret_cast<std::uintptr_t>(buffer.data());
    const std::size_t nRead = (n == 0 ? 1 : n) + kMoveBytes - 1;
    return nAt >= nBegin && nAt - nBegin <= buffer.size() &&
           buffer.size() - (nAt - nBegin) >= nRead;
}

// Copies n bytes in whole moves of kMoveBytes, a copy that does not branch on the text's length:
// up to kMoveBytes - 1 bytes after both ends are read and written. Only where MovesStayInside
// the source's buffer and the target has that much scratch after it.
inline void CopyInMoves(char* to, const char* from, std::size_t n) {
    std::size_t i = 0;
    do {
        char move[kMoveBytes];
        std::memcpy(move, from + i, kMoveBytes);
        std::memcpy(to + i, move, kMoveBytes);
        i += kMoveBytes;
    } while (i < n);
}
