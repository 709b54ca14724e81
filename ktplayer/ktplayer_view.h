// What the first-generation player's rules ask of a window. The Qt window
// implements it; the tests record the calls. Quest texts are Windows-1251
// bytes; our own messages are UTF-8.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "kelto/kt2_quest.h"

namespace kelto::ktplayer {

struct ActionView {
    std::string caption;  // shown only when not empty
    bool usable = false;
    std::string whyNotUtf8;  // for an action that is shown but unusable
    bool operator==(const ActionView&) const = default;
};

// Everything one location puts on the screen.
struct Screen {
    std::int32_t location = 0;
    std::string description;
    std::array<std::string, kt2::kWordCount> words;  // to colour in the description
    std::array<ActionView, kt2::kActionCount> actions;
    std::string picture;                 // a file name beside the quest; empty: none
    std::vector<std::string> inventory;  // inventoryLine() of each held parameter, in order
    bool operator==(const Screen&) const = default;
};

class KtPlayerView {
public:
    virtual ~KtPlayerView() = default;
    virtual void showScreen(const Screen& screen) = 0;
    // The quest's author text in a box; the game stays where it is.
    virtual void showAuthorText(const std::string& text) = 0;
    virtual void closePlayer() = 0;
};

}  // namespace kelto::ktplayer
