/*
 * Plays a quest whose actions name a target and may require held parameters. Entering a location
 * updates the held parameters, then show builds a Screen, keeps it in screen_ and gives it to the
 * view. choose relies on that same Screen to decide whether an action is allowed before following
 * its target. parseTarget is shared by the display and the choice, so both read a target alike.
 */
#include "ktplayer/ktplayer_core.h"

#include <utility>

#include "kelto/cp1251.h"
#include "kelto/language.h"
#include "kelto/quest.h"
#include "kelto/shown_text.h"

namespace kelto::ktplayer {

// The words must match exactly. A number may hold digits only: with five locations "5" is a
// location, "0" and "6" are out of range, and "-1", "5x" or " 5" are unknown.
Target parseTarget(const std::string& text, std::int32_t locCount) {
    using Kind = Target::Kind;
    if (text.empty()) return {Kind::Empty, 0};
    if (text == "exit") return {Kind::Exit, 0};
    if (text == "restart") return {Kind::Restart, 0};
    if (text == "message") return {Kind::Message, 0};
    for (const char c : text)
        if (c < '0' || c > '9') return {Kind::Unknown, 0};
    std::int32_t n = 0;
    // A digit string that parseInt32 refuses is also reported as out of range, so for this kind
    // the number should not be relied on; actionView prints the original text instead.
    if (!parseInt32(text, n) || n < 1 || n > locCount) return {Kind::OutOfRange, n};
    return {Kind::Location, n};
}

// A name "Key" with the value "2" gives "Key: 2". The fallback name is converted to Windows-1251
// to match the quest's own bytes, and the limit is applied after joining, so it covers the whole
// line.
std::string inventoryLine(int p, const HeldParam& param) {
    std::string line = param.name.empty() ? utf8ToCp1251(trArgs("Параметр %1", {std::to_string(p)})) : param.name;
    if (!param.value.empty()) line += ": " + param.value;
    return shownText(line, kShownLineBytes);
}

// A first location outside 1..LocCount falls back to 1. Held parameters are cleared before
// entering, because the opening location may itself grant some.
void KtPlayerCore::start(kt2::QuestModel quest, std::int32_t first) {
    quest_ = std::move(quest);
    held_ = {};
    enter(first >= 1 && first <= quest_.LocCount ? first : 1);
}

void KtPlayerCore::restart() {
    held_ = {};
    enter(1);
}

// A number without a location behind it changes nothing, not even the screen. A gain stores this
// location's name and value for the parameter, replacing an earlier copy, so the inventory keeps
// showing them after the player moves on.
void KtPlayerCore::enter(std::int32_t n) {
    if (n < 1 || n > quest_.LocCount || static_cast<std::size_t>(n) >= quest_.Locations.size()) return;
    current_ = n;
    const kt2::TQuest& loc = quest_.Locations[static_cast<std::size_t>(n)];
    // Gains first, then losses: a location that does both ends without the parameter.
    for (int p = 1; p <= kt2::kParamCount; ++p)
        if (loc.gains(p)) held_[static_cast<std::size_t>(p - 1)] = {true, loc.paramName(p), loc.locValue(p)};
    for (int p = 1; p <= kt2::kParamCount; ++p)
        if (loc.loses(p)) held_[static_cast<std::size_t>(p - 1)] = {};
    show();
}

// Tests the target first and the conditions second, so an action leading nowhere reports that even
// when parameters are missing too. The reason is UTF-8 while the caption keeps the quest's
// encoding, hence the conversions.
ActionView KtPlayerCore::actionView(const kt2::TQuest& loc, int a) const {
    ActionView view;
    view.caption = shownText(loc.actionCaption(a), kShownLineBytes);
    const Target target = parseTarget(loc.target(a), quest_.LocCount);
    switch (target.kind) {
    case Target::Kind::Empty: view.whyNotUtf8 = tr("Это действие никуда не ведёт"); return view;
    case Target::Kind::OutOfRange:
        view.whyNotUtf8 = trArgs("Это действие ведёт в локацию %1, а её в квесте нет", {shownText(loc.target(a), kShownLineBytes)});
        return view;
    case Target::Kind::Unknown:
        view.whyNotUtf8 = trArgs("Это действие ведёт в «%1», а такой цели нет",
                                 {cp1251ToUtf8(shownText(loc.target(a), kShownLineBytes))});
        return view;
    default: break;
    }
    std::string missing;
    int missingCount = 0;
    for (int p = 1; p <= kt2::kParamCount; ++p) {
        // Collects only parameters that are required and not held. With a missing parameter 1
        // named Key and a missing, unnamed parameter 3, the list has two entries, «Key» and the
        // numbered fallback, and the message takes its plural form.
        if (!loc.condSet(a, p) || held_[static_cast<std::size_t>(p - 1)].held) continue;
        const std::string& name = loc.paramName(p);
        if (missingCount++ > 0) missing += ", ";
        missing += name.empty() ? trArgs("параметр %1", {std::to_string(p)})
                                : "«" + cp1251ToUtf8(shownText(name, kShownLineBytes)) + "»";
    }
    if (missingCount == 0) {
        view.usable = true;
        return view;
    }
    view.whyNotUtf8 = trArgs(missingCount == 1 ? "Нужно иметь: %1" : "Нужно иметь всё: %1", {missing});
    return view;
}

void KtPlayerCore::show() {
    const kt2::TQuest& loc = quest_.Locations[static_cast<std::size_t>(current_)];
    Screen screen;
    screen.location = current_;
    // The window shows what the player's window shows: layout grows faster
    // than the text, and a field of a hundred megabytes would freeze it. A
    // word longer than the shown description could colour nothing in it.
    screen.description = shownText(loc.Description, kShownTextBytes);
    for (int k = 1; k <= kt2::kWordCount; ++k)
        if (loc.word(k).size() <= kShownTextBytes) screen.words[static_cast<std::size_t>(k - 1)] = loc.word(k);
    for (int a = 1; a <= kt2::kActionCount; ++a) screen.actions[static_cast<std::size_t>(a - 1)] = actionView(loc, a);
    screen.picture = shownText(loc.Picture, kShownLineBytes);
    for (int p = 1; p <= kt2::kParamCount; ++p) {
        const HeldParam& param = held_[static_cast<std::size_t>(p - 1)];
        if (param.held) screen.inventory.push_back(inventoryLine(p, param));
    }
    // screen_ is replaced before the view is called, so canChoose already answers for the new
    // location if the view asks during showScreen.
    screen_ = std::move(screen);
    view_.showScreen(screen_);
}

void KtPlayerCore::showAuthorText() { view_.showAuthorText(shownText(quest_.AuthorText, kShownTextBytes)); }

// An action with an empty caption cannot be chosen even when its target is valid.
bool KtPlayerCore::canChoose(int a) const {
    if (a < 1 || a > kt2::kActionCount || current_ < 1) return false;
    const ActionView& action = screen_.actions[static_cast<std::size_t>(a - 1)];
    return !action.caption.empty() && action.usable;
}

// Returns false only when the action was not allowed. Showing the author's text leaves the
// location and screen as they are. The default branch is not reached for a usable action, since
// actionView rejects the other kinds.
bool KtPlayerCore::choose(int a) {
    if (!canChoose(a)) return false;
    const Target target = parseTarget(quest_.Locations[static_cast<std::size_t>(current_)].target(a), quest_.LocCount);
    switch (target.kind) {
    case Target::Kind::Location: enter(target.location); break;
    case Target::Kind::Exit: view_.closePlayer(); break;
    case Target::Kind::Restart: restart(); break;
    case Target::Kind::Message: showAuthorText(); break;
    default: break;
    }
    return true;
}

}  // namespace kelto::ktplayer
