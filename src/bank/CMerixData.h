#pragma once
// The run-wide data of the application object: the question bank, the mode, the test lists
// and the score history.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "bank/CQuestion.h"
#include "bank/EditHistory.h"

enum MerixMode { MODE_ANSWER = 0, MODE_EDIT = 1, MODE_TEST = 2 };

constexpr int kRateHistorySize = 100;

class CMerixData {
public:
    CMerixData() = default;
    virtual ~CMerixData();
    CMerixData(const CMerixData&) = delete;
    CMerixData& operator=(const CMerixData&) = delete;

    // The bank owns its questions; indexes are zero-based and kept in range by the callers.
    int GetQuestionCount() const { return static_cast<int>(m_questions.size()); }
    CQuestion* GetQuestion(int nIndex) const {
        return m_questions[static_cast<size_t>(nIndex)].get();
    }
    void AddQuestion(CQuestion* pQuestion);
    // Inserting, removing and replacing are edits by hand, which can be undone; clearing starts
    // a bank with nothing to save and nothing to undo.
    void InsertQuestion(int nPosition, CQuestion* pQuestion);
    void RemoveQuestion(int nIndex);
    // The question at nIndex becomes pQuestion.
    void ReplaceQuestion(int nIndex, CQuestion* pQuestion);
    void ClearQuestions();

    // Takes back or makes again the last edit by hand; the index of the question it changed.
    std::optional<size_t> UndoEdit();
    std::optional<size_t> RedoEdit();
    bool CanUndoEdit() const { return m_history.CanUndo(); }
    bool CanRedoEdit() const { return m_history.CanRedo(); }
    // A test's counts are no edit to take back: its start and end forget the edits made before.
    void ForgetEditHistory() { m_history.Clear(!m_bUnsavedEdits); }

    // Whether the bank holds edits that no file has yet; a successful save marks it saved.
    bool HasUnsavedEdits() const { return m_bUnsavedEdits; }
    void MarkSaved() {
        m_bUnsavedEdits = false;
        m_history.MarkSaved();
    }
    // Whether the user agreed that a test's end saves the unsaved edits with its counts; the
    // next edit asks anew.
    bool EditsMayBeSavedByTest() const { return m_bEditsMayBeSavedByTest; }
    void AgreeToSaveEditsByTest() { m_bEditsMayBeSavedByTest = true; }

    // The history entry of the running or next test: m_nRateCount taken around the ring, so
    // that no position read from a file can index past it.
    size_t RateSlot() const;

    // Ring of test percentages; the entry at m_nRateCount is the running or next test's.
    int m_rateHistory[kRateHistorySize] = {};
    int m_nRateCount = 0;
    std::vector<std::unique_ptr<CQuestion>> m_questions;
    std::vector<int> m_testOrder;     // one-based question numbers in draw order
    std::vector<bool> m_testCorrect;  // per answered test question: right or not
    std::vector<int> m_testChoice;    // per answered test question: the choice given
    int m_nMode = MODE_ANSWER;

private:
    // After each edit, undone or not: unsaved unless it has come back to the state saved.
    void NoteEdit();

    EditHistory m_history;
    bool m_bUnsavedEdits = false;
    bool m_bEditsMayBeSavedByTest = false;
};
