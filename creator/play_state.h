// What the scripts of a quest change, as one value the play pane's table
// shows and edits: the location, the parameters, the locked actions and the
// timer. Read from and put into a running player core, and kept with the
// project as named start states in a file beside the .kti.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kelto/quest.h"

namespace kelto::player {
class PlayerCore;
}

namespace kelto::creator {

struct PlayState {
    std::int32_t location = 1;
    std::array<std::string, kParamCount> names;  // Windows-1251
    std::array<std::int32_t, kParamCount> values{};
    std::array<bool, kParamCount> held{};
    std::array<bool, kActionCount> locked{};
    bool timerOn = false;
    std::int32_t timerValue = 0;
    std::string timerDirection;  // "plus", "minus", or anything else: the value stands
    std::string timerCaption, timerCode;

    bool operator==(const PlayState&) const = default;
};

// The state of a core as the table shows it.
PlayState captureState(const player::PlayerCore& core);
// The state at the start of quest: its start location (1) and parameters.
PlayState questStartState(const QuestModel& quest, std::int32_t location = 1);

// Puts state into core and presents it; the quest goes on from there. The
// location is shown anew (tokens filled in, every action open, then the
// locks) when it differs from the core's or showLocation is set. False with
// errorUtf8 when the quest has no such location; the core is then unchanged.
bool applyState(player::PlayerCore& core, const PlayState& state, bool showLocation, std::string* errorUtf8);

// Makes core show what source shows: its location, parameters, inventory,
// description, actions, picture, timer and sounds, on core's own quest.
// False when the two cores' saves do not fit one another.
bool copyGame(const player::PlayerCore& source, player::PlayerCore& core);
// The same from a saved game of another core (PlayerCore::saveGame).
bool loadGameInto(const std::string& save, player::PlayerCore& core);

// Named start states, as written beside the project file.
struct NamedState {
    std::string nameUtf8;
    PlayState state;
    bool operator==(const NamedState&) const = default;
};
std::string writeStartStates(const std::vector<NamedState>& states);
// Whole or nothing: on failure states is unchanged and errorUtf8 says why.
bool readStartStates(std::string_view bytes, std::vector<NamedState>& states, std::string* errorUtf8);
// The file beside project "quest.kti": "quest.states".
std::string startStatesPath(const std::string& projectPath);
bool saveStartStates(const std::string& projectPath, const std::vector<NamedState>& states, std::string* errorUtf8);
// A project without the file has no start states, and that is no error.
bool loadStartStates(const std::string& projectPath, std::vector<NamedState>& states, std::string* errorUtf8);

}  // namespace kelto::creator
