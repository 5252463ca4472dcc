#pragma once
// The program's options as one value: owned by the main window, edited by the option dialog,
// kept by the settings file.

#include "bank/TestBookkeeping.h"

struct Options {
    unsigned testCount = 10;                 // questions per test
    unsigned timeLimit = kDefaultTimeLimit;  // seconds per test question
    bool autoComment = false;                // an answer or a move closes the comment area
    bool saveSettings = false;               // the settings file is written at exit
    bool reopenFile = false;                 // the settings file names the question file
    bool weakFirst = false;                  // tests ask the most missed questions first
};
