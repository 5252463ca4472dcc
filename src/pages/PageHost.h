#pragma once
// The main window as the pages see it: the countdown, answer mode, the graph, the comment area
// and the files at a test's end. The main window implements it.

class PageHost {
public:
    // Starts the one countdown timer with a period of nSeconds, unless it runs already.
    virtual void StartCountdown(unsigned nSeconds) = 0;
    virtual void StopCountdown() = 0;
    // The Answer command: answer mode, which also ends or abandons a running test.
    virtual void OnAnswerMode() = 0;
    // A test answer was counted into its question: what shows the counts follows.
    virtual void OnTestAnswerCounted() = 0;
    // Closes the comment area when it is open and the option to close it automatically is on.
    virtual void CloseCommentIfAuto() = 0;
    // Saves the questions with their new counts and the score log once a test has ended.
    virtual void SaveTestResults() = 0;

protected:
    PageHost() = default;
    ~PageHost() = default;
    PageHost(const PageHost&) = delete;
    PageHost& operator=(const PageHost&) = delete;
};
