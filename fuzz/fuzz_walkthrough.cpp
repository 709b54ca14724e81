// Any walkthrough, played over a small quest with boxes, a timer and a way
// out, ends with an exit code of 0 or 1 and no crash or runaway; the step
// limit bounds each script as kelto-play does.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "kelto/payload.h"
#include "kelto/quest.h"
#include "tools/played_quest.h"
#include "tools/text_player.h"

namespace {

// Location 1 leads to 2 and back, and 3 ends or restarts the game. The models are numbered from 1,
// hence four slots for three locations.
std::string smallQuest() {
    kelto::QuestModel quest = kelto::QuestModel::newQuest();
    quest.LocCount = 3;
    quest.Locations.resize(4);
    quest.Locations[1].Description = "Hall <p1>";
    quest.Locations[1].ActionCaption1 = "North";
    quest.Locations[1].ActionCode1 = "goto(2);";
    quest.Locations[1].ActionCaption2 = "Name";
    quest.Locations[1].ActionCode2 = "InputParam('param2', 'T', 'Who?'); AddText(_param2_);";
    quest.Locations[1].ActionCaption3 = "Count";
    quest.Locations[1].ActionCode3 = "InputP('p1', 'T', 'How many?'); plus_p('p1', 1);";
    quest.Locations[2].Description = "Tower";
    quest.Locations[2].ActionCaption1 = "Back";
    quest.Locations[2].ActionCode1 = "goto(1);";
    quest.Locations[2].ActionCaption2 = "Wait";
    // Doubled quotes stand for one quote inside a script string, so the timer receives
    // AddText('tick'); goto(3);. This is the only way to location 3, so a walkthrough must let the
    // timer run to get there.
    quest.Locations[2].ActionCode2 = "timer(3, 'plus', 'T', 'AddText(''tick''); goto(3);');";
    quest.Locations[3].Description = "Garden";
    quest.Locations[3].ActionCaption1 = "Ask";
    quest.Locations[3].ActionCode1 = "if QuestionDlg('Leave?') then close else restart;";
    return kelto::BuildPayload(quest);
}

}  // namespace

// The payload is built once, but each input gets a new player, so no game state passes between
// inputs. The step limit is set before start so that it covers scripts from the beginning. The
// quest is fixed, so a failed start cannot be blamed on the moves and aborts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string payload = smallQuest();
    const auto ignore = [](std::string_view) {};
    kelto::tools::TextPlayer player(payload, "quest", ignore);
    player.core().engine().setMaxSteps(100000);
    std::string error;
    if (!player.start(0, &error)) std::abort();
    std::istringstream moves(std::string(reinterpret_cast<const char*>(data), size));
    const int code = kelto::tools::runWalkthrough(player, moves, "moves", ignore);
    if (code != 0 && code != 1) std::abort();
    return 0;
}
