// "Игра рядом": the quest played beside the editors by the player's own core
// and window, and a table of what its scripts change. After every stored
// change the reader's moves are played again, so the pane stays where the
// reader was; the table's values can be edited, kept as named start states
// beside the project, and played from.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QWidget>

#include "creator/play_session.h"
#include "creator/play_state.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

namespace kelto::player {
class TForm1;
}

namespace kelto::creator {

class QuestDocument;
class PaneForm;

class PlayPane : public QWidget {
    Q_OBJECT
public:
    explicit PlayPane(QuestDocument& doc, QWidget* parent = nullptr);
    ~PlayPane() override;

    // The quest in the document changed: replay soon (once for a burst).
    void questStored();
    // Plays the moves again now on the document's quest.
    void replayNow();
    // A new game at location 1.
    void restart();
    // "Начать отсюда с этими значениями": the table's state at its location.
    void startFromTable();
    void setMuted(bool muted);
    bool muted() const { return muted_; }

    player::TForm1* form() const;
    QTableWidget* table() const { return table_; }
    QLabel* status() const { return status_; }
    const PlaySession& session() const { return session_; }
    // Replays played so far: one follows each stored change, none a keystroke.
    int replaysPlayed() const { return replaysPlayed_; }
    // The table's values as a state; false (and a message in the status) when one is no number.
    bool tableState(PlayState& state);
    const std::vector<NamedState>& startStates() const { return states_; }
    // Keeps the table's values under name beside the project; false when the
    // quest has no file yet or the file could not be written (the status says why).
    bool saveStartState(const QString& name);

    // What the window's core did, told by the pane's form.
    void scriptStarted(const std::string& code);
    void scriptEnded(const std::string& resultUtf8);
    void answered(std::optional<std::string> answer);
    void locationShown(int n);
    void readsWholeQuest();
    void actionChosen(int k);
    void ticked();

private:
    void buildTable();
    void showState();
    void tableEdited();
    void recordMove(PlayMove move);
    void loadStates();
    void stateChosen(int index);
    void fillTable(const PlayState& state);
    void setStatus(const QString& text);

    QuestDocument& doc_;
    PlaySession session_;
    std::unique_ptr<PaneForm> form_;
    QTableWidget* table_ = nullptr;
    QLabel* status_ = nullptr;
    QCheckBox* mute_ = nullptr;
    QComboBox* statesBox_ = nullptr;
    QTimer* replayTimer_ = nullptr;
    bool muted_ = false;
    bool filling_ = false;
    bool replaying_ = false;
    int lastLocation_ = 1;
    // The document's revision the last replay played on, so the next is told
    // which locations changed since.
    std::optional<std::uint64_t> replayedRevision_;
    int replaysPlayed_ = 0;
    ScriptRun lastRun_;
    std::vector<NamedState> states_;
    std::string statesProject_;  // the project the start states were read for
    std::shared_ptr<const QuestModel*> questForRestart_;
};

}  // namespace kelto::creator
