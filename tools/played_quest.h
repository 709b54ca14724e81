// A quest played as text, whichever player's rules it follows, and the
// walkthroughs that drive one: what kelto-play and its tests share, with no
// player's engine behind it.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace kelto::tools {

// A line for an input box or a question (UTF-8); nullopt when there is none,
// which cancels the box.
using LineSource = std::function<std::optional<std::string>()>;
using TextSink = std::function<void(std::string_view utf8)>;

// A quest text for the terminal: UTF-8, lines broken by LF.
std::string terminalText(std::string_view text1251);

// A quest played as text, whichever player's rules it follows: what a
// walkthrough or the terminal drives.
class PlayedQuest {
public:
    virtual ~PlayedQuest() = default;
    // Chooses action k of the location on screen; false when no such action
    // is shown or it cannot be used.
    virtual bool choose(int k) = 0;
    // Lets the timer tick that many times (nothing happens without one).
    virtual void tick(int seconds) = 0;
    virtual bool closed() const = 0;
    virtual bool timerRunning() const = 0;
    // All printed since the last start, choice or tick.
    virtual const std::string& shownSinceLastMove() const = 0;
    // Where input boxes and questions get their lines.
    virtual void setAnswers(LineSource answers) = 0;
    // Prints each answer after its prompt (a terminal echoes typed lines itself).
    virtual void setEchoAnswers(bool echo) = 0;
};

// Text a person typed, without the blanks, tabs and CRs around it.
std::string trimmed(std::string_view text);

// Plays a walkthrough: one move a line, an action number, "tick N", "expect
// TEXT" (TEXT must be among what the last move showed), "# comment"; lines
// that input boxes ask for come next in the same file. Returns 0 when the
// walkthrough ends or the quest closes, 1 at the first failure, which err
// names with the line number.
int runWalkthrough(PlayedQuest& player, std::istream& moves, const std::string& movesName, const TextSink& err);

}  // namespace kelto::tools
