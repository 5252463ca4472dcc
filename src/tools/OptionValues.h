#pragma once
// The program's options as one value: what the option dialog shows and hands back on OK.

struct OptionValues {
    unsigned testCount = 0;
    unsigned timeLimit = 0;
    bool autoComment = false;
    bool saveSettings = false;
    bool reopenFile = false;
    bool weakFirst = false;
};
