#pragma once
// One four-choice question with its test statistics.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "text/CString.h"

class QuestionChunks;

// One of a question's texts, read-only: it lies in the block of texts its question owns, ended
// by a byte 0. A text may hold bytes 0 of its own: then its length stands right before it.
class QuestionText {
public:
    int GetLength() const { return static_cast<int>(Size()); }
    bool IsEmpty() const { return Size() == 0; }
    // Ended by a byte 0, which need not be the first.
    const char* GetString() const { return m_psz; }
    std::string_view view() const { return {m_psz, Size()}; }
    std::string str() const { return std::string(view()); }
    operator CString() const {
        return CString(m_psz, GetLength());
    }  // NOLINT(google-explicit-constructor)

    friend bool operator==(const QuestionText& a, const QuestionText& b) {
        return a.view() == b.view();
    }
    friend bool operator==(const QuestionText& a, const CString& b) { return a.view() == b.view(); }
    friend bool operator==(const QuestionText& a, const char* b) {
        return a.view() == (b ? b : "");
    }
    friend bool operator!=(const QuestionText& a, const QuestionText& b) { return !(a == b); }
    friend bool operator!=(const QuestionText& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const QuestionText& a, const char* b) { return !(a == b); }

private:
    friend class CQuestion;
    // Before a text that holds a byte 0: its length, then this mark. Before any other text: a
    // byte 0, the end of the text before it or the block's first byte.
    static constexpr char kLengthMark = 1;
    static constexpr std::size_t kLengthBytes = sizeof(std::uint32_t) + 1;
    static constexpr char kNone[2] = {};

    // The bytes of the length that stands before psz, none when it ends at its first byte 0.
    static std::size_t LengthBytesBefore(const char* psz) {
        return psz[-1] == kLengthMark ? kLengthBytes : 0;
    }
    std::size_t Size() const {
        if (m_psz[-1] != kLengthMark) return std::strlen(m_psz);
        std::uint32_t n = 0;
        std::memcpy(&n, m_psz - kLengthBytes, sizeof n);
        return n;
    }

    const char* m_psz = kNone + 1;
};

class CQuestion {
public:
    // For the edit page: a new question, never answered.
    CQuestion(const CString& strQuestion, const CString& strChoiceA, const CString& strChoiceB,
              const CString& strChoiceC, const CString& strChoiceD, int nAnswer,
              const CString& strComment);
    // For the file reader: the counts as the file gives them.
    CQuestion(const CString& strQuestion, const CString& strChoiceA, const CString& strChoiceB,
              const CString& strChoiceC, const CString& strChoiceD, int nAnswer,
              const CString& strComment, int nAnswered, int nCorrect);
    // The same from views: question, choices (A) to (D), comment.
    CQuestion(const std::string_view (&texts)[6], int nAnswer, int nAnswered, int nCorrect);
    // As the file reader makes a question: in one room carved from chunks, its texts right
    // behind it. Deleting it gives the room back. Only with bMayHoldNul are the texts looked at
    // for bytes 0: a reader knows a file without one from a single search. source, where given,
    // is a buffer that texts lie in: those are copied in whole moves that may read on into it.
    static std::unique_ptr<CQuestion> FromFields(const std::string_view (&texts)[6], int nAnswer,
                                                 int nAnswered, int nCorrect,
                                                 QuestionChunks& chunks, bool bMayHoldNul = true,
                                                 std::string_view source = {});
    virtual ~CQuestion();

    CQuestion(const CQuestion&) = delete;
    CQuestion& operator=(const CQuestion&) = delete;

    // Counts one test answer; a count at INT_MAX stays there.
    void CountAnswer(bool bRight);

    // From this size a read question's block is shared with the pages, in room of its own:
    // copying it to them would cost more than the allocator's call.
    static constexpr std::size_t kSharedBlockBytes = std::size_t{64} << 10;
    // One of its texts after prefix, as a page holds it: sharing the question's bytes where its
    // block is shared and the bytes before the text read prefix already, else a copy.
    virtual CString ShareText(const QuestionText& text, std::string_view prefix = {}) const;

    int m_nAnswered = 0;
    int m_nCorrect = 0;
    int m_nAnswer = 0;  // 0 = (A) … 3 = (D); a file may hold any value, which matches no choice

private:
    bool m_bOwnBlock = true;  // false: the texts lie right behind the question, in its room

public:
    // The six texts lie one after the other in one block, which starts with the question text;
    // a question read from a file has that block right behind it, in its room. No allocator
    // call a question keeps a large bank small and quick to load.
    QuestionText m_strQuestion;
    QuestionText m_strChoice[4];
    QuestionText m_strComment;

    // The six texts, their lengths taken from where the next one starts. True when one of them
    // holds a byte 0, so that the block cannot be walked with bytes 0 as the texts' ends.
    bool GetTexts(std::string_view (&texts)[6]) const;

private:
    // A question in a room carved from chunks, which its deletion gives back.
    class Carved;
    // A question whose block of texts the pages share, so that a text of many megabytes is held
    // once.
    class Shared;

    CQuestion(int nAnswer, int nAnswered, int nCorrect);
    // The bytes of a block for the texts; bit i of nHoldNul tells that text i holds a byte 0.
    static std::size_t BlockBytes(const std::string_view (&texts)[6], unsigned nHoldNul);
    static unsigned TextsHoldingNul(const std::string_view (&texts)[6]);
    // Copies the texts into block as BlockBytes counts them: a byte 0 first, then each text,
    // after its length where it holds a byte 0, ended by a byte 0. With a source (FromFields),
    // the QuestionChunks::kScratchBytes after the block may be written over.
    void PlaceTexts(const std::string_view (&texts)[6], unsigned nHoldNul, char* block,
                    std::string_view source);
};
