// How much of a text from the quest or a script the windows show. Layout in
// the widgets grows faster than the text, so a script's megabyte string would
// freeze the window; the windows show a prefix and the scripts keep the whole
// value.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelto::player {

// The description box (with everything AddText adds) and a console entry.
inline constexpr std::size_t kShownTextBytes = 64 * 1024;
// Message and input boxes and tooltips: a box taller than the screen shows no more.
inline constexpr std::size_t kShownBoxBytes = 8 * 1024;
// One-line places: captions, inventory names, the timer, the window titles,
// credits lines. The window is 688 pixels wide.
inline constexpr std::size_t kShownLineBytes = 1024;

// text itself when it fits in limit bytes; otherwise its first limit - 1
// bytes and "…" (Windows-1251).
std::string shownText(std::string_view cp1251, std::size_t limit);

}  // namespace kelto::player
