/*
 * Keeps the state a window test shares with the code it drives: two switches, a first-in,
 * first-out queue of file answers, and record lists handed out by reference, which callers such as
 * ShellOpen append to directly.
 */
#include "platform/TestHooks.h"

namespace TestHooks {
namespace {
bool g_enabled = false;
bool g_realMessageBoxes = false;
std::deque<std::optional<CString>> g_fileAnswers;
}  // namespace

void Enable() { g_enabled = true; }
bool Enabled() { return g_enabled; }

// The hooks stay enabled if they were: g_enabled is not touched here.
void Reset() {
    MessageBoxes().clear();
    FileDialogs().clear();
    ShellOpens().clear();
    g_fileAnswers.clear();
    g_realMessageBoxes = false;
}

std::vector<MessageBoxRecord>& MessageBoxes() {
    static std::vector<MessageBoxRecord> records;
    return records;
}

void SetRealMessageBoxes(bool bReal) { g_realMessageBoxes = bReal; }
bool RealMessageBoxes() { return g_realMessageBoxes; }

void QueueFileDialogAnswer(std::optional<CString> path) {
    g_fileAnswers.push_back(std::move(path));
}

std::optional<CString> TakeFileDialogAnswer() {
    // An empty queue gives the same nullopt as a queued cancel, so the caller cannot tell them
    // apart.
    if (g_fileAnswers.empty()) return std::nullopt;
    std::optional<CString> answer = std::move(g_fileAnswers.front());
    g_fileAnswers.pop_front();
    return answer;
}

std::vector<FileDialogRecord>& FileDialogs() {
    static std::vector<FileDialogRecord> records;
    return records;
}

std::vector<CString>& ShellOpens() {
    static std::vector<CString> records;
    return records;
}

}  // namespace TestHooks
