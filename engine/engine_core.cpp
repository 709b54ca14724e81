/*
 * Holds the open quest, the number of the shown location and the undo history, and carries out the
 * editor's commands on them, talking to the window through view_. Commands that move between
 * locations or change the picture first let settlePendingEdits deal with typing not yet stored. A
 * change is made in quest_, recorded in history_ with its states before and after, and pushed to
 * the view by DisplayLocation where it is visible there. Locations are numbered from 1 to
 * LocCount, so Locations holds one record more and index 0 is spare. Undo and redo come back
 * through restoreLocation and restoreQuest, which record nothing.
 */
#include "engine/engine_core.h"

#include <array>
#include <charconv>
#include <ctime>
#include <memory>
#include <filesystem>
#include <system_error>

#include "kelto/cp1251.h"
#include "kelto/file_caption.h"
#include "kelto/kt2_file.h"
#include "kelto/language.h"
#include "kelto/load_limits.h"

namespace kelto::engine {

namespace fs = std::filesystem;

namespace {

// The path is made absolute first because a bare name such as "quest.kt2" has an empty
// parent_path. If that fails, the path is used as given.
std::string folderOf(const std::string& pathUtf8) {
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(pathUtf8), ec);
    if (ec) p = fs::path(pathUtf8);
    return p.parent_path().string();
}

}  // namespace

void EngineCore::newDocument() {
    // Two records for one location: index 0 is spare, so that a location's number is its index.
    quest_.Locations.assign(2, kt2::TQuest{});
    quest_.LocCount = 1;
    current_ = 1;
    playerParam_ = std::string();
    projectFileName_.clear();
    history_.clear();
    view_.historyChanged();
    view_.clearWordEdits();
    view_.setCaptionUtf8(fileCaption("New", kProgramCaption));
    view_.setListLines(1);
    view_.enableEditing();
    DisplayLocation();
}

bool EngineCore::readFile(const std::string& pathUtf8, std::string* error, std::string* note) {
    // Read into a local model, so a failed read returns with the open quest, its history and its
    // name as they were.
    kt2::QuestModel fresh;
    if (!kt2::ReadQuestFile(pathUtf8, fresh, error, note)) return false;
    // A file that holds no location opens as one empty location, as New gives.
    if (fresh.LocCount < 1) {
        fresh.LocCount = 1;
        fresh.Locations.assign(2, kt2::TQuest{});
    }
    quest_ = std::move(fresh);
    history_.clear();
    view_.historyChanged();
    becomeFile(pathUtf8);
    view_.enableEditing();
    view_.setListLines(quest_.LocCount);
    // The number shown carries over where it fits: 3 stays 3 in a quest of five and becomes 1 in a
    // quest of two.
    if (current_ > quest_.LocCount) current_ = 1;
    DisplayLocation();
    return true;
}

bool EngineCore::writeFile(const std::string& pathUtf8, std::string* error) {
    if (!hasQuest()) return false;
    if (!kt2::WriteQuestFile(pathUtf8, quest_, error)) return false;
    // Only after a successful write: a failed one must leave the old file name and the unsaved
    // state in place.
    becomeFile(pathUtf8);
    return true;
}

void EngineCore::becomeFile(const std::string& pathUtf8) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(fs::path(pathUtf8), ec);
    projectFileName_ = ec ? pathUtf8 : absolute.string();
    playerParam_ = projectFileName_;
    history_.setClean();
    view_.setCaptionUtf8(fileCaptionOf(projectFileName_, kProgramCaption));
}

// ---- Commands ---------------------------------------------------------------

bool EngineCore::saveTo(const std::string& pathUtf8) {
    std::string error;
    if (writeFile(pathUtf8, &error)) return true;
    view_.showMessage(MessageKind::Critical, trArgs("Не удалось сохранить квест «%1»:\n%2", {fileNameOf(pathUtf8), error}));
    return false;
}

// Returns true when the caller may replace or close the quest: nothing was unsaved, the answer was
// No, or the save succeeded. A cancelled file choice or a failed write counts as a refusal, so the
// work stays open.
bool EngineCore::confirmDiscard() {
    if (!hasUnsavedWork()) return true;
    switch (view_.askYesNoCancel(tr("Сохранить изменения?"))) {
    case Answer::No: return true;
    case Answer::Cancel: return false;
    case Answer::Yes: break;
    }
    // Typing in the editors is part of the work saved.
    if (view_.editorsChanged()) storeLocation(view_.locationEdits());
    if (!projectFileName_.empty()) return saveTo(projectFileName_);
    return SaveQuestAs() == SaveResult::Saved;
}

bool EngineCore::confirmClose() {
    return view_.askYesNo(tr("Вы уверены, что хотите выйти?")) && confirmDiscard();
}

void EngineCore::NewQuest() {
    if (!confirmDiscard()) return;
    newDocument();
}

void EngineCore::OpenQuest() {
    if (!confirmDiscard()) return;
    const std::string path = view_.chooseFile(EngineView::FileChoice::OpenQuest);
    if (path.empty()) return;
    openFile(path);
}

bool EngineCore::openFile(const std::string& pathUtf8) {
    std::string error, note;
    if (readFile(pathUtf8, &error, &note)) {
        // Said once: the quest opened, but not as the file claims to be.
        if (!note.empty()) view_.showMessage(MessageKind::Information, trArgs("Квест «%1»: %2", {fileNameOf(pathUtf8), note}));
        return true;
    }
    view_.showMessage(MessageKind::Critical, trArgs("Не удалось открыть квест «%1»:\n%2", {fileNameOf(pathUtf8), error}));
    return false;
}

EngineCore::SaveResult EngineCore::SaveQuestAs() {
    if (!hasQuest()) return SaveResult::Cancelled;
    const std::string path = view_.chooseFile(EngineView::FileChoice::SaveQuest);
    if (path.empty()) return SaveResult::Cancelled;
    return saveTo(path) ? SaveResult::Saved : SaveResult::Failed;
}

void EngineCore::CompileAndPlay() {
    if (!hasQuest()) return;
    if (!projectFileName_.empty()) {
        if (!saveTo(projectFileName_)) return;
    } else if (SaveQuestAs() == SaveResult::Failed) {
        return;
    }
    // The path is one argument of its own: no shell parses it, so no quoting
    // can break it. A cancelled save starts the player without a quest.
    std::vector<std::string> arguments;
    if (playerParam_ && !playerParam_->empty()) arguments.push_back(*playerParam_);
    if (!view_.startProgram(playerProgram_, arguments))
        view_.showMessage(MessageKind::Warning, trArgs("Не удалось запустить плеер квестов «%1».", {playerProgram_}));
}

// Clears the way for a command that will redraw the editors. True means go on: nothing was typed,
// the typing was stored, or the author gave it up, in which case it stays in the editors until the
// caller's DisplayLocation overwrites it. False means the author cancelled; setWords is the caller
// that stores its change even so.
bool EngineCore::settlePendingEdits() {
    if (!hasQuest() || !view_.editorsChanged()) return true;
    switch (view_.askYesNoCancel(
        trArgs("В локации № %1 есть несохранённые правки. Сохранить локацию?", {std::to_string(current_)}))) {
    case Answer::Yes: storeLocation(view_.locationEdits()); return true;
    case Answer::No: return true;
    case Answer::Cancel: break;
    }
    // The list may already show another line selected.
    view_.selectListLine(current_ - 1);
    return false;
}

namespace {

// Writes just the fields edited in the main window; picture, names, words and conditions stay as
// they are. The arrays count from 0 and the record's accessors from 1, so action 1 is captions[0].
// storeLocation applies it to the quest, questToAutosave to a copy.
void applyEdits(kt2::TQuest& loc, const LocationEdits& edits) {
    loc.Description = edits.description;
    for (int a = 1; a <= kt2::kActionCount; ++a) {
        const auto i = static_cast<std::size_t>(a - 1);
        loc.actionCaption(a) = edits.captions[i];
        loc.target(a) = edits.targets[i];
    }
    for (int p = 1; p <= kt2::kParamCount; ++p) {
        const auto i = static_cast<std::size_t>(p - 1);
        loc.gain(p) = edits.gained[i] ? std::string(kt2::kGainMark) : std::string();
        loc.loss(p) = edits.lost[i] ? std::string(kt2::kLossMark) : std::string();
    }
}

}  // namespace

void EngineCore::storeLocation(const LocationEdits& edits) {
    if (!hasQuest()) return;
    kt2::TQuest& loc = quest_.Locations[static_cast<std::size_t>(current_)];
    // A full copy taken first serves twice: to tell whether anything changed, so that storing
    // equal values adds no undo step, and as the state that undo restores.
    const kt2::TQuest before = loc;
    applyEdits(loc, edits);
    if (!(loc == before)) recordLocationStep(trArgs("изменение локации № %1", {std::to_string(current_)}), current_, before);
    DisplayLocation();
}

bool EngineCore::goLeft() {
    // The bounds are tested before settlePendingEdits, so a step past the end asks nothing.
    if (!hasQuest() || current_ <= 1 || !settlePendingEdits()) return false;
    --current_;
    DisplayLocation();
    return true;
}

bool EngineCore::goRight() {
    if (!hasQuest() || current_ >= quest_.LocCount || !settlePendingEdits()) return false;
    ++current_;
    DisplayLocation();
    return true;
}

void EngineCore::goTo(int n) {
    if (!hasQuest() || n < 1 || n > quest_.LocCount || n == current_) return;
    if (!settlePendingEdits()) return;
    current_ = n;
    DisplayLocation();
}

bool EngineCore::addLocation() {
    if (!hasQuest()) return false;
    // Every reader refuses a quest above the limit: one more would be a
    // quest the editor could write but never open again.
    if (quest_.LocCount >= kMaxLocations) {
        view_.showMessage(MessageKind::Warning, trArgs("В квесте уже %1 локаций: больше в одном квесте быть не может.",
                                                           {std::to_string(quest_.LocCount)}));
        return false;
    }
    if (!settlePendingEdits()) return false;
    // Copied after the pending edits are settled: typing stored on the way has a step of its own,
    // and undoing the addition does not take it back too.
    kt2::QuestModel before = quest_;
    quest_.Locations.emplace_back();
    ++quest_.LocCount;
    recordQuestStep(trArgs("добавление локации № %1", {std::to_string(quest_.LocCount)}), std::move(before));
    // current_ is unchanged: the list grows by a line while the same location stays on screen.
    view_.setListLines(quest_.LocCount);
    DisplayLocation();
    return true;
}

// Removes the last location whichever one is shown, so the other locations keep their numbers and
// the targets that name them still fit. One location has to remain. Cancel at the pending edits,
// asked about after the deletion is confirmed, still leaves the quest whole.
bool EngineCore::deleteLocation() {
    if (!hasQuest() || quest_.LocCount <= 1) return false;
    if (!view_.askYesNo(deleteQuestion(quest_, current_))) return false;
    if (!settlePendingEdits()) return false;
    kt2::QuestModel before = quest_;
    quest_.Locations.pop_back();
    --quest_.LocCount;
    if (current_ > quest_.LocCount) current_ = quest_.LocCount;
    // Undo brings the removed location back on screen.
    const int removed = before.LocCount;
    recordQuestStep(trArgs("удаление локации № %1", {std::to_string(removed)}), std::move(before), removed);
    view_.setListLines(quest_.LocCount);
    DisplayLocation();
    return true;
}

void EngineCore::setPicture(const std::string& folderUtf8, const std::string& name) {
    if (!hasQuest() || !settlePendingEdits()) return;
    lastPictureFolder_ = folderUtf8;
    std::string& picture = quest_.Locations[static_cast<std::size_t>(current_)].Picture;
    if (picture != name) {
        // Must be copied before the assignment, because picture refers straight into the record in
        // quest_ and the old name would be gone.
        const kt2::TQuest before = location();
        picture = name;
        recordLocationStep(trArgs("картинка локации № %1", {std::to_string(current_)}), current_, before);
    }
    DisplayLocation();
}

void EngineCore::removePicture() {
    if (!hasQuest() || !settlePendingEdits()) return;
    std::string& picture = quest_.Locations[static_cast<std::size_t>(current_)].Picture;
    if (!picture.empty()) {
        const kt2::TQuest before = location();
        picture.clear();
        recordLocationStep(trArgs("удаление картинки локации № %1", {std::to_string(current_)}), current_, before);
    }
    DisplayLocation();
}

std::string EngineCore::questFolder() const {
    return projectFileName_.empty() ? std::string() : folderOf(projectFileName_);
}

// Looks in the quest's folder, then in the folder of the last picture chosen, then in the working
// directory, and returns the first regular file found; an empty result means none. An empty folder
// name is skipped, since joining the picture's name to it would search the working directory out
// of turn.
std::string EngineCore::findPicture(const std::string& name) const {
    if (name.empty()) return {};
    const std::string local = kelto::cp1251ToUtf8(name);
    std::error_code ec;
    const fs::path working = fs::current_path(ec);
    for (const std::string& folder : {questFolder(), lastPictureFolder_, ec ? std::string() : working.string()}) {
        if (folder.empty()) continue;
        const fs::path candidate = fs::path(folder) / local;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

bool EngineCore::pictureOutsideQuestFolder(const std::string& folderUtf8) const {
    const std::string quest = questFolder();
    if (quest.empty()) return false;
    std::error_code ec;
    // equivalent compares the folders themselves, so two spellings of one folder, or a symbolic
    // link to it, count as the same. When it cannot compare them it gives false, and the picture
    // is reported as outside.
    return !fs::equivalent(fs::path(quest), fs::path(folderUtf8), ec);
}

namespace {

// Sets field k (1..N) of every location to values[k - 1]; says whether any
// field changed.
template <std::size_t N, typename FieldOf>
bool setInEveryLocation(std::vector<kt2::TQuest>& locations, const std::array<std::string, N>& values,
                        FieldOf fieldOf) {
    bool changed = false;
    for (kt2::TQuest& rec : locations) {
        for (std::size_t k = 1; k <= N; ++k) {
            std::string& field = fieldOf(rec, static_cast<int>(k));
            if (field != values[k - 1]) {
                field = values[k - 1];
                changed = true;
            }
        }
    }
    return changed;
}

}  // namespace

void EngineCore::setParameterNames(const std::array<std::string, kt2::kParamCount>& names) {
    if (!hasQuest()) return;
    // The fields are overwritten in place, so the copy has to be made before it is known whether
    // anything changes; it is dropped when nothing does.
    kt2::QuestModel before = quest_;
    if (setInEveryLocation(quest_.Locations, names,
                           [](kt2::TQuest& rec, int p) -> std::string& { return rec.paramName(p); }))
        recordQuestStep(tr("названия параметров"), std::move(before));
}

void EngineCore::setWords(const std::array<std::string, kt2::kWordCount>& words) {
    if (!hasQuest()) return;
    // The words are stored whatever the answer; only the redisplay waits.
    const bool redisplay = settlePendingEdits();
    kt2::QuestModel before = quest_;
    if (setInEveryLocation(quest_.Locations, words,
                           [](kt2::TQuest& rec, int w) -> std::string& { return rec.word(w); }))
        recordQuestStep(tr("слова подсветки"), std::move(before));
    if (redisplay) DisplayLocation();
}

// Each record carries a full set of names. The shown location's set wins if any name in it is
// filled; otherwise the first record with a filled name supplies the set, starting at index 0.
// Sets are taken whole and not mixed: if the shown one has only name 2, the others come back
// empty.
std::array<std::string, kt2::kParamCount> EngineCore::parameterNames() const {
    std::array<std::string, kt2::kParamCount> names;
    if (!hasQuest()) return names;
    const auto namesOf = [](const kt2::TQuest& rec) {
        std::array<std::string, kt2::kParamCount> out;
        bool any = false;
        for (int p = 1; p <= kt2::kParamCount; ++p) {
            out[static_cast<std::size_t>(p - 1)] = rec.paramName(p);
            any = any || !rec.paramName(p).empty();
        }
        return std::make_pair(any, out);
    };
    if (auto [any, own] = namesOf(location()); any) return own;
    for (const kt2::TQuest& rec : quest_.Locations)
        if (auto [any, found] = namesOf(rec); any) return found;
    return names;
}

std::array<std::string, kt2::kWordCount> EngineCore::words() const {
    std::array<std::string, kt2::kWordCount> out;
    if (!hasQuest()) return out;
    for (int w = 1; w <= kt2::kWordCount; ++w) out[static_cast<std::size_t>(w - 1)] = location().word(w);
    return out;
}

// The arrays are zero-based and the accessors one-based: conditions[0][1] tells whether action 1
// has its condition on parameter 2 set.
LocationParams EngineCore::locationParams() const {
    LocationParams out;
    if (!hasQuest()) return out;
    const kt2::TQuest& loc = location();
    for (int p = 1; p <= kt2::kParamCount; ++p) out.values[static_cast<std::size_t>(p - 1)] = loc.locValue(p);
    for (int a = 1; a <= kt2::kActionCount; ++a)
        for (int p = 1; p <= kt2::kParamCount; ++p)
            out.conditions[static_cast<std::size_t>(a - 1)][static_cast<std::size_t>(p - 1)] = loc.condSet(a, p);
    return out;
}

void EngineCore::storeLocationParams(const LocationParams& params) {
    if (!hasQuest()) return;
    kt2::TQuest& loc = quest_.Locations[static_cast<std::size_t>(current_)];
    const kt2::TQuest before = loc;
    for (int p = 1; p <= kt2::kParamCount; ++p) loc.locValue(p) = params.values[static_cast<std::size_t>(p - 1)];
    for (int a = 1; a <= kt2::kActionCount; ++a)
        for (int p = 1; p <= kt2::kParamCount; ++p)
            loc.cond(a, p) = params.conditions[static_cast<std::size_t>(a - 1)][static_cast<std::size_t>(p - 1)]
                                 ? std::string(kt2::kCondMark)
                                 : std::string();
    if (!(loc == before)) recordLocationStep(trArgs("параметры локации № %1", {std::to_string(current_)}), current_, before);
}

void EngineCore::setAuthorText(const std::string& text) {
    if (quest_.AuthorText == text) return;
    // Before the first quest there is no file the text could differ from,
    // and nothing to take back.
    if (!hasQuest()) {
        quest_.AuthorText = text;
        return;
    }
    kt2::QuestModel before = quest_;
    quest_.AuthorText = text;
    recordQuestStep(tr("текст автора"), std::move(before));
}

// Gives the description of the location a target leads to, or nullopt when there is none to show.
// In a quest of five, "2" gives the text of location 2, while "2a" fails because ptr stops before
// the end, "9" is past LocCount, and a number too large for int sets ec. "0" passes and reads the
// spare record.
std::optional<std::string> EngineCore::targetHint(const std::string& target) const {
    if (target.empty() || target == "exit" || target == "restart" || target == "message") return std::nullopt;
    // Only a plain decimal number names a location; anything else keeps the hint.
    int m = 0;
    const char* end = target.data() + target.size();
    const auto [ptr, ec] = std::from_chars(target.data(), end, m);
    if (ec != std::errc() || ptr != end || m < 0 || m > quest_.LocCount || !hasQuest()) return std::nullopt;
    return quest_.Locations[static_cast<std::size_t>(m)].Description;
}

// Pushes the shown record from quest_ to the view and replaces what the editors hold, so typing
// not stored by then is lost. The parameter names may come from another record, as parameterNames
// decides.
void EngineCore::DisplayLocation() {
    if (!hasQuest()) return;
    const kt2::TQuest& loc = location();
    view_.setDescription(loc.Description);
    for (int k = 1; k <= kt2::kActionCount; ++k) view_.setAction(k, loc.actionCaption(k), loc.target(k));
    std::array<bool, kt2::kParamCount> gained{}, lost{};
    for (int p = 1; p <= kt2::kParamCount; ++p) {
        gained[static_cast<std::size_t>(p - 1)] = loc.gains(p);
        lost[static_cast<std::size_t>(p - 1)] = loc.loses(p);
    }
    view_.setParameterFlags(gained, lost);
    view_.setPicture(loc.Picture, findPicture(loc.Picture));
    view_.setLocationLabel(current_, quest_.LocCount);
    view_.selectListLine(current_ - 1);
    view_.setParameterNames(parameterNames());
    view_.highlightWords(words());
}

// ---- History ---------------------------------------------------------------

// A change to one record: both states kept whole, so undo needs no
// knowledge of which fields the command touched.
class RecordStep : public UndoCommand<EngineCore> {
public:
    RecordStep(std::string name, int n, kt2::TQuest before, kt2::TQuest after)
        : UndoCommand(std::move(name)), n_(n), before_(std::move(before)), after_(std::move(after)) {}
    void redo(EngineCore& core) override { core.restoreLocation(n_, after_); }
    void undo(EngineCore& core) override { core.restoreLocation(n_, before_); }
    std::size_t bytes() const override { return 2 * sizeof(kt2::TQuest) + textBytes(before_) + textBytes(after_); }

    // Counts description, picture, captions and targets. bytes() adds the size of the record
    // itself, so the result is an estimate of the memory a step holds.
    static std::size_t textBytes(const kt2::TQuest& rec) {
        std::size_t n = rec.Description.size() + rec.Picture.size();
        for (int a = 1; a <= kt2::kActionCount; ++a) n += rec.actionCaption(a).size() + rec.target(a).size();
        return n;
    }

private:
    int n_;
    kt2::TQuest before_, after_;
};

// A change to the quest as a whole (locations added or removed, quest-wide
// names, the author text); n is the location shown after it either way.
class QuestStep : public UndoCommand<EngineCore> {
public:
    QuestStep(std::string name, int n, kt2::QuestModel before, kt2::QuestModel after)
        : UndoCommand(std::move(name)), n_(n), before_(std::move(before)), after_(std::move(after)) {}
    void redo(EngineCore& core) override { core.restoreQuest(after_, n_); }
    void undo(EngineCore& core) override { core.restoreQuest(before_, n_); }
    std::size_t bytes() const override { return sizeOf(before_) + sizeOf(after_); }

private:
    static std::size_t sizeOf(const kt2::QuestModel& q) {
        std::size_t n = q.AuthorText.size();
        for (const kt2::TQuest& rec : q.Locations) n += sizeof(kt2::TQuest) + RecordStep::textBytes(rec);
        return n;
    }
    int n_;
    kt2::QuestModel before_, after_;
};

// Call it after the change: the state to redo is read from quest_ here, and only the earlier one
// is passed in.
void EngineCore::recordLocationStep(std::string nameUtf8, int n, const kt2::TQuest& before) {
    history_.record(std::make_unique<RecordStep>(std::move(nameUtf8), n, before,
                                                 quest_.Locations[static_cast<std::size_t>(n)]));
    view_.historyChanged();
}

void EngineCore::recordQuestStep(std::string nameUtf8, kt2::QuestModel before, int shown) {
    history_.record(std::make_unique<QuestStep>(std::move(nameUtf8), shown > 0 ? shown : current_, std::move(before),
                                                quest_));
    view_.historyChanged();
}

void EngineCore::restoreLocation(int n, const kt2::TQuest& record) {
    // Index n exists because steps are undone and redone in order: the quest again has the
    // locations it had when the step was recorded.
    quest_.Locations[static_cast<std::size_t>(n)] = record;
    current_ = n;
    DisplayLocation();
}

void EngineCore::restoreQuest(const kt2::QuestModel& quest, int n) {
    quest_ = quest;
    // Clamped because one number serves both directions: after location 5 of 5 is deleted, undo
    // shows 5 again, while redo finds LocCount at 4 and shows 4.
    current_ = n < 1 ? 1 : (n > quest_.LocCount ? quest_.LocCount : n);
    view_.setListLines(quest_.LocCount);
    DisplayLocation();
}

bool EngineCore::walkHistory(bool forward) {
    if (!hasQuest() || !(forward ? history_.canRedo() : history_.canUndo())) return false;
    // Typing not yet stored would be overwritten by the location shown.
    const std::size_t steps = history_.index();
    if (!settlePendingEdits()) return false;
    // Yes to the question may have recorded the typing as a new step, which moves the index. The
    // walk ends there, since an undo that went on would take back the edit just stored.
    if (history_.index() != steps) return true;
    const bool walked = forward ? history_.redo(*this) : history_.undo(*this);
    view_.historyChanged();
    return walked;
}

bool EngineCore::undo() { return walkHistory(false); }
bool EngineCore::redo() { return walkHistory(true); }

// ---- Autosave --------------------------------------------------------------

kt2::QuestModel EngineCore::questToAutosave() const {
    kt2::QuestModel copy = quest_;
    // Typing not yet stored goes into the copy without a question, so neither the quest nor its
    // history changes when an autosave runs.
    if (hasQuest() && view_.editorsChanged())
        applyEdits(copy.Locations[static_cast<std::size_t>(current_)], view_.locationEdits());
    return copy;
}

// Keeps the autosave in step with the work: removes it once nothing is unsaved, skips the write
// when the last copy is equal and still exists, and otherwise hands over a new one. autosaved_ is
// replaced only after write has returned true, so a refused copy is tried again at the next call.
bool EngineCore::autosaveTo(Autosave& autosave) {
    if (!hasUnsavedWork()) {
        if (autosave.exists()) autosave.remove();
        autosaved_.reset();
        return false;
    }
    kt2::QuestModel copy = questToAutosave();
    if (autosaved_ && *autosaved_ == copy && autosave.exists()) return true;
    if (!autosave.write(copy, projectFileName_)) return false;
    autosaved_ = std::move(copy);
    return true;
}

// Offers the copies left behind one by one until one is recovered; that ends the search, and the
// rest stay for a later call. A declined or unreadable copy is discarded and the next one offered.
// False means none was recovered and the open quest is untouched.
bool EngineCore::offerRecovery(const std::string& folderUtf8, Autosave& own) {
    for (const AutosaveCopy& copy : Autosave::leftBehind(folderUtf8)) {
        const std::string name = copy.projectPath.empty() ? std::string(tr("Новый квест")) : fileNameOf(copy.projectPath);
        char time[32] = "";
        std::tm local{};
        // If the time cannot be converted, the buffer stays an empty string and the question is
        // asked without it.
        if (localtime_r(&copy.savedAt, &local)) std::strftime(time, sizeof time, "%d.%m.%Y %H:%M:%S", &local);
        if (!view_.askYesNo(trArgs("Восстановить несохранённые изменения?\n%1\n%2", {name, time}))) {
            Autosave::discard(copy);
            continue;
        }
        kt2::QuestModel quest;
        std::string error;
        if (!Autosave::load(copy, quest, &error)) {
            view_.showMessage(MessageKind::Critical, trArgs("Не удалось восстановить квест:\n%1", {error}));
            Autosave::discard(copy);
            continue;
        }
        recoverQuest(std::move(quest), copy.projectPath);
        // The old copy goes only once this program holds its own.
        autosaveTo(own);
        // Where this program's own copy did not come about, the old one stays and can be offered
        // again.
        if (own.finish() && own.exists()) Autosave::discard(copy);
        return true;
    }
    return false;
}

// Needs a quest of at least one location, which Autosave::load makes sure of, because location 1
// is shown. The original file name is taken over, so a later save goes back to that file.
void EngineCore::recoverQuest(kt2::QuestModel quest, const std::string& fileNameUtf8) {
    quest_ = std::move(quest);
    current_ = 1;
    history_.clear();
    if (fileNameUtf8.empty()) {
        projectFileName_.clear();
        playerParam_ = std::string();
        view_.setCaptionUtf8(fileCaption("New", kProgramCaption));
    } else {
        // Its setClean marks the present state as saved, which is why dropClean has to come after
        // it.
        becomeFile(fileNameUtf8);
    }
    // Nothing in reach is what a file holds.
    history_.dropClean();
    view_.historyChanged();
    view_.clearWordEdits();
    view_.enableEditing();
    view_.setListLines(quest_.LocCount);
    DisplayLocation();
}

// Builds the question from up to four parts: the number to be deleted, a reminder when another
// location is on screen, what the last location holds, and which locations have actions leading to
// it. quest must hold at least one location, as Locations[last] is read unchecked.
std::string deleteQuestion(const kt2::QuestModel& quest, int shown) {
    const int last = quest.LocCount;
    std::string text = trArgs("Удалить последнюю локацию № %1?", {std::to_string(last)});
    if (shown != last)
        text += trArgs("\nУдаляется всегда последняя локация, а не показанная (№ %1).", {std::to_string(shown)});
    const kt2::TQuest& loc = quest.Locations[static_cast<std::size_t>(last)];
    std::vector<std::string> held;
    if (!loc.Description.empty()) held.push_back(tr("описание"));
    int actions = 0;
    for (int a = 1; a <= kt2::kActionCount; ++a)
        if (!loc.actionCaption(a).empty() || !loc.target(a).empty()) ++actions;
    if (actions > 0) held.push_back(trArgs("действий: %1", {std::to_string(actions)}));
    if (!loc.Picture.empty()) held.push_back(trArgs("картинка «%1»", {cp1251ToUtf8(loc.Picture)}));
    if (held.empty()) {
        text += tr("\nОна пуста.");
    } else {
        text += tr("\nВ ней есть ");
        for (std::size_t i = 0; i < held.size(); ++i) text += (i > 0 ? ", " : "") + held[i];
        text += ".";
    }
    // Nothing renumbers targets: an action that led here will lead nowhere.
    std::vector<int> from;
    const std::string number = std::to_string(last);
    // The last location's own actions are passed over, as they go with it. Targets are compared as
    // text, so for location 12 the target "12" matches and "012" does not. The break lists a
    // location once, however many of its actions lead there.
    for (int n = 1; n < last; ++n)
        for (int a = 1; a <= kt2::kActionCount; ++a)
            if (quest.Locations[static_cast<std::size_t>(n)].target(a) == number) {
                from.push_back(n);
                break;
            }
    if (!from.empty()) {
        constexpr std::size_t kNamed = 10;
        std::string list;
        for (std::size_t i = 0; i < from.size() && i < kNamed; ++i)
            list += (i > 0 ? ", " : "") + std::to_string(from[i]);
        // With 13 such locations, ten are named and the list ends with the remaining 3 as a count.
        if (from.size() > kNamed) list += trArgs(" и ещё %1", {std::to_string(from.size() - kNamed)});
        text += trArgs(from.size() == 1 ? "\nНа неё ведёт действие из локации %1." : "\nНа неё ведут действия из локаций %1.", {list});
    }
    return text;
}

}  // namespace kelto::engine
