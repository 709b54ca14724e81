#include "tools/text_player.h"

#include <cctype>

#include "kelto/cp1251.h"

namespace kelto::tools {

namespace {

std::string utf8Lines(std::string_view text1251) { return terminalText(text1251); }

// The channel rules (a missing file is ignored, stop needs an open file) are
// the player's own; this back end only says what would sound.
class NamingBackend : public player::SoundBackend {
public:
    NamingBackend(std::function<void(const std::string&)> note, const char* what, const char* stopped)
        : note_(std::move(note)), what_(what), stopped_(stopped) {}
    bool open(const std::string& fileName, std::string&) override {
        file_ = fileName;
        return true;
    }
    bool play(std::string&) override {
        note_(std::string("[") + what_ + ": " + utf8Lines(file_) + "]");
        return true;
    }
    void stop() override { note_(std::string("[") + stopped_ + "]"); }
    void close() override {}

private:
    std::function<void(const std::string&)> note_;
    const char* what_;
    const char* stopped_;
    std::string file_;
};

// Joins by appending: GCC 12 warns falsely about "[" + std::string temporaries.
template <class... Parts>
std::string cat(const Parts&... parts) {
    std::string text;
    (text += ... += parts);
    return text;
}

bool isYes(std::string answer) {
    for (char& c : answer) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return answer == "y" || answer == "yes" || answer == "ok" || answer == "да" || answer == "д" || answer == "ок";
}

}  // namespace

TextPlayer::TextPlayer(std::string payload, std::string title, TextSink out)
    : out_(std::move(out)),
      music_(std::make_unique<player::SoundChannel>(std::make_unique<NamingBackend>(
          [this](const std::string& n) { notes_.push_back(n); }, "музыка", "музыка остановлена"))),
      effects_(std::make_unique<player::SoundChannel>(std::make_unique<NamingBackend>(
          [this](const std::string& n) { notes_.push_back(n); }, "звук", "звук остановлен"))),
      core_(*this,
            [payload = std::move(payload)](std::string& bytes, std::string*) {
                bytes = payload;
                return true;
            }),
      programTitle_(utf8ToCp1251(title)) {
    core_.setDialogHost(this);
}

TextPlayer::~TextPlayer() = default;

void TextPlayer::setSeed(std::uint32_t seed) {
    // Each draw reseeds from the source, so the source itself must move on.
    core_.setSeedSource([state = seed]() mutable {
        const std::uint32_t value = state;
        state = state * 1664525u + 1013904223u;
        return value;
    });
}

void TextPlayer::beginMove(std::string context) {
    shown_.clear();
    context_ = std::move(context);
}

bool TextPlayer::start(std::int32_t start, std::string* errorUtf8) {
    beginMove("локация 1");
    const player::PlayerCore::LoadResult result = core_.LoadPayload();
    if (result.status != PayloadResult::Status::Ok) {
        if (errorUtf8)
            *errorUtf8 = result.status == PayloadResult::Status::NoQuest ? "в файле нет квеста"
                                                                         : "квест повреждён: " + result.errorUtf8;
        return false;
    }
    if (start != 0) {
        if (start < 1 || start > core_.Quest.LocCount) {
            if (errorUtf8)
                *errorUtf8 = "локации " + std::to_string(start) + " нет, в квесте локации с 1 по " +
                             std::to_string(core_.Quest.LocCount);
            return false;
        }
        core_.CurLoc = start;
        core_.ShowLocation(start);
    }
    flush();
    return true;
}

bool TextPlayer::choose(int k) {
    if (k < 1 || k > kActionCount || captions_[k - 1].empty() || !enabled_[k - 1]) return false;
    beginMove("локация " + std::to_string(core_.CurLoc) + ", действие " + std::to_string(k));
    core_.actionClicked(k);
    flush();
    return true;
}

void TextPlayer::tick(int seconds) {
    shown_.clear();
    for (int s = 0; s < seconds && core_.timerEnabled(); ++s) {
        // A tick may come while a box of a move waits for its answer; the
        // move's context comes back when the tick is done.
        const std::string outer = context_;
        context_ = "таймер, локация " + std::to_string(core_.CurLoc);
        core_.TimerTimer();
        context_ = outer;
        flush();
    }
}

void TextPlayer::print(const std::string& utf8) {
    const std::string line = utf8 + "\n";
    shown_ += line;
    out_(line);
}

void TextPlayer::flush() {
    if (locationDirty_) {
        print("");
        if (!description_.empty()) print(utf8Lines(description_));
    }
    for (const std::string& line : added_) print(utf8Lines(line));
    added_.clear();
    if (pictureDirty_ && !picture_.empty()) print("[картинка: " + utf8Lines(picture_) + "]");
    pictureDirty_ = false;
    for (const std::string& note : notes_) print(note);
    notes_.clear();
    if (inventoryDirty_) {
        std::string items;
        for (int k = 0; k < kParamCount; ++k) {
            if (inventory_[k].empty()) continue;
            if (!items.empty()) items += ", ";
            items += utf8Lines(inventory_[k]);
            if (!hints_[k].empty()) items += " (" + utf8Lines(hints_[k]) + ")";
        }
        if (!items.empty() || !locationDirty_) print("Инвентарь: " + (items.empty() ? std::string("пусто") : items));
    }
    if (locationDirty_ || actionsDirty_) {
        bool any = false;
        for (int k = 0; k < kActionCount; ++k) {
            if (captions_[k].empty()) continue;
            print(std::to_string(k + 1) + ". " + utf8Lines(captions_[k]) + (enabled_[k] ? "" : " (недоступно)"));
            any = true;
        }
        if (!any) print("(действий нет)");
    }
    locationDirty_ = actionsDirty_ = inventoryDirty_ = false;
}

void TextPlayer::box(const std::string& utf8) {
    flush();
    print(utf8);
}

std::optional<std::string> TextPlayer::ask(const std::string& promptUtf8) {
    flush();
    const std::string prompt = promptUtf8 + " > ";
    shown_ += prompt;
    out_(prompt);
    std::optional<std::string> answer = answers_ ? answers_() : std::nullopt;
    // A terminal has echoed the typed line already; a walkthrough's answer is
    // shown, so the transcript reads like the session.
    const std::string echo = !answer ? "(отмена)\n" : echoAnswers_ ? *answer + "\n" : std::string();
    shown_ += answer && !echoAnswers_ ? *answer + "\n" : echo;
    out_(echo);
    if (!answer) return std::nullopt;
    return utf8ToCp1251(*answer);
}

bool TextPlayer::askYes(const std::string& text1251, const char* choices) {
    const std::optional<std::string> answer = ask(utf8Lines(text1251) + " (" + choices + ")");
    return answer && isYes(cp1251ToUtf8(trimmed(*answer)));
}

void TextPlayer::present(const player::Shown& shown, const player::ShownChanges& changes) {
    using C = player::ShownChanges;
    const unsigned parts = changes.parts;
    const std::string_view description = shown.description;
    if (parts & C::kDescription) {
        description_ = description.substr(0, parts & C::kLines ? changes.linesFrom : description.size());
        added_.clear();
        locationDirty_ = inventoryDirty_ = true;
    }
    if (parts & C::kLines) {
        std::string_view lines = description.substr(changes.linesFrom);
        if (locationDirty_) {
            description_ += lines;
        } else {
            if (lines.substr(0, 2) == "\r\n") lines.remove_prefix(2);
            added_.emplace_back(lines);
        }
    }
    if (parts & C::kCaptions) {
        captions_ = shown.captions;
        actionsDirty_ = true;
    }
    if ((parts & C::kEnabled) && enabled_ != shown.enabled) {
        enabled_ = shown.enabled;
        actionsDirty_ = true;
    }
    if ((parts & C::kInventory) && inventory_ != shown.inventory) {
        inventory_ = shown.inventory;
        inventoryDirty_ = true;
    }
    if (parts & C::kHints)
        for (int k = 0; k < kParamCount; ++k) {
            if (hints_[k] == shown.hints[k]) continue;
            hints_[k] = shown.hints[k];
            if (!inventory_[k].empty()) inventoryDirty_ = true;
        }
    if (parts & C::kPicture) {
        picture_ = shown.picture;
        pictureDirty_ = !picture_.empty();
    }
    if (parts & C::kTitle) setTitle(shown.formName ? *shown.formName : programTitle_);
    if ((parts & C::kTimer) && shown.timerLabel != timerLabel_) {
        timerLabel_ = shown.timerLabel;
        notes_.push_back(utf8Lines(timerLabel_));
    }
}

// The window's reader opens the file; here it is enough that it can be read.
bool TextPlayer::loadPicture(const std::string& path, player::PictureKind, std::string& error) {
    std::string name = utf8Lines(path);
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (!file && name.find('\\') != std::string::npos) {
        for (char& c : name)
            if (c == '\\') c = '/';
        file = std::fopen(name.c_str(), "rb");
    }
    if (!file) {
        error = "Cannot open file \"" + path + "\"";
        return false;
    }
    std::fclose(file);
    return true;
}

void TextPlayer::setTitle(const std::string& title) {
    if (title == title_) return;
    const bool first = title_.empty();
    title_ = title;
    if (!first) notes_.push_back("[заголовок: " + utf8Lines(title) + "]");
}

void TextPlayer::showCompileErrors(const std::string& messages) {
    std::string text = utf8Lines(messages);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    box("[ошибка в скрипте: " + context_ + "]\n" + text);
}

void TextPlayer::showLoadError(bool noQuest, const std::string& errorUtf8) {
    box(noQuest ? "[квест не загружен: в файле нет квеста]" : "[квест не загружен: " + errorUtf8 + "]");
}

std::optional<std::string> TextPlayer::inputText(const std::string& caption, const std::string& prompt) {
    return ask(cat("[", utf8Lines(caption), "] ", utf8Lines(prompt)));
}

void TextPlayer::requestClose() {
    if (!closeRequested_) notes_.push_back("[квест закрыт]");
    closeRequested_ = true;
}


bool TextPlayer::playSound(player::SoundChannelId channel, const std::string& fileName, std::string& error) {
    return (channel == player::SoundChannelId::Music ? *music_ : *effects_).play(fileName, error);
}

bool TextPlayer::stopSound(player::SoundChannelId channel, std::string& error) {
    return (channel == player::SoundChannelId::Music ? *music_ : *effects_).stop(error);
}

void TextPlayer::showCredits(const std::string& header, const std::string& text, std::int32_t) {
    std::string lines = "[титры: " + utf8Lines(header) + "]\n";
    for (const char c : utf8Lines(text)) lines += c == '#' ? '\n' : c;
    lines += "\n[конец титров]";
    // The window would show them once the script is done; the order of
    // lines stays that of the calls.
    flush();
    notes_.push_back(lines);
}

void TextPlayer::scriptFailed(const std::string& message) {
    notes_.push_back("[предупреждение: " + context_ + ": " + utf8Lines(message) + "]");
}

void TextPlayer::showMessage(const std::string& text) { box(utf8Lines(text)); }

std::optional<std::string> TextPlayer::inputBox(const std::string& caption, const std::string& prompt,
                                                const std::string& defaultText) {
    return ask(cat("[", utf8Lines(caption), "] ", utf8Lines(prompt),
                   defaultText.empty() ? std::string() : cat(" [", utf8Lines(defaultText), "]")));
}

void TextPlayer::errorDialog(const std::string& text) { box("[ошибка] " + utf8Lines(text)); }
void TextPlayer::informationDialog(const std::string& text) { box("[сообщение] " + utf8Lines(text)); }
bool TextPlayer::questionDialog(const std::string& text) { return askYes(text, "да/нет"); }
bool TextPlayer::okCancelDialog(const std::string& text) { return askYes(text, "ок/отмена"); }

}  // namespace kelto::tools
