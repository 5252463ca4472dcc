#pragma once
// Room for the questions the file reader makes, carved one after the other out of large chunks:
// no allocator call and no allocator header a question, the pages touched in order, and huge
// pages where the system gives them. A reader's first chunk is paid page by page, so a small bank
// costs only the pages it fills; huge pages come with the second, or with the first when a
// large bank is expected. A chunk is freed when the last
// room carved from it has been given back and no reader carves from it any more.
//
// Threads: what a chunk holds is counted without locks. The rooms carved from one chunk, and the
// reader while it carves there, must be used by one thread at a time, as the bank's one thread
// does; rooms of different readers may be given back on different threads.

#include <cstddef>

class QuestionChunks {
public:
    // Rooms start at multiples of this.
    static constexpr std::size_t kAlignment = alignof(void*);
    // A chunk's size and alignment: a huge page, so that a chunk can be one, and the address of
    // a room, divided by it, tells the room's chunk.
    static constexpr std::size_t kChunkBytes = std::size_t{2} << 20;
    // Bytes right after the latest room that its maker may write over as scratch, until the
    // next Carve: a copy in whole 16-byte moves may run past the room's end.
    static constexpr std::size_t kScratchBytes = 16;

    QuestionChunks() = default;
    QuestionChunks(QuestionChunks&& other) noexcept;
    QuestionChunks& operator=(QuestionChunks&& other) noexcept;
    QuestionChunks(const QuestionChunks&) = delete;
    QuestionChunks& operator=(const QuestionChunks&) = delete;
    // The chunk under way goes now if every room carved from it has been given back.
    ~QuestionChunks();

    // Tells that about nBytes will be carved: a reader that fills its first chunk anyway gets
    // huge pages from the first chunk on.
    void Expect(std::size_t nBytes) { m_bFillsFirst = nBytes >= kChunkBytes; }

    // nBytes of room right after the previous room, or at the start of a new chunk; a room
    // larger than a chunk gets a chunk of its own. Throws std::bad_alloc.
    void* Carve(std::size_t nBytes);
    // Gives back a room that Carve gave, on any QuestionChunks. Its first nGone bytes, at most
    // the room's size, must not be read again: AddressSanitizer is told so.
    static void Free(void* pRoom, std::size_t nGone);

    // The chunks the process holds now, for the tests.
    static std::size_t LiveChunks();

private:
    struct Header;
    // Stops carving from the chunk under way.
    void LetGo();

    Header* m_pChunk = nullptr;  // the chunk under way
    char* m_pNext = nullptr;     // its room not yet carved
    char* m_pEnd = nullptr;
    std::size_t m_nStarted = 0;  // chunks started, for the advice on huge pages
    bool m_bFillsFirst = false;  // the first chunk is expected to be filled
};
