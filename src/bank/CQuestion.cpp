#include "bank/CQuestion.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "bank/QuestionChunks.h"
#include "bank/ShortCopy.h"

namespace {
void CountOne(int& count) {
    if (count < INT_MAX) ++count;
}

// A text up to its first byte 0.
std::string_view UpToNul(const CString& text) { return text.GetString(); }

constexpr std::size_t kMove = 16;
static_assert(kMove <= QuestionChunks::kScratchBytes);
constexpr std::uintptr_t kPageBytes = 4096;

// Copies n bytes in whole moves of kMove, running up to kMove - 1 bytes past both ends: a copy
// that does not branch on the text's length. The bytes read past from + n lie in the page of
// its last byte, so they can be read whatever holds them; those written past are scratch.
// AddressSanitizer is not told of either: neither is ever used.
[[gnu::no_sanitize_address]] void CopyInMoves(char* to, const char* from, std::size_t n) {
    const auto nLast = reinterpret_cast<std::uintptr_t>(from) + n - 1;
    if (n == 0 || nLast % kPageBytes > kPageBytes - kMove) {
        CopyShort(to, from, n);
        return;
    }
    std::size_t i = 0;
    do {
        char move[kMove];
        std::memcpy(move, from + i, kMove);
        std::memcpy(to + i, move, kMove);
        i += kMove;
    } while (i < n);
}
}  // namespace

CQuestion::CQuestion(const CString& strQuestion, const CString& strChoiceA,
                     const CString& strChoiceB, const CString& strChoiceC,
                     const CString& strChoiceD, int nAnswer, const CString& strComment)
    : CQuestion(strQuestion, strChoiceA, strChoiceB, strChoiceC, strChoiceD, nAnswer, strComment, 0,
                0) {}

CQuestion::CQuestion(const CString& strQuestion, const CString& strChoiceA,
                     const CString& strChoiceB, const CString& strChoiceC,
                     const CString& strChoiceD, int nAnswer, const CString& strComment,
                     int nAnswered, int nCorrect)
    : CQuestion({UpToNul(strQuestion), UpToNul(strChoiceA), UpToNul(strChoiceB),
                 UpToNul(strChoiceC), UpToNul(strChoiceD), UpToNul(strComment)},
                nAnswer, nAnswered, nCorrect) {}

CQuestion::CQuestion(int nAnswer, int nAnswered, int nCorrect)
    : m_nAnswered(nAnswered), m_nCorrect(nCorrect), m_nAnswer(nAnswer) {}

CQuestion::CQuestion(const std::string_view (&texts)[6], int nAnswer, int nAnswered, int nCorrect)
    : CQuestion(nAnswer, nAnswered, nCorrect) {
    // A view's bytes end at its first byte 0 too.
    std::string_view cut[6];
    size_t nSize = 0;
    for (int i = 0; i < 6; ++i) {
        cut[i] = texts[i].substr(0, texts[i].find('\0'));
        nSize += cut[i].size() + 1;
    }
    PlaceTexts(cut, new char[nSize], false);
}

// Only its operator delete differs: the question's type tells how its room is given back, as a
// flag in it could be read only after its destructor, when the question is no more.
class CQuestion::Carved final : public CQuestion {
public:
    Carved(int nAnswer, int nAnswered, int nCorrect) : CQuestion(nAnswer, nAnswered, nCorrect) {
        m_bOwnBlock = false;
    }
    ~Carved() override = default;
    Carved(const Carved&) = delete;
    Carved& operator=(const Carved&) = delete;

    static void* operator new(std::size_t /*nSize*/, void* pRoom) { return pRoom; }
    static void operator delete(void* pRoom, void* /*pSame*/) { Give(pRoom); }
    static void operator delete(void* pRoom) { Give(pRoom); }

private:
    static void Give(void* pRoom) { QuestionChunks::Free(pRoom, sizeof(Carved)); }
};

std::unique_ptr<CQuestion> CQuestion::FromFields(const std::string_view (&texts)[6], int nAnswer,
                                                 int nAnswered, int nCorrect,
                                                 QuestionChunks& chunks) {
    static_assert(alignof(Carved) <= QuestionChunks::kAlignment);
    size_t nSize = sizeof(Carved);
    for (const std::string_view text : texts) nSize += text.size() + 1;
    auto* const carved = new (chunks.Carve(nSize)) Carved(nAnswer, nAnswered, nCorrect);
    std::unique_ptr<CQuestion> question(carved);
    question->PlaceTexts(texts, reinterpret_cast<char*>(carved) + sizeof(Carved), true);
    return question;
}

void CQuestion::PlaceTexts(const std::string_view (&texts)[6], char* block, bool bScratchAfter) {
    QuestionText* const targets[6] = {&m_strQuestion,  &m_strChoice[0], &m_strChoice[1],
                                      &m_strChoice[2], &m_strChoice[3], &m_strComment};
    char* p = block;
    for (int i = 0; i < 6; ++i) {
        const size_t n = texts[i].size();
        // Each text's scratch lies where the next one goes; the last one's after the block.
        if (bScratchAfter)
            CopyInMoves(p, texts[i].data(), n);
        else
            CopyShort(p, texts[i].data(), n);
        p[n] = '\0';
        targets[i]->m_psz = p;
        p += n + 1;
    }
}

void CQuestion::GetTexts(std::string_view (&texts)[6]) const {
    const QuestionText* const sources[6] = {&m_strQuestion,  &m_strChoice[0], &m_strChoice[1],
                                            &m_strChoice[2], &m_strChoice[3], &m_strComment};
    for (int i = 0; i < 5; ++i) {
        const char* const psz = sources[i]->m_psz;
        texts[i] = std::string_view(psz, static_cast<size_t>(sources[i + 1]->m_psz - psz - 1));
    }
    texts[5] = m_strComment.view();
}

CQuestion::~CQuestion() {
    // The block starts with the question text.
    if (m_bOwnBlock) delete[] m_strQuestion.m_psz;
}

void CQuestion::CountAnswer(bool bRight) {
    CountOne(m_nAnswered);
    if (bRight) CountOne(m_nCorrect);
}
