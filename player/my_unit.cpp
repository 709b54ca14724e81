// The host unit "MyUnit": the functions action scripts call. Declaration
// order, parameter names and types are part of the script interface.
#include <cctype>

#include "kelto/script.h"
#include "player/player_core.h"

namespace kelto::player {

namespace {

using script::CallContext;
using script::HostFunction;
using script::HostParam;
using script::HostType;

constexpr HostType kInt = HostType::Integer;
constexpr HostType kStr = HostType::String;

// "param3" -> 3 for prefix "param"; the whole text must match, case-sensitively.
int selectorNumber(std::string_view text, std::string_view prefix) {
    if (text.size() != prefix.size() + 1 || text.substr(0, prefix.size()) != prefix) return 0;
    const char digit = text.back();
    return digit >= '1' && digit <= '6' ? digit - '0' : 0;
}
int paramSelector(std::string_view text) { return selectorNumber(text, "param"); }
int valueSelector(std::string_view text) { return selectorNumber(text, "p"); }
int actionSelector(std::string_view text) { return selectorNumber(text, "action"); }

std::int32_t wrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t wrappingSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

HostFunction procedure(std::string name, std::vector<HostParam> params, script::HostHandler handler) {
    return HostFunction{std::move(name), std::move(params), std::nullopt, std::move(handler)};
}
HostFunction function(std::string name, HostType result, script::HostHandler handler) {
    return HostFunction{std::move(name), {}, result, std::move(handler)};
}

}  // namespace

script::Unit PlayerCore::makeMyUnit() {
    script::Unit unit("MyUnit");
    PlayerCore& core = *this;
    PlayerView& view = view_;

    unit.add(procedure("goto", {{"location", kInt}}, [&core](CallContext& c) {
        const std::int32_t location = c.intArg("location");
        if (location < 0 || location > core.Quest.LocCount) {
            c.fail("Location " + std::to_string(location) + " does not exist");
            return;
        }
        core.CurLoc = location;
        core.ShowLocation(core.CurLoc);
    }));
    unit.add(procedure("ShowImage", {{"filepath", kStr}}, [&core, &view](CallContext& c) {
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
    }));
    unit.add(procedure("Params", {{"param", kStr}, {"name", kStr}}, [&core](CallContext& c) {
        if (const int k = paramSelector(c.stringArg("param"))) core.Quest.paramName(k) = c.stringArg("name");
    }));
    unit.add(procedure("p", {{"p", kStr}, {"number", kInt}}, [&core](CallContext& c) {
        if (const int k = valueSelector(c.stringArg("p"))) core.Quest.paramValue(k) = c.intArg("number");
    }));
    unit.add(procedure("InputParam", {{"param", kStr}, {"caption", kStr}, {"question", kStr}},
                       [&core, &view](CallContext& c) {
                           const int k = paramSelector(c.stringArg("param"));
                           if (!k) return;
                           const std::optional<std::string> text =
                               view.inputText(c.stringArg("caption"), c.stringArg("question"));
                           core.Quest.paramName(k) = text.value_or(std::string());
                       }));
    unit.add(procedure("InputP", {{"P", kStr}, {"caption", kStr}, {"question", kStr}},
                       [&core, &view](CallContext& c) {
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
                       }));
    unit.add(procedure("FormName", {{"Name", kStr}}, [&core, &view](CallContext& c) {
        view.setTitle(c.stringArg("Name"));
        core.shown_.formName = c.stringArg("Name");
    }));
    unit.add(procedure("restart", {}, [&core, &view](CallContext&) {
        const LoadResult result = core.LoadPayload();
        if (result.status != PayloadResult::Status::Ok)
            view.showLoadError(result.status == PayloadResult::Status::NoQuest, result.error);
    }));
    unit.add(procedure("TakeParam", {{"param", kStr}}, [&core](CallContext& c) {
        if (const int k = paramSelector(c.stringArg("param"))) core.paramHeld(k) = true;
    }));
    unit.add(procedure("LoseParam", {{"param", kStr}}, [&core](CallContext& c) {
        if (const int k = paramSelector(c.stringArg("param"))) core.paramHeld(k) = false;
    }));
    unit.add(procedure("action", {{"action", kStr}, {"param", kStr}}, [&core, &view](CallContext& c) {
        const int k = actionSelector(c.stringArg("action"));
        const int j = paramSelector(c.stringArg("param"));
        if (k && j && !core.paramHeld(j)) {
            view.setActionEnabled(k, false);
            core.shown_.enabled[k - 1] = false;
        }
    }));
    unit.add(procedure("Close", {}, [&view](CallContext&) { view.requestClose(); }));
    unit.add(procedure("plus_p", {{"p", kStr}, {"number", kInt}}, [&core](CallContext& c) {
        if (const int k = valueSelector(c.stringArg("p")))
            core.Quest.paramValue(k) = wrappingAdd(core.Quest.paramValue(k), c.intArg("number"));
    }));
    unit.add(procedure("minus_p", {{"p", kStr}, {"number", kInt}}, [&core](CallContext& c) {
        if (const int k = valueSelector(c.stringArg("p")))
            core.Quest.paramValue(k) = wrappingSub(core.Quest.paramValue(k), c.intArg("number"));
    }));
    for (int k = 1; k <= 6; ++k)
        unit.add(function("_p" + std::to_string(k) + "_", kInt,
                          [&core, k](CallContext& c) { c.setResult(core.Quest.paramValue(k)); }));
    unit.add(HostFunction{"rand", {{"number", kInt}}, kInt, [&core](CallContext& c) {
                              c.setResult(randomFromSeed(core.seed_(), c.intArg("number")));
                          }});
    for (int k = 1; k <= 6; ++k)
        unit.add(function("_param" + std::to_string(k) + "_", kStr,
                          [&core, k](CallContext& c) { c.setResult(core.Quest.paramName(k)); }));

    unit.add(procedure("timer", {{"time", kInt}, {"examine", kStr}, {"caption", kStr}, {"code", kStr}},
                       [&core, &view](CallContext& c) {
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
                       }));
    unit.add(function("_time_", kInt, [&core](CallContext& c) { c.setResult(core.TimerValue); }));
    unit.add(procedure("StopTimer", {}, [&core](CallContext&) { core.stopTimer(); }));
    unit.add(procedure("AddText", {{"text", kStr}}, [&core, &view](CallContext& c) {
        const std::string& text = c.stringArg("text");
        view.appendDescriptionLine(text);
        std::string& shown = core.shown_.description;
        if (!shown.empty()) shown += "\r\n";
        shown += text;
    }));
    unit.add(procedure("hint", {{"param", kStr}, {"hint", kStr}}, [&core, &view](CallContext& c) {
        if (const int k = paramSelector(c.stringArg("param"))) {
            view.setInventoryHint(k, c.stringArg("hint"));
            core.shown_.hints[k - 1] = c.stringArg("hint");
        }
    }));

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
    unit.add(procedure("PlaySound", {{"Sound", kStr}}, play(SoundChannelId::Music, "Sound")));
    unit.add(procedure("StopSound", {}, stop(SoundChannelId::Music)));
    unit.add(procedure("PlayEffect", {{"Effect", kStr}}, play(SoundChannelId::Effect, "Effect")));
    unit.add(procedure("StopEffect", {}, stop(SoundChannelId::Effect)));
    unit.add(procedure("TITR", {{"Header", kStr}, {"text", kStr}, {"RollSpeed", kInt}}, [&view](CallContext& c) {
        view.showCredits(c.stringArg("Header"), c.stringArg("text"), c.intArg("RollSpeed"));
    }));

    return unit;
}

}  // namespace kelto::player
