/*
 * Turns a first-generation quest into printed text. The player core holds the rules and calls back
 * into this class as its view: start and choose pass the request on, and the screens the core
 * sends back are printed. All text goes through print, which also gathers it in shown_ for a
 * walkthrough to search.
 */
#include "tools/kt2_text_player.h"

#include "kelto/language.h"

namespace kelto::tools {

Kt2TextPlayer::Kt2TextPlayer(TextSink out) : out_(std::move(out)), core_(*this) {}

void Kt2TextPlayer::start(kt2::QuestModel quest, std::int32_t first) {
    shown_.clear();
    core_.start(std::move(quest), first);
}

bool Kt2TextPlayer::choose(int k) {
    // Refused before shown_ is cleared, so a move that cannot be made leaves the last text in
    // place.
    if (closed_ || !core_.canChoose(k)) return false;
    shown_.clear();
    return core_.choose(k);
}

std::string Kt2TextPlayer::captionOf(int k) const {
    return k >= 1 && static_cast<std::size_t>(k) <= captions_.size() ? captions_[static_cast<std::size_t>(k - 1)]
                                                                     : std::string();
}

void Kt2TextPlayer::print(const std::string& utf8) {
    const std::string line = utf8 + "\n";
    shown_ += line;
    out_(line);
}

void Kt2TextPlayer::showScreen(const ktplayer::Screen& screen) {
    print("");
    if (!screen.description.empty()) print(terminalText(screen.description));
    if (!screen.picture.empty()) print(trArgs("[картинка: %1]", {terminalText(screen.picture)}));
    std::string items;
    for (const std::string& item : screen.inventory) items += (items.empty() ? "" : ", ") + terminalText(item);
    if (!items.empty()) print(trArgs("Инвентарь: %1", {items}));
    bool any = false;
    captions_.clear();
    for (std::size_t a = 0; a < screen.actions.size(); ++a) {
        const ktplayer::ActionView& action = screen.actions[a];
        // Empty captions are stored too, so that captions_[k - 1] belongs to action k; with only
        // actions 1 and 3 captioned, the printed numbers are 1 and 3.
        captions_.push_back(terminalText(action.caption));
        if (action.caption.empty()) continue;
        print(std::to_string(a + 1) + ". " + terminalText(action.caption) +
              (action.usable ? "" : trArgs(" (недоступно: %1)", {action.whyNotUtf8})));
        any = true;
    }
    if (!any) print(tr("(действий нет)"));
}

void Kt2TextPlayer::showAuthorText(const std::string& text) { print(tr("[об авторе]") + ("\n" + terminalText(text))); }

void Kt2TextPlayer::closePlayer() {
    if (!closed_) print(tr("[квест закрыт]"));
    closed_ = true;
}

}  // namespace kelto::tools
