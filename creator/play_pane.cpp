/*
 * Runs the quest in a player window embedded in the Creator and keeps it in step with the edited
 * document. PaneForm does what the player's window does and reports actions, ticks, answers, shown
 * locations and script results to PlayPane, which records them in its session. When the quest
 * changes, questStored starts a timer that ends in replayNow: the session plays the recorded moves
 * on the new quest and the window's core takes over the resulting game. The table shows the core's
 * state, and an edit in it is applied to the core and recorded as one more move. Two flags keep
 * the program's own work from being taken for the reader's: filling_ while the table is written,
 * replaying_ while a replay is taken over.
 */
#include "creator/play_pane.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QRegularExpression>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "creator/core_texts.h"
#include "creator/quest_document.h"
#include "kelto/payload.h"
#include "platform/input_box.h"
#include "platform/text_codec.h"
#include "player/action_label.h"
#include "player/main_window.h"

// The player's background picture lives in the player's resources.
static void initPlayerResources() { Q_INIT_RESOURCE(player); }

namespace kelto::creator {

using platform::fromQString;
using platform::toQString;

// The player's window as the pane shows it: the same widgets and core, with
// what the core does told to the pane, its sound mutable, and a Close from a
// script that ends only the game, not the Creator.
class PaneForm : public player::TForm1 {
public:
    // In place of a quest file the window gets a loader that builds the payload from the document
    // at the moment it is called, so a restart inside the game sees the latest edits. The document
    // and the pane are held by reference and must outlive the form.
    PaneForm(PlayPane& pane, QuestDocument& doc, QWidget* parent)
        : TForm1(
              [&doc, &pane](std::string& bytes, std::string*) {
                  pane.readsWholeQuest();  // restart
                  bytes = BuildPayload(doc.quest);
                  return true;
              },
              QObject::tr("Игра рядом"), parent),
          pane_(pane) {
        // Plain widget flags make the form a child inside the pane's layout instead of a window of
        // its own.
        setWindowFlags(Qt::Widget);
        // The game's own keys (Ctrl+S, Ctrl+L) count only inside the game:
        // in the Creator's window Ctrl+S saves the quest.
        for (QAction* action : actions()) action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        for (int k = 1; k <= kActionCount; ++k)
            connect(lblA[k - 1], &player::ActionLabel::clicked, this, [this, k] { chosen(k); });
        // Ticks that arrive while a script is running are not recorded as moves.
        connect(Timer, &QTimer::timeout, this, [this] {
            if (!core().scriptRunning()) pane_.ticked();
        });
    }

    void present(const player::Shown& shown, const player::ShownChanges& changes) override {
        TForm1::present(shown, changes);
        // Only a change of the description or the captions counts as showing the location; other
        // changes leave the session's notes alone.
        if (changes.parts & (player::ShownChanges::kDescription | player::ShownChanges::kCaptions))
            pane_.locationShown(core().CurLoc);
    }
    void appendConsole(const std::string& code) override {
        TForm1::appendConsole(code);
        pane_.scriptStarted(code);
    }
    void showCompileErrors(const std::string& messages) override {
        pane_.scriptEnded(kelto::tr(texts::kScriptNotCompiled) + cp1251ToUtf8Text(messages));
        TForm1::showCompileErrors(messages);
    }
    void scriptFailed(const std::string& message) override {
        pane_.scriptEnded(kelto::tr(texts::kScriptFailed) + cp1251ToUtf8Text(message));
    }
    std::optional<std::string> inputText(const std::string& caption, const std::string& prompt) override {
        std::optional<std::string> a = TForm1::inputText(caption, prompt);
        // The answer is recorded even when it is empty, so the session gets one entry for each box
        // the script opened.
        pane_.answered(a);
        return a;
    }
    std::optional<std::string> inputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& defaultText) override {
        std::optional<std::string> a = TForm1::inputBox(caption, prompt, defaultText);
        pane_.answered(a);
        return a;
    }
    bool questionDialog(const std::string& text) override {
        const bool yes = TForm1::questionDialog(text);
        // Yes and no are stored as the texts 1 and 0, so they fit the same list of answers as the
        // texts typed into boxes.
        pane_.answered(std::string(yes ? "1" : "0"));
        return yes;
    }
    bool okCancelDialog(const std::string& text) override {
        const bool ok = TForm1::okCancelDialog(text);
        pane_.answered(std::string(ok ? "1" : "0"));
        return ok;
    }
    void requestClose() override { pane_.scriptEnded(QObject::tr("скрипт закрыл окно игры (Close)").toStdString()); }
    bool playSound(player::SoundChannelId channel, const std::string& fileName, std::string& error) override {
        // When muted, the script is told that the sound played, and nothing reaches the player's
        // sound code. A script therefore runs the same way with and without sound.
        return pane_.muted() || TForm1::playSound(channel, fileName, error);
    }
    bool stopSound(player::SoundChannelId channel, std::string& error) override {
        // The stop is tried even when muted. Its failure is then hidden, because a sound that
        // playSound skipped leaves nothing on the channel to stop.
        return TForm1::stopSound(channel, error) || pane_.muted();
    }

protected:
    // The pane's game ends with the pane, never the program.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
    void keyPressEvent(QKeyEvent* event) override {
        // The key is matched to a label before the base class handles it: the action may lead to
        // another location, and the labels would then be those of the new one.
        const int k = actionKey(event);
        TForm1::keyPressEvent(event);
        if (k) chosen(k);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        const int k = event->type() == QEvent::KeyPress ? actionKey(static_cast<QKeyEvent*>(event)) : 0;
        const bool taken = TForm1::eventFilter(watched, event);
        // Recorded only when the base filter took the key. A key it lets through can still arrive
        // at keyPressEvent, and recording it here too would make two moves out of one.
        if (k && taken) chosen(k);
        return taken;
    }

private:
    static std::string cp1251ToUtf8Text(const std::string& cp1251) { return toQString(cp1251).toStdString(); }
    // The action a key chooses, when the label is there to be chosen.
    int actionKey(QKeyEvent* event) const {
        // Digits on the numeric keypad carry the keypad modifier, so it is masked out before the
        // test that no modifier is held. Key_3 minus Key_0 gives action 3; 0 means that the key
        // chooses nothing.
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        if (mods != Qt::NoModifier || event->key() < Qt::Key_1 || event->key() > Qt::Key_6) return 0;
        const int k = event->key() - Qt::Key_0;
        return lblA[k - 1]->isVisible() && lblA[k - 1]->isEnabled() ? k : 0;
    }
    // A click while a script waits in a box chooses nothing.
    void chosen(int k) {
        if (!core().scriptRunning()) pane_.actionChosen(k);
    }
    PlayPane& pane_;
};

namespace {

// The values are the table's row numbers, and buildTable lists its row labels in the same order,
// so a new row has to go into both places. With six parameters they fill rows 1 to 6 and the
// inventory is row 7.
enum Row {
    kLocationRow,
    kFirstParamRow,
    kInventoryRow = kFirstParamRow + kParamCount,
    kLockedRow,
    kTimerRow,
    kDirectionRow,
    kCaptionRow,
    kCodeRow,
    kLastScriptRow,
    kResultRow,
    kRowCount
};
enum Column { kNameColumn, kValueColumn, kFlagColumn };

enum class Cell { ReadOnly, Editable, Checkable };

// Sets a cell, keeping its item: the item being edited may be the one the
// table is refilled for, inside its own change.
void setCell(QTableWidget* table, int row, int column, Cell kind, const QString& text, bool on = false) {
    QTableWidgetItem* item = table->item(row, column);
    // The flags are set only when the item is made, so a cell must be given the same kind on every
    // call. For a check box the text is ignored and only the state of on counts.
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(kind == Cell::Checkable ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable
                       : kind == Cell::Editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                                : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        table->setItem(row, column, item);
    }
    if (kind == Cell::Checkable)
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    else if (item->text() != text)
        item->setText(text);
}

QString oneLine(const std::string& cp1251) {
    QString text = toQString(cp1251);
    // The pair has to go first: replacing the bare line feed before it would leave a carriage
    // return in front of each mark.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" ⏎ "));
    text.replace(QLatin1Char('\n'), QStringLiteral(" ⏎ "));
    return text;
}

std::string fromOneLine(QString text) {
    // Each mark becomes a carriage return and line feed, including one that stood for a bare line
    // feed.
    text.replace(QStringLiteral(" ⏎ "), QStringLiteral("\r\n"));
    return fromQString(text);
}

}  // namespace

PlayPane::PlayPane(QuestDocument& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    setObjectName(QStringLiteral("PlayPane"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* left = new QVBoxLayout;
    auto* bar = new QHBoxLayout;
    auto* again = new QPushButton(tr("Заново"), this);
    again->setObjectName(QStringLiteral("PaneRestart"));
    again->setToolTip(tr("Начать игру с локации 1"));
    connect(again, &QPushButton::clicked, this, &PlayPane::restart);
    mute_ = new QCheckBox(tr("Без звука"), this);
    mute_->setObjectName(QStringLiteral("PaneMute"));
    connect(mute_, &QCheckBox::toggled, this, &PlayPane::setMuted);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("PaneStatus"));
    status_->setWordWrap(true);
    bar->addWidget(again);
    bar->addWidget(mute_);
    bar->addWidget(status_, 1);
    left->addLayout(bar);

    // The helper stands outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
    // It runs before the form is made, so the resources are registered by the time the form may
    // ask for them.
    initPlayerResources();
    // The player's window with its own font: it must not become the Creator's.
    const QFont creatorFont = QApplication::font();
    // The form has both a Qt parent and a unique_ptr. The pointer, a member, is destroyed before
    // the QWidget base deletes its children, and the form then leaves the parent's list, so it is
    // deleted once. session_ is declared before form_ and so outlives it, which the seed source
    // below relies on.
    form_ = std::make_unique<PaneForm>(*this, doc_, this);
    // Set before FormCreate, so that seeds drawn from then on come from the session. Reports from
    // FormCreate arrive before the table exists, so scriptStarted, scriptEnded and locationShown
    // must not touch table_.
    form_->core().setSeedSource([this] { return session_.nextSeed(); });
    form_->FormCreate();
    QApplication::setFont(creatorFont);
    left->addWidget(form_.get());
    form_->show();
    left->addStretch(1);
    layout->addLayout(left);

    auto* right = new QVBoxLayout;
    buildTable();
    right->addWidget(table_, 1);
    auto* startHere = new QPushButton(tr("Начать отсюда с этими значениями"), this);
    startHere->setObjectName(QStringLiteral("PaneStartHere"));
    connect(startHere, &QPushButton::clicked, this, &PlayPane::startFromTable);
    right->addWidget(startHere);
    auto* statesRow = new QHBoxLayout;
    statesBox_ = new QComboBox(this);
    statesBox_->setObjectName(QStringLiteral("PaneStates"));
    statesBox_->setToolTip(tr("Начальные состояния, сохранённые с проектом"));
    // activated is sent only for a choice by the user, so clear and setCurrentText in the code
    // below do not refill the table.
    connect(statesBox_, &QComboBox::activated, this, &PlayPane::stateChosen);
    auto* keep = new QPushButton(tr("Сохранить…"), this);
    keep->setObjectName(QStringLiteral("PaneSaveState"));
    keep->setToolTip(tr("Сохранить значения таблицы как начальное состояние рядом с файлом квеста"));
    connect(keep, &QPushButton::clicked, this, [this] {
        const std::optional<QString> name =
            platform::InputBox::getText(this, tr("Начальное состояние"), tr("Название состояния:"));
        if (name && !name->trimmed().isEmpty()) saveStartState(name->trimmed());
    });
    statesRow->addWidget(statesBox_, 1);
    statesRow->addWidget(keep);
    right->addLayout(statesRow);
    layout->addLayout(right, 1);

    // A single shot of zero milliseconds fires once control is back in the event loop. Starting it
    // again while it waits only restarts it, so several changes in a row give one replay.
    replayTimer_ = new QTimer(this);
    replayTimer_->setSingleShot(true);
    replayTimer_->setInterval(0);
    connect(replayTimer_, &QTimer::timeout, this, &PlayPane::replayNow);

    session_.startAt(1);
    lastLocation_ = form_->core().CurLoc;
    loadStates();
    showState();
}

// Defined here because the unique_ptr needs the complete PaneForm to delete it, and the header
// only declares that class.
PlayPane::~PlayPane() = default;

player::TForm1* PlayPane::form() const { return form_.get(); }

void PlayPane::buildTable() {
    table_ = new QTableWidget(kRowCount, 3, this);
    table_->setObjectName(QStringLiteral("PaneState"));
    table_->setHorizontalHeaderLabels({tr("Имя"), tr("Значение"), tr("Есть")});
    QStringList rows{tr("Локация")};
    for (int k = 1; k <= kParamCount; ++k) rows << tr("Параметр %1").arg(k);
    rows << tr("Инвентарь") << tr("Заблокированы") << tr("Таймер") << tr("Направление") << tr("Надпись")
         << tr("Код таймера") << tr("Последний скрипт") << tr("Результат");
    table_->setVerticalHeaderLabels(rows);
    table_->horizontalHeader()->setSectionResizeMode(kValueColumn, QHeaderView::Stretch);
    table_->setColumnWidth(kNameColumn, 110);
    table_->setColumnWidth(kFlagColumn, 44);
    table_->setMinimumWidth(360);
    table_->setToolTip(tr("Значения можно менять: игра пойдёт дальше с ними"));
    // These rows have no check box, so their value also takes the flag column. Parameter and timer
    // rows keep all three cells.
    for (int row : {kLocationRow, kInventoryRow, kLockedRow, kDirectionRow, kCaptionRow, kCodeRow, kLastScriptRow,
                    kResultRow})
        table_->setSpan(row, kValueColumn, 1, 2);
    connect(table_, &QTableWidget::itemChanged, this, [this] {
        if (!filling_) tableEdited();
    });
}

void PlayPane::fillTable(const PlayState& s) {
    // Every cell that changes emits itemChanged. Without the flag the first one would call
    // tableEdited and apply a table that is half old and half new.
    filling_ = true;
    const auto put = [&](int row, int column, Cell kind, const QString& text, bool on = false) {
        setCell(table_, row, column, kind, text, on);
    };
    put(kLocationRow, kNameColumn, Cell::ReadOnly, QString());
    put(kLocationRow, kValueColumn, Cell::Editable, QString::number(s.location));
    QStringList inventory, locked;
    for (int k = 0; k < kParamCount; ++k) {
        put(kFirstParamRow + k, kNameColumn, Cell::Editable, toQString(s.names[k]));
        put(kFirstParamRow + k, kValueColumn, Cell::Editable, QString::number(s.values[k]));
        put(kFirstParamRow + k, kFlagColumn, Cell::Checkable, QString(), s.held[k]);
        // The inventory row is derived from the check boxes and names, which is why it is
        // read-only. The locked row counts from 1: flags 0 and 3 are shown as 1, 4.
        if (s.held[k]) inventory << toQString(s.names[k]);
    }
    for (int k = 0; k < kActionCount; ++k)
        if (s.locked[k]) locked << QString::number(k + 1);
    put(kInventoryRow, kNameColumn, Cell::ReadOnly, QString());
    put(kInventoryRow, kValueColumn, Cell::ReadOnly, inventory.join(QStringLiteral(", ")));
    put(kLockedRow, kNameColumn, Cell::ReadOnly, tr("действия"));
    put(kLockedRow, kValueColumn, Cell::Editable, locked.join(QStringLiteral(", ")));
    put(kTimerRow, kNameColumn, Cell::ReadOnly, tr("значение"));
    put(kTimerRow, kValueColumn, Cell::Editable, QString::number(s.timerValue));
    put(kTimerRow, kFlagColumn, Cell::Checkable, QString(), s.timerOn);
    put(kDirectionRow, kNameColumn, Cell::ReadOnly, QStringLiteral("plus / minus"));
    put(kDirectionRow, kValueColumn, Cell::Editable, toQString(s.timerDirection));
    put(kCaptionRow, kNameColumn, Cell::ReadOnly, QString());
    put(kCaptionRow, kValueColumn, Cell::Editable, toQString(s.timerCaption));
    put(kCodeRow, kNameColumn, Cell::ReadOnly, QString());
    put(kCodeRow, kValueColumn, Cell::Editable, oneLine(s.timerCode));
    put(kLastScriptRow, kNameColumn, Cell::ReadOnly, QString());
    put(kLastScriptRow, kValueColumn, Cell::ReadOnly, oneLine(lastRun_.code));
    table_->item(kLastScriptRow, kValueColumn)->setToolTip(toQString(lastRun_.code));
    put(kResultRow, kNameColumn, Cell::ReadOnly, QString());
    // The result text is UTF-8 while the script text above is in the quest's own encoding, so the
    // two need different conversions.
    put(kResultRow, kValueColumn, Cell::ReadOnly, QString::fromStdString(lastRun_.resultUtf8));
    table_->item(kResultRow, kValueColumn)->setToolTip(QString::fromStdString(lastRun_.resultUtf8));
    filling_ = false;
}

void PlayPane::showState() { fillTable(captureState(form_->core())); }

// Reads the cells into a local state and moves it into s only at the end, so s is unchanged when a
// cell is refused. Only the form of the numbers is checked; whether the location exists is left to
// the caller.
bool PlayPane::tableState(PlayState& s) {
    const auto text = [&](int row, int column = kValueColumn) {
        const QTableWidgetItem* item = table_->item(row, column);
        return item ? item->text() : QString();
    };
    const auto checked = [&](int row) {
        const QTableWidgetItem* item = table_->item(row, kFlagColumn);
        return item && item->checkState() == Qt::Checked;
    };
    const auto number = [&](int row, std::int32_t& value, const QString& what) {
        bool ok = false;
        // Spaces around the number are dropped; an empty cell, 12a or a number too large for an
        // int fails and is named in the status.
        value = text(row).trimmed().toInt(&ok);
        if (!ok) setStatus(tr("%1: «%2» не целое число").arg(what, text(row)));
        return ok;
    };
    PlayState state;
    if (!number(kLocationRow, state.location, tr("Локация"))) return false;
    for (int k = 0; k < kParamCount; ++k) {
        state.names[k] = fromQString(text(kFirstParamRow + k, kNameColumn));
        if (!number(kFirstParamRow + k, state.values[k], tr("Параметр %1").arg(k + 1))) return false;
        state.held[k] = checked(kFirstParamRow + k);
    }
    // Commas, semicolons and spaces all separate, so 1, 4;6 locks actions 1, 4 and 6. A number
    // given twice sets the same flag again, and an empty cell locks nothing.
    for (const QString& part : text(kLockedRow).split(QRegularExpression(QStringLiteral("[,; ]+")), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int k = part.toInt(&ok);
        if (!ok || k < 1 || k > kActionCount) {
            setStatus(tr("Заблокированы: «%1» не номер действия от 1 до 6").arg(part));
            return false;
        }
        state.locked[static_cast<std::size_t>(k - 1)] = true;
    }
    if (!number(kTimerRow, state.timerValue, tr("Таймер"))) return false;
    state.timerOn = checked(kTimerRow);
    state.timerDirection = fromQString(text(kDirectionRow).trimmed());
    state.timerCaption = fromQString(text(kCaptionRow));
    state.timerCode = fromOneLine(text(kCodeRow));
    s = std::move(state);
    return true;
}

void PlayPane::tableEdited() {
    PlayState state;
    // A cell that cannot be read keeps its text, so the user can correct it, and the game is not
    // touched. When the core refuses the state, the table goes back to the game's values instead.
    if (!tableState(state)) return;
    std::string error;
    if (!applyState(form_->core(), state, false, &error)) {
        setStatus(QString::fromStdString(error));
        showState();
        return;
    }
    setStatus(QString());
    // The edit becomes a move like any other, so the next replay repeats it at the same point
    // between the actions.
    recordMove(PlayMove::setState(state));
}

void PlayPane::startFromTable() {
    PlayState state;
    if (!tableState(state)) return;
    // tableState accepts any whole number, so the range is checked here, before the session drops
    // its old start. With 10 locations, 0 and 11 are refused.
    if (state.location < 1 || state.location > doc_.quest.LocCount) {
        setStatus(QString::fromStdString(texts::fillIn(texts::kStatesNoLocation, {std::to_string(state.location)})));
        return;
    }
    session_.startFrom(state);
    replayNow();
}

void PlayPane::restart() {
    session_.startAt(1);
    replayNow();
}

void PlayPane::questStored() {
    // A hidden pane does not replay. replayedRevision_ keeps the revision of the last replay, so a
    // later one still asks for all changes since then.
    if (isVisible()) replayTimer_->start();
}

void PlayPane::replayNow() {
    // A replay that was asked for and is still waiting is covered by this one.
    replayTimer_->stop();
    if (doc_.quest.LocCount < 1) return;
    std::vector<int> changed;
    // On the first replay there is no earlier revision, and the document may be unable to tell the
    // changes. Both cases pass a null list instead of an empty one, which would claim that nothing
    // changed.
    const bool known = replayedRevision_ && doc_.changedSince(*replayedRevision_, changed);
    // Until this is cleared, reports of scripts, shown locations and whole-quest reads are
    // dropped: they come from taking over a game whose moves the session already has. Both ways
    // out below must clear it.
    replaying_ = true;
    const PlaySession::Replay r = session_.replay(doc_.quest, doc_.current, known ? &changed : nullptr);
    // Stored even when nothing needed playing, so the next call asks only about changes made after
    // this one.
    replayedRevision_ = doc_.revision();
    player::PlayerCore& core = form_->core();
    session_.syncLikeLastReplay(core, doc_.quest);
    if (!r.played) {
        // Nothing the game read changed: it stands as it stood.
        replaying_ = false;
        loadStates();
        return;
    }
    ++replaysPlayed_;
    form_->clearConsole();
    // The session has already played the moves, and the window's core takes the finished game in
    // one step.
    core.takeGame(session_.replayedGame());
    replaying_ = false;
    // scriptStarted and scriptEnded were ignored during the replay, so the last script and its
    // result come from the replay itself.
    lastRun_ = r.lastRun;
    lastLocation_ = core.CurLoc;
    if (!r.complete)
        setStatus(QString::fromStdString(r.messageUtf8));
    else
        setStatus(session_.folded() ? QString::fromUtf8(kelto::tr(texts::kReplayFolded)) : QString());
    loadStates();
    showState();
}

void PlayPane::setMuted(bool muted) {
    muted_ = muted;
    // setChecked emits toggled, which calls this method again with the same value. The box then
    // agrees with it and the calls end there; muted_ is set first for that reason.
    if (mute_->isChecked() != muted) mute_->setChecked(muted);
    if (!muted) return;
    std::string error;
    // Sounds already playing are stopped on both channels. A failure is ignored, as there is no
    // script to report it to.
    form_->player::TForm1::stopSound(player::SoundChannelId::Music, error);
    form_->player::TForm1::stopSound(player::SoundChannelId::Effect, error);
}

void PlayPane::recordMove(PlayMove move) {
    // Called after the core has carried out the move, so the session sees the state that the move
    // led to. lastLocation_ is updated only afterwards, ready for the next action.
    session_.record(std::move(move), form_->core());
    lastLocation_ = form_->core().CurLoc;
    showState();
}

void PlayPane::scriptStarted(const std::string& code) {
    if (replaying_) return;
    // Success is assumed at the start; scriptEnded replaces the result if the script does not
    // compile, fails or closes the window.
    lastRun_ = {code, kelto::tr(texts::kScriptRan)};
}

void PlayPane::scriptEnded(const std::string& resultUtf8) {
    if (!replaying_) lastRun_.resultUtf8 = resultUtf8;
}

void PlayPane::locationShown(int n) {
    if (!replaying_) session_.noteShown(n);
}

void PlayPane::readsWholeQuest() {
    if (!replaying_) session_.noteReadsAll();
}

void PlayPane::answered(std::optional<std::string> answer) { session_.recordAnswer(std::move(answer)); }

// By now the core may already stand at the next location, so the move takes lastLocation_. If
// action 2 leads from location 5 to 9, the move is recorded as 5 and 2, and recordMove then sets
// lastLocation_ to 9.
void PlayPane::actionChosen(int k) { recordMove(PlayMove::actionAt(lastLocation_, k)); }

void PlayPane::ticked() { recordMove(PlayMove::tick()); }

void PlayPane::setStatus(const QString& text) {
    status_->setText(text);
    status_->setToolTip(text);
}

void PlayPane::loadStates() {
    // The states are read again only when the project's file name changes, so calling this after
    // each replay costs no file access.
    if (doc_.ProjectFileName == statesProject_) return;
    statesProject_ = doc_.ProjectFileName;
    states_.clear();
    std::string error;
    if (!statesProject_.empty() && !loadStartStates(statesProject_, states_, &error))
        setStatus(tr("Начальные состояния не прочитаны: %1 (%2)")
                      .arg(QString::fromStdString(error), QString::fromStdString(startStatesPath(statesProject_))));
    statesBox_->clear();
    // The heading takes index 0, so the state at index i of the box is states_[i - 1]; stateChosen
    // depends on this shift.
    statesBox_->addItem(tr("— начальные состояния —"));
    for (const NamedState& s : states_) statesBox_->addItem(QString::fromStdString(s.nameUtf8));
}

void PlayPane::stateChosen(int index) {
    if (index < 1 || static_cast<std::size_t>(index) > states_.size()) return;
    // Only the table is filled. fillTable keeps tableEdited from running, so the game goes on with
    // its own values until startFromTable is called.
    fillTable(states_[static_cast<std::size_t>(index - 1)].state);
    setStatus(tr("Значения состояния «%1» в таблице: «Начать отсюда с этими значениями» начнёт с них.")
                  .arg(statesBox_->itemText(index)));
}

bool PlayPane::saveStartState(const QString& name) {
    if (doc_.ProjectFileName.empty()) {
        setStatus(tr("Сначала сохраните квест: начальные состояния хранятся рядом с его файлом."));
        return false;
    }
    PlayState state;
    if (!tableState(state)) return false;
    // Brings states_ to the current project first, since the whole list is written back and must
    // not hold another project's states.
    loadStates();
    // The new entry goes into a copy, so states_ still matches the box if the file cannot be
    // written. A state of the same name is replaced, and any other name is added at the end.
    std::vector<NamedState> states = states_;
    const std::string key = name.toStdString();
    auto same = std::find_if(states.begin(), states.end(), [&](const NamedState& s) { return s.nameUtf8 == key; });
    if (same != states.end())
        same->state = state;
    else
        states.push_back({key, state});
    std::string error;
    if (!saveStartStates(doc_.ProjectFileName, states, &error)) {
        setStatus(tr("Не удалось сохранить начальные состояния в «%1»: %2")
                      .arg(QString::fromStdString(startStatesPath(doc_.ProjectFileName)),
                           QString::fromStdString(error)));
        return false;
    }
    // Forgetting the name makes loadStates read the file again; otherwise it would return at once,
    // because the project is the same. The file name was checked above to be non-empty, so the two
    // differ.
    statesProject_.clear();
    loadStates();
    statesBox_->setCurrentText(name);
    setStatus(tr("Состояние «%1» сохранено.").arg(name));
    return true;
}

}  // namespace kelto::creator
