// The program's command line: which arguments start the window with which file, which print help
// or the version, which are refused, and which are left to the toolkit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using Action = CommandLineAction;

// One row of the table below. The meaning of the last field depends on the action: for Run it is
// the path expected in line.file, or empty when the window starts without a file. For Misuse it is
// the exact problem text, without the program's name.
struct Case {
    std::vector<std::string> args;
    Action action;
    std::string fileOrProblem;  // the file for Run, the problem for Misuse
};

TEST(CommandLine, EachArgumentListAsksForOneThing) {
    // Handing the directory in keeps the expected paths the same wherever the test runs. It has no
    // slash at its end, so joining "words.csv" has to add one.
    const std::string cwd = "/home/u/work";
    // Where two arguments compete, the rows fix that the first decisive one wins: "--help --bogus"
    // is Help, while "-x --help" is Misuse. A file name does not decide, so "q.csv --help" is
    // still Help.
    const Case cases[] = {
        {{}, Action::Run, ""},
        {{"words.csv"}, Action::Run, "/home/u/work/words.csv"},
        {{"/data/q.csv"}, Action::Run, "/data/q.csv"},
        {{"./words.csv"}, Action::Run, "/home/u/work/words.csv"},
        {{"sub/./q.csv"}, Action::Run, "/home/u/work/sub/q.csv"},
        // ".." stays: the folder before it may be a symbolic link.
        {{"../q.csv"}, Action::Run, "/home/u/work/../q.csv"},
        {{"単語 帳.csv"}, Action::Run, "/home/u/work/単語 帳.csv"},
        {{"-"}, Action::Run, "/home/u/work/-"},
        {{"--", "-odd.csv"}, Action::Run, "/home/u/work/-odd.csv"},
        {{"--", "--help"}, Action::Run, "/home/u/work/--help"},
        {{"q.csv", "--"}, Action::Run, "/home/u/work/q.csv"},
        {{"-h"}, Action::Help, ""},
        {{"--help"}, Action::Help, ""},
        {{"q.csv", "--help"}, Action::Help, ""},
        {{"-v"}, Action::Version, ""},
        {{"--version"}, Action::Version, ""},
        {{"--version", "--help"}, Action::Version, ""},
        {{"--help", "--bogus"}, Action::Help, ""},
        {{"--bogus"}, Action::Misuse, "unknown option '--bogus'"},
        {{"-x", "--help"}, Action::Misuse, "unknown option '-x'"},
        {{"-hv"}, Action::Misuse, "unknown option '-hv'"},
        {{"--help=all"}, Action::Misuse, "unknown option '--help=all'"},
        {{"a.csv", "b.csv"}, Action::Misuse, "only one file can be opened"},
        {{"a.csv", "--", "b.csv"}, Action::Misuse, "only one file can be opened"},
        // The toolkit's own options, with their values, are the toolkit's.
        {{"--display", ":1", "q.csv"}, Action::Run, "/home/u/work/q.csv"},
        {{"q.csv", "--display=:1"}, Action::Run, "/home/u/work/q.csv"},
        {{"--name", "drill", "--class=Merix", "--g-fatal-warnings"}, Action::Run, ""},
        {{"--gtk-module", "m", "--version"}, Action::Version, ""},
        {{"--display"}, Action::Misuse, "option '--display' needs a value"},
        {{"--g-fatal-warnings=1"}, Action::Misuse, "unknown option '--g-fatal-warnings=1'"},
        {{"--displayx"}, Action::Misuse, "unknown option '--displayx'"},
        {{"--", "--display", ":1"}, Action::Misuse, "only one file can be opened"},
    };
    for (const Case& c : cases) {
        std::string joined;
        // Brackets keep the argument boundaries visible in a failure: {"--", "-odd.csv"} is traced
        // as "[--][-odd.csv]", and a name with a space stays one item.
        for (const std::string& arg : c.args) joined += "[" + arg + "]";
        SCOPED_TRACE(joined);
        const CommandLine line = ParseCommandLine(c.args, cwd);
        EXPECT_EQ(line.action, c.action);
        // Help and Version rows take the problem branch too, so their empty string checks that no
        // problem is reported with them.
        EXPECT_EQ(c.action == Action::Run ? line.file : line.problem, c.fileOrProblem);
    }
}

TEST(CommandLine, MisuseNamesTheProblemAndWhereHelpIs) {
    EXPECT_EQ(UsageText("unknown option '--x'"),
              "merix: unknown option '--x'\n"
              "Usage: merix [OPTION]... [FILE]\n"
              "Try 'merix --help' for more information.\n");
    const std::string help = HelpText();
    // Searching backwards from position 0 can match only at position 0, so this demands that the
    // help begins with the usage line, not merely contains it.
    EXPECT_EQ(help.rfind("Usage: merix [OPTION]... [FILE]\n", 0), 0U) << help;
    for (const char* option : {"-h, --help", "-v, --version", "--display"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace
