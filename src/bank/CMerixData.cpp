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
    m_questions.insert(m_questions.begin() + nPosition, std::unique_ptr<CQuestion>(pQuestion));
    m_bUnsavedEdits = true;
    m_bEditsMayBeSavedByTest = false;
}

void CMerixData::RemoveQuestion(int nIndex) {
    m_questions.erase(m_questions.begin() + nIndex);
    m_bUnsavedEdits = true;
    m_bEditsMayBeSavedByTest = false;
}

void CMerixData::ClearQuestions() {
    // Front to back, in the order the file listed them, before the list itself goes.
    for (auto& question : m_questions) question.reset();
    std::vector<std::unique_ptr<CQuestion>>().swap(m_questions);
    m_bUnsavedEdits = false;
}

size_t CMerixData::RateSlot() const {
    const int slot = m_nRateCount % kRateHistorySize;
    return static_cast<size_t>(slot < 0 ? slot + kRateHistorySize : slot);
}
