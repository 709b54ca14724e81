// A game in progress as bytes: a first line naming the format, then one field
// after another, each as its length in decimal, a colon, the bytes and a line
// feed. Script texts may hold any byte, so nothing is escaped or split.
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "player/my_unit_table.h"
#include "player/player_core.h"

namespace kelto::player {

namespace {

// Turns the state of a running game into bytes and back. Writer and Reader carry no field names,
// so saveGame and loadGame must handle the same fields in the same order, and a field added to one
// needs its twin in the other. loadGame collects everything in a GameState and hands it to
// takeGame only once all checks have passed; gameState produces the same value straight from the
// core.
constexpr std::string_view kMagic = "Kelto saved game 1\n";

class Writer {
public:
    // The length counts bytes, so a value may itself hold colons or line feeds: "a:b" becomes
    // "3:a:b\n", and number(-5) becomes "2:-5\n".
    void text(std::string_view value) {
        out += std::to_string(value.size());
        out += ':';
        out += value;
        out += '\n';
    }
    void number(std::int64_t value) { text(std::to_string(value)); }
    void flag(bool value) { text(value ? "1" : "0"); }
    std::string out{kMagic};
};

// Every read checks what it finds; the first failure sticks.
class Reader {
public:
    // On input shorter than the magic, pos_ lies past the end; ok_ is then false, so text returns
    // before using it.
    explicit Reader(std::string_view in) : in_(in) {
        ok_ = in_.substr(0, kMagic.size()) == kMagic;
        pos_ = kMagic.size();
    }
    std::string text() {
        if (!ok_) return {};
        const std::size_t colon = in_.find(':', pos_);
        std::size_t length = 0;
        // The order of these tests matters: length is compared with the bytes left before it is
        // subtracted, as the unsigned difference would otherwise wrap. For "3:abc\n" at position
        // 0, colon is 1, 4 bytes remain, one is left for the line feed at index 5, and pos_ moves
        // to 6.
        if (colon == std::string_view::npos || colon == pos_ || colon - pos_ > 10 ||
            std::from_chars(in_.data() + pos_, in_.data() + colon, length).ptr != in_.data() + colon ||
            length > in_.size() - colon - 1 || in_.size() - colon - 1 - length < 1 || in_[colon + 1 + length] != '\n') {
            ok_ = false;
            return {};
        }
        std::string value(in_.substr(colon + 1, length));
        pos_ = colon + 2 + length;
        return value;
    }
    // Yields 0 after a failure even where low is above 0, so results count only once finished()
    // has agreed.
    std::int64_t number(std::int64_t low, std::int64_t high) {
        const std::string digits = text();
        std::int64_t value = 0;
        const char* end = digits.data() + digits.size();
        if (!ok_ || digits.empty() || std::from_chars(digits.data(), end, value).ptr != end || value < low ||
            value > high)
            ok_ = false;
        return ok_ ? value : 0;
    }
    bool flag() { return number(0, 1) == 1; }
    // Bytes left over after the last field count as damage too.
    bool finished() const { return ok_ && pos_ == in_.size(); }

private:
    std::string_view in_;
    std::size_t pos_ = 0;
    bool ok_ = false;
};

constexpr std::int64_t kInt32Min = INT32_MIN;
constexpr std::int64_t kInt32Max = INT32_MAX;

}  // namespace

std::string PlayerCore::saveGame() const {
    Writer w;
    // Written as text because the hash is unsigned 64-bit and number takes a signed value.
    w.text(std::to_string(payloadHash()));
    w.number(CurLoc);
    // One row per k holds a parameter's state and an action's state together.
    static_assert(kActionCount == kParamCount);
    for (int k = 1; k <= kParamCount; ++k) {
        w.text(Quest.paramName(k));
        w.number(Quest.paramValue(k));
        w.flag(isHeld(k));
        w.text(shown_.inventory[k - 1]);
        w.text(shown_.hints[k - 1]);
        w.text(shown_.captions[k - 1]);
        w.flag(shown_.enabled[k - 1]);
    }
    w.text(shown_.description);
    w.text(shown_.picture);
    // The flag tells a title set to an empty string from no title; the text follows in both cases
    // to keep the field sequence fixed.
    w.flag(shown_.formName.has_value());
    w.text(shown_.formName.value_or(std::string()));
    w.flag(timerEnabled_);
    w.number(TimerValue);
    w.flag(TimerCountUp);
    w.flag(TimerCountDown);
    w.text(TimerCaption);
    w.text(TimerCode);
    w.flag(shown_.timerVisible);
    w.text(shown_.timerLabel);
    w.text(shown_.sounds[0]);
    w.text(shown_.sounds[1]);
    // A member of a local is not moved implicitly, so without std::move the whole save would be
    // copied.
    return std::move(w.out);
}

PlayerCore::LoadGameResult PlayerCore::loadGame(const std::string& bytes) {
    Reader r(bytes);
    const std::string hash = r.text();
    // Read everything before changing anything.
    GameState g;
    g.location = static_cast<std::int32_t>(r.number(0, Quest.LocCount));
    Shown& shown = g.shown;
    for (std::size_t k = 0; k < kParamCount; ++k) {
        g.names[k] = r.text();
        g.values[k] = static_cast<std::int32_t>(r.number(kInt32Min, kInt32Max));
        g.held[k] = r.flag();
        shown.inventory[k] = r.text();
        shown.hints[k] = r.text();
        shown.captions[k] = r.text();
        shown.enabled[k] = r.flag();
    }
    shown.description = r.text();
    shown.picture = r.text();
    const bool ownTitle = !r.flag();
    // Read even when the flag was 0, or the next field would be taken from the wrong place.
    const std::string formName = r.text();
    if (!ownTitle) shown.formName = formName;
    g.timerOn = r.flag();
    g.timerValue = static_cast<std::int32_t>(r.number(kInt32Min, kInt32Max));
    g.up = r.flag();
    g.down = r.flag();
    g.timerCaption = r.text();
    g.timerCode = r.text();
    shown.timerVisible = r.flag();
    shown.timerLabel = r.text();
    shown.sounds[0] = r.text();
    shown.sounds[1] = r.text();
    // Checking once here is enough, since a failed read makes all later ones fail.
    if (!r.finished() || (g.up && g.down)) return LoadGameResult::Damaged;
    if (hash != std::to_string(payloadHash())) return LoadGameResult::OtherQuest;
    takeGame(std::move(g));
    return LoadGameResult::Ok;
}

PlayerCore::GameState PlayerCore::gameState() const {
    GameState g;
    g.location = CurLoc;
    for (int k = 1; k <= kParamCount; ++k) {
        g.names[k - 1] = Quest.paramName(k);
        g.values[k - 1] = Quest.paramValue(k);
        g.held[k - 1] = isHeld(k);
    }
    g.shown = shown_;
    g.timerOn = timerEnabled_;
    g.timerValue = TimerValue;
    g.up = TimerCountUp;
    g.down = TimerCountDown;
    g.timerCaption = TimerCaption;
    g.timerCode = TimerCode;
    return g;
}

// Takes the values as they stand, without range checks or running a location's script. shown_ is
// replaced only near the end, because view() first presents whatever shown_ holds.
void PlayerCore::takeGame(GameState g) {
    CurLoc = g.location;
    for (int k = 1; k <= kParamCount; ++k) {
        Quest.paramName(k) = std::move(g.names[k - 1]);
        Quest.paramValue(k) = g.values[k - 1];
        paramHeld(k) = g.held[k - 1];
    }
    TimerValue = g.timerValue;
    TimerCountUp = g.up;
    TimerCountDown = g.down;
    TimerCaption = std::move(g.timerCaption);
    TimerCode = std::move(g.timerCode);
    Shown& shown = g.shown;

    std::string pictureError;
    PictureKind kind{};
    // A picture that is gone since the save leaves the box empty.
    if (!shown.picture.empty() &&
        (!pictureKindOf(shown.picture, kind) || !view().loadPicture(shown.picture, kind, pictureError)))
        shown.picture.clear();

    // A timer that is already running is left alone, as startTimer may be called only on a stopped
    // one.
    if (g.timerOn && !timerEnabled_) view().startTimer();
    if (!g.timerOn && timerEnabled_) view().stopTimer();
    timerEnabled_ = g.timerOn;

    // The channels start again from the beginning of what they played.
    for (const SoundChannelId channel : {SoundChannelId::Music, SoundChannelId::Effect}) {
        std::string& name = shown.sounds[channel == SoundChannelId::Music ? 0 : 1];
        std::string error;
        if (!name.empty() && view().playSound(channel, name, error)) continue;
        // An empty or unplayable name ends up here: the channel is silenced, and the state names
        // no file that is not playing.
        name.clear();
        view().stopSound(channel, error);
    }
    shown_ = std::move(shown);
    changes_ = ShownChanges{};
    // Without kLines the description is redrawn whole, so linesFrom plays no part.
    changes_.parts = ShownChanges::kAll & ~ShownChanges::kLines;
    present();
}

}  // namespace kelto::player
