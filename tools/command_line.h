// What every terminal tool answers to -h/--help and -v/--version, and how it
// turns down a wrong command line: one line saying what is wrong, then the
// usage line, on standard error.
#pragma once

#include <cstdio>
#include <optional>
#include <string_view>

namespace kelto::tools {

struct ToolInfo {
    const char* command;  // "kelto-check"
    const char* usage;    // "usage: kelto-check [OPTIONS] FILE\n"
    const char* help;     // the rest of --help: what the tool does, its options, its exit codes
};

// 0 after printing the help or the version for arg; std::nullopt when arg
// asks for neither.
inline std::optional<int> answerHelpOrVersion(const ToolInfo& tool, std::string_view arg) {
    if (arg == "-h" || arg == "--help") {
        std::fputs(tool.usage, stdout);
        std::fputs(tool.help, stdout);
        return 0;
    }
    if (arg == "-v" || arg == "--version") {
        std::printf("%s %s\n", tool.command, KELTO_VERSION);
        return 0;
    }
    return std::nullopt;
}

// Prints "command: what" and the usage line; returns code.
inline int usageError(const ToolInfo& tool, std::string_view what, int code) {
    std::fprintf(stderr, "%s: %.*s\n", tool.command, static_cast<int>(what.size()), what.data());
    std::fputs(tool.usage, stderr);
    return code;
}

}  // namespace kelto::tools
