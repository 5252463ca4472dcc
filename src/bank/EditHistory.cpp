/*
 * Makes each edit on the bank and keeps it as a step that can be run either way. Swap moves
 * questions between bank and step without copying them, and Push records a step already applied.
 * Steps before m_nApplied are in the bank and those from it on can be redone, so undo and redo
 * just move that border.
 */
#include "bank/EditHistory.h"

#include <string_view>
#include <utility>

void EditHistory::Insert(Questions& bank, std::size_t nPosition,
                         std::unique_ptr<CQuestion> pQuestion) {
    Step step{Kind::kInsert, nPosition, std::move(pQuestion), 0};
    // Counted before Swap, which moves the question out of the step and into the bank.
    step.nBytes = BytesOf(step.pAside.get());
    Swap(bank, step, true);
    Push(std::move(step));
}

void EditHistory::Remove(Questions& bank, std::size_t nIndex) {
    Step step{Kind::kRemove, nIndex, nullptr, BytesOf(bank[nIndex].get())};
    Swap(bank, step, true);
    Push(std::move(step));
}

void EditHistory::Replace(Questions& bank, std::size_t nIndex,
                          std::unique_ptr<CQuestion> pQuestion) {
    Step step{Kind::kReplace, nIndex, std::move(pQuestion), 0};
    step.nBytes = BytesOf(step.pAside.get()) + BytesOf(bank[nIndex].get());
    Swap(bank, step, true);
    Push(std::move(step));
}

std::optional<std::size_t> EditHistory::Undo(Questions& bank) {
    if (!CanUndo()) return std::nullopt;
    Step& step = m_steps[--m_nApplied];
    Swap(bank, step, false);
    return step.nIndex;
}

std::optional<std::size_t> EditHistory::Redo(Questions& bank) {
    if (!CanRedo()) return std::nullopt;
    Step& step = m_steps[m_nApplied++];
    Swap(bank, step, true);
    return step.nIndex;
}

void EditHistory::Clear(bool bSaved) {
    m_steps.clear();
    m_nApplied = 0;
    m_nBytes = 0;
    m_nSavedAt = bSaved ? 0 : kNever;
}

void EditHistory::Push(Step step) {
    // What could be redone is gone, and with it perhaps the state last saved.
    for (std::size_t i = m_nApplied; i < m_steps.size(); ++i) m_nBytes -= m_steps[i].nBytes;
    m_steps.resize(m_nApplied);
    // The saved state lay among the steps just cut off, so no undo or redo can reach it now.
    if (m_nSavedAt != kNever && m_nSavedAt > m_nApplied) m_nSavedAt = kNever;
    m_nBytes += step.nBytes;
    m_steps.push_back(std::move(step));
    ++m_nApplied;
    std::size_t nDropped = 0;
    // Drops the oldest steps until the rest fit, but keeps the newest even if it alone exceeds the
    // cap.
    while (m_nBytes > m_nByteCap && m_steps.size() - nDropped > 1)
        m_nBytes -= m_steps[nDropped++].nBytes;
    if (nDropped == 0) return;
    m_steps.erase(m_steps.begin(), m_steps.begin() + static_cast<std::ptrdiff_t>(nDropped));
    m_nApplied -= nDropped;
    // Positions shift with the dropped steps: with two dropped, a save at 5 becomes 3 and one at 2
    // becomes 0, while one at 1 can no longer be reached.
    if (m_nSavedAt != kNever) m_nSavedAt = m_nSavedAt < nDropped ? kNever : m_nSavedAt - nDropped;
}

void EditHistory::Swap(Questions& bank, Step& step, bool bForward) {
    const auto at = bank.begin() + static_cast<std::ptrdiff_t>(step.nIndex);
    // Undoing a removal puts a question in just as applying an insertion does; the other two cases
    // take one out.
    const bool bInsert = (step.kind == Kind::kInsert) == bForward;
    if (step.kind == Kind::kReplace) {
        std::swap(*at, step.pAside);
    } else if (bInsert) {
        bank.insert(at, std::move(step.pAside));
    } else {
        step.pAside = std::move(*at);
        bank.erase(at);
    }
}

std::size_t EditHistory::BytesOf(const CQuestion* pQuestion) {
    std::string_view texts[6];
    pQuestion->GetTexts(texts);
    std::size_t nBytes = sizeof(CQuestion) + sizeof(Step);
    for (const std::string_view text : texts) nBytes += text.size();
    return nBytes;
}
