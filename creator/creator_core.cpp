/*
 * Carries out the editor's commands on one quest document and reports through the view, holding no
 * widgets itself. A command that needs the quest up to date first pulls changed editor texts into
 * the document, then works on the records, and finally pushes the result back with display(). That
 * order matters, because display() replaces what the editors show and a move changes which record
 * their text belongs to. The caption without its mark, the current location and the selected
 * action are state that the commands share.
 */
#include "creator/creator_core.h"

#include <filesystem>
#include <utility>

#include "creator/quest_compiler.h"
#include "kelto/cp1251.h"
#include "kelto/file_caption.h"
#include "kelto/language.h"
#include "kelto/shown_text.h"

namespace kelto::creator {

namespace {

using MessageKind = CreatorView::MessageKind;

constexpr std::string_view kCaptionProgram = "Kelto Creator";

}  // namespace

// Builds the question from the losses found beforehand: a fixed first line, then one more line for
// each kind of loss that applies.
std::string deleteQuestion(const QuestDocument::DeleteLoss& loss) {
    std::string text = trArgs("Удалить последнюю локацию № %1?", {std::to_string(loss.location)});
    if (loss.holdsText) text += tr("\nВ ней есть текст.");
    if (!loss.ledFrom.empty()) {
        // At most ten locations are named, so the box stays readable. With 12 sources the list
        // holds the first ten numbers and ends by saying that 2 more exist.
        constexpr std::size_t kNamed = 10;
        std::string list;
        for (std::size_t i = 0; i < loss.ledFrom.size() && i < kNamed; ++i)
            list += (i > 0 ? ", " : "") + std::to_string(loss.ledFrom[i]);
        if (loss.ledFrom.size() > kNamed) list += trArgs(" и ещё %1", {std::to_string(loss.ledFrom.size() - kNamed)});
        // The wording follows the full number of sources, not the length of the shortened list:
        // one source takes the singular sentence, two or more the plural.
        text += trArgs(loss.ledFrom.size() == 1 ? "\nНа неё ведёт переход из локации %1." : "\nНа неё ведут переходы из локаций %1.",
                       {list});
    }
    return text;
}

CreatorCore::CreatorCore(CreatorView& view) : view_(view) {}

CreatorCore::~CreatorCore() = default;

// Typing counts as unsaved work before it reaches the document, so the view is asked as well.
// Nothing is stored here, which lets the caption be refreshed at any moment without making a
// history step.
bool CreatorCore::isModified() const { return doc_.isOpen() && (doc_.isModified() || view_.editorsChanged()); }

void CreatorCore::updateCaption() {
    // A leading "*", as desktop editors mark unsaved work.
    view_.showCaption(isModified() ? "*" + captionBase_ : captionBase_);
}

// The base is kept without the "*", so updateCaption() can add or drop the mark later without
// parsing the caption.
void CreatorCore::setCaptionBase(std::string caption) {
    captionBase_ = std::move(caption);
    updateCaption();
}

// Writes description and captions back as one record. A field the view reports as unchanged is
// filled from the document's own bytes, not from the widget, so text a widget could not return
// exactly survives.
void CreatorCore::storeLocation() {
    if (!doc_.isOpen()) return;
    const TQuest& loc = doc_.location();
    // Taking the edits makes the view treat them as already shown, so they must reach the document
    // in this same call. That is why the check for an open quest comes first.
    LocationEdits edits = view_.takeLocationEdits();
    std::array<std::string, kActionCount> captions;
    for (int k = 1; k <= kActionCount; ++k) {
        // Actions are numbered from 1 and the arrays from 0: action 1 is at index 0.
        auto& edited = edits.captions[static_cast<std::size_t>(k - 1)];
        captions[static_cast<std::size_t>(k - 1)] = edited ? std::move(*edited) : loc.actionCaption(k);
    }
    doc_.storeLocation(edits.description ? std::move(*edits.description) : loc.Description, captions);
    updateCaption();
}

// The code editor's text belongs to the selected action. With none selected the method returns
// before taking the edit, so the view still reports it as changed.
void CreatorCore::storeCode() {
    if (!doc_.isOpen() || doc_.CurAction < 1 || doc_.CurAction > kActionCount) return;
    std::optional<std::string> code = view_.takeCodeEdit();
    if (!code) return;
    doc_.storeCode(*code);
    updateCaption();
}

// Both parts go to the document's current location and action, so call this before either one
// changes.
void CreatorCore::storeEdits() {
    storeLocation();
    storeCode();
}

void CreatorCore::display() {
    if (!doc_.isOpen()) return;
    view_.showLocation(doc_.current, doc_.quest.LocCount, doc_.location(), doc_.CurAction);
    updateCaption();
}

void CreatorCore::selectAction(int k) {
    doc_.CurAction = k;
    // With no quest open there is no record to read, so the editor is given an empty script.
    view_.showActionCode(k, doc_.isOpen() ? doc_.actionCode(k) : std::string());
    updateCaption();
}

// A number outside 1..LocCount is ignored before anything is stored or redrawn.
void CreatorCore::goTo(int n) {
    if (!doc_.isOpen() || n < 1 || n > doc_.quest.LocCount) return;
    storeEdits();
    doc_.goTo(n);
    display();
}

// The edits are stored even when there is nowhere to go. The view is redrawn only after a real
// move.
void CreatorCore::goLeft() {
    storeEdits();
    if (doc_.goLeft()) display();
}

void CreatorCore::goRight() {
    storeEdits();
    if (doc_.goRight()) display();
}

bool CreatorCore::goToPlace(int location, int action) {
    if (!doc_.isOpen() || location < 1 || location > doc_.quest.LocCount) return false;
    storeEdits();
    doc_.goTo(location);
    display();
    // Comes after display(), which shows the location with the action selected until then; the
    // wanted script has to replace that one.
    if (action >= 1 && action <= kActionCount) selectAction(action);
    return true;
}

void CreatorCore::addLocation() {
    if (!doc_.isOpen()) return;
    storeEdits();
    doc_.addLocation();
    // The list gets its new length before display() shows a location as one of that count.
    view_.setLocationCount(doc_.quest.LocCount);
    display();
}

void CreatorCore::deleteLocation() {
    storeEdits();
    // The last location goes, whichever is shown.
    const QuestDocument::DeleteLoss loss = doc_.lossOnDelete();
    // The edits were stored above, so text typed a moment ago counts as a loss too. Answering no
    // leaves the quest as it was.
    if (loss.matters() && !view_.askYesNo(deleteQuestion(loss))) return;
    // The document can refuse the deletion; then the list and the editors stay as they are.
    if (!doc_.deleteLocation()) return;
    view_.setLocationCount(doc_.quest.LocCount);
    display();
}

// Asks about unsaved work before touching the document, so a refusal leaves quest, caption and
// editors alone.
void CreatorCore::newQuest() {
    if (!confirmDiscard()) return;
    doc_.newQuest();
    view_.setLocationCount(doc_.quest.LocCount);
    setCaptionBase(fileCaption("New", kCaptionProgram));
    display();
    view_.enableQuestControls();
}

void CreatorCore::storeForQuestView() {
    ensureQuest();
    storeEdits();
}

// The checker is made on first use and then kept, so the live check and runCheck() work with the
// same object. The core owns it; callers only borrow the reference.
QuestChecker& CreatorCore::checker() {
    if (!checker_) checker_ = std::make_unique<QuestChecker>();
    return *checker_;
}

// Asks nothing: newQuest() runs only when no quest is open, and confirmDiscard() then agrees at
// once.
void CreatorCore::ensureQuest() {
    if (!doc_.isOpen()) newQuest();
}

// The save question comes before the file dialog. Cancelling the dialog afterwards leaves the
// current quest open.
void CreatorCore::openQuest() {
    if (!confirmDiscard()) return;
    const std::string path = view_.chooseFile(CreatorView::FileChoice::OpenProject);
    if (path.empty()) {
        view_.showMessage(MessageKind::Information, tr("Во время загрузки произошла ошибка!\rПопробуйтк еще раз."));
        return;
    }
    openFile(path);
}

bool CreatorCore::openFile(const std::string& path) {
    std::string error;
    // On failure the method returns before the caption, list or editors are changed, and the
    // reason goes into the message.
    if (!doc_.open(path, &error)) {
        view_.showMessage(MessageKind::Critical, trArgs("Не удалось открыть квест «%1»:\n%2", {fileNameOf(path), error}));
        return false;
    }
    view_.setLocationCount(doc_.quest.LocCount);
    setCaptionBase(fileCaptionOf(path, kCaptionProgram));
    display();
    view_.enableQuestControls();
    return true;
}

void CreatorCore::recoverQuest(kelto::QuestModel quest, const std::string& fileName) {
    doc_.recover(std::move(quest), fileName);
    view_.setLocationCount(doc_.quest.LocCount);
    // A copy that never had a file gets the same caption as a new quest. display() then refreshes
    // the caption, adding the "*" for unsaved work.
    setCaptionBase(fileName.empty() ? fileCaption("New", kCaptionProgram) : fileCaptionOf(fileName, kCaptionProgram));
    display();
    view_.enableQuestControls();
}

// Returns the live quest, not a copy, so later editing shows through the reference. Write it out
// or copy it before further commands run.
const kelto::QuestModel& CreatorCore::questToAutosave() {
    storeEdits();
    return doc_.quest;
}

void CreatorCore::save() {
    // Without a file name the method stops here: no dialog opens and the editors are not stored.
    if (doc_.ProjectFileName.empty()) {
        view_.showMessage(MessageKind::Information, tr("Произошла ошибка!\rНажмите Сохранить как..."));
        return;
    }
    storeEdits();
    writeProject(doc_.ProjectFileName);
}

bool CreatorCore::saveAs() {
    ensureQuest();
    storeEdits();
    return saveQuestAs();
}

// Leaves storing to its callers, saveAs() and confirmDiscard(), which have both done it by this
// point.
bool CreatorCore::saveQuestAs() {
    const std::string path = view_.chooseFile(CreatorView::FileChoice::SaveProject);
    if (path.empty()) {
        view_.showMessage(MessageKind::Information, tr("При сохранении произошла ошибка!\rПопробуйте еще раз."));
        return false;
    }
    return writeProject(path);
}

// True means the file was written. confirmDiscard() passes this on as leave to continue, so a
// failed write keeps the quest in memory.
bool CreatorCore::writeProject(const std::string& fileName) {
    std::string error;
    if (!doc_.saveAs(fileName, &error)) {
        view_.showMessage(MessageKind::Critical,
                          trArgs("Не удалось сохранить квест «%1»:\n%2", {fileNameOf(fileName), error}));
        return false;
    }
    setCaptionBase(fileCaptionOf(fileName, kCaptionProgram));
    return true;
}

bool CreatorCore::confirmDiscard() {
    if (!doc_.isOpen()) return true;
    // Needed before the test below, since the document alone does not know about text still in the
    // editors.
    storeEdits();
    if (!doc_.isModified()) return true;
    switch (view_.askYesNoCancel(tr("Сохранить изменения в квесте?"))) {
    case CreatorView::Answer::Yes:
        // Yes is not enough by itself: a cancelled file dialog or a failed write returns false,
        // and the caller stays.
        return doc_.ProjectFileName.empty() ? saveQuestAs() : writeProject(doc_.ProjectFileName);
    case CreatorView::Answer::No: return true;
    case CreatorView::Answer::Cancel: break;
    }
    return false;
}

void CreatorCore::exit() {
    // With unsaved work the save question replaces the exit question.
    storeEdits();
    // Exactly one of the two questions is asked. confirmDiscard() stores the editors again, which
    // finds nothing new after the call above.
    const bool leave = doc_.isModified() ? confirmDiscard() : view_.askYesNo(tr("Вы действительно хотите выйти?"));
    if (leave) view_.closeWindow();
}

bool CreatorCore::takeOverParameters(const std::array<std::string, kParamCount>& names,
                                     std::array<std::string, kParamCount>& values) {
    for (std::string& value : values)
        if (value.empty()) value = "0";
    // Taken over in order, so a bad value leaves the earlier ones stored; one
    // step either way, as one press of OK.
    std::array<std::string, kParamCount> newNames;
    std::array<std::int32_t, kParamCount> newValues;
    // Starts from the parameters as they stand, so those after a bad value keep their old names
    // and numbers when the arrays are stored whole.
    for (int k = 1; k <= kParamCount; ++k) {
        newNames[static_cast<std::size_t>(k - 1)] = doc_.quest.paramName(k);
        newValues[static_cast<std::size_t>(k - 1)] = doc_.quest.paramValue(k);
    }
    bool all = true;
    for (int k = 1; k <= kParamCount; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        newNames[i] = names[i];
        std::int32_t v = 0;
        // For the values "5", "" and "x", the first two are taken as 5 and 0, then the loop stops
        // at the third and stores what it has.
        if (!parseInt32(values[i], v)) {
            doc_.setParameters(newNames, newValues);
            view_.showMessage(MessageKind::Critical, invalidIntegerMessage(cp1251ToUtf8(values[i])));
            all = false;
            break;
        }
        newValues[i] = v;
    }
    if (all) doc_.setParameters(newNames, newValues);
    updateCaption();
    return all;
}

bool CreatorCore::undo() { return stepHistory(true); }

bool CreatorCore::redo() { return stepHistory(false); }

// Shared by undo() and redo(). The document changes the records and reports the place, then the
// view is brought to it.
bool CreatorCore::stepHistory(bool back) {
    if (!doc_.isOpen()) return false;
    // Typing not yet stored is the latest step.
    storeEdits();
    QuestPlace place;
    if (!(back ? doc_.undo(&place) : doc_.redo(&place))) {
        updateCaption();
        return false;
    }
    view_.setLocationCount(doc_.quest.LocCount);
    // The step may have changed the number of locations, so the place is checked against the new
    // count before going there.
    if (place.location >= 1 && place.location <= doc_.quest.LocCount) doc_.goTo(place.location);
    display();
    if (place.field == QuestPlace::Field::Script || place.field == QuestPlace::Field::Caption)
        selectAction(place.action);
    // Last, because the field must already show its location and action when it takes the focus.
    view_.focusPlace(place);
    return true;
}

std::string CreatorCore::undoName() const { return doc_.undoName(); }

std::string CreatorCore::redoName() const { return doc_.redoName(); }

void CreatorCore::showParameters() {
    // Parameters belong to a quest; one typed with none open would be lost
    // to the quest Save as or Compile then create.
    ensureQuest();
    view_.showParametersWindow();
}

void CreatorCore::showAuthors() { view_.showAuthorsWindow(); }

int CreatorCore::check() { return runCheck(true); }

int CreatorCore::runCheck(bool alwaysRaise) {
    ensureQuest();
    storeEdits();
    if (!checker_) checker_ = std::make_unique<QuestChecker>();
    // The path is made absolute first: a bare file name has an empty parent, which would look the
    // same as a quest never saved.
    const std::string folder = doc_.ProjectFileName.empty()
                                   ? std::string()
                                   : std::filesystem::absolute(doc_.ProjectFileName).parent_path().string();
    const std::vector<QuestProblem> problems = checker_->check(doc_.quest, folder);
    int errors = 0;
    // Only errors are counted. Warnings are still shown, but they neither raise the panel during
    // Compile nor bring up its question.
    for (const QuestProblem& p : problems) errors += p.severity == QuestProblem::Severity::Error ? 1 : 0;
    view_.showProblems(problems, alwaysRaise || errors > 0);
    return errors;
}

bool CreatorCore::readyToCompile() {
    ensureQuest();
    storeEdits();
    const std::string problem = reservedBytesProblem(doc_.quest);
    if (!problem.empty()) {
        view_.showMessage(MessageKind::Warning, problem);
        return false;
    }
    // Without a player there is nothing to compile into: say so before the dialog.
    std::string error;
    if (findCarriedStub(carrierPath_, &error) < 0) {
        view_.showMessage(MessageKind::Critical, trArgs("Компиляция невозможна: в программе нет плеера квестов.\n%1", {error}));
        return false;
    }
    const int errors = runCheck(false);
    // With no errors the question is skipped; otherwise the user decides whether to go on.
    return errors == 0 ||
           view_.askYesNo(trArgs("В квесте есть ошибки: %1. Компилировать всё равно?", {std::to_string(errors)}));
}

bool CreatorCore::compile() {
    if (!readyToCompile()) {
        // Giving up clears the target, so the name from an earlier compile does not linger. The
        // same happens when the dialog is cancelled.
        doc_.ExeFileName.clear();
        return false;
    }
    const std::string path = view_.chooseFile(CreatorView::FileChoice::CompiledQuest);
    if (path.empty()) {
        view_.showMessage(MessageKind::Information, tr("Произошла ошибка. Попробуйте еще раз."));
        doc_.ExeFileName.clear();
        return false;
    }
    doc_.ExeFileName = path;
    return writeStandAlone(doc_.ExeFileName);
}

bool CreatorCore::writeStandAlone(const std::string& target) {
    std::string error;
    view_.compileStarted(StubSize);
    const bool ok = QuestCompiler::compile(
        carrierPath_, doc_.quest, target, [this](std::int64_t copied) { view_.compileProgress(copied); }, &error);
    // Ends the progress display on success and failure alike, before any error box opens.
    view_.compileEnded();
    if (!ok) {
        view_.showMessage(MessageKind::Critical, trArgs("Не удалось записать квест «%1»:\n%2", {fileNameOf(target), error}));
        return false;
    }
    return true;
}

void CreatorCore::compileAndRun() {
    if (compile()) view_.startProgram(doc_.ExeFileName);
}

std::vector<TextHit> CreatorCore::find(const std::string& needle) {
    storeEdits();
    return findText(doc_.quest, needle);
}

std::vector<TextMatch> CreatorCore::findAll(const std::string& needle, FindOptions options) {
    storeEdits();
    return findMatches(doc_.quest, needle, options);
}

bool CreatorCore::replaceOne(const TextMatch& match, const std::string& needle, const std::string& replacement,
                             FindOptions options) {
    storeEdits();
    // Storing the editors may itself have changed the text since the search, and the document then
    // turns the match down.
    if (!doc_.replace(match, needle, replacement, options)) return false;
    // A match with a location below 1 lies in no location, so the one on screen stays.
    if (match.place.location >= 1) doc_.goTo(match.place.location);
    display();
    if (match.place.field == QuestPlace::Field::Script) selectAction(match.place.action);
    return true;
}

int CreatorCore::replaceAll(const std::string& needle, const std::string& replacement, FindOptions options) {
    storeEdits();
    const int count = doc_.replaceAll(needle, replacement, options);
    if (count > 0) display();
    return count;
}

std::string CreatorCore::locationHint(int n) const {
    if (n < 1 || n > doc_.quest.LocCount) return {};
    // Locations are indexed by their own number, without subtracting 1. The text comes from the
    // record, so typing not yet stored does not appear in the hint.
    const std::string& text = doc_.quest.Locations[static_cast<std::size_t>(n)].Description;
    // A hint is a line: a megabyte without a line break makes no tooltip.
    return shownText(std::string_view(text).substr(0, text.find_first_of("\r\n")), kShownLineBytes);
}

std::vector<ScriptLead> CreatorCore::whoLeadsHere(int n) {
    storeEdits();
    return whoLeadsTo(doc_.quest, n);
}

}  // namespace kelto::creator
