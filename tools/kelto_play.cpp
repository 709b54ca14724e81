// kelto-play [--seed N] [--moves FILE] [--start N] [--max-steps N] [--encoding ENC] FILE.kti|FILE.kt2|QUEST:
// plays a quest on the terminal through the player core (a .kt2 quest
// through the first-generation player's core). With --moves, or
// with a standard input that is not a terminal, it plays a walkthrough.
// Exit 0 when the walkthrough ends or the quest closes, 1 on a failed move
// or expectation, 2 when a file cannot be read.
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "kelto/language.h"
#include "kelto/quest.h"
#include "kelto/read_file.h"
#include "tools/tool_words.h"
#include "tools/command_line.h"
#include "tools/kt2_text_player.h"
#include "tools/quest_file.h"
#include "tools/terminal_text.h"
#include "tools/text_player.h"

namespace {

const kelto::tools::ToolInfo kTool{
    "kelto-play",
    "usage: kelto-play [--seed N] [--moves FILE] [--start N] [--max-steps N] [--encoding ENC] FILE.kti|FILE.kt2|QUEST\n",
    "Plays a quest on the terminal in plain lines: a project (.kti), a first-generation quest\n"
    "(.kt2) or a compiled quest. Type an action's number, tick N to let N seconds of the timer\n"
    "pass, q to quit. With --moves, or when standard input is not a terminal, plays a walkthrough.\n"
    "\n"
    "Options:\n"
    "  --seed N          fix the random numbers, so that a walkthrough repeats exactly\n"
    "  --moves FILE      play the walkthrough in FILE, one move a line\n"
    "  --start N         begin at location N (not for .kt2 quests)\n"
    "  --max-steps N     stop any script after N steps (0, the default: no limit of steps); a\n"
    "                    script, or a tick, that runs 5 seconds is stopped in any case\n"
    "  --encoding ENC    read the walkthrough as utf-8 or windows-1251 (by default UTF-8 when it\n"
    "                    is valid UTF-8, otherwise Windows-1251)\n"
    "  -h, --help        show this help and exit\n"
    "  -v, --version     show the version and exit\n"
    "\n"
    "Exit status: 0 the walkthrough ended or the quest closed, 1 a move or an expectation failed\n"
    "or a script ran too long, 2 a file cannot be read or the command line is wrong.\n"};

// Created on first use and then shared by out, err and the line reader.
const kelto::tools::Terminal& terminal() {
    static const kelto::tools::Terminal t;
    return t;
}
// Also handed to the players as their output, so quest text and prompts take the same way to the
// terminal.
void out(std::string_view text) { terminal().write(stdout, text); }
void err(std::string_view text) { terminal().write(stderr, text); }

// The walkthrough's lines as far as they reach the quest: comments blanked,
// so that they may hold any character; the line numbers stay.
std::string withoutComments(const std::string& utf8) {
    std::string kept;
    std::size_t from = 0;
    // A text without a final line break is handled too: in "a\n#b" the first round keeps "a\n",
    // the second drops the comment and moves from to 5, past the size of 4.
    while (from <= utf8.size()) {
        std::size_t end = utf8.find('\n', from);
        if (end == std::string::npos) end = utf8.size();
        const std::string_view line = std::string_view(utf8).substr(from, end - from);
        if (!kelto::tools::trimmed(line).starts_with("#")) kept += line;
        if (end < utf8.size()) kept += '\n';
        from = end + 1;
    }
    return kept;
}

// Lines typed at the terminal. While the reader thinks, the quest's timer
// keeps its one-second rhythm, as in the window.
class TerminalLines {
public:
    // Keeps a reference, so the player must outlive this reader.
    explicit TerminalLines(kelto::tools::PlayedQuest& player) : player_(player) {}

    // Gives the next line without its line break, or std::nullopt once the input has ended and
    // nothing is left. It may tick the player any number of times before it returns.
    std::optional<std::string> next() {
        for (;;) {
            // One read can bring several lines. The rest stays in buffer_ and is handed out by
            // later calls before the input is touched again.
            const std::size_t end = buffer_.find('\n');
            if (end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                return line;
            }
            if (eof_) {
                if (buffer_.empty()) return std::nullopt;
                // A last line without a line break is still given, once: the exchange empties the
                // buffer, so the next call reports the end.
                return std::exchange(buffer_, std::string());
            }
            pollfd fd{STDIN_FILENO, POLLIN, 0};
            // With the timer running the wait lasts at most a second; otherwise -1 waits until
            // there is input, and no time is spent on empty rounds.
            const int ready = poll(&fd, 1, player_.timerRunning() ? 1000 : -1);
            // Zero means the second passed with nothing typed. A tick can start or stop the timer,
            // so the loop goes round and asks timerRunning() again.
            if (ready == 0) {
                player_.tick(1);
                if (!player_.stopReason().empty()) err("kelto-play: " + player_.stopReason() + "\n");
                // Whatever the tick printed went after the prompt; ask again.
                if (!player_.shownSinceLastMove().empty()) out("> ");
                continue;
            }
            char chunk[256];
            // A failed poll, a failed read and the end of input are treated alike: eof_ is set,
            // and the next round hands out what is left.
            const ssize_t n = ready < 0 ? -1 : read(STDIN_FILENO, chunk, sizeof chunk);
            if (n <= 0)
                eof_ = true;
            else
                buffer_ += terminal().fromTerminal(std::string_view(chunk, static_cast<std::size_t>(n)));
        }
    }

private:
    kelto::tools::PlayedQuest& player_;
    // Text already read but not yet given out as lines.
    std::string buffer_;
    bool eof_ = false;
};

// Plays until the quest closes, the input ends or q is typed. Mistyped commands are no failure
// here, so the result is 0.
int playAtTerminal(kelto::tools::PlayedQuest& player) {
    TerminalLines lines(player);
    // Questions the quest asks in the middle of a move are answered from the same reader, so lines
    // typed ahead keep their order. The callback refers to the local lines and is good only while
    // this function runs.
    player.setAnswers([&lines] { return lines.next(); });
    while (!player.closed()) {
        out("> ");
        const std::optional<std::string> line = lines.next();
        if (!line || *line == "q") break;
        std::int32_t number = 0;
        // For "tick 3" the number starts at index 5. "tick -1" or "tick x" fails here and then
        // fails as an action number too, so it ends at the hint below.
        if (line->starts_with("tick ") && kelto::parseInt32(line->substr(5), number) && number >= 0) {
            player.tick(number);
        } else if (const std::string caption = kelto::parseInt32(*line, number) ? player.captionOf(number) : "";
                   caption.empty() || (out("[" + std::to_string(number) + ". " + caption + "]\n"), !player.choose(number))) {
            // Reached when the line is no number, when the number has no caption, or when choose()
            // refuses it. The caption is echoed before choose() runs, so it stands above whatever
            // the move prints.
            out(std::string(kelto::tr("Нужен номер действия из списка, tick N или q.")) + "\n");
        }
        // A stopped script is reported but does not end the game; the next prompt follows.
        if (!player.stopReason().empty()) err("kelto-play: " + player.stopReason() + "\n");
    }
    return 0;
}

bool parseNumber(const char* text, std::int32_t& value) { return kelto::parseInt32(text, value); }

}  // namespace

// Reads the options, loads the quest and, for a walkthrough, its moves, then builds the player for
// the quest's generation. What can be refused is refused before the first move, with status 2.
int main(int argc, char** argv) {
    kelto::tools::useLocaleLanguage();
    // Any 32-bit number is a valid seed, so "not given" needs the optional. For start 0 can mean
    // that, as --start accepts numbers from 1.
    std::optional<std::int32_t> seed;
    std::int32_t start = 0, maxSteps = 0;
    const char* movesPath = nullptr;
    const char* path = nullptr;
    kelto::tools::TextEncoding encoding = kelto::tools::TextEncoding::Auto;
    using kelto::tools::usageError;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        if (const auto done = kelto::tools::answerHelpOrVersion(kTool, arg)) return *done;
        const bool takesValue =
            arg == "--seed" || arg == "--start" || arg == "--max-steps" || arg == "--moves" || arg == "--encoding";
        // Checked once for the options that take a value, so each argv[++k] below stays inside the
        // array.
        if (takesValue && k + 1 == argc) return usageError(kTool, arg + " needs a value", 2);
        if (arg == "--moves") {
            movesPath = argv[++k];
        } else if (arg == "--encoding") {
            const std::string name = argv[++k];
            const auto named = kelto::tools::encodingNamed(name);
            if (!named) return usageError(kTool, "--encoding is utf-8 or windows-1251, not '" + name + "'", 2);
            encoding = *named;
        } else if (takesValue) {
            const std::string text = argv[++k];
            std::int32_t value = 0;
            // A seed may be negative, so its bound refuses nothing. A location starts at 1, and 0
            // steps means no limit.
            const std::int32_t least = arg == "--seed" ? INT32_MIN : arg == "--start" ? 1 : 0;
            if (!parseNumber(text.c_str(), value) || value < least) {
                // The message names the bound only where there is one: --start 0 is answered with
                // "needs a whole number from 1, not '0'".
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
    // A walkthrough, from --moves or a standard input that is not a
    // terminal, is read whole first: its encoding is told from all of it.
    const bool walkthrough = movesPath || !isatty(STDIN_FILENO);
    std::istringstream moves;
    if (walkthrough) {
        std::string bytes, utf8;
        if (movesPath) {
            // Only a regular file: a folder would pass with nothing checked,
            // a device never end.
            if (!kelto::readWholeFile(movesPath, bytes, &error, kelto::kLargestScriptBytes)) {
                err(kelto::trArgs("kelto-play: %1: ходы: %2", {movesPath, error}) + "\n");
                return 2;
            }
        } else {
            // Stream buffer iterators take the bytes unformatted, so spaces and line breaks
            // survive.
            bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        }
        // The encoding is settled first, as the second check needs UTF-8. That check sees a copy
        // without comments; the text that is played keeps them.
        if (!kelto::tools::fileTextToUtf8(bytes, encoding, utf8, &error) ||
            !kelto::tools::fitsCp1251(withoutComments(utf8), &error)) {
            err(std::string("kelto-play: ") + (movesPath ? movesPath : "<stdin>") + ": " + error + "\n");
            return 2;
        }
        moves.str(std::move(utf8));
    }

    // Both generations end up behind this one interface, so the walkthrough and the terminal loop
    // need not know which is played.
    std::unique_ptr<kelto::tools::PlayedQuest> played;
    if (file.firstGeneration) {
        // Its player draws no numbers; --start begins at another location, nothing held.
        if (start > file.kt2Quest.LocCount) {
            // Parsing could check only the lower bound of --start; the upper one is known once the
            // quest is loaded.
            err(kelto::trArgs("kelto-play: %1: в квесте нет локации %2 (локаций %3)",
                              {path, std::to_string(start), std::to_string(file.kt2Quest.LocCount)}) +
                "\n");
            return 2;
        }
        auto player = std::make_unique<kelto::tools::Kt2TextPlayer>(out);
        // 0 stands for no --start, and this player is given location 1 for it. The quest is moved
        // away here, so LocCount has to be read before.
        player->start(std::move(file.kt2Quest), start == 0 ? 1 : start);
        played = std::move(player);
    } else {
        // Kept under its own type until it is set up, because the calls below are made on
        // TextPlayer; then it moves into played.
        auto player = std::make_unique<kelto::tools::TextPlayer>(std::move(file.payload), file.title, out);
        // Seed, folder and step limit are set before start(), so they hold from the quest's first
        // step. A negative seed wraps round: -1 becomes 4294967295.
        if (seed) player->setSeed(static_cast<std::uint32_t>(*seed));
        player->setQuestFolder(file.folder);
        player->core().engine().setMaxSteps(static_cast<std::uint64_t>(maxSteps));
        // Here 0 is passed on as it is, and the player itself judges the number. A refusal gives
        // 2, like a file that cannot be read.
        if (!player->start(start, &error)) {
            err(std::string("kelto-play: ") + path + ": " + error + "\n");
            return 2;
        }
        played = std::move(player);
    }
    // The walkthrough's own result becomes the exit status. The name passed along is the moves
    // file, or <stdin> when the moves came from standard input.
    if (walkthrough) return kelto::tools::runWalkthrough(*played, moves, movesPath ? movesPath : "<stdin>", err);
    return playAtTerminal(*played);
}
