// The declaration of the host unit "MyUnit": every function scripts may call,
// with its typed parameters and result, and nothing else. The player binds
// its handlers to it; the terminal tools and the quest check compile against
// it, so a script compiles the same everywhere.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kelto/script.h"
#include "player/player_view.h"

namespace kelto::player {

inline constexpr std::string_view kMyUnitName = "MyUnit";

// The 37 functions in declaration order, handlers empty. Order, parameter
// names and types are part of the script interface: handlers take their
// arguments in this order and of these types, and the guide documents them
// by these names.
const script::Unit& myUnitDeclarations();

// Builds "MyUnit" from the declarations and one handler per function. Binding
// a name the unit does not declare, binding a name twice, binding a typed
// handler whose parameters or result differ from the declaration, or leaving
// a function unbound throws std::logic_error naming the function, so a player
// whose handlers drift from the declarations fails at its first start.
class MyUnitBinder {
public:
    MyUnitBinder();
    MyUnitBinder& bind(std::string_view name, script::HostHandler handler);
    script::Unit finish();

private:
    std::vector<script::HostHandler> handlers_;  // by declaration index
};

// "MyUnit" with one handler made per declared function, for tools that stand
// in for the player (printing calls, or doing nothing): make gives generic
// handlers that read what each declaration says.
script::Unit bindMyUnit(const std::function<script::HostHandler(const script::HostFunction&)>& make);

// The rules the handlers share with the quest check, which must agree with
// them on what a script's literals do.

// A selector picks by its whole text, case-sensitively: "param3" -> 3 for
// prefix "param"; anything else -> 0 (the call then does nothing).
int selectorNumber(std::string_view text, std::string_view prefix);
// The three kinds of selector: a parameter ('param3'), a parameter's value
// ('p3') and an action ('action3').
inline constexpr std::string_view kParamSelector = "param";
inline constexpr std::string_view kValueSelector = "p";
inline constexpr std::string_view kActionSelector = "action";
// A string parameter of a declared function that is a selector.
struct SelectorArgument {
    std::string_view function;  // as declared
    std::size_t argument;       // 0-based
    std::string_view prefix;
};
// Every selector parameter of the declarations.
std::span<const SelectorArgument> myUnitSelectors();
// The picture reader for a file name, by its extension in any letter case;
// false for an extension no reader knows.
bool pictureKindOf(const std::string& path, PictureKind& kind);
// The text after the last dot of the file name, empty when there is none.
std::string fileExtension(const std::string& path);

}  // namespace kelto::player
