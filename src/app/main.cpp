/*
 * Settles the command line before the toolkit starts: help, version and misuse print their text
 * and return an exit status at once. Only Run goes on, handing the file to the dialog before
 * AfxWinMain takes over.
 */
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/CMerixApp.h"
#include "app/CMerixDlg.h"
#include "app/CommandLine.h"
#include "platform/CWinApp.h"

int main(int argc, char** argv) {
    std::error_code error;
    // Passing error makes a failed lookup yield an empty path instead of an exception.
    const std::string workingDirectory = std::filesystem::current_path(error).string();
    const CommandLine line =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), workingDirectory);
    switch (line.action) {
        case CommandLineAction::Help:
            std::fputs(HelpText().c_str(), stdout);
            return 0;
        case CommandLineAction::Version:
            std::printf("merix %s\n", MERIX_VERSION);
            return 0;
        case CommandLineAction::Misuse:
            std::fputs(UsageText(line.problem).c_str(), stderr);
            return kMisuseExitStatus;
        case CommandLineAction::Run:
            break;
    }
    theDlg.SetStartFile(CString(line.file));
    return AfxWinMain(argc, argv);
}
