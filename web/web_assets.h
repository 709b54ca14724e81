// The parts of the web page kelto-publish writes: the engine (Emscripten's
// loader and the WebAssembly), the page, its style and script, and the
// player window's background picture.
#pragma once

#include <string_view>

namespace kelto::web {

std::string_view assetENGINE_JS();
std::string_view assetENGINE_WASM();
std::string_view assetPAGE_HTML();
std::string_view assetPAGE_CSS();
std::string_view assetPAGE_JS();
std::string_view assetBACKGROUND();

}  // namespace kelto::web
