#pragma once
// A bank for the most-missed list's window tests: questions with given texts and test counts,
// written as a question file and loaded as the current file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../plain/TestFiles.h"
#include "app/CMerixApp.h"
#include "app/CMerixDlg.h"

struct MissedCounts {
    const char* text;
    int nAnswered;
    int nRight;
};

// The correct choice of every question is (A); the file is bank.csv in folder.
inline void LoadMissedBank(const std::vector<MissedCounts>& questions,
                           const std::filesystem::path& folder) {
    std::string bytes;
    for (const MissedCounts& q : questions)
        bytes += "\"" + std::string(q.text) + "\",\"a\",\"b\",\"c\",\"d\",0,\"\"," +
                 std::to_string(q.nAnswered) + "," + std::to_string(q.nRight) + "\r\n";
    const std::filesystem::path path = folder / "bank.csv";
    merix_test::WriteBytes(path.string(), bytes);
    theDlg.SetCurrentFile(path.c_str());
    ASSERT_EQ(theDlg.LoadQuestionFile(theDlg.CurrentFile()), 0);
}
