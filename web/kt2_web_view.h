// The first-generation player's view in a browser page: the core's Screen
// value goes to the page (page/player.js) as one JSON value, which it draws.
#pragma once

#include <string>

#include "ktplayer/ktplayer_core.h"
#include "ktplayer/ktplayer_view.h"

namespace kelto::web {

class Kt2WebView : public ktplayer::KtPlayerView {
public:
    explicit Kt2WebView(std::string titleUtf8) : title_(std::move(titleUtf8)) {}

    ktplayer::KtPlayerCore& core() { return core_; }
    // Reads the .kt2 file's bytes and plays it; a file ktplayer cannot read
    // shows its message instead.
    bool start(const std::string& bytes);

    void showScreen(const ktplayer::Screen& screen) override;
    void showAuthorText(const std::string& text) override;
    void closePlayer() override;

    // The screen as the page takes it (UTF-8 JSON): texts, the description's
    // highlighted stretches, the four actions, the picture and inventory.
    static std::string screenJson(const ktplayer::Screen& screen);

private:
    std::string title_;
    ktplayer::KtPlayerCore core_{*this};
};

}  // namespace kelto::web
