// The sample question file shipped with the program: it loads whole and survives a save.

#include <gtest/gtest.h>

#include <string>

#include "bank/CQuestion.h"
#include "files/FileBytes.h"
#include "files/QuestionFile.h"

namespace {

// Reads the sample question file from disk and checks the result of parsing it in two ways. One
// test looks at each parsed question for filled texts and plausible numbers. The other sends the
// parsed list through FormatQuestionFile and ParseQuestionFile again and compares the two lists
// field by field.
const char* const kSamplePath = MERIX_FIXTURES "/../../samples/sample.csv";

TEST(SampleFile, HoldsTwentyOneCompleteQuestions) {
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(kSamplePath, bytes));
    const auto questions = ParseQuestionFile(bytes);
    ASSERT_EQ(questions.size(), 21U);
    for (size_t i = 0; i < questions.size(); ++i) {
        SCOPED_TRACE("question " + std::to_string(i + 1));
        const CQuestion& q = *questions[i];
        EXPECT_FALSE(q.m_strQuestion.IsEmpty());
        for (const auto& choice : q.m_strChoice) EXPECT_FALSE(choice.IsEmpty());
        EXPECT_FALSE(q.m_strComment.IsEmpty());
        // The range 0 to 3 matches the four entries of m_strChoice that the second test walks.
        EXPECT_GE(q.m_nAnswer, 0);
        EXPECT_LE(q.m_nAnswer, 3);
        // Together with the check below this keeps 0 <= m_nCorrect <= m_nAnswered, so a question
        // with 0 of 0 passes.
        EXPECT_GE(q.m_nAnswered, q.m_nCorrect);
        EXPECT_GE(q.m_nCorrect, 0);
    }
}

TEST(SampleFile, SavedCopyReadsBackTheSameQuestions) {
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(kSamplePath, bytes));
    const auto questions = ParseQuestionFile(bytes);
    const std::string saved = FormatQuestionFile(questions);
    const auto reloaded = ParseQuestionFile(saved);
    // Fatal on purpose: the loop indexes both lists by the size of the first.
    ASSERT_EQ(reloaded.size(), questions.size());
    for (size_t i = 0; i < questions.size(); ++i) {
        SCOPED_TRACE("question " + std::to_string(i + 1));
        const CQuestion& a = *questions[i];
        const CQuestion& b = *reloaded[i];
        EXPECT_EQ(b.m_strQuestion, a.m_strQuestion);
        for (int c = 0; c < 4; ++c) EXPECT_EQ(b.m_strChoice[c], a.m_strChoice[c]);
        EXPECT_EQ(b.m_strComment, a.m_strComment);
        EXPECT_EQ(b.m_nAnswer, a.m_nAnswer);
        EXPECT_EQ(b.m_nAnswered, a.m_nAnswered);
        EXPECT_EQ(b.m_nCorrect, a.m_nCorrect);
    }
    // A second save of the reloaded copy changes no byte.
    EXPECT_EQ(FormatQuestionFile(reloaded), saved);
}

}  // namespace
