#pragma once
// One four-choice question with its test statistics.

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "text/CString.h"

class QuestionChunks;

// One of a question's texts, read-only: it lies in the block of texts its question owns. A text
// ends at its first byte 0, as every text of a question file and of a control does.
class QuestionText {
public:
    int GetLength() const { return static_cast<int>(std::strlen(m_psz)); }
    bool IsEmpty() const { return *m_psz == '\0'; }
    const char* GetString() const { return m_psz; }
    std::string_view view() const { return m_psz; }
    std::string str() const { return m_psz; }
    operator CString() const { return CString(m_psz); }  // NOLINT(google-explicit-constructor)

    friend bool operator==(const QuestionText& a, const QuestionText& b) {
        return a.view() == b.view();
    }
    friend bool operator==(const QuestionText& a, const CString& b) { return a.view() == b.str(); }
    friend bool operator==(const QuestionText& a, const char* b) {
        return a.view() == (b ? b : "");
    }
    friend bool operator!=(const QuestionText& a, const QuestionText& b) { return !(a == b); }
    friend bool operator!=(const QuestionText& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const QuestionText& a, const char* b) { return !(a == b); }

private:
    friend class CQuestion;
    const char* m_psz = "";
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
    // As the file reader makes a question: in one room carved from chunks, its texts (which
    // hold no byte 0) right behind it. Deleting it gives the room back.
    static std::unique_ptr<CQuestion> FromFields(const std::string_view (&texts)[6], int nAnswer,
                                                 int nAnswered, int nCorrect,
                                                 QuestionChunks& chunks);
    virtual ~CQuestion();

    CQuestion(const CQuestion&) = delete;
    CQuestion& operator=(const CQuestion&) = delete;

    // Counts one test answer; a count at INT_MAX stays there.
    void CountAnswer(bool bRight);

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

    // The six texts, their lengths taken from where the next one starts.
    void GetTexts(std::string_view (&texts)[6]) const;

private:
    // A question in a room carved from chunks, which its deletion gives back.
    class Carved;

    CQuestion(int nAnswer, int nAnswered, int nCorrect);
    // Copies the texts, each ended by a byte 0, one after the other into block; with
    // bScratchAfter, the QuestionChunks::kScratchBytes after the block may be written over.
    void PlaceTexts(const std::string_view (&texts)[6], char* block, bool bScratchAfter);
};
