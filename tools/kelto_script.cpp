// kelto-script [--quest FILE] [--encoding ENC] [--max-steps N] FILE.pas: runs
// an action script in the terminal on the player's own core, so the quest
// functions act as they do in the player, and prints what the window would show.
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "kelto/language.h"
#include "kelto/read_file.h"
#include "kelto/cp1251.h"
#include "kelto/payload.h"
#include "tools/tool_words.h"
#include "tools/command_line.h"
#include "tools/quest_file.h"
#include "tools/terminal_text.h"
#include "tools/text_player.h"

namespace {

// 1 and 2 tell how the script ended, so a wrong command line and a missing
// script have codes of their own, those of sysexits.h.
constexpr int kUsageExitCode = 64;
constexpr int kNoInputExitCode = 66;

// The exit codes listed at the end of this text repeat the constants above and the returns in
// main, so a change to one needs the other.
const kelto::tools::ToolInfo kTool{
    "kelto-script", "usage: kelto-script [--quest FILE] [--encoding ENC] [--max-steps N] FILE.pas\n",
    "Runs an action script on the terminal with the player's own functions: parameters, held\n"
    "items, the timer and messages behave as in the player, as if the script were an action of\n"
    "the location on screen (location 1). What the window would show is printed as text;\n"
    "WriteLn and Write print, message boxes become lines and InputBox asks for a line.\n"
    "The script is read as UTF-8 when it is valid UTF-8, otherwise as Windows-1251.\n"
    "\n"
    "Options:\n"
    "  --quest FILE      run the script inside this quest (.kti or compiled); without it, inside\n"
    "                    an empty quest of one location\n"
    "  --encoding ENC    read the script as utf-8 or windows-1251, whatever it looks like\n"
    "  --max-steps N     stop the script after N steps (0, the default: no limit)\n"
    "  -h, --help        show this help and exit\n"
    "  -v, --version     show the version and exit\n"
    "\n"
    "Exit status: 0 the script ran, 1 it does not compile, 2 it stopped with a run-time error,\n"
    "64 the command line is wrong, 66 the script or the quest cannot be read.\n"};

// Reads one line from standard input, without its line end. An empty result may mean an empty line
// or the end of input, so the caller has to ask feof to tell them apart. A last line with no
// newline is still returned.
std::string readLine() {
    std::string line;
    // An int, since a char could not tell EOF from the byte 0xFF, which is a real letter in
    // Windows-1251.
    int ch;
    while ((ch = std::fgetc(stdin)) != EOF && ch != '\n') line += static_cast<char>(ch);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace

// Works in stages, each with its own way out: the command line, then the script's text, then the
// quest or an empty one in its place, then the player's start, and last the script itself. The
// script is read before the quest, so when both are unreadable the error names the script.
int main(int argc, char** argv) {
    kelto::tools::useLocaleLanguage();
    using kelto::tools::usageError;
    const kelto::tools::Terminal terminal;
    const auto err = [&terminal](const std::string& utf8) { terminal.write(stderr, "kelto-script: " + utf8 + "\n"); };
    const char* file = nullptr;
    const char* questPath = nullptr;
    kelto::tools::TextEncoding encoding = kelto::tools::TextEncoding::Auto;
    std::uint64_t maxSteps = 0;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        if (const auto done = kelto::tools::answerHelpOrVersion(kTool, arg)) return *done;
        const bool takesValue = arg == "--max-steps" || arg == "--quest" || arg == "--encoding";
        // This check lets the branches below step to argv[++k] freely: with --quest as the last
        // argument, k + 1 equals argc and the run ends here.
        if (takesValue && k + 1 == argc) return usageError(kTool, arg + " needs a value", kUsageExitCode);
        if (arg == "--quest") {
            questPath = argv[++k];
        } else if (arg == "--encoding") {
            const std::string name = argv[++k];
            const auto named = kelto::tools::encodingNamed(name);
            if (!named)
                return usageError(kTool, "--encoding is utf-8 or windows-1251, not '" + name + "'", kUsageExitCode);
            encoding = *named;
        } else if (arg == "--max-steps") {
            const std::string text = argv[++k];
            char* end = nullptr;
            errno = 0;
            maxSteps = std::strtoull(text.c_str(), &end, 10);
            // strtoull skips leading blanks and takes a minus sign, so the first character must be
            // a digit: -1 would otherwise become a huge limit. *end catches 12x, and ERANGE a
            // number too large for 64 bits, which is why errno is cleared first.
            if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0])) || *end || errno == ERANGE)
                return usageError(kTool, "--max-steps needs a whole number from 0, not '" + text + "'",
                                  kUsageExitCode);
        } else if (arg.starts_with("-")) {
            // A lone dash lands here too, and a script whose name starts with a dash has to be
            // given as ./-name.pas.
            return usageError(kTool, "unknown option '" + arg + "'", kUsageExitCode);
        } else if (file) {
            return usageError(kTool, "one script at a time", kUsageExitCode);
        } else {
            file = argv[k];
        }
    }
    if (!file) return usageError(kTool, "no script named", kUsageExitCode);
    std::string bytes, utf8, error;
    if (!kelto::readWholeFile(file, bytes, &error, kelto::kLargestScriptBytes)) {
        err(std::string(file) + ": " + error);
        return kNoInputExitCode;
    }
    // Text that cannot be decoded, or that has a character outside Windows-1251, exits with 1 like
    // a script that does not compile; 66 is kept for files that cannot be read.
    if (!kelto::tools::fileTextToUtf8(bytes, encoding, utf8, &error) || !kelto::tools::fitsCp1251(utf8, &error)) {
        err(std::string(file) + ": " + error);
        return 1;
    }
    const std::string source = kelto::utf8ToCp1251(utf8);

    std::string payload, title = "kelto-script", folder;
    if (questPath) {
        kelto::tools::QuestFile quest;
        if (!kelto::tools::readQuestFile(questPath, quest, &error)) {
            err(error);
            return kNoInputExitCode;
        }
        if (quest.firstGeneration) {
            usageError(kTool, kelto::trArgs("%1: квесты .kt2 не выполняют сценариев", {questPath}), kUsageExitCode);
            return kUsageExitCode;
        }
        payload = std::move(quest.payload);
        title = quest.title;
        folder = quest.folder;
    } else {
        payload = kelto::BuildPayload(kelto::QuestModel::newQuest());
    }

    // The start shows the quest's first location; only what the script
    // changes is printed.
    bool started = false;
    kelto::tools::TextPlayer player(std::move(payload), title, [&](std::string_view text) {
        if (started) terminal.write(stdout, text);
    });
    player.setStopLongRuns(false);
    player.setQuestFolder(folder);
    player.setAnswers([&]() -> std::optional<std::string> {
        if (std::feof(stdin)) return std::nullopt;
        std::string line = readLine();
        // The end shows only once a read has hit it. For input abc with no newline, this call
        // returns abc and the next one nullopt; a bare newline gives an empty answer, not a
        // cancelled box.
        if (line.empty() && std::feof(stdin)) return std::nullopt;
        return terminal.fromTerminal(line);
    });
    player.setEchoAnswers(!isatty(STDIN_FILENO));
    if (!player.start(0, &error)) {
        err(std::string(questPath ? questPath : file) + ": " + error);
        return kNoInputExitCode;
    }
    // Set only after start has returned, as the sink above holds started by reference and drops
    // all text until then.
    started = true;
    player.core().engine().setOutput(
        [&terminal](std::string_view text1251) { terminal.write(stdout, kelto::tools::terminalText(text1251)); });
    player.core().engine().setMaxSteps(maxSteps);

    std::string messages;
    switch (player.runScript(source, messages)) {
    case kelto::tools::TextPlayer::ScriptResult::Ran: return 0;
    case kelto::tools::TextPlayer::ScriptResult::DidNotCompile:
        terminal.write(stdout, kelto::tools::terminalText(messages));
        return 1;
    case kelto::tools::TextPlayer::ScriptResult::Failed:
        terminal.write(stderr, kelto::tools::terminalText(messages));
        return 2;
    }
    // Each named result returns inside the switch, so this is only for a value outside the
    // enumeration.
    return 2;
}
