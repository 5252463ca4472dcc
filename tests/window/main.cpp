#include <gtest/gtest.h>

#include "platform/CWinApp.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    ShutdownWindowSystem();
    return result;
}
