#include "app/CommandLine.h"

#include <filesystem>
#include <string_view>

namespace {

CommandLine Misuse(std::string problem) {
    return {CommandLineAction::Misuse, std::string(), std::move(problem)};
}

// Only "." steps are dropped: taking ".." away by the text alone is wrong past a symbolic link.
std::string AbsolutePath(const std::string& file, const std::string& workingDirectory) {
    const std::filesystem::path given(file);
    const std::filesystem::path whole =
        given.is_absolute() ? given : std::filesystem::path(workingDirectory) / given;
    std::filesystem::path kept;
    for (const std::filesystem::path& step : whole) {
        if (step != ".") kept /= step;
    }
    return kept.string();
}

const char kSynopsis[] = "Usage: merix [OPTION]... [FILE]\n";

// The toolkit's own options (GTK 3's, with those of its debugging builds), which it takes out of
// the command line itself when it starts; they are passed over here, with their values.
struct ToolkitOption {
    std::string_view name;
    bool bTakesValue;
};
constexpr ToolkitOption kToolkitOptions[] = {
    {"--display", true},    {"--class", true},        {"--name", true},
    {"--gtk-module", true}, {"--gdk-debug", true},    {"--gdk-no-debug", true},
    {"--gtk-debug", true},  {"--gtk-no-debug", true}, {"--g-fatal-warnings", false},
};

// The toolkit's option that arg is, given as "--name" or "--name=value"; nullptr for none.
const ToolkitOption* FindToolkitOption(std::string_view arg) {
    for (const ToolkitOption& option : kToolkitOptions) {
        if (arg == option.name) return &option;
        if (option.bTakesValue && arg.size() > option.name.size() &&
            arg.substr(0, option.name.size()) == option.name && arg[option.name.size()] == '=')
            return &option;
    }
    return nullptr;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args,
                             const std::string& workingDirectory) {
    bool bOptionsEnded = false;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool bOption = !bOptionsEnded && arg.size() > 1 && arg[0] == '-';
        if (!bOption) {
            files.push_back(arg);
        } else if (const ToolkitOption* pOption = FindToolkitOption(arg)) {
            // A value given as the next argument belongs to the option.
            if (pOption->bTakesValue && arg.find('=') == std::string::npos) {
                if (++i == args.size()) return Misuse("option '" + arg + "' needs a value");
            }
        } else if (arg == "--") {
            bOptionsEnded = true;
        } else if (arg == "-h" || arg == "--help") {
            return {CommandLineAction::Help, std::string(), std::string()};
        } else if (arg == "-v" || arg == "--version") {
            return {CommandLineAction::Version, std::string(), std::string()};
        } else {
            return Misuse("unknown option '" + arg + "'");
        }
    }
    if (files.size() > 1) return Misuse("only one file can be opened");
    CommandLine line;
    if (!files.empty()) line.file = AbsolutePath(files.front(), workingDirectory);
    return line;
}

std::string HelpText() {
    return std::string(kSynopsis) +
           "Drill for four-choice questions: practise them, take timed tests, edit them.\n"
           "\n"
           "FILE, a question file (CSV), is opened in place of the file remembered from the\n"
           "last run.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "  -v, --version  show the version and exit\n"
           "  --             end of the options: what follows is the file, even if it\n"
           "                 starts with '-'\n"
           "\n"
           "The toolkit's own options, such as --display=DISPLAY, are taken as well.\n"
           "The manual page merix(1) tells which files MERIX reads and writes.\n";
}

std::string UsageText(const std::string& problem) {
    return "merix: " + problem + "\n" + kSynopsis + "Try 'merix --help' for more information.\n";
}
