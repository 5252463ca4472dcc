// Undo and redo of the edits by hand: every order of adds, deletes and updates comes back to the
// very questions with their counts, the saved state is known again, and the bytes are capped.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bank/CMerixData.h"
#include "bank/EditHistory.h"

namespace {

// The bank as "text:answered" per question, in order.
std::string Bank(const CMerixData& data) {
    std::string bank;
    for (int i = 0; i < data.GetQuestionCount(); ++i) {
        const CQuestion* q = data.GetQuestion(i);
        if (!bank.empty()) bank += ' ';
        bank += q->m_strQuestion.str() + ":" + std::to_string(q->m_nAnswered);
    }
    return bank;
}

// Runs a script of steps on data: "+2X" inserts X at 2, "-1" removes 1, "=0Y" replaces 0 by Y
// (keeping its counts, as the edit page does), "u" undoes, "r" redoes, "s" saves. Gives the
// index each undo or redo reported, "none" where it had nothing to do.
std::string RunSteps(CMerixData& data, const std::string& script) {
    std::istringstream steps(script);
    std::string step;
    std::string shown;
    const auto report = [&shown](std::optional<size_t> index) {
        shown += (shown.empty() ? "" : " ") + (index ? std::to_string(*index) : "none");
    };
    while (steps >> step) {
        const int at = step.size() > 1 ? step[1] - '0' : 0;
        const std::string text = step.size() > 2 ? step.substr(2) : "";
        switch (step[0]) {
            case '+':
                data.InsertQuestion(at, new CQuestion(text.c_str(), "a", "b", "c", "d", 0, ""));
                break;
            case '-':
                data.RemoveQuestion(at);
                break;
            case '=': {
                const CQuestion* old = data.GetQuestion(at);
                data.ReplaceQuestion(at, new CQuestion(text.c_str(), "a", "b", "c", "d", 1, "",
                                                       old->m_nAnswered, old->m_nCorrect));
                break;
            }
            case 'u':
                report(data.UndoEdit());
                break;
            case 'r':
                report(data.RedoEdit());
                break;
            case 's':
                data.MarkSaved();
                break;
            default:
                ADD_FAILURE() << "unknown step " << step;
        }
    }
    return shown;
}

}  // namespace

TEST(EditHistory, EveryOrderOfEditsComesBackWithCountsAndTheSavedMark) {
    struct Case {
        const char* script;
        const char* bank;   // after the script, on a bank loaded as A:5 B:6 C:7
        const char* shown;  // what each undo and redo reported
        bool bUnsaved;
    };
    const Case cases[] = {
        {"", "A:5 B:6 C:7", "", false},
        {"u r", "A:5 B:6 C:7", "none none", false},
        {"-1", "A:5 C:7", "", true},
        {"-1 u", "A:5 B:6 C:7", "1", false},
        {"-1 u r", "A:5 C:7", "1 1", true},
        {"-2 -0 u u", "A:5 B:6 C:7", "0 2", false},
        {"+1X", "A:5 X:0 B:6 C:7", "", true},
        {"+1X u", "A:5 B:6 C:7", "1", false},
        {"+3X u r", "A:5 B:6 C:7 X:0", "3 3", true},
        {"=1Y", "A:5 Y:6 C:7", "", true},
        {"=1Y u", "A:5 B:6 C:7", "1", false},
        {"=1Y =1Z u", "A:5 Y:6 C:7", "1", true},
        {"=1Y -1 +0X u u u", "A:5 B:6 C:7", "0 1 1", false},
        {"=1Y -1 +0X u u u r r r", "X:0 A:5 C:7", "0 1 1 1 1 0", true},
        // Saved in the middle: undoing back to it is saved, past it is not.
        {"-0 s", "B:6 C:7", "", false},
        {"-0 s -0 u", "B:6 C:7", "0", false},
        {"-0 s u", "A:5 B:6 C:7", "0", true},
        {"-0 s u r", "B:6 C:7", "0 0", false},
        // A new edit after an undo drops the redo, and the saved state with it.
        {"-0 s u +0X", "X:0 A:5 B:6 C:7", "0", true},
        {"-0 s u +0X u", "A:5 B:6 C:7", "0 0", true},
        {"-0 u +0X r", "X:0 A:5 B:6 C:7", "0 none", true},
        {"-2 -1 -0", "", "", true},
        {"-2 -1 -0 u u u", "A:5 B:6 C:7", "0 1 2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        CMerixData data;
        for (const char* text : {"A", "B", "C"}) {
            const int n = 5 + data.GetQuestionCount();
            data.AddQuestion(new CQuestion(text, "a", "b", "c", "d", 0, "", n, 1));
        }
        EXPECT_EQ(RunSteps(data, c.script), c.shown);
        EXPECT_EQ(Bank(data), c.bank);
        EXPECT_EQ(data.HasUnsavedEdits(), c.bUnsaved);
    }
}

TEST(EditHistory, ClearingForgetsTheStepsAndKnowsWhetherTheBankIsSaved) {
    CMerixData data;
    data.AddQuestion(new CQuestion("A", "a", "b", "c", "d", 0, "", 5, 1));
    RunSteps(data, "-0");
    data.ForgetEditHistory();  // as a test starts: the delete is still to be saved
    EXPECT_FALSE(data.CanUndoEdit());
    EXPECT_EQ(RunSteps(data, "+0B u"), "0");
    EXPECT_TRUE(data.HasUnsavedEdits()) << "back at a bank that was never saved";

    data.ClearQuestions();  // a load or New: nothing to save, nothing to undo
    EXPECT_FALSE(data.HasUnsavedEdits());
    EXPECT_EQ(RunSteps(data, "+0C u"), "0");
    EXPECT_FALSE(data.HasUnsavedEdits());
}

TEST(EditHistory, TheByteCapDropsTheOldestStepsAndKeepsTheNewest) {
    // An ordinary question is a few hundred bytes: the default cap keeps far more than 100.
    {
        CMerixData data;
        const std::string text(400, 'q');
        for (int i = 0; i < 1000; ++i)
            data.InsertQuestion(0, new CQuestion(text.c_str(), "a", "b", "c", "d", 0, ""));
        int undone = 0;
        while (data.UndoEdit()) ++undone;
        EXPECT_EQ(undone, 1000);
        EXPECT_EQ(data.GetQuestionCount(), 0);
    }
    // A small cap: old steps go, the newest stays even when it alone is larger, and a saved
    // state that has gone with them is never reached again.
    EditHistory history(4096);
    EditHistory::Questions bank;
    const std::string small(100, 's');
    const std::string huge(10000, 'h');
    history.MarkSaved();
    for (int i = 0; i < 100; ++i)
        history.Insert(bank, 0,
                       std::make_unique<CQuestion>(small.c_str(), "a", "b", "c", "d", 0, ""));
    EXPECT_LE(history.BytesHeld(), 4096U);
    EXPECT_LT(history.StepCount(), 100U);
    EXPECT_GT(history.StepCount(), 5U);
    while (history.Undo(bank)) {
    }
    EXPECT_EQ(bank.size(), 100U - history.StepCount());
    EXPECT_FALSE(history.IsAtSaved());

    history.Insert(bank, 0, std::make_unique<CQuestion>(huge.c_str(), "a", "b", "c", "d", 0, ""));
    EXPECT_EQ(history.StepCount(), 1U);
    EXPECT_TRUE(history.Undo(bank).has_value());
    EXPECT_NE(bank.front()->m_strQuestion.str(), huge);
}
