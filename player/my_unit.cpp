// The handlers of the host unit "MyUnit"; its declaration is my_unit_table.cpp.
#include "kelto/script.h"
#include "kelto/script_numbers.h"
#include "player/my_unit_table.h"
#include "player/player_core.h"

namespace kelto::player {

namespace {

using script::CallContext;
using script::wrappingAdd;
using script::wrappingSub;

// The three helpers give 0 for text that selects nothing, so a handler can look up and test the
// number in one if: "param3" gives 3, while "Param3" gives 0 and the call does nothing.
int paramSelector(std::string_view text) { return selectorNumber(text, kParamSelector); }
int valueSelector(std::string_view text) { return selectorNumber(text, kValueSelector); }
int actionSelector(std::string_view text) { return selectorNumber(text, kActionSelector); }

}  // namespace

// Binds each declared function to a lambda that works on this PlayerCore. Handlers record what the
// reader should see through change(), which only marks the parts; the window gets them at the next
// view() or present(). A handler that calls view() therefore first brings the window up to date
// with the script's earlier steps.
script::Unit PlayerCore::makeMyUnit() {
    MyUnitBinder binder;
    // The handlers keep this reference after the method returns, so the unit must not be run once
    // the PlayerCore is gone; engine_, which gets the unit, is its member.
    PlayerCore& core = *this;

    binder.bind("goto", [&core](CallContext& c, std::int32_t location) {
        // With LocCount 5, locations 0 to 5 pass, while -1 and 6 fail the call and leave CurLoc as
        // it was.
        if (location < 0 || location > core.Quest.LocCount) {
            c.fail("Location " + std::to_string(location) + " does not exist");
            return;
        }
        core.CurLoc = location;
        // The new location is presented at once, but the script that called goto runs on behind
        // it, now acting on that location's screen.
        core.ShowLocation(core.CurLoc);
    });
    binder.bind("ShowImage", [&core](CallContext& c, const std::string& filepath) {
        PictureKind kind{};
        std::string error;
        if (!pictureKindOf(filepath, kind)) {
            c.fail("Unknown picture file extension (." + fileExtension(filepath) + ")");
            return;
        }
        // The picture is loaded before its name is recorded, so a failed load leaves the former
        // name in place. ShowLocation clears the name, so a script that wants both calls goto
        // first and ShowImage after it.
        if (!core.view().loadPicture(filepath, kind, error)) {
            c.fail(error);
            return;
        }
        core.change(ShownChanges::kPicture).picture = filepath;
    });
    binder.bind("Params", [&core](const std::string& param, const std::string& name) {
        // Only the quest's data changes here: a description or inventory already on show keeps the
        // old name until ShowLocation builds it again.
        if (const int k = paramSelector(param)) core.Quest.paramName(k) = name;
    });
    binder.bind("p", [&core](const std::string& p, std::int32_t number) {
        if (const int k = valueSelector(p)) core.Quest.paramValue(k) = number;
    });
    binder.bind("InputParam", [&core](CallContext& c, const std::string& param, const std::string& caption,
                                      const std::string& question) {
        const int k = paramSelector(param);
        // A selector that picks nothing returns before the box opens, so the reader is not asked
        // for an answer that has nowhere to go.
        if (!k) return;
        const std::optional<std::string> text = core.inputText(caption, question);
        c.watchSoon();
        // A box that returns no text empties the name instead of keeping the old one.
        core.Quest.paramName(k) = text.value_or(std::string());
    });
    binder.bind("InputP", [&core](CallContext& c, const std::string& p, const std::string& caption,
                                  const std::string& question) {
        const int k = valueSelector(p);
        if (!k) return;
        const std::string text = core.inputText(caption, question).value_or(std::string());
        c.watchSoon();
        std::int32_t value = 0;
        // Text that does not parse as an integer fails the call before the assignment, so the
        // value keeps its former number.
        if (!parseInt32(text, value)) {
            c.fail(invalidIntegerMessage(text));
            return;
        }
        core.Quest.paramValue(k) = value;
    });
    binder.bind("FormName", [&core](const std::string& name) { core.change(ShownChanges::kTitle).formName = name; });
    binder.bind("restart", [&core] {
        // Reads the payload anew. On success StartQuest drops the held parameters, hints and title
        // and shows the start location, while a running timer ticks on and the calling script
        // continues against the new quest. On failure the old quest stays in place, and the first
        // argument tells the view whether the source gave no payload or the payload was rejected.
        const LoadResult result = core.LoadPayload();
        if (result.status != PayloadResult::Status::Ok)
            core.view().showLoadError(result.status == PayloadResult::Status::NoQuest, result.errorUtf8);
    });
    binder.bind("TakeParam", [&core](const std::string& param) {
        // Sets only the flag; the inventory on show is rebuilt from the flags by the next
        // ShowLocation.
        if (const int k = paramSelector(param)) core.paramHeld(k) = true;
    });
    binder.bind("LoseParam", [&core](const std::string& param) {
        if (const int k = paramSelector(param)) core.paramHeld(k) = false;
    });
    binder.bind("action", [&core](const std::string& action, const std::string& param) {
        const int k = actionSelector(action);
        const int j = paramSelector(param);
        // This only ever disables. ShowLocation enables all actions again, so the condition has to
        // be stated anew after each goto.
        if (k && j && !core.paramHeld(j)) core.change(ShownChanges::kEnabled).enabled[k - 1] = false;
    });
    binder.bind("Close", [&core] { core.view().requestClose(); });
    binder.bind("plus_p", [&core](const std::string& p, std::int32_t number) {
        if (const int k = valueSelector(p)) core.Quest.paramValue(k) = wrappingAdd(core.Quest.paramValue(k), number);
    });
    binder.bind("minus_p", [&core](const std::string& p, std::int32_t number) {
        if (const int k = valueSelector(p)) core.Quest.paramValue(k) = wrappingSub(core.Quest.paramValue(k), number);
    });
    // Each handler captures its own k by value, as the loop variable is gone when scripts run. The
    // built names, such as "_p3_" for k = 3, must equal the declared ones or bind throws.
    for (int k = 1; k <= kParamCount; ++k)
        binder.bind("_p" + std::to_string(k) + "_", [&core, k]() -> std::int32_t { return core.Quest.paramValue(k); });
    // The seed source is asked afresh on each call; no generator state is kept between calls.
    binder.bind("rand", [&core](std::int32_t number) { return randomFromSeed(core.seed_(), number); });
    for (int k = 1; k <= kParamCount; ++k)
        binder.bind("_param" + std::to_string(k) + "_",
                    [&core, k]() -> std::string { return core.Quest.paramName(k); });

    binder.bind("timer", [&core](std::int32_t time, const std::string& examine, const std::string& caption,
                                        const std::string& code) {
        // Both directions are cleared first, so a text other than "plus" or "minus" gives a timer
        // that runs its code with an unchanging value. With time 10 and "minus", the first tick
        // lowers the value to 9 before the label is built and the code runs.
        core.TimerCountUp = false;
        core.TimerCountDown = false;
        core.TimerValue = time;
        if (examine == "plus") core.TimerCountUp = true;
        if (examine == "minus") core.TimerCountDown = true;
        // A running timer keeps its rhythm.
        if (!core.timerEnabled_) {
            core.timerEnabled_ = true;
            core.view().startTimer();
        }
        // Only visibility changes now; the caption and the code stored below are first used by the
        // next tick.
        core.change(ShownChanges::kTimer).timerVisible = true;
        core.TimerCaption = caption;
        core.TimerCode = code;
    });
    binder.bind("_time_", [&core]() -> std::int32_t { return core.TimerValue; });
    binder.bind("StopTimer", [&core] { core.stopTimer(); });
    binder.bind("AddText", [&core](const std::string& text) { core.addLine(text); });
    binder.bind("hint", [&core](const std::string& param, const std::string& hint) {
        // Hints are stored from 0, so "param1" sets hints[0]. They outlast a change of location
        // and are cleared by StartQuest.
        if (const int k = paramSelector(param)) core.change(ShownChanges::kHints).hints[k - 1] = hint;
    });

    // Makes the handler for one channel, so music and effects share the same logic. The channel is
    // captured by value because the handler outlives this call.
    auto play = [&core](SoundChannelId channel) {
        return [&core, channel](CallContext& c, const std::string& file) {
            std::string error;
            if (!core.view().playSound(channel, file, error)) {
                // The file that played before is no longer recorded either, so after a failure the
                // channel counts as silent.
                core.setSound(channel, std::string());
                c.fail(error);
                return;
            }
            core.setSound(channel, file);
        };
    };
    auto stop = [&core](SoundChannelId channel) {
        return [&core, channel](CallContext& c) {
            std::string error;
            if (!core.view().stopSound(channel, error)) c.fail(error);
            // The name is cleared even when stopping reported an error.
            core.setSound(channel, std::string());
        };
    };
    binder.bind("PlaySound", play(SoundChannelId::Music));
    binder.bind("StopSound", stop(SoundChannelId::Music));
    binder.bind("PlayEffect", play(SoundChannelId::Effect));
    binder.bind("StopEffect", stop(SoundChannelId::Effect));
    binder.bind("TITR", [&core](const std::string& header, const std::string& text, std::int32_t rollSpeed) {
        core.view().showCredits(header, text, rollSpeed);
    });

    // Throws if a declared function was left without a handler, so a forgotten bind shows when the
    // player is constructed.
    return binder.finish();
}

}  // namespace kelto::player
