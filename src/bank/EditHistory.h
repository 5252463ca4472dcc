#pragma once
// The bank's edits by hand, to undo and redo: each step keeps the question it took out or put
// in, so that undoing puts back the very question, at its place and with its counts.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "bank/CQuestion.h"

class EditHistory {
public:
    using Questions = std::vector<std::unique_ptr<CQuestion>>;

    // Enough for thousands of steps of ordinary questions; the newest step is always kept.
    static constexpr std::size_t kDefaultByteCap = std::size_t{4} << 20;

    explicit EditHistory(std::size_t nByteCap = kDefaultByteCap) : m_nByteCap(nByteCap) {}

    // The three edits, made on bank and remembered; a new edit forgets what could be redone.
    void Insert(Questions& bank, std::size_t nPosition, std::unique_ptr<CQuestion> pQuestion);
    void Remove(Questions& bank, std::size_t nIndex);
    void Replace(Questions& bank, std::size_t nIndex, std::unique_ptr<CQuestion> pQuestion);

    // The index of the question the step changed, to show it; none when there is no step.
    std::optional<std::size_t> Undo(Questions& bank);
    std::optional<std::size_t> Redo(Questions& bank);
    bool CanUndo() const { return m_nApplied > 0; }
    bool CanRedo() const { return m_nApplied < m_steps.size(); }

    // Forgets every step; bSaved tells whether the bank as it stands is the one saved.
    void Clear(bool bSaved);
    void MarkSaved() { m_nSavedAt = m_nApplied; }
    // Whether undoing and redoing have brought the bank back to the state last saved.
    bool IsAtSaved() const { return m_nSavedAt == m_nApplied; }

    std::size_t StepCount() const { return m_steps.size(); }
    std::size_t BytesHeld() const { return m_nBytes; }

private:
    enum class Kind { kInsert, kRemove, kReplace };
    struct Step {
        Kind kind;
        std::size_t nIndex;
        // The question that is out of the bank while the bank stands on this side of the step:
        // the removed or replaced one once applied, the inserted one once undone.
        std::unique_ptr<CQuestion> pAside;
        std::size_t nBytes;
    };
    static constexpr std::size_t kNever = static_cast<std::size_t>(-1);

    void Push(Step step);
    // Applies (bForward) or takes back the step, swapping its question with the bank's.
    static void Swap(Questions& bank, Step& step, bool bForward);
    static std::size_t BytesOf(const CQuestion* pQuestion);

    std::vector<Step> m_steps;
    std::size_t m_nApplied = 0;  // the steps before this one are in the bank
    std::size_t m_nSavedAt = 0;  // how many steps were applied when the bank was saved
    std::size_t m_nBytes = 0;
    std::size_t m_nByteCap;
};
