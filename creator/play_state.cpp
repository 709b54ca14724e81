/*
 * Carries the state of a game between a player core, a PlayState and files. Capturing reads the
 * core's members directly. Applying sets parameters and location on the core, then changes the
 * rest as text fields of the core's own saved game and loads that back. Start states use the same
 * length-prefixed fields, so splitFields() and joinFields() serve both formats. The field numbers
 * below must match the order in which the core writes its save.
 */
#include "creator/play_state.h"

#include <cerrno>
#include <charconv>
#include <string_view>

#include "creator/core_texts.h"
#include "kelto/read_file.h"
#include "kelto/save_file.h"
#include "player/player_core.h"

namespace kelto::creator {

namespace {

// Both the player's saved game and the start states file are a first line
// naming the format, then fields, each its length in decimal, a colon, the
// bytes and a line feed.
constexpr std::string_view kSaveMagic = "Kelto saved game 1\n";
constexpr std::string_view kStatesMagic = "Kelto start states 1\n";

// One field at pos: its length in decimal, a colon, the bytes and a line
// feed. False when it is not whole.
bool nextField(std::string_view in, std::size_t& pos, std::string_view& field) {
    // For "3:abc\n" at pos 0 the colon is at 1 and four bytes follow it, enough for three and the
    // line feed; field becomes "abc" and pos 6. The length may have at most ten digits and nothing
    // else before the colon. On failure pos and field stay as they were.
    const std::size_t colon = in.find(':', pos);
    std::size_t length = 0;
    if (colon == std::string_view::npos || colon == pos || colon - pos > 10 ||
        std::from_chars(in.data() + pos, in.data() + colon, length).ptr != in.data() + colon ||
        length >= in.size() - colon - 1 || in[colon + 1 + length] != '\n')
        return false;
    field = in.substr(colon + 1, length);
    pos = colon + 2 + length;
    return true;
}

// Appends to fields and, on failure, leaves those read so far, so callers pass an empty vector and
// ignore it when the result is false. Input with only the magic line succeeds with no fields.
bool splitFields(std::string_view in, std::string_view magic, std::vector<std::string>& fields) {
    if (in.substr(0, magic.size()) != magic) return false;
    std::size_t pos = magic.size();
    while (pos < in.size()) {
        std::string_view field;
        if (!nextField(in, pos, field)) return false;
        fields.emplace_back(field);
    }
    return true;
}

// Lengths count bytes, so a field may itself hold colons and line feeds and still come back whole
// from splitFields().
std::string joinFields(std::string_view magic, const std::vector<std::string>& fields) {
    std::string out(magic);
    for (const std::string& f : fields) {
        out += std::to_string(f.size());
        out += ':';
        out += f;
        out += '\n';
    }
    return out;
}

// The number must fill the whole text: empty text, a leading space or plus sign, or anything after
// the digits is refused.
bool toInt32(const std::string& text, std::int32_t& value) {
    const char* end = text.data() + text.size();
    return !text.empty() && std::from_chars(text.data(), end, value).ptr == end;
}

// The fields of the player's save, in its order: the quest's hash and the
// location, seven for each k, then the rest.
constexpr std::size_t kHash = 0;
constexpr std::size_t kLocation = 1;
constexpr std::size_t kPerK = 7;
// k counts from 1: row 1 starts at field 2 and row 2 at field 9, so the value of k = 2 is field
// 10.
std::size_t rowField(int k, std::size_t i) { return 2 + kPerK * static_cast<std::size_t>(k - 1) + i; }
enum Row : std::size_t { kName, kValue, kHeld, kInventory, kHint, kCaption, kEnabled };
constexpr std::size_t kAfterRows = 2 + kPerK * kParamCount;
// The four fields between the rows and kTimerOn, and the two after kTimerLabel, have no names
// here; applyState() passes them through unchanged.
constexpr std::size_t kTimerOn = kAfterRows + 4, kTimerValue = kTimerOn + 1, kUp = kTimerOn + 2,
                      kDown = kTimerOn + 3, kTimerCaption = kTimerOn + 4, kTimerCode = kTimerOn + 5,
                      kTimerVisible = kTimerOn + 6, kTimerLabel = kTimerOn + 7;
constexpr std::size_t kSaveFields = kTimerLabel + 3;

const char* flag(bool on) { return on ? "1" : "0"; }

// The state as fields of a start states file (name first).
constexpr std::size_t kStateFields = 2 + 3 * kParamCount + kActionCount + 5;

// takeState() reads the fields in exactly this order, so the two and kStateFields have to change
// together.
void putState(const NamedState& named, std::vector<std::string>& out) {
    const PlayState& s = named.state;
    out.push_back(named.nameUtf8);
    out.push_back(std::to_string(s.location));
    for (int k = 0; k < kParamCount; ++k) {
        out.push_back(s.names[k]);
        out.push_back(std::to_string(s.values[k]));
        out.push_back(flag(s.held[k]));
    }
    for (int k = 0; k < kActionCount; ++k) out.push_back(flag(s.locked[k]));
    out.push_back(flag(s.timerOn));
    out.push_back(std::to_string(s.timerValue));
    out.push_back(s.timerDirection);
    out.push_back(s.timerCaption);
    out.push_back(s.timerCode);
}

// Reads kStateFields fields from at on without checking the bounds, so the caller makes sure they
// exist. When it returns false, named is only partly filled.
bool takeState(const std::vector<std::string>& in, std::size_t at, NamedState& named) {
    std::size_t i = at;
    auto flagAt = [&](bool& value) {
        const std::string& f = in[i++];
        value = f == "1";
        return f == "0" || f == "1";
    };
    PlayState& s = named.state;
    named.nameUtf8 = in[i++];
    if (!toInt32(in[i++], s.location)) return false;
    for (int k = 0; k < kParamCount; ++k) {
        s.names[k] = in[i++];
        if (!toInt32(in[i++], s.values[k]) || !flagAt(s.held[k])) return false;
    }
    for (int k = 0; k < kActionCount; ++k)
        if (!flagAt(s.locked[k])) return false;
    if (!flagAt(s.timerOn) || !toInt32(in[i++], s.timerValue)) return false;
    s.timerDirection = in[i++];
    s.timerCaption = in[i++];
    s.timerCode = in[i++];
    return true;
}

}  // namespace

PlayState captureState(const player::PlayerCore& core) {
    PlayState s;
    s.location = core.CurLoc;
    for (int k = 1; k <= kParamCount; ++k) {
        s.names[k - 1] = core.Quest.paramName(k);
        s.values[k - 1] = core.Quest.paramValue(k);
        s.held[k - 1] = core.isHeld(k);
    }
    for (int k = 1; k <= kActionCount; ++k) s.locked[k - 1] = !core.shown().enabled[k - 1];
    s.timerOn = core.timerEnabled();
    s.timerValue = core.TimerValue;
    // Counting up wins if both flags are set. Neither gives an empty direction, which applyState()
    // turns back into both flags off.
    s.timerDirection = core.TimerCountUp ? "plus" : core.TimerCountDown ? "minus" : "";
    s.timerCaption = core.TimerCaption;
    s.timerCode = core.TimerCode;
    return s;
}

// Only the location, names and values come from the quest; held items, locks and timer keep the
// defaults of PlayState.
PlayState questStartState(const QuestModel& quest, std::int32_t location) {
    PlayState s;
    s.location = location;
    for (int k = 1; k <= kParamCount; ++k) {
        s.names[k - 1] = quest.paramName(k);
        s.values[k - 1] = quest.paramValue(k);
    }
    return s;
}

bool applyState(player::PlayerCore& core, const PlayState& state, bool showLocation, std::string* errorUtf8) {
    // Tested before anything is written, so an impossible location leaves the core as it was. The
    // failures further down come after parameters and location have already changed, and they set
    // no error text.
    if (state.location < 1 || state.location > core.Quest.LocCount ||
        static_cast<std::size_t>(state.location) >= core.Quest.Locations.size()) {
        if (errorUtf8) *errorUtf8 = texts::fillIn(texts::kStatesNoLocation, {std::to_string(state.location)});
        return false;
    }
    // Set before ShowLocation(), so the location is shown with the new names and values.
    for (int k = 1; k <= kParamCount; ++k) {
        core.Quest.paramName(k) = state.names[k - 1];
        core.Quest.paramValue(k) = state.values[k - 1];
        core.paramHeld(k) = state.held[k - 1];
    }
    const bool up = state.timerDirection == "plus", down = state.timerDirection == "minus";
    core.TimerValue = state.timerValue;  // the "<time>" token of the location shown below
    if (showLocation || state.location != core.CurLoc) {
        core.CurLoc = state.location;
        core.ShowLocation(state.location);
    }
    // The rest is the player's own: its saved game, changed and read back.
    std::vector<std::string> f;
    // Saved after the location was shown, so the fields replaced below override what showing it
    // set. With another number of fields the indices would hit the wrong ones, so such a save is
    // not touched.
    if (!splitFields(core.saveGame(), kSaveMagic, f) || f.size() != kSaveFields) return false;
    for (int k = 1; k <= kParamCount; ++k) {
        // The inventory entry is the parameter's name while it is held and empty otherwise. Row k
        // also carries the enabled flag of action k, the reverse of locked.
        f[rowField(k, kInventory)] = state.held[k - 1] ? state.names[k - 1] : std::string();
        f[rowField(k, kEnabled)] = flag(!state.locked[k - 1]);
    }
    const bool wasOn = f[kTimerOn] == "1";
    f[kTimerOn] = flag(state.timerOn);
    f[kTimerValue] = std::to_string(state.timerValue);
    f[kUp] = flag(up);
    f[kDown] = flag(down);
    f[kTimerCaption] = state.timerCaption;
    f[kTimerCode] = state.timerCode;
    f[kTimerVisible] = flag(state.timerOn);
    // The label is caption, space, value: "Time" and 30 give "Time 30". With the timer off the
    // saved label stays as it is.
    if (state.timerOn && (!wasOn || f[kTimerLabel] != state.timerCaption + ' ' + std::to_string(state.timerValue)))
        f[kTimerLabel] = state.timerCaption + ' ' + std::to_string(state.timerValue);
    return core.loadGame(joinFields(kSaveMagic, f)) == player::PlayerCore::LoadGameResult::Ok;
}

bool copyGame(const player::PlayerCore& source, player::PlayerCore& core) { return loadGameInto(source.saveGame(), core); }

bool loadGameInto(const std::string& save, player::PlayerCore& core) {
    // Only the first two fields are read here, the quest's hash and the
    // location; the core reads the rest and takes it whole or not at all.
    const std::string_view in(save);
    if (in.substr(0, kSaveMagic.size()) != kSaveMagic) return false;
    std::string_view field[2];
    std::size_t pos = kSaveMagic.size(), afterHash = 0;
    for (std::string_view& f : field) {
        // Remembers where the location field begins: from there on the save is reused byte for
        // byte if the hash has to be replaced.
        if (&f == &field[kLocation]) afterHash = pos;
        if (!nextField(in, pos, f)) return false;
    }
    std::int32_t location = 0;
    // The quest loaded into may have fewer locations than the one the save came from.
    if (!toInt32(std::string(field[kLocation]), location) || location > core.Quest.LocCount) return false;
    const std::string hash = std::to_string(core.payloadHash());
    if (field[kHash] == hash) return core.loadGame(save) == player::PlayerCore::LoadGameResult::Ok;
    // The save was made with another payload, so it gets this core's hash in front. The length is
    // written anew too, as hashes may differ in their number of digits.
    std::string own(kSaveMagic);
    own += std::to_string(hash.size());
    own += ':';
    own += hash;
    own += '\n';
    own.append(in.substr(afterHash));
    return core.loadGame(own) == player::PlayerCore::LoadGameResult::Ok;
}

// An empty list gives just the magic line, which readStartStates() reads back as an empty list.
std::string writeStartStates(const std::vector<NamedState>& states) {
    std::vector<std::string> fields;
    for (const NamedState& s : states) putState(s, fields);
    return joinFields(kStatesMagic, fields);
}

bool readStartStates(std::string_view bytes, std::vector<NamedState>& states, std::string* errorUtf8) {
    std::vector<std::string> fields;
    std::vector<NamedState> read;
    // A whole multiple of kStateFields keeps the unchecked indexing in takeState() within fields.
    bool ok = splitFields(bytes, kStatesMagic, fields) && fields.size() % kStateFields == 0;
    for (std::size_t at = 0; ok && at < fields.size(); at += kStateFields) {
        NamedState named;
        ok = takeState(fields, at, named);
        read.push_back(std::move(named));
    }
    if (!ok) {
        if (errorUtf8) *errorUtf8 = kelto::tr(texts::kStatesDamaged);
        return false;
    }
    // Replaced only once every entry has been read, so a damaged file leaves the caller's list
    // untouched.
    states = std::move(read);
    return true;
}

std::string startStatesPath(const std::string& projectPath) {
    const std::size_t slash = projectPath.rfind('/');
    const std::size_t dot = projectPath.rfind('.');
    // A dot counts only inside the last path component and not as its first character: "a/quest.x"
    // gives "a/quest.states", while "a.b/quest" and "a/.quest" just get ".states" added.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return (hasExtension ? projectPath.substr(0, dot) : projectPath) + ".states";
}

bool saveStartStates(const std::string& projectPath, const std::vector<NamedState>& states, std::string* errorUtf8) {
    return writeFileAtomically(startStatesPath(projectPath), writeStartStates(states), errorUtf8);
}

bool loadStartStates(const std::string& projectPath, std::vector<NamedState>& states, std::string* errorUtf8) {
    std::string bytes;
    if (!readWholeFile(startStatesPath(projectPath), bytes, errorUtf8)) {
        // A project without a states file has an empty list, which is no error; other read
        // failures leave states alone. errno is tested right after the read, before another call
        // can change it.
        if (errno != ENOENT) return false;
        states.clear();
        return true;
    }
    return readStartStates(bytes, states, errorUtf8);
}

}  // namespace kelto::creator
