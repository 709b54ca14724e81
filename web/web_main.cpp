// The web player's engine: what the page (page/player.js) calls. Calls that
// run a script may suspend in a box; the page calls them asynchronously.
#include <emscripten.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "kelto/language.h"
#include "kelto/reader_words.h"
#include "ktplayer/ktplayer_core.h"
#include "web/kt2_web_view.h"
#include "web/web_view.h"

namespace {

std::unique_ptr<kelto::web::WebView> view;
std::unique_ptr<kelto::web::Kt2WebView> kt2View;

// Relative names in scripts are taken against the quest's folder.
void enterQuestFolder() {
    std::error_code ec;
    std::filesystem::create_directories("/quest", ec);
    std::filesystem::current_path("/quest", ec);
}

// The page's own words, beside those both desktop players share.
constexpr kelto::Translation kPageWords[] = {
    {"Не удалось сохранить игру в файл \"%1\". Хранилище браузера переполнено или закрыто.",
     "Cannot save the game to \"%1\". The browser's storage is full or closed."},
    {"Меню", "Menu"},
    {"Игра окончена.", "The game is over."},
};

}  // namespace

extern "C" {

// The browser's language ("en-GB", "ru"), before anything is shown: the
// page's own words follow it, the quest's texts stay the author's.
EMSCRIPTEN_KEEPALIVE void kelto_set_language(const char* code) {
    kelto::setInterfaceLanguage(kelto::languageOfCode(code ? code : ""));
    kelto::addTranslations(kelto::readerWords());
    kelto::addTranslations(kelto::ktplayer::ktplayerWords());
    kelto::addTranslations(kPageWords);
}

// One of the page's words, given in Russian, in the page's language.
EMSCRIPTEN_KEEPALIVE const char* kelto_tr(const char* russianUtf8) { return kelto::tr(russianUtf8); }

// The quest's pictures and sounds are named in a folder of empty files, so
// the player's rules for a file that is not there apply as on the desktop;
// the page holds their bytes.
EMSCRIPTEN_KEEPALIVE void kelto_add_media(const char* nameUtf8) {
    enterQuestFolder();
    std::error_code ec;
    const std::filesystem::path path(nameUtf8);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream(path, std::ios::binary);
}

// payload: the scrambled quest. Returns 1 when the quest started.
EMSCRIPTEN_KEEPALIVE int kelto_start(const char* payload, int size, const char* titleUtf8) {
    enterQuestFolder();
    view = std::make_unique<kelto::web::WebView>(std::string(payload, static_cast<std::size_t>(size)), titleUtf8);
    return view->start() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void kelto_action(int k) {
    if (view) view->action(k);
}

EMSCRIPTEN_KEEPALIVE void kelto_tick() {
    if (view) view->tick();
}

EMSCRIPTEN_KEEPALIVE void kelto_save() {
    if (view) view->saveGame();
}

EMSCRIPTEN_KEEPALIVE void kelto_load() {
    if (view) view->loadGame();
}

EMSCRIPTEN_KEEPALIVE int kelto_credits_tick() { return view ? view->creditsTick() : 0; }

EMSCRIPTEN_KEEPALIVE void kelto_credits_closed() {
    if (view) view->creditsClosed();
}

// A first-generation quest: the .kt2 file's bytes.
EMSCRIPTEN_KEEPALIVE int kelto_kt2_start(const char* bytes, int size, const char* titleUtf8) {
    enterQuestFolder();
    kt2View = std::make_unique<kelto::web::Kt2WebView>(titleUtf8);
    return kt2View->start(std::string(bytes, static_cast<std::size_t>(size))) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void kelto_kt2_choose(int a) {
    if (kt2View) kt2View->core().choose(a);
}

EMSCRIPTEN_KEEPALIVE void kelto_kt2_restart() {
    if (kt2View) kt2View->core().restart();
}

EMSCRIPTEN_KEEPALIVE void kelto_kt2_author() {
    if (kt2View) kt2View->core().showAuthorText();
}

}  // extern "C"

int main() { return 0; }
