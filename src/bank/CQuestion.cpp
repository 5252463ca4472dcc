/*
 * Builds questions whose six texts lie in one block, and reads them back from it. BlockBytes sizes
 * the block, then PlaceTexts fills it and points the six members into it, so the two must agree
 * byte for byte. The block is a heap array of its own, the bytes right behind a carved question,
 * or, for large texts, a string that pages can share. Reading back relies on the order of the
 * texts and on the byte that stands before each.
 */
#include "bank/CQuestion.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <utility>

#include "bank/QuestionChunks.h"
#include "bank/ShortCopy.h"

namespace {
void CountOne(int& count) {
    if (count < INT_MAX) ++count;
}

// Copying in whole moves may write past the end of a text; after the last one, that excess has to
// fit in the scratch room behind the block.
static_assert(kMoveBytes <= QuestionChunks::kScratchBytes);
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
    : CQuestion({strQuestion.view(), strChoiceA.view(), strChoiceB.view(), strChoiceC.view(),
                 strChoiceD.view(), strComment.view()},
                nAnswer, nAnswered, nCorrect) {}

// Leaves the six texts pointing at static empty bytes. PlaceTexts must follow before GetTexts, or
// a destructor that owns its block, may use them.
CQuestion::CQuestion(int nAnswer, int nAnswered, int nCorrect)
    : m_nAnswered(nAnswered), m_nCorrect(nCorrect), m_nAnswer(nAnswer) {}

CQuestion::CQuestion(const std::string_view (&texts)[6], int nAnswer, int nAnswered, int nCorrect)
    : CQuestion(nAnswer, nAnswered, nCorrect) {
    const unsigned nHoldNul = TextsHoldingNul(texts);
    // No source is passed, because this array has no scratch room behind it.
    PlaceTexts(texts, nHoldNul, new char[BlockBytes(texts, nHoldNul)], {});
}

// Only its operator delete differs: the question's type tells how its room is given back, as a
// flag in it could be read only after its destructor, when the question is no more.
class CQuestion::Carved final : public CQuestion {
public:
    Carved(int nAnswer, int nAnswered, int nCorrect) : CQuestion(nAnswer, nAnswered, nCorrect) {
        // The texts lie in the carved room, so the base destructor must not pass them to delete[].
        m_bOwnBlock = false;
    }
    ~Carved() override = default;
    Carved(const Carved&) = delete;
    Carved& operator=(const Carved&) = delete;

    static void* operator new(std::size_t /*nSize*/, void* pRoom) { return pRoom; }
    // The counterpart of the placement new above: it runs only if the constructor throws. An
    // ordinary delete through a CQuestion pointer reaches the one-argument form by way of the
    // virtual destructor.
    static void operator delete(void* pRoom, void* /*pSame*/) { Give(pRoom); }
    static void operator delete(void* pRoom) { Give(pRoom); }

private:
    static void Give(void* pRoom) { QuestionChunks::Free(pRoom, sizeof(Carved)); }
};

// Its block starts with a blank in place of the byte 0, so that the answer page, which shows a
// blank before the question text, shares it too.
class CQuestion::Shared final : public CQuestion {
public:
    Shared(const std::string_view (&texts)[6], unsigned nHoldNul, std::size_t nBytes, int nAnswer,
           int nAnswered, int nCorrect)
        : CQuestion(nAnswer, nAnswered, nCorrect),
          m_block(std::make_shared<std::string>(nBytes, '\0')),
          m_pEnd(m_block->data() + nBytes) {
        m_bOwnBlock = false;
        // PlaceTexts sets the first byte to 0, so the blank can only be written afterwards. A
        // blank is not kLengthMark either, so the question text is still measured up to its first
        // byte 0.
        PlaceTexts(texts, nHoldNul, m_block->data(), {});
        (*m_block)[0] = ' ';
    }
    ~Shared() override = default;
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;

    // Shares only if the text lies in this block and the bytes just before it equal prefix. With
    // prefix " ", a question text at offset 1 is shared from offset 0, while a choice has a byte 0
    // before it and is copied. An empty prefix lets any text of the block be shared.
    CString ShareText(const QuestionText& text, std::string_view prefix) const override {
        const char* const pBegin = text.GetString() - prefix.size();
        if (text.GetString() < m_block->data() || text.GetString() >= m_pEnd ||
            pBegin < m_block->data() || std::string_view(pBegin, prefix.size()) != prefix)
            return CQuestion::ShareText(text, prefix);
        return CString::Sharing(m_block, pBegin, prefix.size() + text.view().size());
    }

private:
    std::shared_ptr<std::string> m_block;
    const char* m_pEnd;
};

// Picks the kind of question by block size: 65535 bytes still go into a carved room, 65536 make a
// Shared one. With bMayHoldNul false the caller vouches that no text holds a byte 0; such a text
// would get no length and read as ending there.
std::unique_ptr<CQuestion> CQuestion::FromFields(const std::string_view (&texts)[6], int nAnswer,
                                                 int nAnswered, int nCorrect,
                                                 QuestionChunks& chunks, bool bMayHoldNul,
                                                 std::string_view source) {
    static_assert(alignof(Carved) <= QuestionChunks::kAlignment);
    const unsigned nHoldNul = bMayHoldNul ? TextsHoldingNul(texts) : 0;
    const std::size_t nBlockBytes = BlockBytes(texts, nHoldNul);
    if (nBlockBytes >= kSharedBlockBytes)
        return std::make_unique<Shared>(texts, nHoldNul, nBlockBytes, nAnswer, nAnswered, nCorrect);
    const size_t nSize = sizeof(Carved) + nBlockBytes;
    auto* const carved = new (chunks.Carve(nSize)) Carved(nAnswer, nAnswered, nCorrect);
    std::unique_ptr<CQuestion> question(carved);
    question->PlaceTexts(texts, nHoldNul, reinterpret_cast<char*>(carved) + sizeof(Carved), source);
    return question;
}

// Bit i stands for text i in the order question, choices, comment: bytes 0 in choice (B) and the
// comment give bits 2 and 5, so 36.
unsigned CQuestion::TextsHoldingNul(const std::string_view (&texts)[6]) {
    unsigned nHoldNul = 0;
    for (unsigned i = 0; i < 6; ++i) {
        if (texts[i].find('\0') != std::string_view::npos) nHoldNul |= 1U << i;
    }
    return nHoldNul;
}

// One leading byte, then each text with its end. Five texts of one byte and an empty comment take
// 1 + 5 * 2 + 1 = 12 bytes; if one of them holds a byte 0, its length and mark make that 17.
size_t CQuestion::BlockBytes(const std::string_view (&texts)[6], unsigned nHoldNul) {
    size_t nSize = 1;
    for (const std::string_view text : texts) nSize += text.size() + 1;
    if (nHoldNul != 0)
        nSize += static_cast<size_t>(__builtin_popcount(nHoldNul)) * QuestionText::kLengthBytes;
    return nSize;
}

void CQuestion::PlaceTexts(const std::string_view (&texts)[6], unsigned nHoldNul, char* block,
                           std::string_view source) {
    QuestionText* const targets[6] = {&m_strQuestion,  &m_strChoice[0], &m_strChoice[1],
                                      &m_strChoice[2], &m_strChoice[3], &m_strComment};
    char* p = block;
    *p++ = '\0';
    const auto place = [&](unsigned i) __attribute__((always_inline)) {
        const size_t n = texts[i].size();
        // Each text's scratch lies where the next one goes; the last one's after the block.
        if (MovesStayInside(source, texts[i].data(), n))
            CopyInMoves(p, texts[i].data(), n);
        else
            CopyShort(p, texts[i].data(), n);
        // Written after the copy, whose excess may have covered this place; for the same reason
        // the texts have to be placed from front to back.
        p[n] = '\0';
        targets[i]->m_psz = p;
        p += n + 1;
    };
    // Bytes 0 are rare: the texts without any go without a look at each.
    if (nHoldNul == 0) {
        for (unsigned i = 0; i < 6; ++i) place(i);
        return;
    }
    for (unsigned i = 0; i < 6; ++i) {
        if ((nHoldNul >> i & 1U) != 0) {
            const auto nLength = static_cast<std::uint32_t>(texts[i].size());
            // Copied bytewise, as p need not be aligned for a 32-bit number. The mark comes last
            // so that it is the byte right before the text, where LengthBytesBefore looks.
            std::memcpy(p, &nLength, sizeof nLength);
            p[sizeof nLength] = QuestionText::kLengthMark;
            p += QuestionText::kLengthBytes;
        }
        place(i);
    }
}

// Measures each text but the last by the distance to the next one, less the end byte and any
// length bytes between. With "abc" at offset 1 and the next text at 5, that is 5 - 0 - 1 - 1 = 3;
// if the next one has a length before it, it starts at 10 and 10 - 5 - 1 - 1 is 3 again.
bool CQuestion::GetTexts(std::string_view (&texts)[6]) const {
    const QuestionText* const sources[6] = {&m_strQuestion,  &m_strChoice[0], &m_strChoice[1],
                                            &m_strChoice[2], &m_strChoice[3], &m_strComment};
    // The loop looks only before the texts that follow, so the question text is checked here.
    size_t nLengthBytes = QuestionText::LengthBytesBefore(m_strQuestion.m_psz);
    bool bHoldNul = nLengthBytes != 0;
    for (int i = 0; i < 5; ++i) {
        const char* const psz = sources[i]->m_psz;
        const char* const pszNext = sources[i + 1]->m_psz;
        nLengthBytes = QuestionText::LengthBytesBefore(pszNext);
        bHoldNul = bHoldNul || nLengthBytes != 0;
        texts[i] = std::string_view(psz, static_cast<size_t>(pszNext - nLengthBytes - psz - 1));
    }
    texts[5] = m_strComment.view();
    return bHoldNul;
}

// delete[] needs the very address that new[] gave: the question text stands at offset 1, or at 6
// when its length precedes it, and both lead back to 0.
CQuestion::~CQuestion() {
    // The block starts with the byte 0 before the question text and its length.
    if (m_bOwnBlock)
        delete[](m_strQuestion.m_psz - QuestionText::LengthBytesBefore(m_strQuestion.m_psz) - 1);
}

CString CQuestion::ShareText(const QuestionText& text, std::string_view prefix) const {
    std::string joined;
    joined.reserve(prefix.size() + text.view().size());
    joined.append(prefix).append(text.view());
    return CString(std::move(joined));
}

void CQuestion::CountAnswer(bool bRight) {
    CountOne(m_nAnswered);
    if (bRight) CountOne(m_nCorrect);
}
