#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/string.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/CWinApp.h"

namespace {
// A toolkit assertion is a fault of ours: the test stops at once and says where.
void AbortOnAssertion(const wxString& file, int line, const wxString& func, const wxString& cond,
                      const wxString& msg) {
    std::fprintf(stderr, "toolkit assertion at %s:%d in %s: %s %s\n", file.utf8_str().data(), line,
                 func.utf8_str().data(), cond.utf8_str().data(), msg.utf8_str().data());
    std::abort();
}
}  // namespace

int main(int argc, char** argv) {
    wxSetAssertHandler(AbortOnAssertion);
    // Start-up reads the settings of an installed program, and they may be written: never the
    // user's own (each test then takes a folder of its own), nor are the user's rollback copies
    // of files saved in place. A folder for each test program, as each runs at once with others.
    const std::filesystem::path folder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path();
    ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    ShutdownWindowSystem();
    return result;
}
