#include "bank/CQuestion.h"

#include <climits>

namespace {
void CountOne(int& count) {
    if (count < INT_MAX) ++count;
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
    : m_nAnswered(nAnswered),
      m_nCorrect(nCorrect),
      m_nAnswer(nAnswer),
      m_strQuestion(strQuestion),
      m_strChoice{strChoiceA, strChoiceB, strChoiceC, strChoiceD},
      m_strComment(strComment) {}

void CQuestion::CountAnswer(bool bRight) {
    CountOne(m_nAnswered);
    if (bRight) CountOne(m_nCorrect);
}
