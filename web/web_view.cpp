/*
 * Joins the quest player's core to the page: what the core asks for in CP1251 is cut to the
 * display limits, turned into UTF-8 and passed to Module.view, while clicks, timer ticks, saves
 * and loads from the page go into the core. The constructor wires the core to this object as its
 * view, dialog host, clock and payload source; start() then loads the quest, and present() sends
 * over just the parts that changed. Boxes that need an answer suspend the engine, and the page may
 * call in again meanwhile. The waiting_ flag therefore lets one box wait at a time, and waitedMs_
 * keeps the time spent in boxes out of the script clock.
 */
#include "web/web_view.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include "web/first_frame.h"
#endif

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "kelto/cp1251.h"
#include "kelto/language.h"
#include "kelto/reader_words.h"
#include "player/my_unit_table.h"
#include "kelto/shown_text.h"

// The page's side of each call (page/player.js defines Module.view). Texts
// cross as UTF-8; saved games as bytes. Built natively, the view runs at
// publishing time and these calls are recorded (first_frame.cpp).
#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(void, js_set_description, (const char* text, int focus), { Module.view.setDescription(UTF8ToString(text), !!focus); });
EM_JS(void, js_append_description, (const char* text), { Module.view.appendDescription(UTF8ToString(text)); });
EM_JS(void, js_set_action, (int k, const char* caption), { Module.view.setAction(k, UTF8ToString(caption)); });
EM_JS(void, js_set_action_enabled, (int k, int enabled), { Module.view.setActionEnabled(k, !!enabled); });
EM_JS(void, js_set_inventory, (int k, const char* caption), { Module.view.setInventory(k, UTF8ToString(caption)); });
EM_JS(void, js_set_hint, (int k, const char* hint), { Module.view.setHint(k, UTF8ToString(hint)); });
EM_JS(void, js_clear_picture, (), { Module.view.clearPicture(); });
EM_JS(int, js_has_picture, (const char* name), { return Module.view.hasPicture(UTF8ToString(name)) ? 1 : 0; });
EM_JS(int, js_show_picture, (const char* name), { return Module.view.showPicture(UTF8ToString(name)) ? 1 : 0; });
EM_JS(void, js_set_title, (const char* title), { Module.view.setTitle(UTF8ToString(title)); });
EM_JS(void, js_clear_console, (), { Module.view.clearConsole(); });
EM_JS(void, js_append_console, (const char* code), { Module.view.appendConsole(UTF8ToString(code)); });
EM_JS(void, js_request_close, (), { Module.view.requestClose(); });
EM_JS(void, js_start_timer, (), { Module.view.startTimer(); });
EM_JS(void, js_stop_timer, (), { Module.view.stopTimer(); });
EM_JS(void, js_set_timer_visible, (int visible), { Module.view.setTimerVisible(!!visible); });
EM_JS(void, js_set_timer_caption, (const char* caption), { Module.view.setTimerCaption(UTF8ToString(caption)); });
EM_JS(int, js_sound_open, (int channel, const char* name), { return Module.view.soundOpen(channel, UTF8ToString(name)) ? 1 : 0; });
EM_JS(void, js_sound_play, (int channel), { Module.view.soundPlay(channel); });
EM_JS(void, js_sound_stop, (int channel), { Module.view.soundStop(channel); });
EM_JS(void, js_sound_close, (int channel), { Module.view.soundClose(channel); });
// The interval is a double because a 32-bit integer reaches JavaScript signed: one above
// 2147483647 would arrive negative.
EM_JS(void, js_show_credits, (const char* header, const char* lines, double intervalMs), {
    Module.view.showCredits(UTF8ToString(header), UTF8ToString(lines), intervalMs);
});
// The promise of the page's message is not awaited, so the C++ caller goes on while the box is
// still open. This is the form to use when another call is already suspended.
EM_JS(void, js_message_now, (const char* title, const char* text, int icon), {
    Module.view.message(UTF8ToString(title), UTF8ToString(text), icon);
});
// Awaiting suspends the C++ stack until the box is closed. The strings are read before the wait
// begins, but timer ticks and other page events can enter the engine during it.
EM_ASYNC_JS(void, js_message, (const char* title, const char* text, int icon), {
    await Module.view.message(UTF8ToString(title), UTF8ToString(text), icon);
});
// A cancelled box gives a null pointer, an empty answer a pointer to an empty string, so the two
// stay distinct. The copy is malloc'ed and belongs to the caller.
EM_ASYNC_JS(char*, js_input, (const char* caption, const char* prompt, const char* value), {
    const answer = await Module.view.input(UTF8ToString(caption), UTF8ToString(prompt), UTF8ToString(value));
    if (answer === null) return 0;
    const size = lengthBytesUTF8(answer) + 1;
    const copy = _malloc(size);
    stringToUTF8(answer, copy, size);
    return copy;
});
EM_ASYNC_JS(int, js_question, (const char* title, const char* text, int okCancel), {
    return (await Module.view.question(UTF8ToString(title), UTF8ToString(text), !!okCancel)) ? 1 : 0;
});
// Each byte becomes one character with a code from 0 to 255, so zero bytes survive. The work goes
// in pieces of 8192 because apply passes every byte as a separate argument and engines limit their
// number: 10000 bytes go as 0 to 8191, then 8192 to 9999.
EM_JS(int, js_store_save, (const char* bytes, int size), {
    let text = "";
    for (let at = 0; at < size; at += 8192)
        text += String.fromCharCode.apply(null, HEAPU8.subarray(bytes + at, bytes + Math.min(size, at + 8192)));
    return Module.view.storeSave(text) ? 1 : 0;
});
// Returns malloc'ed bytes and their count in *size, or 0 when there is no save.
EM_JS(char*, js_read_save, (int* size), {
    const text = Module.view.readSave();
    if (text === null) return 0;
    const copy = _malloc(text.length + 1);
    for (let i = 0; i < text.length; ++i) HEAPU8[copy + i] = text.charCodeAt(i) & 255;
    HEAP32[size >> 2] = text.length;
    return copy;
});
// The name comes back as a malloc'ed copy that the caller must free, which takeString does.
EM_JS(char*, js_save_name, (), {
    const name = Module.view.saveName();
    const size = lengthBytesUTF8(name) + 1;
    const copy = _malloc(size);
    stringToUTF8(name, copy, size);
    return copy;
});
// clang-format on

// The quest's pictures and sounds are a folder of empty files (web_main.cpp).
static bool fileInPage(const std::string& name) {
    std::error_code ec;
    // The error_code form returns false when the lookup fails, where the other form would throw.
    return std::filesystem::exists(name, ec);
}
#endif

namespace kelto::web {

namespace {

using kelto::kActionCount;
using kelto::kParamCount;

std::string utf8(std::string_view cp1251) { return cp1251ToUtf8(cp1251); }
// The cut comes before the conversion because the limits count CP1251 bytes, one per character. In
// UTF-8 a Cyrillic letter takes two, so cutting afterwards would halve the room for Russian text
// and could split a letter.
std::string boxText(const std::string& cp1251) { return utf8(shownText(cp1251, kShownBoxBytes, kShownBoxLines)); }
std::string lineText(const std::string& cp1251) { return utf8(shownText(cp1251, kShownLineBytes)); }

// Takes ownership of a malloc'ed, zero-terminated string and frees it. The pointer must not be
// null, so callers with an optional answer test it first; data that may hold zero bytes must not
// come this way.
std::string takeString(char* copy) {
    std::string text(copy);
    std::free(copy);
    return text;
}

// One channel's player in the page; the page finds the file among the
// quest's media by the name the script gave.
class PageSound : public player::SoundBackend {
public:
    explicit PageSound(int channel) : channel_(channel) {}
    bool open(const std::string& fileName, std::string& error) override {
        if (js_sound_open(channel_, fileName.c_str())) return true;
        error = "Cannot play \"" + fileName + "\"";
        return false;
    }
    // The page gives no result for starting playback, so this reports success every time; a file
    // that cannot be used is reported by open().
    bool play(std::string&) override {
        js_sound_play(channel_);
        return true;
    }
    void stop() override { js_sound_stop(channel_); }
    void close() override { js_sound_close(channel_); }

private:
    int channel_;
};

}  // namespace

// title_ is copied from the member programTitle_, since the parameter has already been moved from.
// Members are initialised in the order the class declares them, so programTitle_ has to be
// declared before title_.
WebView::WebView(std::string payload, std::string programTitleUtf8)
    : payload_(std::move(payload)), programTitle_(std::move(programTitleUtf8)), title_(programTitle_) {
    // The payload is copied out rather than moved, so payload_ stays whole and the core can ask
    // for it again. An empty payload counts as a failed read.
    core_ = std::make_unique<player::PlayerCore>(*this, [this](std::string& bytes, std::string*) {
        bytes = payload_;
        return !bytes.empty();
    });
    core_->setDialogHost(this);
    core_->setRunClock([this] { return runClock(); });
    // The seed is the page's clock in microseconds: 1234.567 ms gives 1234567. The step through 64
    // bits matters after about 71 minutes, when the count outgrows 32 bits and converting the
    // double directly would be undefined; this way the low 32 bits are kept.
    core_->setSeedSource([] { return static_cast<std::uint32_t>(static_cast<std::uint64_t>(emscripten_get_now() * 1000)); });
    // Index 0 is the music channel and 1 the other; playSound and stopSound choose by the same
    // numbers.
    channels_[0] = std::make_unique<player::SoundChannel>(std::make_unique<PageSound>(0));
    channels_[1] = std::make_unique<player::SoundChannel>(std::make_unique<PageSound>(1));
}

WebView::~WebView() = default;

// Milliseconds without the time finished boxes stood open: at 9000 ms with 4000 ms waited the
// clock shows 5000, so a reader slow to answer does not use up a script's running time.
std::int64_t WebView::runClock() const { return static_cast<std::int64_t>(emscripten_get_now() - waitedMs_); }

bool WebView::start() {
    const player::PlayerCore::LoadResult result = core_->LoadPayload();
    if (result.status == PayloadResult::Status::Ok) return true;
    // As the desktop player: the message, and no game.
    js_message_now(programTitle_.c_str(),
                   loadErrorText(result.status == PayloadResult::Status::NoQuest, result.errorUtf8).c_str(),
                   static_cast<int>(BoxIcon::Error));
    return false;
}

// The detail in errorUtf8 is used just for a damaged quest, on a line of its own; when there is no
// quest it is dropped.
std::string WebView::loadErrorText(bool noQuest, const std::string& errorUtf8) {
    if (noQuest) return readerWord(ReaderWord::NoQuest);
    return readerWord(ReaderWord::QuestDamaged) + ("\n" + errorUtf8);
}

void WebView::action(int k) { core_->actionClicked(k); }
void WebView::tick() { core_->TimerTimer(); }

void WebView::saveGame() {
    const std::string bytes = core_->saveGame();
    const std::string name = takeString(js_save_name());
    // The size goes along with the pointer because a saved game is binary and may contain zero
    // bytes. A false result means the page did not store it, and the success message below must
    // then not be reached.
    if (!js_store_save(bytes.data(), static_cast<int>(bytes.size()))) {
        message(title_, trArgs("Не удалось сохранить игру в файл \"%1\". Хранилище браузера переполнено или закрыто.", {name}),
                BoxIcon::Error);
        return;
    }
    message(title_, readerWord(ReaderWord::GameSaved), BoxIcon::Information);
}

void WebView::loadGame() {
    const std::string name = takeString(js_save_name());
    int size = 0;
    char* copy = js_read_save(&size);
    // Null means there is no save at all. A save of no bytes still has a pointer, as one byte more
    // than the length is allocated, and goes on to the core to be judged.
    if (!copy) {
        message(title_, readerWord(ReaderWord::NoSavedGame), BoxIcon::Information);
        return;
    }
    // Built from the count, not up to the first zero byte, and copied before the buffer is freed.
    const std::string bytes(copy, static_cast<std::size_t>(size));
    std::free(copy);
    switch (core_->loadGame(bytes)) {
    case player::PlayerCore::LoadGameResult::Ok: break;
    case player::PlayerCore::LoadGameResult::Damaged:
        message(title_, trArgs(readerWord(ReaderWord::SaveDamaged), {name}), BoxIcon::Error);
        break;
    case player::PlayerCore::LoadGameResult::OtherQuest:
        message(title_,
                readerWord(ReaderWord::OtherVersion),
                BoxIcon::Warning);
        break;
    }
}

std::int32_t WebView::creditsTick() {
    // Once the credits are closed the roll stands still, and a late tick from the page just gets
    // the last position.
    if (creditsShown_) roll_.tick();
    return roll_.rollTop();
}

// Clearing the flag also makes the next showCredits start the roll from the beginning.
void WebView::creditsClosed() { creditsShown_ = false; }

void WebView::message(const std::string& titleUtf8, const std::string& textUtf8, BoxIcon icon) {
    // Another box is already suspended, and a second suspension on top of it is not possible, so
    // this message is shown without waiting. The caller then continues before the reader has
    // closed it.
    if (waiting_) {
        js_message_now(titleUtf8.c_str(), textUtf8.c_str(), static_cast<int>(icon));
        return;
    }
    waiting_ = true;
    const double from = emscripten_get_now();
    js_message(titleUtf8.c_str(), textUtf8.c_str(), static_cast<int>(icon));
    // Added after the box closes, so runClock() leaves the whole wait out.
    waitedMs_ += emscripten_get_now() - from;
    waiting_ = false;
}

std::optional<std::string> WebView::input(const std::string& captionUtf8, const std::string& promptUtf8,
                                          const std::string& defaultUtf8) {
    // With another box waiting, the request ends at once as if the reader had cancelled.
    if (waiting_) return std::nullopt;
    waiting_ = true;
    const double from = emscripten_get_now();
    char* answer = js_input(captionUtf8.c_str(), promptUtf8.c_str(), defaultUtf8.c_str());
    waitedMs_ += emscripten_get_now() - from;
    waiting_ = false;
    if (!answer) return std::nullopt;
    // The answer goes back in CP1251, the encoding scripts work in, unlike the three UTF-8
    // arguments.
    return utf8ToCp1251(takeString(answer));
}

bool WebView::question(const std::string& titleUtf8, const std::string& textUtf8, bool okCancel) {
    // With another box waiting, the answer is No (or Cancel) without asking. Callers that need a
    // different answer in that case must test waiting_ themselves, as askStopScript does.
    if (waiting_) return false;
    waiting_ = true;
    const double from = emscripten_get_now();
    const bool yes = js_question(titleUtf8.c_str(), textUtf8.c_str(), okCancel ? 1 : 0) != 0;
    waitedMs_ += emscripten_get_now() - from;
    waiting_ = false;
    return yes;
}

void WebView::present(const player::Shown& shown, const player::ShownChanges& changes) {
    using C = player::ShownChanges;
    const unsigned parts = changes.parts;
    const std::string_view description = shown.description;
    if (parts & C::kDescription) {
        // When both bits are set, the text before linesFrom replaces the box and the rest is
        // appended below. With 100 bytes and linesFrom at 60, 60 are set and 40 added; with kLines
        // alone, what is shown stays and just the 40 are added.
        const std::string text(parts & C::kLines ? description.substr(0, changes.linesFrom) : description);
        const std::string drawn = shownText(text, kShownTextBytes);
        // Counted in CP1251 before the conversion, the unit kShownTextBytes is measured in. If the
        // cut shortened the text, the box is marked full and later lines are dropped until the
        // description is set anew.
        descriptionBytes_ = drawn.size();
        descriptionFull_ = drawn.size() < text.size();
        js_set_description(utf8(drawn).c_str(), changes.focusDescription ? 1 : 0);
    }
    if (parts & C::kLines) addDescriptionLines(description.substr(changes.linesFrom));
    for (int k = 1; k <= kActionCount; ++k) {
        // The page numbers actions and inventory places from 1, the arrays from 0.
        if (parts & C::kCaptions) js_set_action(k, lineText(shown.captions[k - 1]).c_str());
        if (parts & C::kEnabled) js_set_action_enabled(k, shown.enabled[k - 1] ? 1 : 0);
    }
    for (int k = 1; k <= kParamCount; ++k) {
        if (parts & C::kInventory) js_set_inventory(k, lineText(shown.inventory[k - 1]).c_str());
        if (parts & C::kHints) js_set_hint(k, boxText(shown.hints[k - 1]).c_str());
    }
    // A picture a save names but that is gone leaves the box empty.
    if (parts & C::kPicture && (shown.picture.empty() || !js_show_picture(localName(shown.picture).c_str())))
        js_clear_picture();
    if (parts & C::kTitle) {
        // Without a form name the program's title returns; an empty name becomes a single space.
        // title_ is kept because later message boxes carry it too.
        title_ = !shown.formName ? programTitle_ : shown.formName->empty() ? " " : lineText(*shown.formName);
        js_set_title(title_.c_str());
    }
    if (parts & C::kTimer) {
        js_set_timer_caption(lineText(shown.timerLabel).c_str());
        js_set_timer_visible(shown.timerVisible ? 1 : 0);
    }
}

// The description box holds kShownTextBytes at most, as on the desktop.
void WebView::addDescriptionLines(std::string_view text) {
    if (descriptionFull_ || text.empty()) return;
    // One byte past the limit is enough to see that the text does not fit, and spares copying a
    // very long one whole.
    std::string added(text.substr(0, kShownTextBytes + 1));
    // The subtraction is unsigned, so descriptionBytes_ must never exceed the limit. With 10 bytes
    // of room left, an addition of 25 is cut to that room and the box becomes full; one of exactly
    // 10 goes in whole.
    const std::size_t room = kShownTextBytes - descriptionBytes_;
    if (added.size() > room) {
        added = shownText(added, room);
        descriptionFull_ = true;
    }
    descriptionBytes_ += added.size();
    js_append_description(utf8(added).c_str());
}

// The desktop player's rule: the name as written, failing that with
// Windows separators turned round.
std::string WebView::localName(const std::string& cp1251) const {
    // For "pics\a.png" the name is tried as it stands, then as "pics/a.png". If neither is there,
    // the name as written is returned, so that error messages quote what the script said.
    const std::string name = utf8(cp1251);
    if (name.find('\\') == std::string::npos || fileInPage(name)) return name;
    std::string slashed = name;
    for (char& c : slashed)
        if (c == '\\') c = '/';
    return fileInPage(slashed) ? slashed : name;
}

bool WebView::loadPicture(const std::string& path, player::PictureKind, std::string& error) {
    const std::string name = localName(path);
    // Both must hold: the name is in the quest's folder and the page has a picture under it.
    // Nothing is drawn here; present() shows the picture.
    if (fileInPage(name) && js_has_picture(name.c_str())) return true;
    error = "Cannot open file \"" + name + "\". No such file or directory";
    return false;
}

void WebView::clearConsole() { js_clear_console(); }
// The limit applies to each appended piece, not to the console's whole contents.
void WebView::appendConsole(const std::string& code) { js_append_console(utf8(shownText(code, kShownTextBytes)).c_str()); }

void WebView::showCompileErrors(const std::string& messages) { message(title_, boxText(messages), BoxIcon::Information); }

void WebView::showLoadError(bool noQuest, const std::string& errorUtf8) {
    // Unlike the failure in start(), this one waits for the reader to close the box, unless
    // another is already open.
    message(title_, loadErrorText(noQuest, errorUtf8), BoxIcon::Error);
}

bool WebView::askStopScript() {
    // A runaway script inside a timer script that runs while another box
    // waits cannot ask: it is ended.
    if (waiting_) return true;
    return question(title_, readerWord(ReaderWord::StopQuestion), false);
}

std::optional<std::string> WebView::inputText(const std::string& caption, const std::string& prompt) {
    return input(lineText(caption), utf8(shownText(prompt, kShownBoxBytes, kShownBoxLines)), std::string());
}

void WebView::requestClose() { js_request_close(); }
void WebView::startTimer() { js_start_timer(); }
void WebView::stopTimer() { js_stop_timer(); }

bool WebView::playSound(player::SoundChannelId channel, const std::string& fileName, std::string& error) {
    // The name goes through localName first, so a path with backslashes finds its file for sounds
    // as it does for pictures.
    return channels_[channel == player::SoundChannelId::Music ? 0 : 1]->play(localName(fileName), error);
}

bool WebView::stopSound(player::SoundChannelId channel, std::string& error) {
    return channels_[channel == player::SoundChannelId::Music ? 0 : 1]->stop(error);
}

void WebView::showCredits(const std::string& header, const std::string& text, std::int32_t rollSpeed) {
    roll_.setText(text);
    // Calling this while the credits are open replaces header, text and speed without restarting
    // the roll. A speed of -1 reaches the page as an interval of 4294967295 ms.
    if (!creditsShown_) {
        roll_.restart();
        creditsShown_ = true;
    }
    std::string lines;
    for (const std::string& line : roll_.lines().lines) {
        lines += utf8(shownText(line, kShownLineBytes));
        lines += '\n';
    }
    // The interval is the low 32 bits taken as unsigned.
    js_show_credits(lineText(header).c_str(), lines.c_str(), static_cast<double>(static_cast<std::uint32_t>(rollSpeed)));
}

void WebView::showMessage(const std::string& text) { message(title_, boxText(text), BoxIcon::Information); }

std::optional<std::string> WebView::inputBox(const std::string& caption, const std::string& prompt,
                                             const std::string& defaultText) {
    // Caption and prompt are cut to what a box shows, but the default text goes over whole, since
    // it is a value to be edited and handed back to the script.
    return input(lineText(caption), utf8(shownText(prompt, kShownBoxBytes, kShownBoxLines)), utf8(defaultText));
}

void WebView::errorDialog(const std::string& text) { message(readerWord(ReaderWord::ErrorTitle), boxText(text), BoxIcon::Error); }
void WebView::informationDialog(const std::string& text) { message(readerWord(ReaderWord::InformationTitle), boxText(text), BoxIcon::Information); }
bool WebView::questionDialog(const std::string& text) { return question(readerWord(ReaderWord::ConfirmTitle), boxText(text), false); }
// Differs from questionDialog just in the last argument, which asks the page for OK and Cancel;
// true means OK.
bool WebView::okCancelDialog(const std::string& text) { return question(readerWord(ReaderWord::ConfirmTitle), boxText(text), true); }

}  // namespace kelto::web
