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

int paramSelector(std::string_view text) { return selectorNumber(text, "param"); }
int valueSelector(std::string_view text) { return selectorNumber(text, "p"); }
int actionSelector(std::string_view text) { return selectorNumber(text, "action"); }

}  // namespace

script::Unit PlayerCore::makeMyUnit() {
    MyUnitBinder binder;
    PlayerCore& core = *this;
    PlayerView& view = view_;

    binder.bind("goto", [&core](CallContext& c) {
        const std::int32_t location = c.intArg("location");
        if (location < 0 || location > core.Quest.LocCount) {
            c.fail("Location " + std::to_string(location) + " does not exist");
            return;
        }
        core.CurLoc = location;
        core.ShowLocation(core.CurLoc);
    });
    binder.bind("ShowImage", [&core, &view](CallContext& c) {
        const std::string& path = c.stringArg("filepath");
        PictureKind kind{};
        std::string error;
        if (!pictureKindOf(path, kind)) {
            c.fail("Unknown picture file extension (." + fileExtension(path) + ")");
            return;
        }
        if (!view.showPicture(path, kind, error)) {
            c.fail(error);
            return;
        }
        core.shown_.picture = path;
    });
    binder.bind("Params", [&core](CallContext& c) {
        if (const int k = paramSelector(c.stringArg("param"))) core.Quest.paramName(k) = c.stringArg("name");
    });
    binder.bind("p", [&core](CallContext& c) {
        if (const int k = valueSelector(c.stringArg("p"))) core.Quest.paramValue(k) = c.intArg("number");
    });
    binder.bind("InputParam", [&core, &view](CallContext& c) {
        const int k = paramSelector(c.stringArg("param"));
        if (!k) return;
        const std::optional<std::string> text = view.inputText(c.stringArg("caption"), c.stringArg("question"));
        core.Quest.paramName(k) = text.value_or(std::string());
    });
    binder.bind("InputP", [&core, &view](CallContext& c) {
        const int k = valueSelector(c.stringArg("P"));
        if (!k) return;
        const std::string text =
            view.inputText(c.stringArg("caption"), c.stringArg("question")).value_or(std::string());
        std::int32_t value = 0;
        if (!parseInt32(text, value)) {
            c.fail(invalidIntegerMessage(text));
            return;
        }
        core.Quest.paramValue(k) = value;
    });
    binder.bind("FormName", [&core, &view](CallContext& c) {
        view.setTitle(c.stringArg("Name"));
        core.shown_.formName = c.stringArg("Name");
    });
    binder.bind("restart", [&core, &view](CallContext&) {
        const LoadResult result = core.LoadPayload();
        if (result.status != PayloadResult::Status::Ok)
            view.showLoadError(result.status == PayloadResult::Status::NoQuest, result.errorUtf8);
    });
    binder.bind("TakeParam", [&core](CallContext& c) {
        if (const int k = paramSelector(c.stringArg("param"))) core.paramHeld(k) = true;
    });
    binder.bind("LoseParam", [&core](CallContext& c) {
        if (const int k = paramSelector(c.stringArg("param"))) core.paramHeld(k) = false;
    });
    binder.bind("action", [&core, &view](CallContext& c) {
        const int k = actionSelector(c.stringArg("action"));
        const int j = paramSelector(c.stringArg("param"));
        if (k && j && !core.paramHeld(j)) {
            view.setActionEnabled(k, false);
            core.shown_.enabled[k - 1] = false;
        }
    });
    binder.bind("Close", [&view](CallContext&) { view.requestClose(); });
    binder.bind("plus_p", [&core](CallContext& c) {
        if (const int k = valueSelector(c.stringArg("p")))
            core.Quest.paramValue(k) = wrappingAdd(core.Quest.paramValue(k), c.intArg("number"));
    });
    binder.bind("minus_p", [&core](CallContext& c) {
        if (const int k = valueSelector(c.stringArg("p")))
            core.Quest.paramValue(k) = wrappingSub(core.Quest.paramValue(k), c.intArg("number"));
    });
    for (int k = 1; k <= kParamCount; ++k)
        binder.bind("_p" + std::to_string(k) + "_",
                    [&core, k](CallContext& c) { c.setResult(core.Quest.paramValue(k)); });
    binder.bind("rand", [&core](CallContext& c) { c.setResult(randomFromSeed(core.seed_(), c.intArg("number"))); });
    for (int k = 1; k <= kParamCount; ++k)
        binder.bind("_param" + std::to_string(k) + "_",
                    [&core, k](CallContext& c) { c.setResult(core.Quest.paramName(k)); });

    binder.bind("timer", [&core, &view](CallContext& c) {
        core.TimerCountUp = false;
        core.TimerCountDown = false;
        core.TimerValue = c.intArg("time");
        const std::string& examine = c.stringArg("examine");
        if (examine == "plus") core.TimerCountUp = true;
        if (examine == "minus") core.TimerCountDown = true;
        // A running timer keeps its rhythm.
        if (!core.timerEnabled_) {
            core.timerEnabled_ = true;
            view.startTimer();
        }
        view.setTimerLabelVisible(true);
        core.shown_.timerLabelVisible = true;
        core.TimerCaption = c.stringArg("caption");
        core.TimerCode = c.stringArg("code");
    });
    binder.bind("_time_", [&core](CallContext& c) { c.setResult(core.TimerValue); });
    binder.bind("StopTimer", [&core](CallContext&) { core.stopTimer(); });
    binder.bind("AddText", [&core, &view](CallContext& c) {
        const std::string& text = c.stringArg("text");
        view.appendDescriptionLine(text);
        std::string& shown = core.shown_.description;
        if (!shown.empty()) shown += "\r\n";
        shown += text;
    });
    binder.bind("hint", [&core, &view](CallContext& c) {
        if (const int k = paramSelector(c.stringArg("param"))) {
            view.setInventoryHint(k, c.stringArg("hint"));
            core.shown_.hints[k - 1] = c.stringArg("hint");
        }
    });

    auto play = [&core, &view](SoundChannelId channel, const char* argument) {
        return [&core, &view, channel, argument](CallContext& c) {
            std::string error;
            if (!view.playSound(channel, c.stringArg(argument), error)) {
                core.setSound(channel, std::string());
                c.fail(error);
                return;
            }
            core.setSound(channel, c.stringArg(argument));
        };
    };
    auto stop = [&core, &view](SoundChannelId channel) {
        return [&core, &view, channel](CallContext& c) {
            std::string error;
            if (!view.stopSound(channel, error)) c.fail(error);
            core.setSound(channel, std::string());
        };
    };
    binder.bind("PlaySound", play(SoundChannelId::Music, "Sound"));
    binder.bind("StopSound", stop(SoundChannelId::Music));
    binder.bind("PlayEffect", play(SoundChannelId::Effect, "Effect"));
    binder.bind("StopEffect", stop(SoundChannelId::Effect));
    binder.bind("TITR", [&view](CallContext& c) {
        view.showCredits(c.stringArg("Header"), c.stringArg("text"), c.intArg("RollSpeed"));
    });

    return binder.finish();
}

}  // namespace kelto::player
