#pragma once
// The program's command line: help, version, or the question file to open at start-up. The
// toolkit's own options (--display…) are passed over: the toolkit takes them when it starts.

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
// A toolkit's option that takes a value takes it as "--name=value" or as the next argument.
// A relative file is taken against workingDirectory (an absolute path).
CommandLine ParseCommandLine(const std::vector<std::string>& args,
                             const std::string& workingDirectory);

// The text of --help.
std::string HelpText();

// What a command line the program cannot follow gets: the problem, the synopsis and where
// help is.
std::string UsageText(const std::string& problem);
