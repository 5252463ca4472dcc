/*
 * Holds the application's question bank and passes edits made by hand to the history, which
 * changes the list itself and remembers the step. Each of them, undone and redone ones too, ends
 * in NoteEdit, which works out afresh whether anything is unsaved. AddQuestion goes past both, so
 * filling a bank does not count as editing it.
 */
#include "bank/CMerixData.h"

#include <utility>

CMerixData::~CMerixData() {
    m_testChoice.clear();
    m_testChoice.shrink_to_fit();
    m_testCorrect.clear();
    m_testCorrect.shrink_to_fit();
    m_testOrder.clear();
    m_testOrder.shrink_to_fit();
    ClearQuestions();
}

// The pointer is owned before the list grows, so a failed growth cannot leak it.
void CMerixData::AddQuestion(CQuestion* pQuestion) {
    m_questions.push_back(std::unique_ptr<CQuestion>(pQuestion));
}

void CMerixData::InsertQuestion(int nPosition, CQuestion* pQuestion) {
    m_history.Insert(m_questions, static_cast<size_t>(nPosition),
                     std::unique_ptr<CQuestion>(pQuestion));
    NoteEdit();
}

void CMerixData::RemoveQuestion(int nIndex) {
    m_history.Remove(m_questions, static_cast<size_t>(nIndex));
    NoteEdit();
}

void CMerixData::ReplaceQuestion(int nIndex, CQuestion* pQuestion) {
    m_history.Replace(m_questions, static_cast<size_t>(nIndex),
                      std::unique_ptr<CQuestion>(pQuestion));
    NoteEdit();
}

std::optional<size_t> CMerixData::UndoEdit() {
    const std::optional<size_t> index = m_history.Undo(m_questions);
    if (index) NoteEdit();
    return index;
}

std::optional<size_t> CMerixData::RedoEdit() {
    const std::optional<size_t> index = m_history.Redo(m_questions);
    if (index) NoteEdit();
    return index;
}

// Must run after the history has taken the step, since IsAtSaved compares the position then
// reached.
void CMerixData::NoteEdit() {
    m_bUnsavedEdits = !m_history.IsAtSaved();
    m_bEditsMayBeSavedByTest = false;
}

void CMerixData::ClearQuestions() {
    m_history.Clear(true);
    // Front to back, in the order the file listed them, before the list itself goes.
    for (auto& question : m_questions) question.reset();
    std::vector<std::unique_ptr<CQuestion>>().swap(m_questions);
    m_bUnsavedEdits = false;
}

// The remainder keeps the sign of a negative count, hence the shift: 250 gives slot 50, -1 gives
// 99, -100 gives 0.
size_t CMerixData::RateSlot() const {
    const int slot = m_nRateCount % kRateHistorySize;
    return static_cast<size_t>(slot < 0 ? slot + kRateHistorySize : slot);
}
