// The script engine's messages as an author reads them in the Creator and
// its check: in Russian, the engine's own English text after it in brackets,
// so that it can still be searched for. An unknown name also gets the
// nearest name the script could have meant.
#pragma once

#include <string>
#include <string_view>

#include "kelto/script.h"

namespace kelto::creator {

// "ожидается ")" (")" expected)". code is the script the message is about
// (Windows-1251), for the names it declares; the result is UTF-8.
std::string explainScriptMessage(const script::Message& message, std::string_view code);

// The known name nearest to name (a host function, a library routine, or a
// name code declares), by edit distance with swapped neighbours counted as
// one edit; empty when none is near enough to be a slip of the keys.
// Compared without case; returned as declared.
std::string nearestName(std::string_view name, std::string_view code);

}  // namespace kelto::creator
