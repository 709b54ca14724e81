// kelto-play [--seed N] [--moves FILE] [--start N] [--max-steps N] FILE.kti|FILE.kt2|QUEST:
// plays a quest on the terminal through the player core (a .kt2 quest
// through the first-generation player's core). With --moves, or
// with a standard input that is not a terminal, it plays a walkthrough.
// Exit 0 when the walkthrough ends or the quest closes, 1 on a failed move
// or expectation, 2 when a file cannot be read.
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "kelto/quest.h"
#include "tools/command_line.h"
#include "tools/kt2_text_player.h"
#include "tools/quest_file.h"
#include "tools/text_player.h"

namespace {

const kelto::tools::ToolInfo kTool{
    "kelto-play", "usage: kelto-play [--seed N] [--moves FILE] [--start N] [--max-steps N] FILE.kti|FILE.kt2|QUEST\n",
    "Plays a quest on the terminal in plain lines: a project (.kti), a first-generation quest\n"
    "(.kt2) or a compiled quest. Type an action's number, tick N to let N seconds of the timer\n"
    "pass, q to quit. With --moves, or when standard input is not a terminal, plays a walkthrough.\n"
    "\n"
    "Options:\n"
    "  --seed N          fix the random numbers, so that a walkthrough repeats exactly\n"
    "  --moves FILE      play the walkthrough in FILE, one move a line\n"
    "  --start N         begin at location N (not for .kt2 quests)\n"
    "  --max-steps N     stop any script after N steps (0, the default: no limit)\n"
    "  -h, --help        show this help and exit\n"
    "  -v, --version     show the version and exit\n"
    "\n"
    "Exit status: 0 the walkthrough ended or the quest closed, 1 a move or an expectation failed,\n"
    "2 a file cannot be read or the command line is wrong.\n"};

void out(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}
void err(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); }

// Lines typed at the terminal. While the reader thinks, the quest's timer
// keeps its one-second rhythm, as in the window.
class TerminalLines {
public:
    explicit TerminalLines(kelto::tools::PlayedQuest& player) : player_(player) {}

    std::optional<std::string> next() {
        for (;;) {
            const std::size_t end = buffer_.find('\n');
            if (end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                return line;
            }
            if (eof_) {
                if (buffer_.empty()) return std::nullopt;
                return std::exchange(buffer_, std::string());
            }
            pollfd fd{STDIN_FILENO, POLLIN, 0};
            const int ready = poll(&fd, 1, player_.timerRunning() ? 1000 : -1);
            if (ready == 0) {
                player_.tick(1);
                // Whatever the tick printed went after the prompt; ask again.
                if (!player_.shownSinceLastMove().empty()) out("> ");
                continue;
            }
            char chunk[256];
            const ssize_t n = ready < 0 ? -1 : read(STDIN_FILENO, chunk, sizeof chunk);
            if (n <= 0)
                eof_ = true;
            else
                buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

private:
    kelto::tools::PlayedQuest& player_;
    std::string buffer_;
    bool eof_ = false;
};

int playAtTerminal(kelto::tools::PlayedQuest& player) {
    TerminalLines lines(player);
    player.setAnswers([&lines] { return lines.next(); });
    while (!player.closed()) {
        out("> ");
        const std::optional<std::string> line = lines.next();
        if (!line || *line == "q") break;
        std::int32_t number = 0;
        if (line->starts_with("tick ") && kelto::parseInt32(line->substr(5), number) && number >= 0)
            player.tick(number);
        else if (!kelto::parseInt32(*line, number) || !player.choose(number))
            out("Нужен номер действия из списка, tick N или q.\n");
    }
    return 0;
}

bool parseNumber(const char* text, std::int32_t& value) { return kelto::parseInt32(text, value); }

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::int32_t> seed;
    std::int32_t start = 0, maxSteps = 0;
    const char* movesPath = nullptr;
    const char* path = nullptr;
    using kelto::tools::usageError;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        if (const auto done = kelto::tools::answerHelpOrVersion(kTool, arg)) return *done;
        const bool takesValue = arg == "--seed" || arg == "--start" || arg == "--max-steps" || arg == "--moves";
        if (takesValue && k + 1 == argc) return usageError(kTool, arg + " needs a value", 2);
        if (arg == "--moves") {
            movesPath = argv[++k];
        } else if (takesValue) {
            const std::string text = argv[++k];
            std::int32_t value = 0;
            const std::int32_t least = arg == "--seed" ? INT32_MIN : arg == "--start" ? 1 : 0;
            if (!parseNumber(text.c_str(), value) || value < least) {
                const std::string from = least == INT32_MIN ? "" : " from " + std::to_string(least);
                return usageError(kTool, arg + " needs a whole number" + from + ", not '" + text + "'", 2);
            }
            if (arg == "--seed")
                seed = value;
            else if (arg == "--start")
                start = value;
            else
                maxSteps = value;
        } else if (arg.starts_with("-")) {
            return usageError(kTool, "unknown option '" + arg + "'", 2);
        } else if (path) {
            return usageError(kTool, "one quest at a time", 2);
        } else {
            path = argv[k];
        }
    }
    if (!path) return usageError(kTool, "no quest named", 2);

    kelto::tools::QuestFile file;
    std::string error;
    if (!kelto::tools::readQuestFile(path, file, &error)) {
        err("kelto-play: " + error + "\n");
        return 2;
    }
    std::ifstream movesFile;
    if (movesPath) {
        movesFile.open(movesPath, std::ios::binary);
        if (!movesFile) {
            err(std::string("kelto-play: ") + movesPath + ": не удалось открыть ходы\n");
            return 2;
        }
    }

    std::unique_ptr<kelto::tools::PlayedQuest> played;
    if (file.firstGeneration) {
        // Its player draws no numbers; --start begins at another location, nothing held.
        if (start > file.kt2Quest.LocCount) {
            err(std::string("kelto-play: ") + path + ": в квесте нет локации " + std::to_string(start) +
                " (локаций " + std::to_string(file.kt2Quest.LocCount) + ")\n");
            return 2;
        }
        auto player = std::make_unique<kelto::tools::Kt2TextPlayer>(out);
        player->start(std::move(file.kt2Quest), start == 0 ? 1 : start);
        played = std::move(player);
    } else {
        auto player = std::make_unique<kelto::tools::TextPlayer>(std::move(file.payload), file.title, out);
        if (seed) player->setSeed(static_cast<std::uint32_t>(*seed));
        player->core().engine().setMaxSteps(static_cast<std::uint64_t>(maxSteps));
        if (!player->start(start, &error)) {
            err(std::string("kelto-play: ") + path + ": " + error + "\n");
            return 2;
        }
        played = std::move(player);
    }
    if (movesPath) return kelto::tools::runWalkthrough(*played, movesFile, movesPath, err);
    if (!isatty(STDIN_FILENO)) return kelto::tools::runWalkthrough(*played, std::cin, "<stdin>", err);
    return playAtTerminal(*played);
}
