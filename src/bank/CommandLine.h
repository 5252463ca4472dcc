#pragma once
// The program's own command line, read once the toolkit has taken its options (--display…):
// help, version, or the question file to open at start-up.

#include <string>
#include <vector>

enum class CommandLineAction {
    Run,      // start the window, with file if one was given
    Help,     // print HelpText on standard output, exit 0
    Version,  // print the version line on standard output, exit 0
    Misuse,   // print UsageText(problem) on standard error, exit kMisuseExitStatus
};

// The exit status of a command line the program cannot follow.
constexpr int kMisuseExitStatus = 2;

struct CommandLine {
    CommandLineAction action = CommandLineAction::Run;
    std::string file;     // Run: the file's path made absolute; empty when none was given
    std::string problem;  // Misuse: what was wrong, one line
};

// args are the arguments after the program's name. Options are taken in order and the first
// help, version or wrong one decides; "--" ends the options, so that a file may start with "-".
// A relative file is taken against workingDirectory (an absolute path).
CommandLine ParseCommandLine(const std::vector<std::string>& args,
                             const std::string& workingDirectory);

// The text of --help.
std::string HelpText();

// What a command line the program cannot follow gets: the problem, the synopsis and where
// help is.
std::string UsageText(const std::string& problem);
