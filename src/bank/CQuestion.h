#pragma once
// One four-choice question with its test statistics.

#include "platform/CString.h"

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
    virtual ~CQuestion() = default;

    CQuestion(const CQuestion&) = delete;
    CQuestion& operator=(const CQuestion&) = delete;

    // Counts one test answer; a count at INT_MAX stays there.
    void CountAnswer(bool bRight);

    int m_nAnswered = 0;
    int m_nCorrect = 0;
    int m_nAnswer = 0;  // 0 = (A) … 3 = (D); a file may hold any value, which matches no choice
    CString m_strQuestion;
    CString m_strChoice[4];
    CString m_strComment;
};
