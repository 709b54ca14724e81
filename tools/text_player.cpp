/*
 * Turns what the player core reports into lines of text, and typed answers back into Windows-1251
 * for the scripts. A move begins by clearing the record of the previous one, then the core runs
 * and reports through present and the other view calls. Those mostly just store the new state,
 * mark it dirty or queue a note, and flush prints what changed when the move is done. Boxes and
 * questions cannot wait, so they flush first and then print at once. Printed text goes both to the
 * sink and to shown_, which holds the output of the current move.
 */
#include "tools/text_player.h"

#include <sys/stat.h>

#include <cctype>
#include <ctime>
#include <memory>

#include "kelto/cp1251.h"
#include "kelto/language.h"

namespace kelto::tools {

namespace {

std::string utf8Lines(std::string_view text1251) { return terminalText(text1251); }

// With nobody to ask, a run is bounded by the processor time it takes, so a
// busy machine does not end it early.
std::int64_t threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Whole milliseconds, the rest cut off: 2 s and 350000000 ns give 2350. Time spent waiting for
    // input costs no processor time, so it does not count against a run.
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The channel rules (a missing file is ignored, stop needs an open file) are
// the player's own; this back end only says what would sound, by the name
// the script gave (shown, Windows-1251), not the path it was found at.
class NamingBackend : public player::SoundBackend {
public:
    NamingBackend(std::function<void(const std::string&)> note, const std::string& shown, const char* what,
                  const char* stopped)
        : note_(std::move(note)), shown_(shown), what_(what), stopped_(stopped) {}
    bool open(const std::string&, std::string&) override {
        // Copied here because the two channels share the string behind shown_: a later sound on
        // the other channel must not change the name this one reports.
        file_ = shown_;
        return true;
    }
    bool play(std::string&) override {
        note_(std::string("[") + tr(what_) + ": " + utf8Lines(file_) + "]");
        return true;
    }
    void stop() override { note_(std::string("[") + tr(stopped_) + "]"); }
    void close() override {}

private:
    std::function<void(const std::string&)> note_;
    const std::string& shown_;
    const char* what_;
    const char* stopped_;
    std::string file_;
};

// True for anything stat can reach, folders included.
bool exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// Joins by appending: GCC 12 warns falsely about "[" + std::string temporaries.
template <class... Parts>
std::string cat(const Parts&... parts) {
    std::string text;
    (text += ... += parts);
    return text;
}

// What expect looks in: the end of a move's output, so that a tick of hours
// of the timer does not keep all it printed.
constexpr std::size_t kShownKept = 1 << 20;

bool isYes(std::string answer) {
    // The cast matters: tolower is undefined for negative values, and the bytes of Cyrillic
    // letters are negative where char is signed.
    for (char& c : answer) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return answer == "y" || answer == "yes" || answer == "ok" || answer == "да" || answer == "д" || answer == "ок";
}

}  // namespace

// The sound back ends and the core keep pointers or references into this object, so they rely on
// its staying where it was built. The title comes as UTF-8 and is kept in Windows-1251, like the
// titles the quest itself sets.
TextPlayer::TextPlayer(std::string payload, std::string title, TextSink out)
    : out_(std::move(out)),
      music_(std::make_unique<player::SoundChannel>(std::make_unique<NamingBackend>(
          [this](const std::string& n) { notes_.push_back(n); }, soundShown_, "музыка", "музыка остановлена"))),
      effects_(std::make_unique<player::SoundChannel>(std::make_unique<NamingBackend>(
          [this](const std::string& n) { notes_.push_back(n); }, soundShown_, "звук", "звук остановлен"))),
      core_(*this,
            [payload = std::move(payload)](std::string& bytes, std::string*) {
                // Copied, not moved out, so that each further load gets the same bytes.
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
        // The state is handed out before it advances, so the first value is the seed itself. The
        // arithmetic wraps at 32 bits: seed 1 gives 1, then 1664525 + 1013904223 = 1015568748.
        const std::uint32_t value = state;
        state = state * 1664525u + 1013904223u;
        return value;
    });
}

void TextPlayer::beginMove(std::string context) {
    shown_.clear();
    stopReason_.clear();
    context_ = std::move(context);
}

std::string TextPlayer::captionOf(int k) const {
    // Numbers outside 1..kActionCount give an empty string, the same as an action without a
    // caption.
    return k >= 1 && k <= kActionCount ? utf8Lines(captions_[static_cast<std::size_t>(k - 1)]) : std::string();
}

bool TextPlayer::askStopScript() {
    if (!stopLongRuns_) return false;
    // Besides making the message, a non-empty stopReason_ is what tells tick to give up the
    // seconds that remain.
    stopReason_ = trArgs("%1: сценарий выполняется дольше %2 секунд и, похоже, не кончается; он остановлен (игрок "
                         "спросил бы читателя)",
                         {context_, std::to_string(player::PlayerCore::kLongRunMs / 1000)});
    return true;
}

TextPlayer::ScriptResult TextPlayer::runScript(const std::string& code1251, std::string& messages1251) {
    beginMove(tr("сценарий"));
    std::unique_ptr<script::Program> program = core_.engine().compile(code1251);
    if (!program->compiled()) {
        // Nothing has run at this point, so there is nothing to flush; the messages are the
        // compiler's alone.
        messages1251 = program->messagesText();
        return ScriptResult::DidNotCompile;
    }
    core_.engine().run(*program);
    // flush prints only what present has recorded, so the core has to report its state first.
    core_.present();
    flush();
    // Taken again after the run, so that what the run added to the messages is included.
    messages1251 = program->messagesText();
    return program->hasErrors() ? ScriptResult::Failed : ScriptResult::Ran;
}

bool TextPlayer::start(std::int32_t start, std::string* errorUtf8) {
    beginMove(trArgs("локация %1", {"1"}));
    const player::PlayerCore::LoadResult result = core_.LoadPayload();
    if (result.status != PayloadResult::Status::Ok) {
        if (errorUtf8)
            *errorUtf8 = result.status == PayloadResult::Status::NoQuest ? std::string(tr("в файле нет квеста"))
                                                                         : trArgs("квест повреждён: %1", {result.errorUtf8});
        return false;
    }
    if (start != 0) {
        // Can be checked only after the load, since LocCount belongs to the loaded quest.
        if (start < 1 || start > core_.Quest.LocCount) {
            if (errorUtf8)
                *errorUtf8 = trArgs("локации %1 нет, в квесте локации с 1 по %2",
                                    {std::to_string(start), std::to_string(core_.Quest.LocCount)});
            return false;
        }
        core_.CurLoc = start;
        core_.ShowLocation(start);
    }
    flush();
    return true;
}

bool TextPlayer::choose(int k) {
    // The range test comes first because it guards the indexing. A refused choice returns before
    // beginMove, so the output of the last move remains for expect.
    if (k < 1 || k > kActionCount || captions_[k - 1].empty() || !enabled_[k - 1]) return false;
    // Built before the click, while CurLoc is still the location the action belongs to.
    beginMove(trArgs("локация %1, действие %2", {std::to_string(core_.CurLoc), std::to_string(k)}));
    core_.actionClicked(k);
    flush();
    return true;
}

void TextPlayer::tick(int seconds) {
    // Cleared once for the whole call and not for each second, so expect sees the output of all
    // the ticks together. context_ is left alone here, unlike in beginMove.
    shown_.clear();
    stopReason_.clear();
    const std::int64_t began = threadCpuMs();
    // A quest that stops its timer ends the loop early; the seconds left over are dropped.
    for (int s = 0; s < seconds && core_.timerEnabled(); ++s) {
        // Tested before each tick, so s is the number of ticks completed. The limit covers the
        // whole call, not a single tick.
        if (stopLongRuns_ && threadCpuMs() - began >= player::PlayerCore::kLongRunMs) {
            stopReason_ = trArgs("tick %1, локация %2: таймер шёл дольше %3 секунд и остановлен после %4 тиков",
                                 {std::to_string(seconds), std::to_string(core_.CurLoc),
                                  std::to_string(player::PlayerCore::kLongRunMs / 1000), std::to_string(s)});
            return;
        }
        // A tick may come while a box of a move waits for its answer; the
        // move's context comes back when the tick is done.
        const std::string outer = context_;
        context_ = trArgs("таймер, локация %1", {std::to_string(core_.CurLoc)});
        core_.TimerTimer();
        context_ = outer;
        flush();
        // Set by askStopScript when a script was stopped during this tick. The flush above has
        // already printed what it had shown.
        if (!stopReason_.empty()) return;
    }
}

void TextPlayer::remember(const std::string& utf8) {
    shown_ += utf8;
    // Trimmed only past twice the limit and then down to the limit, so that a long output does not
    // shift the string at every line. At 2097153 bytes the first 1048577 go and 1048576 stay. The
    // cut is by bytes and may fall inside a character.
    if (shown_.size() > 2 * kShownKept) shown_.erase(0, shown_.size() - kShownKept);
}

void TextPlayer::print(const std::string& utf8) {
    const std::string line = utf8 + "\n";
    remember(line);
    out_(line);
}

void TextPlayer::flush() {
    if (locationDirty_) {
        print("");
        if (!description_.empty()) print(utf8Lines(description_));
    }
    for (const std::string& line : added_) print(utf8Lines(line));
    added_.clear();
    if (pictureDirty_ && !picture_.empty()) print(trArgs("[картинка: %1]", {utf8Lines(picture_)}));
    pictureDirty_ = false;
    // A hidden timer counts as an empty label. Comparing with the label last printed avoids
    // repeating it, and hiding the timer resets that, so the same label is read out again when it
    // returns.
    const std::string label = timerVisible_ ? timerLabel_ : std::string();
    if (label != timerShown_) {
        timerShown_ = label;
        if (!label.empty()) print(utf8Lines(label));
    }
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
        // An emptied inventory is announced only within a location; on entering one, the line is
        // left out. Two items, the first with a hint, read "Инвентарь: меч (острый), щит".
        if (!items.empty() || !locationDirty_) print(trArgs("Инвентарь: %1", {items.empty() ? std::string(tr("пусто")) : items}));
    }
    if (locationDirty_ || actionsDirty_) {
        bool any = false;
        for (int k = 0; k < kActionCount; ++k) {
            if (captions_[k].empty()) continue;
            // The number is the action's own slot, the one choose takes, so empty slots leave
            // gaps: captions in slots 1 and 3 are listed as 1 and 3.
            print(std::to_string(k + 1) + ". " + utf8Lines(captions_[k]) + (enabled_[k] ? "" : tr(" (недоступно)")));
            any = true;
        }
        if (!any) print(tr("(действий нет)"));
    }
    // Cleared last, because the inventory and action steps above still ask whether the location is
    // new.
    locationDirty_ = actionsDirty_ = inventoryDirty_ = false;
}

void TextPlayer::box(const std::string& utf8) {
    // What the script changed before the box is printed before it, as in the order of its calls.
    flush();
    print(utf8);
}

std::optional<std::string> TextPlayer::ask(const std::string& promptUtf8) {
    flush();
    const std::string prompt = promptUtf8 + " > ";
    remember(prompt);
    out_(prompt);
    // No source of answers, or one that has run out, counts as cancelling.
    std::optional<std::string> answer = answers_ ? answers_() : std::nullopt;
    // A terminal has echoed the typed line already; a walkthrough's answer is
    // shown, so the transcript reads like the session.
    const std::string echo = !answer ? std::string(tr("(отмена)")) + "\n" : echoAnswers_ ? *answer + "\n" : std::string();
    // An answer typed at a terminal is recorded though it is not printed again: for "да", shown_
    // gets "да" with a newline and the sink gets an empty string.
    remember(answer && !echoAnswers_ ? *answer + "\n" : echo);
    out_(echo);
    if (!answer) return std::nullopt;
    return utf8ToCp1251(*answer);
}

bool TextPlayer::askYes(const std::string& text1251, const char* choices) {
    const std::optional<std::string> answer = ask(utf8Lines(text1251) + " (" + choices + ")");
    // A cancelled question is a no. The answer is trimmed as Windows-1251 and turned back into
    // UTF-8, since isYes compares UTF-8 words.
    return answer && isYes(cp1251ToUtf8(trimmed(*answer)));
}

void TextPlayer::present(const player::Shown& shown, const player::ShownChanges& changes) {
    using C = player::ShownChanges;
    const unsigned parts = changes.parts;
    const std::string_view description = shown.description;
    if (parts & C::kDescription) {
        // With both bits set, only the part before linesFrom is taken here; the kLines branch
        // below appends the rest, so no text is doubled. Lines still waiting from the previous
        // description are dropped.
        description_ = description.substr(0, parts & C::kLines ? changes.linesFrom : description.size());
        added_.clear();
        locationDirty_ = inventoryDirty_ = true;
    }
    if (parts & C::kLines) {
        std::string_view lines = description.substr(changes.linesFrom);
        // While the location is still unprinted, new lines join its description. Once it has been
        // printed they are queued alone, so the reader does not hear the whole text again.
        if (locationDirty_) {
            description_ += lines;
        } else {
            // The line break that joins the text to the description is dropped, as print ends
            // lines itself. With "Лес.\r\nТемно." and linesFrom 4, only "Темно." is queued.
            if (lines.substr(0, 2) == "\r\n") lines.remove_prefix(2);
            added_.emplace_back(lines);
        }
    }
    if (parts & C::kCaptions) {
        captions_ = shown.captions;
        actionsDirty_ = true;
    }
    // Compared first, so that a report without a real change does not print the action list again.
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
            // A hint is printed only next to its item, so a change to the hint of an empty slot
            // needs no output.
            if (!inventory_[k].empty()) inventoryDirty_ = true;
        }
    if (parts & C::kPicture) {
        picture_ = shown.picture;
        // An empty picture also cancels one that was set earlier in the move and not yet printed.
        pictureDirty_ = !picture_.empty();
    }
    if (parts & C::kTitle) setTitle(shown.formName ? *shown.formName : programTitle_);
    // The label is read out as the window shows it when the move is done:
    // a script that starts and stops the timer at once shows nothing.
    if (parts & C::kTimer) {
        timerLabel_ = shown.timerLabel;
        timerVisible_ = shown.timerVisible;
    }
}

std::string TextPlayer::localName(const std::string& path1251) const {
    const std::string name = utf8Lines(path1251);
    std::string slashed = name;
    for (char& c : slashed)
        if (c == '\\') c = '/';
    // The name is tried as written and then with slashes for backslashes, first from the working
    // directory and then from the quest's folder. For "pics\a.jpg" and folder /q the last attempt
    // is /q/pics/a.jpg. If nothing is found the name comes back as written, for the caller's own
    // open to fail on.
    for (const std::string& candidate : {name, slashed})
        if (exists(candidate)) return candidate;
    if (!questFolder_.empty() && !name.starts_with("/"))
        for (const std::string& candidate : {name, slashed})
            if (exists(questFolder_ + "/" + candidate)) return questFolder_ + "/" + candidate;
    return name;
}

// The window's reader opens the file; here it is enough that it can be read.
bool TextPlayer::loadPicture(const std::string& path, player::PictureKind, std::string& error) {
    std::FILE* file = std::fopen(localName(path).c_str(), "rb");
    if (!file) {
        // The path goes in as the script gave it, in Windows-1251, not as the converted local
        // name.
        error = "Cannot open file \"" + path + "\"";
        return false;
    }
    std::fclose(file);
    return true;
}

void TextPlayer::setTitle(const std::string& title) {
    if (title == title_) return;
    // The first title set is stored silently; only later changes are announced.
    const bool first = title_.empty();
    title_ = title;
    if (!first) notes_.push_back(trArgs("[заголовок: %1]", {utf8Lines(title)}));
}

void TextPlayer::showCompileErrors(const std::string& messages) {
    std::string text = utf8Lines(messages);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    box(trArgs("[ошибка в скрипте: %1]", {context_}) + "\n" + text);
}

void TextPlayer::showLoadError(bool noQuest, const std::string& errorUtf8) {
    box(noQuest ? std::string(tr("[квест не загружен: в файле нет квеста]")) : trArgs("[квест не загружен: %1]", {errorUtf8}));
}

std::optional<std::string> TextPlayer::inputText(const std::string& caption, const std::string& prompt) {
    return ask(cat("[", utf8Lines(caption), "] ", utf8Lines(prompt)));
}

void TextPlayer::requestClose() {
    // The flag is raised after this test, so repeated requests give one note. Nothing ends here:
    // the caller learns of it from closed().
    if (!closeRequested_) notes_.push_back(tr("[квест закрыт]"));
    closeRequested_ = true;
}


bool TextPlayer::playSound(player::SoundChannelId channel, const std::string& fileName, std::string& error) {
    // Must be set before play, because the back end copies the name from it when the channel opens
    // the file.
    soundShown_ = fileName;
    return (channel == player::SoundChannelId::Music ? *music_ : *effects_).play(localName(fileName), error);
}

bool TextPlayer::stopSound(player::SoundChannelId channel, std::string& error) {
    return (channel == player::SoundChannelId::Music ? *music_ : *effects_).stop(error);
}

void TextPlayer::showCredits(const std::string& header, const std::string& text, std::int32_t) {
    std::string lines = trArgs("[титры: %1]", {utf8Lines(header)}) + "\n";
    // '#' is a line break in the credits. Going byte by byte is correct in UTF-8, where no byte of
    // a longer character equals an ASCII one.
    for (const char c : utf8Lines(text)) lines += c == '#' ? '\n' : c;
    lines += "\n";
    lines += tr("[конец титров]");
    // The window would show them once the script is done; the order of
    // lines stays that of the calls.
    flush();
    notes_.push_back(lines);
}

void TextPlayer::scriptFailed(const std::string& message) {
    // The context is written into the note now, since context_ may have changed by the time the
    // note is printed.
    notes_.push_back(trArgs("[предупреждение: %1: %2]", {context_, utf8Lines(message)}));
}

void TextPlayer::showMessage(const std::string& text) { box(utf8Lines(text)); }

std::optional<std::string> TextPlayer::inputBox(const std::string& caption, const std::string& prompt,
                                                const std::string& defaultText) {
    // The default is only shown, in brackets after the prompt; an empty answer is returned empty
    // and not replaced by it.
    return ask(cat("[", utf8Lines(caption), "] ", utf8Lines(prompt),
                   defaultText.empty() ? std::string() : cat(" [", utf8Lines(defaultText), "]")));
}

void TextPlayer::errorDialog(const std::string& text) { box(tr("[ошибка] ") + utf8Lines(text)); }
void TextPlayer::informationDialog(const std::string& text) { box(tr("[сообщение] ") + utf8Lines(text)); }
bool TextPlayer::questionDialog(const std::string& text) { return askYes(text, tr("да/нет")); }
// As in questionDialog, whatever isYes does not recognise counts as a refusal, a cancelled prompt
// included.
bool TextPlayer::okCancelDialog(const std::string& text) { return askYes(text, tr("ок/отмена")); }

}  // namespace kelto::tools
