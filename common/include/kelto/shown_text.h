// How much of a text from the quest or a script the windows show. Layout in
// the widgets grows faster than the text, so a script's megabyte string would
// freeze the window; the windows show a prefix and the scripts keep the whole
// value.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelto {

// The description box (with everything AddText adds) and a console entry.
inline constexpr std::size_t kShownTextBytes = 64 * 1024;
// Message and input boxes and tooltips wrap their text and grow with it, so
// they keep what fits on a screen: a box taller than it hides its buttons.
inline constexpr std::size_t kShownBoxBytes = 2 * 1024;
inline constexpr std::size_t kShownBoxLines = 40;
// One-line places: captions, inventory names, the timer, the window titles,
// credits lines. The window is 688 pixels wide.
inline constexpr std::size_t kShownLineBytes = 1024;

// text itself when it fits in limit bytes and maxLines lines; otherwise as
// much of it as fits, ending with "…" (Windows-1251). A line ends at LF or at
// a CR that no LF follows.
std::string shownText(std::string_view cp1251, std::size_t limit, std::size_t maxLines = std::string_view::npos);

}  // namespace kelto
