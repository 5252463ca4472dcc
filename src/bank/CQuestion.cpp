#include "bank/CQuestion.h"

#include <algorithm>
#include <climits>

namespace {
void CountOne(int& count) {
    if (count < INT_MAX) ++count;
}

// A text up to its first byte 0.
std::string_view UpToNul(const CString& text) { return text.GetString(); }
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

CQuestion::CQuestion(const std::string_view (&texts)[6], int nAnswer, int nAnswered, int nCorrect)
    : m_nAnswered(nAnswered), m_nCorrect(nCorrect), m_nAnswer(nAnswer) {
    size_t nSize = 0;
    for (const std::string_view text : texts) nSize += text.size() + 1;
    char* const block = new char[nSize];
    QuestionText* const targets[6] = {&m_strQuestion,  &m_strChoice[0], &m_strChoice[1],
                                      &m_strChoice[2], &m_strChoice[3], &m_strComment};
    char* p = block;
    for (int i = 0; i < 6; ++i) {
        // A view's bytes end at its first byte 0 too.
        const size_t n = std::min(texts[i].size(), texts[i].find('\0'));
        if (n != 0) std::memcpy(p, texts[i].data(), n);
        p[n] = '\0';
        targets[i]->m_psz = p;
        p += n + 1;
    }
}

CQuestion::~CQuestion() {
    // The block starts with the question text.
    delete[] m_strQuestion.m_psz;
}

void CQuestion::CountAnswer(bool bRight) {
    CountOne(m_nAnswered);
    if (bRight) CountOne(m_nCorrect);
}
