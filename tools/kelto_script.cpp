// kelto-script [--max-steps N] FILE.pas: runs an action script in the
// terminal, with a stand-in for the player's host unit.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kelto/read_file.h"
#include "kelto/script.h"
#include "player/my_unit_table.h"
#include "tools/command_line.h"

using namespace kelto::script;

namespace {

// 1 and 2 tell how the script ended, so a wrong command line and a missing
// script have codes of their own, those of sysexits.h.
constexpr int kUsageExitCode = 64;
constexpr int kNoInputExitCode = 66;

const kelto::tools::ToolInfo kTool{
    "kelto-script", "usage: kelto-script [--max-steps N] FILE.pas\n",
    "Runs an action script on the terminal. The player's functions print their name and\n"
    "arguments instead of acting; WriteLn and Write print, message boxes become lines and\n"
    "InputBox asks for a line. The script is read in Windows-1251, as a quest's texts are.\n"
    "\n"
    "Options:\n"
    "  --max-steps N     stop the script after N steps (0, the default: no limit)\n"
    "  -h, --help        show this help and exit\n"
    "  -v, --version     show the version and exit\n"
    "\n"
    "Exit status: 0 the script ran, 1 it does not compile, 2 it stopped with a run-time error,\n"
    "64 the command line is wrong, 66 the script cannot be read.\n"};

void out(std::string_view s) { std::fwrite(s.data(), 1, s.size(), stdout); }

std::string readLine() {
    std::string line;
    int ch;
    while ((ch = std::fgetc(stdin)) != EOF && ch != '\n') line += static_cast<char>(ch);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

bool askYes(const std::string& text, const char* choices) {
    out(text + " (" + choices + ") ");
    std::fflush(stdout);
    std::string a = readLine();
    return !a.empty() && (a[0] == 'y' || a[0] == 'Y' || a[0] == 'o' || a[0] == 'O');
}

class TerminalDialogs : public DialogHost {
public:
    void showMessage(const std::string& text) override { out(text + "\n"); }
    std::optional<std::string> inputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& defaultText) override {
        out("[" + caption + "] " + prompt + " [" + defaultText + "]: ");
        std::fflush(stdout);
        if (std::feof(stdin)) return std::nullopt;
        std::string line = readLine();
        if (line.empty() && std::feof(stdin)) return std::nullopt;
        return line;
    }
    void errorDialog(const std::string& text) override { out("Error: " + text + "\n"); }
    void informationDialog(const std::string& text) override { out("Information: " + text + "\n"); }
    bool questionDialog(const std::string& text) override { return askYes(text, "yes/no"); }
    bool okCancelDialog(const std::string& text) override { return askYes(text, "ok/cancel"); }
};

// The player's unit, with every call printed instead of acted upon;
// functions give 0 or the empty string.
Unit stubUnit() {
    return kelto::player::bindMyUnit([](const HostFunction& fn) -> HostHandler {
        return HostHandler::generic([name = fn.name, params = fn.params, result = fn.result](CallContext& ctx) {
            std::string line = "MyUnit." + name + "(";
            for (std::size_t k = 0; k < params.size(); ++k) {
                const int at = static_cast<int>(k);
                if (k) line += ", ";
                if (params[k].type == HostType::String)
                    line += "'" + ctx.stringArg(at) + "'";
                else
                    line += std::to_string(ctx.intArg(at));
            }
            out(line + ")\n");
            if (result == HostType::String)
                ctx.setResult(std::string());
            else if (result)
                ctx.setResult(std::int32_t(0));
        });
    });
}

}  // namespace

int main(int argc, char** argv) {
    using kelto::tools::usageError;
    const char* file = nullptr;
    std::uint64_t maxSteps = 0;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        if (const auto done = kelto::tools::answerHelpOrVersion(kTool, arg)) return *done;
        if (arg == "--max-steps") {
            if (k + 1 == argc) return usageError(kTool, "--max-steps needs a value", kUsageExitCode);
            const std::string text = argv[++k];
            char* end = nullptr;
            errno = 0;
            maxSteps = std::strtoull(text.c_str(), &end, 10);
            if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0])) || *end || errno == ERANGE)
                return usageError(kTool, "--max-steps needs a whole number from 0, not '" + text + "'",
                                  kUsageExitCode);
        } else if (arg.starts_with("-")) {
            return usageError(kTool, "unknown option '" + arg + "'", kUsageExitCode);
        } else if (file) {
            return usageError(kTool, "one script at a time", kUsageExitCode);
        } else {
            file = argv[k];
        }
    }
    if (!file) return usageError(kTool, "no script named", kUsageExitCode);
    std::string source;
    if (!kelto::readWholeFile(file, source, nullptr)) {
        std::fprintf(stderr, "kelto-script: cannot open %s\n", file);
        return kNoInputExitCode;
    }

    Engine engine;
    TerminalDialogs dialogs;
    engine.addUnit(stubUnit());
    engine.setDialogHost(&dialogs);
    engine.setOutput(out);
    engine.setMaxSteps(maxSteps);
    auto program = engine.compile(source);
    if (!program->compiled()) {
        out(program->messagesText());
        return 1;
    }
    engine.run(*program);
    std::fflush(stdout);
    if (program->hasErrors()) {
        std::fputs(program->messagesText().c_str(), stderr);
        return 2;
    }
    return 0;
}
