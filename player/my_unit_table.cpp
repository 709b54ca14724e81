/*
 * Keeps one list of the functions scripts can call and attaches handlers to it. The list is built
 * once and shared; a MyUnitBinder holds one handler slot per entry, bind fills slots by name after
 * checking them against the entry, and finish joins copies of the entries with the handlers into a
 * unit. A slot's index is its entry's position, so both must keep the same order. The selector and
 * file extension helpers depend on nothing but their arguments, so handlers and checking tools get
 * the same answers.
 */
#include "player/my_unit_table.h"

#include <cctype>
#include <stdexcept>

#include "kelto/quest.h"

namespace kelto::player {

namespace {

using script::HostFunction;
using script::HostParam;
using script::HostType;

constexpr HostType kInt = HostType::Integer;
constexpr HostType kStr = HostType::String;

// The nullopt result marks a call that returns nothing, and the empty handler is what finish later
// replaces.
HostFunction procedure(std::string name, std::vector<HostParam> params = {}) {
    return HostFunction{std::move(name), std::move(params), std::nullopt, {}};
}
HostFunction function(std::string name, std::vector<HostParam> params, HostType result) {
    return HostFunction{std::move(name), std::move(params), result, {}};
}

script::Unit declare() {
    script::Unit unit{std::string(kMyUnitName)};
    unit.add(procedure("goto", {{"location", kInt}}));
    unit.add(procedure("ShowImage", {{"filepath", kStr}}));
    unit.add(procedure("Params", {{"param", kStr}, {"name", kStr}}));
    unit.add(procedure("p", {{"p", kStr}, {"number", kInt}}));
    unit.add(procedure("InputParam", {{"param", kStr}, {"caption", kStr}, {"question", kStr}}));
    unit.add(procedure("InputP", {{"P", kStr}, {"caption", kStr}, {"question", kStr}}));
    unit.add(procedure("FormName", {{"Name", kStr}}));
    unit.add(procedure("restart"));
    unit.add(procedure("TakeParam", {{"param", kStr}}));
    unit.add(procedure("LoseParam", {{"param", kStr}}));
    unit.add(procedure("action", {{"action", kStr}, {"param", kStr}}));
    unit.add(procedure("Close"));
    unit.add(procedure("plus_p", {{"p", kStr}, {"number", kInt}}));
    unit.add(procedure("minus_p", {{"p", kStr}, {"number", kInt}}));
    // Yields "_p1_" to "_p6_"; the player's own loop must build the same names.
    for (int k = 1; k <= kParamCount; ++k) unit.add(function("_p" + std::to_string(k) + "_", {}, kInt));
    unit.add(function("rand", {{"number", kInt}}, kInt));
    for (int k = 1; k <= kParamCount; ++k) unit.add(function("_param" + std::to_string(k) + "_", {}, kStr));
    unit.add(procedure("timer", {{"time", kInt}, {"examine", kStr}, {"caption", kStr}, {"code", kStr}}));
    unit.add(function("_time_", {}, kInt));
    unit.add(procedure("StopTimer"));
    unit.add(procedure("AddText", {{"text", kStr}}));
    unit.add(procedure("hint", {{"param", kStr}, {"hint", kStr}}));
    unit.add(procedure("PlaySound", {{"Sound", kStr}}));
    unit.add(procedure("StopSound"));
    unit.add(procedure("PlayEffect", {{"Effect", kStr}}));
    unit.add(procedure("StopEffect"));
    unit.add(procedure("TITR", {{"Header", kStr}, {"text", kStr}, {"RollSpeed", kInt}}));
    return unit;
}

}  // namespace

const script::Unit& myUnitDeclarations() {
    // Built at the first call and kept until the program ends, so references into it stay valid
    // between bind and finish.
    static const script::Unit unit = declare();
    return unit;
}

MyUnitBinder::MyUnitBinder() : handlers_(myUnitDeclarations().functions().size()) {}

// Every check comes before the store, so a throw leaves the slots as they were. An empty handler
// is refused here because a slot's emptiness is what marks it as unbound.
MyUnitBinder& MyUnitBinder::bind(std::string_view name, script::HostHandler handler) {
    const std::vector<HostFunction>& declared = myUnitDeclarations().functions();
    for (std::size_t i = 0; i < declared.size(); ++i) {
        if (declared[i].name != name) continue;
        if (handlers_[i]) throw std::logic_error("MyUnit: " + declared[i].name + " is bound twice");
        if (!handler) throw std::logic_error("MyUnit: " + declared[i].name + " is bound to nothing");
        if (std::string diff = handler.mismatch(declared[i].params, declared[i].result); !diff.empty())
            throw std::logic_error("MyUnit: " + declared[i].name + ": " + diff);
        handlers_[i] = std::move(handler);
        return *this;
    }
    throw std::logic_error("MyUnit: " + std::string(name) + " is not declared");
}

script::Unit MyUnitBinder::finish() {
    const std::vector<HostFunction>& declared = myUnitDeclarations().functions();
    script::Unit unit{std::string(kMyUnitName)};
    for (std::size_t i = 0; i < declared.size(); ++i) {
        if (!handlers_[i]) throw std::logic_error("MyUnit: " + declared[i].name + " has no handler");
        // A copy, so that the shared declarations keep their empty handlers and can serve further
        // binders.
        HostFunction fn = declared[i];
        fn.handler = std::move(handlers_[i]);
        unit.add(std::move(fn));
    }
    // The handlers were moved out, so the slots are reset to a known empty state; a second finish
    // without new binds then throws.
    handlers_.assign(declared.size(), {});
    return unit;
}

// Calls make once per declared function, in order. An empty handler from it ends in bind's
// std::logic_error.
script::Unit bindMyUnit(const std::function<script::HostHandler(const script::HostFunction&)>& make) {
    MyUnitBinder binder;
    for (const HostFunction& fn : myUnitDeclarations().functions()) binder.bind(fn.name, make(fn));
    return binder.finish();
}

std::span<const SelectorArgument> myUnitSelectors() {
    // Static because the returned span only points at the table.
    static constexpr SelectorArgument kSelectors[] = {
        {"Params", 0, kParamSelector},   {"InputParam", 0, kParamSelector}, {"TakeParam", 0, kParamSelector},
        {"LoseParam", 0, kParamSelector}, {"hint", 0, kParamSelector},      {"action", 0, kActionSelector},
        {"action", 1, kParamSelector},    {"p", 0, kValueSelector},         {"InputP", 0, kValueSelector},
        {"plus_p", 0, kValueSelector},    {"minus_p", 0, kValueSelector},
    };
    return kSelectors;
}

// The length test admits exactly one character after the prefix, so "param12" gives 0, and
// "param3" cannot match the prefix "p".
int selectorNumber(std::string_view text, std::string_view prefix) {
    if (text.size() != prefix.size() + 1 || text.substr(0, prefix.size()) != prefix) return 0;
    const char digit = text.back();
    // With six parameters the upper bound is '7', so '1' to '6' count and "param0" and "param7"
    // give 0.
    return digit >= '1' && digit < '1' + kParamCount ? digit - '0' : 0;
}

std::string fileExtension(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "pics.old/cover" has no extension, while
    // "pics.old/cover.JPG" gives "JPG".
    return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? std::string()
                                                                                   : path.substr(dot + 1);
}

bool pictureKindOf(const std::string& path, PictureKind& kind) {
    std::string lower = fileExtension(path);
    // The cast matters because std::tolower is undefined for negative values, which a plain char
    // beyond ASCII can have.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "bmp")
        kind = PictureKind::Bitmap;
    else if (lower == "ico")
        kind = PictureKind::Icon;
    else if (lower == "wmf")
        kind = PictureKind::Metafile;
    else if (lower == "emf")
        kind = PictureKind::EnhancedMetafile;
    else if (lower == "jpg" || lower == "jpeg")
        kind = PictureKind::Jpeg;
    else
        return false;
    return true;
}

}  // namespace kelto::player
