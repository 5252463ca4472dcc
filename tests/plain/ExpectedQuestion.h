#pragma once
// A question's expected fields as byte strings, for the file tests of both kinds.

#include <gtest/gtest.h>

#include <string>

#include "bank/CQuestion.h"

namespace merix_test {

struct Expected {
    std::string question, a, b, c, d;
    int nAnswer;
    std::string comment;
    int nAnswered, nCorrect;
};

inline void ExpectQuestion(const CQuestion& q, const Expected& e) {
    EXPECT_EQ(q.m_strQuestion.str(), e.question);
    EXPECT_EQ(q.m_strChoice[0].str(), e.a);
    EXPECT_EQ(q.m_strChoice[1].str(), e.b);
    EXPECT_EQ(q.m_strChoice[2].str(), e.c);
    EXPECT_EQ(q.m_strChoice[3].str(), e.d);
    EXPECT_EQ(q.m_nAnswer, e.nAnswer);
    EXPECT_EQ(q.m_strComment.str(), e.comment);
    EXPECT_EQ(q.m_nAnswered, e.nAnswered);
    EXPECT_EQ(q.m_nCorrect, e.nCorrect);
}

}  // namespace merix_test
