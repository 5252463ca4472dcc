// The question record and the run-wide data: ownership, positions, first values.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bank/CMerixData.h"
#include "bank/QuestionChunks.h"

namespace {

// A question that reports its destruction, through a pointer to the base as the bank holds it.
class TrackedQuestion : public CQuestion {
public:
    TrackedQuestion(const char* text, std::vector<std::string>& destroyed)
        : CQuestion(text, "A", "B", "C", "D", 0, "note"), m_destroyed(destroyed) {}
    ~TrackedQuestion() override { m_destroyed.emplace_back(m_strQuestion.GetString()); }

private:
    std::vector<std::string>& m_destroyed;
};

std::vector<std::string> Texts(const CMerixData& data) {
    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(data.GetQuestionCount()));
    for (int i = 0; i < data.GetQuestionCount(); ++i)
        texts.emplace_back(data.GetQuestion(i)->m_strQuestion.GetString());
    return texts;
}

}  // namespace

TEST(CQuestion, EditConstructorStartsUnansweredReadingConstructorKeepsTheNumbers) {
    const CQuestion made("Q", "a", "b", "c", "d", 2, "why");
    EXPECT_EQ(made.m_nAnswered, 0);
    EXPECT_EQ(made.m_nCorrect, 0);
    EXPECT_EQ(made.m_nAnswer, 2);
    EXPECT_EQ(made.m_strChoice[3], CString("d"));
    EXPECT_EQ(made.m_strComment, CString("why"));

    const CQuestion read("Q", "a", "b", "c", "d", 7, "why", 5, 9);
    EXPECT_EQ(read.m_nAnswer, 7) << "a file's correct choice is kept as it is";
    EXPECT_EQ(read.m_nAnswered, 5);
    EXPECT_EQ(read.m_nCorrect, 9) << "the reader does not check the counts";
}

// The six texts share one block: each must end where its own bytes end, empty ones included,
// and none may depend on the strings it was made from.
TEST(CQuestion, KeepsItsOwnCopyOfEachTextToItsExactEnd) {
    CString question("Q\r\x83\x5C+");
    CString longChoice(std::string(5000, 'x'));
    const CQuestion q(question, "", "b", longChoice, "d", 1, "");
    question = "changed";
    longChoice.Empty();
    EXPECT_EQ(q.m_strQuestion.str(), "Q\r\x83\x5C+");
    EXPECT_TRUE(q.m_strChoice[0].IsEmpty());
    EXPECT_EQ(q.m_strChoice[1], "b");
    EXPECT_EQ(q.m_strChoice[2].GetLength(), 5000);
    EXPECT_EQ(q.m_strChoice[3], CString("d"));
    EXPECT_EQ(q.m_strComment.GetLength(), 0);
    EXPECT_EQ(CString(" ") + q.m_strQuestion, CString(" Q\r\x83\x5C+"));
}

// Bytes 0 are a text's own, in a question made from texts and in one carved by the reader, and
// whichever texts around them hold some.
TEST(CQuestion, KeepsBytesZeroInItsTexts) {
    using namespace std::string_literals;
    const std::string kTexts[][6] = {
        {"\0Q"s, "a\0b"s, "b", "c\0"s, "d", "\0"s},
        {"Q", "", "\0\0"s, "", "", ""},
        {"", "", "", "", "", "why\0"s},
        {"Q\0"s, "a", "b", "c", "d", "why"},
        {"Q", "a", "b", "c", "d", "why"},
        {std::string(300, '\0'), "a", "b", "c", "d", "x" + std::string(70000, '\0')},
    };
    QuestionChunks chunks;
    for (const auto& texts : kTexts) {
        const bool bHoldNul = std::any_of(std::begin(texts), std::end(texts), [](const auto& t) {
            return t.find('\0') != std::string::npos;
        });
        std::string_view views[6];
        for (int i = 0; i < 6; ++i) views[i] = texts[i];
        const CQuestion made{CString(texts[0]), CString(texts[1]), CString(texts[2]),
                             CString(texts[3]), CString(texts[4]), 1,
                             CString(texts[5])};
        const std::unique_ptr<CQuestion> carved = CQuestion::FromFields(views, 1, 2, 3, chunks);
        const CQuestion* const both[] = {&made, carved.get()};
        for (const CQuestion* q : both) {
            const QuestionText* const all[6] = {&q->m_strQuestion,  &q->m_strChoice[0],
                                                &q->m_strChoice[1], &q->m_strChoice[2],
                                                &q->m_strChoice[3], &q->m_strComment};
            std::string_view got[6];
            EXPECT_EQ(q->GetTexts(got), bHoldNul);
            for (int i = 0; i < 6; ++i) {
                SCOPED_TRACE("text " + std::to_string(i));
                EXPECT_EQ(all[i]->str(), texts[i]);
                EXPECT_EQ(all[i]->GetLength(), static_cast<int>(texts[i].size()));
                EXPECT_EQ(all[i]->IsEmpty(), texts[i].empty());
                EXPECT_EQ(static_cast<CString>(*all[i]).str(), texts[i]);
                EXPECT_EQ(got[i], texts[i]);
            }
        }
    }
}

// The reader's texts copied in whole moves where its buffer reaches far enough past them, byte
// by byte elsewhere: every length, ending at the buffer's last byte or a few before it. Each
// buffer is a heap block of its exact size, so that under AddressSanitizer a read past it fails.
TEST(CQuestion, CarvedTextsAreCopiedWithinTheReadersBuffer) {
    QuestionChunks chunks;
    for (size_t nLength = 0; nLength <= 40; ++nLength) {
        for (size_t nAfter = 0; nAfter <= 17; ++nAfter) {
            SCOPED_TRACE(std::to_string(nLength) + " bytes, " + std::to_string(nAfter) + " after");
            const size_t nSize = 6 * nLength + nAfter + 5;
            const std::unique_ptr<char[]> buffer(new char[nSize]);
            for (size_t i = 0; i < nSize; ++i) buffer[i] = static_cast<char>('a' + i % 26);
            const std::string_view source(buffer.get(), nSize);
            // The texts one after the other, a byte between them: the comment ends nAfter bytes
            // before the buffer's end. The choice (B) lies in another buffer.
            const std::string other(nLength, 'z');
            std::string_view views[6];
            for (size_t i = 0; i < 6; ++i) views[i] = source.substr(i * (nLength + 1), nLength);
            views[2] = other;
            const std::unique_ptr<CQuestion> q =
                CQuestion::FromFields(views, 0, 0, 0, chunks, false, source);
            const QuestionText* const all[6] = {&q->m_strQuestion,  &q->m_strChoice[0],
                                                &q->m_strChoice[1], &q->m_strChoice[2],
                                                &q->m_strChoice[3], &q->m_strComment};
            for (size_t i = 0; i < 6; ++i) EXPECT_EQ(all[i]->view(), views[i]) << "text " << i;
        }
    }
}

TEST(CMerixData, StartsEmptyInAnswerModeWithAZeroHistory) {
    const CMerixData data;
    EXPECT_EQ(data.GetQuestionCount(), 0);
    EXPECT_EQ(data.m_nMode, MODE_ANSWER);
    EXPECT_EQ(data.m_nRateCount, 0);
    for (int rate : data.m_rateHistory) EXPECT_EQ(rate, 0);
    EXPECT_TRUE(data.m_testOrder.empty());
    EXPECT_TRUE(data.m_testChoice.empty());
    EXPECT_TRUE(data.m_testCorrect.empty());
}

TEST(CMerixData, InsertAddsAtTheGivenPositionAndAppendsAtTheCount) {
    std::vector<std::string> destroyed;
    CMerixData data;
    data.AddQuestion(new TrackedQuestion("2", destroyed));
    data.InsertQuestion(1, new TrackedQuestion("3", destroyed));
    data.InsertQuestion(0, new TrackedQuestion("1", destroyed));
    data.AddQuestion(new TrackedQuestion("4", destroyed));
    EXPECT_EQ(Texts(data), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_TRUE(destroyed.empty());
}

TEST(CMerixData, QuestionsLeavingTheBankAreDestroyed) {
    std::vector<std::string> destroyed;
    CMerixData data;
    for (const char* text : {"1", "2", "3"}) data.AddQuestion(new TrackedQuestion(text, destroyed));

    data.RemoveQuestion(1);
    EXPECT_TRUE(destroyed.empty()) << "kept while the delete can be undone";
    EXPECT_EQ(Texts(data), (std::vector<std::string>{"1", "3"}));
    data.ForgetEditHistory();
    EXPECT_EQ(destroyed, (std::vector<std::string>{"2"}));

    data.ClearQuestions();
    EXPECT_EQ(destroyed, (std::vector<std::string>{"2", "1", "3"})) << "front to back";
    EXPECT_EQ(data.GetQuestionCount(), 0);
    data.ClearQuestions();
    EXPECT_EQ(data.GetQuestionCount(), 0);
}

TEST(CMerixData, RemovingTheOnlyQuestionLeavesAnEmptyBank) {
    std::vector<std::string> destroyed;
    CMerixData data;
    data.AddQuestion(new TrackedQuestion("only", destroyed));
    data.RemoveQuestion(0);
    EXPECT_EQ(data.GetQuestionCount(), 0);
    data.ClearQuestions();
    EXPECT_EQ(destroyed, (std::vector<std::string>{"only"}));
}

TEST(CMerixData, DestroyingTheDataDestroysWhatTheBankStillHolds) {
    std::vector<std::string> destroyed;
    {
        CMerixData data;
        data.AddQuestion(new TrackedQuestion("left", destroyed));
        data.m_testOrder = {1};
    }
    EXPECT_EQ(destroyed, (std::vector<std::string>{"left"}));
}

namespace {

TEST(CQuestion, CountsSaturateAtTheLargestInt) {
    CQuestion q("Q", "A", "B", "C", "D", 0, "", INT_MAX - 1, INT_MAX - 1);
    q.CountAnswer(true);
    EXPECT_EQ(q.m_nAnswered, INT_MAX);
    EXPECT_EQ(q.m_nCorrect, INT_MAX);
    q.CountAnswer(true);
    q.CountAnswer(false);
    EXPECT_EQ(q.m_nAnswered, INT_MAX);
    EXPECT_EQ(q.m_nCorrect, INT_MAX);

    CQuestion fresh("Q", "A", "B", "C", "D", 0, "");
    fresh.CountAnswer(false);
    fresh.CountAnswer(true);
    EXPECT_EQ(fresh.m_nAnswered, 2);
    EXPECT_EQ(fresh.m_nCorrect, 1);
    // A damaged file may hold negative counts; they count up as any other.
    CQuestion negative("Q", "A", "B", "C", "D", 0, "", INT_MIN, -1);
    negative.CountAnswer(true);
    EXPECT_EQ(negative.m_nAnswered, INT_MIN + 1);
    EXPECT_EQ(negative.m_nCorrect, 0);
}

}  // namespace

// Only the edits by hand are something to save; a bank read from a file or made empty is not.
namespace {
CQuestion* Blank() { return new CQuestion("", "", "", "", "", 0, ""); }
}  // namespace

TEST(CMerixData, KnowsWhetherItHoldsUnsavedEdits) {
    const struct {
        const char* name;
        void (*step)(CMerixData&);
        bool bUnsaved;
    } kSteps[] = {
        {"a file's questions added", [](CMerixData& d) { d.AddQuestion(Blank()); }, false},
        {"a count changed", [](CMerixData& d) { d.GetQuestion(0)->m_nAnswered = 3; }, false},
        {"inserted", [](CMerixData& d) { d.InsertQuestion(1, Blank()); }, true},
        {"added after an edit", [](CMerixData& d) { d.AddQuestion(Blank()); }, true},
        {"saved", [](CMerixData& d) { d.MarkSaved(); }, false},
        {"removed", [](CMerixData& d) { d.RemoveQuestion(0); }, true},
        {"cleared", [](CMerixData& d) { d.ClearQuestions(); }, false},
        {"inserted into the empty bank", [](CMerixData& d) { d.InsertQuestion(0, Blank()); }, true},
    };
    CMerixData data;
    EXPECT_FALSE(data.HasUnsavedEdits());
    for (const auto& step : kSteps) {
        step.step(data);
        EXPECT_EQ(data.HasUnsavedEdits(), step.bUnsaved) << step.name;
    }
}
