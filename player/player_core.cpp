#include "player/player_core.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <utility>

#include "kelto/cp1251.h"
#include "kelto/reader_words.h"
#include "kelto/script.h"
#include "kelto/script_numbers.h"
#include "kelto/shown_text.h"

namespace kelto::player {

namespace {

// Tells one payload from another; not a defence against forgery.
std::uint64_t fnv1a64(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

std::string initialTimerLabel() { return utf8ToCp1251(readerWord(ReaderWord::Time, {"0"})); }

PlayerCore::PlayerCore(PlayerView& view, PayloadSource source)
    : view_(view),
      source_(std::move(source)),
      seed_(clockSeed),
      clock_(wallClockMs),
      engine_(std::make_unique<script::Engine>()) {
    engine_->setSeedSource(seed_);
    engine_->addUnit(makeMyUnit());
    engine_->setWatch([this] { return keepRunning(); });
}

PlayerCore::~PlayerCore() = default;

void PlayerCore::setSeedSource(SeedSource seed) {
    seed_ = std::move(seed);
    engine_->setSeedSource(seed_);
}

void PlayerCore::setDialogHost(script::DialogHost* host) {
    dialogs_ = host;
    engine_->setDialogHost(host ? this : nullptr);
}

// The time a script waits for the reader in a box is no running: its stretch
// begins anew once the box is answered. From its second box on, a script's
// boxes offer to end it, so that a loop of boxes can be left.
void PlayerCore::boxOpens() {
    view();
    if (++runBoxes_ >= 2) view_.offerStopScript(true);
}

void PlayerCore::boxClosed() {
    stretchStart_ = kNotTimed;
    if (runBoxes_ < 2) return;
    if (view_.offerStopScript(false)) stopChosen_ = true;
}

void PlayerCore::showMessage(const std::string& text) {
    boxOpens();
    dialogs_->showMessage(text);
    boxClosed();
}
std::optional<std::string> PlayerCore::inputBox(const std::string& caption, const std::string& prompt,
                                                const std::string& defaultText) {
    boxOpens();
    std::optional<std::string> text = dialogs_->inputBox(caption, prompt, defaultText);
    boxClosed();
    return text;
}
void PlayerCore::errorDialog(const std::string& text) {
    boxOpens();
    dialogs_->errorDialog(text);
    boxClosed();
}
void PlayerCore::informationDialog(const std::string& text) {
    boxOpens();
    dialogs_->informationDialog(text);
    boxClosed();
}
bool PlayerCore::questionDialog(const std::string& text) {
    boxOpens();
    const bool yes = dialogs_->questionDialog(text);
    boxClosed();
    return yes;
}
bool PlayerCore::okCancelDialog(const std::string& text) {
    boxOpens();
    const bool ok = dialogs_->okCancelDialog(text);
    boxClosed();
    return ok;
}
std::optional<std::string> PlayerCore::inputText(const std::string& caption, const std::string& prompt) {
    boxOpens();
    std::optional<std::string> text = view_.inputText(caption, prompt);
    boxClosed();
    return text;
}

void PlayerCore::present() {
    if (!changes_.parts) return;
    const ShownChanges changes = changes_;
    changes_ = ShownChanges{};
    view_.present(shown_, changes);
}

PlayerView& PlayerCore::view() {
    present();
    return view_;
}

Shown& PlayerCore::change(unsigned parts) {
    changes_.parts |= parts;
    return shown_;
}

// The window shows kShownTextBytes of the description and one byte more
// tells it that the rest was cut; a script adding lines for ever would keep
// the rest only to fill memory and saves.
void PlayerCore::addLine(const std::string& text) {
    constexpr std::size_t kKept = kShownTextBytes + 1;
    std::string& description = shown_.description;
    if (description.size() >= kKept) return;
    if (!(changes_.parts & ShownChanges::kLines)) {
        changes_.parts |= ShownChanges::kLines;
        changes_.linesFrom = description.size();
    }
    if (!description.empty()) description += "\r\n";
    changes_.lastLineFrom = std::min(description.size(), kKept);
    if (description.size() < kKept) description.append(text, 0, kKept - description.size());
    description.resize(std::min(description.size(), kKept));
}
void PlayerCore::setRunClock(RunClock clock) { clock_ = std::move(clock); }

// Like a browser with a runaway page script: after a stretch of running the
// reader decides; "no" grants another stretch.
bool PlayerCore::keepRunning() {
    if (stopChosen_) {
        stopChosen_ = false;
        stoppedByReader_ = true;
        return false;
    }
    // The clock is first read here, some thousand steps into the run, so
    // short scripts (nearly all) hardly pay for it.
    if (stretchStart_ == kNotTimed) {
        stretchStart_ = clock_();
        return true;
    }
    if (clock_() - stretchStart_ < kLongRunMs) return true;
    if (view().askStopScript()) {
        stoppedByReader_ = true;
        return false;
    }
    stretchStart_ = clock_();
    return true;
}

bool& PlayerCore::paramHeld(int k) {
    switch (k) {
    case 1: return ParamHeld1;
    case 2: return ParamHeld2;
    case 3: return ParamHeld3;
    case 4: return ParamHeld4;
    case 5: return ParamHeld5;
    default: return ParamHeld6;
    }
}

PlayerCore::LoadResult PlayerCore::LoadPayload() {
    LoadResult result = takeOver(readQuest(source_));
    if (result.status == PayloadResult::Status::Ok) StartQuest();
    return result;
}

PlayerCore::ReadQuest PlayerCore::readQuest(const PayloadSource& source) {
    ReadQuest read;
    if (!source(read.bytes, &read.result.errorUtf8)) {
        read.result.status = PayloadResult::Status::NoQuest;
        return read;
    }
    PayloadResult parsed = ParsePayloadInPlace(read.bytes);
    read.result.status = parsed.status;
    read.result.errorUtf8 = std::move(parsed.errorUtf8);
    if (parsed.status == PayloadResult::Status::Ok) read.quest = std::move(parsed.quest);
    return read;
}

PlayerCore::LoadResult PlayerCore::takeOver(ReadQuest read) {
    if (read.result.status != PayloadResult::Status::Ok) return std::move(read.result);
    Quest = std::move(read.quest);
    payload_ = std::move(read.bytes);
    payloadHash_.reset();
    return std::move(read.result);
}

void PlayerCore::StartQuest() {
    for (int k = 1; k <= kParamCount; ++k) paramHeld(k) = false;
    CurLoc = startLocation_ >= 1 && startLocation_ <= Quest.LocCount ? startLocation_ : 1;
    startLocation_ = 1;
    Shown& shown = change(ShownChanges::kHints | ShownChanges::kTitle);
    shown.hints = {};
    shown.formName.reset();
    ShowLocation(CurLoc);
    view().clearConsole();
}

std::uint64_t PlayerCore::payloadHash() const {
    if (!payloadHash_) {
        // Of the payload as it is stored, scrambled.
        std::string scrambled = payload_;
        ScramblePayload(scrambled);
        payloadHash_ = fnv1a64(scrambled);
    }
    return *payloadHash_;
}

int PlayerCore::ReplaceToken(std::string& text, std::string_view token, std::string_view value, std::size_t limit) {
    if (token.empty()) return 0;
    const std::size_t keep = limit == std::string::npos ? limit : limit + 1;
    if (value.size() > keep) value = value.substr(0, keep);
    if (text.size() > keep) text.resize(keep);
    int count = 0;
    std::size_t pos = 0;
    while ((pos = text.find(token, pos)) != std::string::npos) {
        text.replace(pos, token.size(), value);
        pos += value.size();
        ++count;
        if (text.size() > keep) {
            text.resize(keep);
            break;
        }
    }
    return count;
}

void PlayerCore::ShowLocation(std::int32_t n) {
    if (n < 0 || n > Quest.LocCount || static_cast<std::size_t>(n) >= Quest.Locations.size()) return;
    const TQuest& loc = Quest.Locations[static_cast<std::size_t>(n)];

    std::string text = loc.Description;
    int replaced = 0;
    static const char* const kNameTokens[kParamCount] = {"<param1>", "<param2>", "<param3>",
                                                         "<param4>", "<param5>", "<param6>"};
    static const char* const kValueTokens[kParamCount] = {"<p1>", "<p2>", "<p3>", "<p4>", "<p5>", "<p6>"};
    for (int k = 1; k <= kParamCount; ++k)
        replaced += ReplaceToken(text, kNameTokens[k - 1], Quest.paramName(k), kShownTextBytes);
    for (int k = 1; k <= kParamCount; ++k)
        replaced += ReplaceToken(text, kValueTokens[k - 1], std::to_string(Quest.paramValue(k)), kShownTextBytes);
    replaced += ReplaceToken(text, "<time>", std::to_string(TimerValue), kShownTextBytes);

    // A new description drops the lines added to the old one.
    changes_.parts = (changes_.parts & ~ShownChanges::kLines) | ShownChanges::kDescription |
                     ShownChanges::kCaptions | ShownChanges::kEnabled | ShownChanges::kInventory |
                     ShownChanges::kPicture;
    changes_.focusDescription = replaced > 0;
    shown_.description = std::move(text);
    for (int k = 1; k <= kActionCount; ++k) shown_.captions[k - 1] = loc.actionCaption(k);
    for (int k = 1; k <= kParamCount; ++k)
        shown_.inventory[k - 1] = paramHeld(k) ? Quest.paramName(k) : std::string();
    shown_.enabled.fill(true);
    shown_.picture.clear();
    present();
}

bool PlayerCore::RunActionCode(const std::string& code) {
    // Own copy: restart replaces the locations the code came from while the
    // program compiled from it still runs.
    const std::string source = code;
    view().appendConsole(source);
    std::unique_ptr<script::Program> compiled;
    script::Program* program = programs_ && runDepth_ == 0 ? programs_(source) : nullptr;
    if (!program || !program->messages().empty()) {
        compiled = engine_->compile(source);
        program = compiled.get();
    }
    if (!program->compiled()) {
        view().showCompileErrors(program->messagesText());
        return false;
    }
    // A nested run (a tick during an outer script's box) has its own stretch;
    // the outer one's resumes afterwards.
    const std::int64_t outerStretch = stretchStart_;
    const int outerBoxes = runBoxes_;
    stretchStart_ = kNotTimed;
    runBoxes_ = 0;
    ++runDepth_;
    engine_->run(*program);
    if (--runDepth_ == 0) stopChosen_ = false;
    stretchStart_ = outerStretch;
    runBoxes_ = outerBoxes;
    for (const script::Message& m : program->messages())
        if (m.kind == script::Message::Kind::RuntimeError) view().scriptFailed(m.toString());
    present();
    return true;
}

void PlayerCore::actionClicked(int k) {
    if (runDepth_ > 0) return;
    if (k < 1 || k > kActionCount || CurLoc < 0 || static_cast<std::size_t>(CurLoc) >= Quest.Locations.size()) return;
    RunActionCode(Quest.Locations[static_cast<std::size_t>(CurLoc)].actionCode(k));
}

void PlayerCore::stopTimer() {
    timerEnabled_ = false;
    view().stopTimer();
    change(ShownChanges::kTimer).timerVisible = false;
}

void PlayerCore::setSound(SoundChannelId channel, std::string name) {
    shown_.sounds[channel == SoundChannelId::Music ? 0 : 1] = std::move(name);
}

void PlayerCore::TimerTimer() {
    if (!timerEnabled_) return;
    // A tick whose predecessor still waits in a modal box is dropped, so a
    // faulty timer script cannot stack one box per second.
    if (tickRunning_) return;
    tickRunning_ = true;
    if (TimerCountUp) TimerValue = static_cast<std::int32_t>(static_cast<std::uint32_t>(TimerValue) + 1u);
    if (TimerCountDown) TimerValue = static_cast<std::int32_t>(static_cast<std::uint32_t>(TimerValue) - 1u);
    // The label shows kShownLineBytes at most, so a script's huge caption is
    // not copied whole every second; a shorter one reads as before.
    std::string& label = change(ShownChanges::kTimer).timerLabel;
    label.assign(std::string_view(TimerCaption).substr(0, kShownLineBytes + 1));
    label += ' ';
    label += std::to_string(TimerValue);
    // A timer script that does not compile would show its box every second;
    // once is enough, and the timer stops. So does one the reader ended: the
    // next tick would run away just the same.
    stoppedByReader_ = false;
    if (!RunActionCode(TimerCode) || stoppedByReader_) stopTimer();
    tickRunning_ = false;
    present();
}

std::int32_t PlayerCore::randomFromSeed(std::uint32_t seed, std::int32_t number) {
    return script::randomBelow(script::nextRandomSeed(seed), number);
}

std::int64_t wallClockMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

std::uint32_t clockSeed() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::uint64_t ns =
        static_cast<std::uint64_t>(now.tv_sec) * 1000000000u + static_cast<std::uint64_t>(now.tv_nsec);
    return static_cast<std::uint32_t>(ns);
}

std::int32_t startLocationFrom(const char* text) {
    if (!text || !*text) return 0;
    std::int32_t n = 0;
    for (; *text; ++text) {
        // Nine digits always fit; more are no location anyone has.
        if (*text < '0' || *text > '9' || n > 99999999) return 0;
        n = n * 10 + (*text - '0');
    }
    return n;
}

}  // namespace kelto::player
