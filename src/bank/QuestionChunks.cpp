#include "bank/QuestionChunks.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <new>
#include <utility>

// Room not carved, or given back, is marked unreadable for AddressSanitizer; without it the
// marks cost nothing.
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#if !defined(ASAN_POISON_MEMORY_REGION)
#define ASAN_POISON_MEMORY_REGION(p, n) ((void)(p), (void)(n))
#define ASAN_UNPOISON_MEMORY_REGION(p, n) ((void)(p), (void)(n))
#endif

namespace {

std::atomic<std::size_t> g_nLiveChunks{0};

constexpr std::size_t RoundUp(std::size_t n, std::size_t step) {
    return (n + step - 1) / step * step;
}

}  // namespace

// At the start of every chunk.
struct QuestionChunks::Header {
    std::size_t nMapped;   // bytes, a multiple of kChunkBytes
    std::size_t nHolders;  // rooms not given back, and the reader while it carves here

    static constexpr std::size_t kBytes = RoundUp(sizeof(std::size_t) * 2, kAlignment);

    char* Room() { return reinterpret_cast<char*>(this) + kBytes; }

    static Header* Of(void* pRoom) {
        const std::size_t nInChunk = reinterpret_cast<std::uintptr_t>(pRoom) % kChunkBytes;
        return reinterpret_cast<Header*>(static_cast<char*>(pRoom) - nInChunk);
    }

    // A new chunk of at least nBytes after its header, with one holder.
    static Header* Map(std::size_t nBytes, [[maybe_unused]] int nAdvice) {
        const std::size_t nMapped = RoundUp(kBytes + nBytes, kChunkBytes);
        // A chunk more is mapped, then cut to the aligned part.
        void* const pMapped = ::mmap(nullptr, nMapped + kChunkBytes, PROT_READ | PROT_WRITE,
                                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pMapped == MAP_FAILED) throw std::bad_alloc();
        const auto nAt = reinterpret_cast<std::uintptr_t>(pMapped);
        const std::size_t nHead = RoundUp(nAt, kChunkBytes) - nAt;
        char* const pStart = static_cast<char*>(pMapped) + nHead;
        if (nHead != 0) ::munmap(pMapped, nHead);
        if (nHead != kChunkBytes) ::munmap(pStart + nMapped, kChunkBytes - nHead);
#if defined(MADV_HUGEPAGE)
        // Only advice: without huge pages the chunk is the same, its pages faulted in one by one.
        if (nAdvice != 0) ::madvise(pStart, nMapped, nAdvice);
#endif
        g_nLiveChunks.fetch_add(1, std::memory_order_relaxed);
        auto* const header = new (pStart) Header{nMapped, 1};
        ASAN_POISON_MEMORY_REGION(header->Room(), nMapped - kBytes);
        return header;
    }

    void Release() {
        if (--nHolders != 0) return;
        const std::size_t nBytes = nMapped;
        ASAN_UNPOISON_MEMORY_REGION(this, nBytes);
        ::munmap(this, nBytes);
        g_nLiveChunks.fetch_sub(1, std::memory_order_relaxed);
    }
};

QuestionChunks::QuestionChunks(QuestionChunks&& other) noexcept
    : m_pChunk(std::exchange(other.m_pChunk, nullptr)),
      m_pNext(std::exchange(other.m_pNext, nullptr)),
      m_pEnd(std::exchange(other.m_pEnd, nullptr)),
      m_nStarted(std::exchange(other.m_nStarted, 0)),
      m_bFillsFirst(std::exchange(other.m_bFillsFirst, false)) {}

QuestionChunks& QuestionChunks::operator=(QuestionChunks&& other) noexcept {
    if (this != &other) {
        LetGo();
        m_pChunk = std::exchange(other.m_pChunk, nullptr);
        m_pNext = std::exchange(other.m_pNext, nullptr);
        m_pEnd = std::exchange(other.m_pEnd, nullptr);
        m_nStarted = std::exchange(other.m_nStarted, 0);
        m_bFillsFirst = std::exchange(other.m_bFillsFirst, false);
    }
    return *this;
}

QuestionChunks::~QuestionChunks() { LetGo(); }

void QuestionChunks::LetGo() {
    if (m_pChunk != nullptr) m_pChunk->Release();
    m_pChunk = nullptr;
    m_pNext = m_pEnd = nullptr;
}

void* QuestionChunks::Carve(std::size_t nBytes) {
    if (nBytes > SIZE_MAX / 2) throw std::bad_alloc();
    // Even an empty room has an address of its own.
    nBytes = RoundUp(nBytes == 0 ? 1 : nBytes, kAlignment);
    if (nBytes > static_cast<std::size_t>(m_pEnd - m_pNext)) {
        if (nBytes > kChunkBytes - Header::kBytes - kScratchBytes) {
            // Held by its one room alone: the chunk under way goes on after it.
            Header* const own = Header::Map(nBytes + kScratchBytes, 0);
            ASAN_UNPOISON_MEMORY_REGION(own->Room(), nBytes + kScratchBytes);
            return own->Room();
        }
        // A small bank touches only the pages it fills: huge pages from the second chunk on.
        int nAdvice = 0;
#if defined(MADV_HUGEPAGE)
        nAdvice = m_nStarted == 0 && !m_bFillsFirst ? MADV_NOHUGEPAGE : MADV_HUGEPAGE;
#endif
        Header* const chunk = Header::Map(kChunkBytes - Header::kBytes, nAdvice);
        LetGo();
        ++m_nStarted;
        m_pChunk = chunk;
        m_pNext = chunk->Room();
        m_pEnd = reinterpret_cast<char*>(chunk) + chunk->nMapped - kScratchBytes;
    }
    char* const pRoom = m_pNext;
    m_pNext += nBytes;
    ++m_pChunk->nHolders;
    // The scratch after it too: its maker may write there.
    ASAN_UNPOISON_MEMORY_REGION(pRoom, nBytes + kScratchBytes);
    return pRoom;
}

void QuestionChunks::Free(void* pRoom, std::size_t nGone) {
    ASAN_POISON_MEMORY_REGION(pRoom, nGone);
    Header::Of(pRoom)->Release();
}

std::size_t QuestionChunks::LiveChunks() { return g_nLiveChunks.load(std::memory_order_relaxed); }
