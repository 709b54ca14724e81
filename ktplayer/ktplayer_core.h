// The first-generation player without its window: the quest, the location
// shown and the parameters held, and the rules that move between locations.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "kelto/kt2_quest.h"
#include "kelto/language.h"
#include "ktplayer/ktplayer_view.h"

namespace kelto::ktplayer {

// What an action's target means.
struct Target {
    enum class Kind { Location, Exit, Restart, Message, Empty, OutOfRange, Unknown };
    Kind kind = Kind::Empty;
    std::int32_t location = 0;  // for Location and OutOfRange
};
// A location number in decimal (1 ... locCount), "exit", "restart" or "message";
// everything else makes the action unusable.
Target parseTarget(const std::string& text, std::int32_t locCount);

struct HeldParam {
    bool held = false;
    std::string name, value;
};

// A held parameter as its inventory line (Windows-1251): "name: value", the
// name alone when it has no value, and "Параметр p" in place of a missing name.
std::string inventoryLine(int p, const HeldParam& param);

class KtPlayerCore {
public:
    explicit KtPlayerCore(KtPlayerView& view) : view_(view) {}

    // Plays quest from location first (1 unless asked otherwise) with nothing
    // held; a first outside the quest starts at 1. Restart always goes to 1.
    void start(kt2::QuestModel quest, std::int32_t first = 1);
    void restart();
    // The reader chooses action a = 1..4; an action that is hidden or unusable
    // does nothing, and the result is false.
    bool choose(int a);
    bool canChoose(int a) const;
    void showAuthorText();

    std::int32_t currentLocation() const { return current_; }
    const HeldParam& param(int p) const { return held_[static_cast<std::size_t>(p - 1)]; }
    const Screen& screen() const { return screen_; }
    const kt2::QuestModel& quest() const { return quest_; }

private:
    void enter(std::int32_t n);
    void show();
    ActionView actionView(const kt2::TQuest& loc, int a) const;

    KtPlayerView& view_;
    kt2::QuestModel quest_;
    std::int32_t current_ = 0;
    std::array<HeldParam, kt2::kParamCount> held_;
    Screen screen_;
};

// The English of ktplayer's own words (its menu, the reasons an action
// cannot be chosen); the web player shows a .kt2 quest with the same words.
std::span<const Translation> ktplayerWords();

}  // namespace kelto::ktplayer
