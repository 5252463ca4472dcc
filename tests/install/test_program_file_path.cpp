// Where the program finds a file it ships with (beside it, else in the install's share/merix),
// and the user's configuration directory that an installed program keeps its settings in.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../plain/TestFiles.h"
#include "platform/FilePaths.h"

namespace {

struct Case {
    const char* name;
    bool bBeside;     // help.htm beside the program
    bool bInstalled;  // help.htm in share/merix of the prefix
    const char* expected;
};

TEST(ProgramFilePath, PrefersTheFileBesideTheProgramThenTheInstalledOne) {
    const Case cases[] = {
        {"both", true, true, "bin/help.htm"},
        {"installed only", false, true, "share/merix/help.htm"},
        {"beside only", true, false, "bin/help.htm"},
        // Nothing to find: the desktop is handed the first place and says it is missing.
        {"neither", false, false, "bin/help.htm"},
    };
    for (const Case& c : cases) {
        const merix_test::TempDir prefix;
        ASSERT_TRUE(prefix.IsValid());
        std::filesystem::create_directories(prefix.Path("bin"));
        std::filesystem::create_directories(prefix.Path("share/merix"));
        if (c.bBeside) merix_test::WriteBytes(prefix.Path("bin/help.htm"), "<p>");
        if (c.bInstalled) merix_test::WriteBytes(prefix.Path("share/merix/help.htm"), "<p>");
        for (const std::string& exeDir : {prefix.Path("bin"), prefix.Path("bin/")}) {
            EXPECT_EQ(ProgramFilePath(CString(exeDir), "help.htm").str(), prefix.Path(c.expected))
                << c.name << ", " << exeDir;
        }
    }
}

// A relative $XDG_CONFIG_HOME is ignored, as the XDG rules say.
TEST(ConfigHome, IsAnAbsoluteXdgConfigHomeElseDotConfigInTheHome) {
    struct ConfigCase {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const ConfigCase cases[] = {
        {"/cfg", "/home/u", "/cfg/"},
        {"/cfg/", "/home/u", "/cfg/"},
        {nullptr, "/home/u", "/home/u/.config/"},
        {"", "/home/u", "/home/u/.config/"},
        {"cfg", "/home/u", "/home/u/.config/"},
        {"./cfg", "/home/u/", "/home/u/.config/"},
        {"/cfg", nullptr, "/cfg/"},
        {nullptr, nullptr, ""},
        {"cfg", "home", ""},
    };
    for (const ConfigCase& c : cases) {
        EXPECT_EQ(ConfigHome(c.xdg, c.home).str(), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << ", " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
