// Kelto Creator's main window: one location on screen, the file commands, the
// compile commands and the two secondary windows. The quest and every editing
// rule live in CreatorCore; this class is its view: it wires the widgets to the
// core's commands and shows what the core tells it.
#pragma once

#include <QMainWindow>
#include <QProcessEnvironment>
#include <array>
#include <functional>
#include <memory>

#include "creator/autosave.h"
#include "creator/creator_core.h"
#include "widgets/guide.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QFrame;
class QDockWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QListWidgetItem;
class QTemporaryDir;
class QTimer;

namespace kelto::widgets {
class DescriptionEdit;
}

namespace kelto::creator {

class CodeEditor;
class QuestChecker;
class QuestMap;
class PlayPane;
class ToolImage;
class TfParam;
class TForm2;
}  // namespace kelto::creator
namespace kelto::widgets {
class HelpWindow;
}
namespace kelto::creator {

class TForm1 : public QMainWindow, private CreatorView {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    static QString defaultCaption() { return QString::fromUtf8(CreatorCore::kDefaultCaption); }

    CreatorCore& core() { return core_; }
    QuestDocument& document() { return doc_; }
    // Starts a quest detached and collects its end when it is over.
    bool startQuest(const QString& program, const QString& folder, const QProcessEnvironment& environment);
    // Quests started whose end is not yet collected.
    std::size_t questsRunning() const { return startedQuests_.size(); }
    void reapQuestsNow() { reapQuests(); }
    const QString& AppDir() const { return appDir_; }
    // The program file that carries the player; the running program by default.
    void setCarrierPath(const QString& path) { core_.setCarrierPath(path.toStdString()); }
    QString ExeFileName() const;
    TfParam* parametersDialog() const { return fParam_; }
    TForm2* authorsWindow() const { return Form2_; }
    // The guide F1 opens and the code editor completes from; found beside the program at start.
    void setGuide(widgets::Guide guide);
    widgets::HelpWindow* helpWindow() const { return help_; }

    // Open as the Open command does, with the file already chosen.
    bool openProjectFile(const QString& fileName);
    // Compile; true when the stand-alone quest was written.
    bool Compile();
    // Stores the editors, checks the whole quest and lists the findings in the
    // problems panel; returns the number of errors.
    int CheckQuest() { return core_.check(); }
    // Shows location n, the script of action k (1..6, 0 = keep) and puts the
    // caret on line:column when given (1-based).
    void showPlace(int location, int action, int line = 0, int column = 0);
    // The panel of found places: the actions whose scripts lead to location n.
    void showWhoLeadsHere(int n);
    QDockWidget* problemsPanel() const { return problemsDock_; }

    // Compiles the quest to a temporary file and starts it at the shown
    // location; true when it was started.
    bool PlayFromHere();
    // Starts a compiled quest detached: the program, its working folder and
    // its environment. Tests put a stand-in here.
    using QuestStarter =
        std::function<bool(const QString& program, const QString& folder, const QProcessEnvironment& environment)>;
    void setQuestStarter(QuestStarter starter) { questStarter_ = std::move(starter); }
    QDockWidget* searchPanel() const { return searchDock_; }
    // Offers back the unsaved work a Creator that ended without exiting left
    // behind; true when a copy was taken up.
    bool offerRecovery();
    // How often unsaved work is copied aside, in milliseconds.
    void setAutosaveInterval(int ms);
    // Copies unsaved work aside now, as the timer does; false when there was none.
    bool autosaveNow();
    Autosave& autosave() { return *autosave_; }
    // "Карта квеста", made at its first opening.
    QuestMap* questMap() const { return map_; }
    // "Игра рядом" (F6): the play pane docked beside the editors, made at its
    // first opening; shows or hides it.
    void NPlayPaneClick();
    PlayPane* playPane() const { return playPane_; }
    QDockWidget* playPanel() const { return playDock_; }

signals:
    // The quest in the document changed: a location or script stored, added,
    // deleted, or another quest opened or begun.
    void questStored();

public slots:
    void FormCreate();
    void ListBoxClick();
    void btnLeftClick() { core_.goLeft(); }
    void btnRightClick() { core_.goRight(); }
    void btnAddLocClick() { core_.addLocation(); }
    void btnDelLocClick() { core_.deleteLocation(); }
    void btnSaveLocClick() { core_.storeLocation(); }
    void MemoCodeExit() { core_.storeCode(); }
    void A1Click() { selectAction(1); }
    void A2Click() { selectAction(2); }
    void A3Click() { selectAction(3); }
    void A4Click() { selectAction(4); }
    void A5Click() { selectAction(5); }
    void A6Click() { selectAction(6); }

    void N2Click() { NewQuest(); }
    void imgExitClick() { NewQuest(); }
    void N5Click() { OpenQuest(); }
    void imgLodClick() { OpenQuest(); }
    void N4Click() { core_.save(); }
    void N15Click() { core_.saveAs(); }
    void imgSaveClick() { N15Click(); }
    void N7Click() { core_.exit(); }
    void Image3Click() { N7Click(); }
    void N9Click() { Compile(); }
    void N16Click() {
        if (Compile()) startProgram(doc_.ExeFileName);
    }
    void Image2Click() { N16Click(); }
    void N12Click() { core_.showParameters(); }
    void Image1Click() { N12Click(); }
    void N13Click() { core_.showAuthors(); }
    void N14Click() { showHelp(); }
    void NCheckQuestClick() { CheckQuest(); }
    void NPublishClick();
    void NFindClick();
    void NPlayHereClick() { PlayFromHere(); }
    void NQuestMapClick();
    void NUndoClick() { core_.undo(); }
    void NRedoClick() { core_.redo(); }
    void NCutClick();
    void NCopyClick();
    void NPasteClick();
    void NReplaceClick();

    void NewQuest() { core_.newQuest(); }
    void OpenQuest() { core_.openQuest(); }
    // False when nothing was written (dialog cancelled, write refused).
    bool SaveQuestAs() { return core_.saveAs(); }
    void DisplayLocation() { core_.display(); }

    // Unsaved work: a stored change, or an editor showing other text than it was given.
    bool isModified() const { return core_.isModified(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // CreatorView: what the core asks and shows.
    void showMessage(MessageKind kind, const std::string& text) override;
    bool askYesNo(const std::string& question) override;
    Answer askYesNoCancel(const std::string& question) override;
    std::string chooseFile(FileChoice choice) override;
    LocationEdits takeLocationEdits() override;
    std::optional<std::string> takeCodeEdit() override;
    bool editorsChanged() const override;
    void showLocation(int n, int count, const TQuest& location, int curAction) override;
    void showActionCode(int k, const std::string& code) override;
    void setLocationCount(int count) override;
    void enableQuestControls() override;
    void showCaption(const std::string& caption) override;
    void showParametersWindow() override;
    void showAuthorsWindow() override;
    void showProblems(const std::vector<QuestProblem>& problems, bool raise) override;
    void compileStarted(std::int64_t total) override;
    void compileProgress(std::int64_t copied) override;
    void compileEnded() override;
    void startProgram(const std::string& path) override;
    void closeWindow() override;
    void reapQuests();
    void focusPlace(const QuestPlace& place) override;

    void buildMenus();
    void buildControls(QWidget* client);
    void selectAction(int k) { core_.selectAction(k); }
    // An editor's text changed under the reader's hands.
    void updateCaption();
    QString descriptionText() const;
    // The editors' texts as last set from or stored into the records.
    void rememberShownTexts();
    void rememberShownCode();
    void updateFooter(int line, int index);
    QString dialogFolder(const QString& besideProgram) const;
    void buildPanels();
    // F1: the guide's entry of the function under the caret, else its contents.
    void showHelp();
    // The window keeps a fixed size; a panel docked or undocked changes it.
    void fitToContents();
    void layoutClient(QSize size);
    void runSearch();
    FindOptions findOptions() const;
    // Fills the found list with every match of the search edit's text, row current.
    void listMatches(int row);
    void replaceCurrent();
    void replaceEverywhere();
    void problemActivated(QTreeWidgetItem* item);
    void foundActivated(QListWidgetItem* item);
    void listContextMenu(const QPoint& pos);
    QString locationHint(int n) const;
    // A line of the location list: "3  В тёмном лесу…".
    QString listLine(int n) const;
    void refreshListLines(bool always = false);
    // The live check of the shown script: typing restarts a short pause, the
    // check runs when it ends; switching scripts clears the old finding.
    void scriptEdited();
    void runLiveCheck();
    void clearLiveCheck();
    // Compile's refusals before its file dialog: true when it may go on.
    bool readyToCompile();
    // Writes the stand-alone quest with the progress panel; failures are reported.
    bool writeStandAlone(const std::string& target);

    CreatorCore core_{*this};
    QuestDocument& doc_ = core_.document();
    QString appDir_;
    // What each editor showed when its text last came from or went to the
    // records. An editor still showing it stores nothing, so bytes a widget
    // would not give back unchanged stay as the file had them.
    QString shownDescription_;
    std::array<QString, kActionCount> shownCaptions_;
    QString shownCode_;
    bool displaying_ = false;
    bool closeConfirmed_ = false;

    QGroupBox* GroupBox1 = nullptr;
    QListWidget* ListBox = nullptr;
    QPushButton *btnLeft = nullptr, *btnRight = nullptr, *btnDelLoc = nullptr, *btnAddLoc = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    widgets::DescriptionEdit* Memo = nullptr;
    QFrame *Panel1 = nullptr, *Panel2 = nullptr, *Panel3 = nullptr;
    ToolImage *Image1 = nullptr, *Image2 = nullptr, *Image3 = nullptr;
    ToolImage *imgExit = nullptr, *imgSave = nullptr, *imgLoad = nullptr;
    QLabel* lblLoc = nullptr;
    QScrollArea* MainBox = nullptr;
    std::array<QLineEdit*, kActionCount> A{};
    QLabel* lblCode = nullptr;
    CodeEditor* MemoCode = nullptr;
    QLabel* codeFooter = nullptr;
    QPushButton* btnSaveLoc = nullptr;
    QProgressBar* PBar = nullptr;

    TfParam* fParam_ = nullptr;
    TForm2* Form2_ = nullptr;
    widgets::Guide guide_;
    widgets::HelpWindow* help_ = nullptr;

    QDockWidget* problemsDock_ = nullptr;
    QTreeWidget* problemsList_ = nullptr;
    QDockWidget* searchDock_ = nullptr;
    QLineEdit* searchEdit_ = nullptr;
    QLabel* searchTitle_ = nullptr;
    QListWidget* foundList_ = nullptr;
    QString searchedFor_;  // the text the found list holds hits of
    FindOptions searchedOptions_;
    std::vector<TextMatch> matches_;  // the found list's rows
    QLineEdit* replaceEdit_ = nullptr;
    QCheckBox* wholeWord_ = nullptr;
    QCheckBox* matchCase_ = nullptr;

    QTimer* liveCheckTimer_ = nullptr;
    QString liveCheckStatus_;                 // what the footer says of the shown script
    std::unique_ptr<QTemporaryDir> playDir_;  // the quest last started from here
    QuestStarter questStarter_;
    QuestMap* map_ = nullptr;
    QDockWidget* playDock_ = nullptr;
    PlayPane* playPane_ = nullptr;
    QAction* playAction_ = nullptr;
    std::vector<long> startedQuests_;  // started, their end not yet collected
    QTimer* reapTimer_ = nullptr;
    std::unique_ptr<Autosave> autosave_;
    QTimer* autosaveTimer_ = nullptr;
    std::uint64_t autosavedRevision_ = 0;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    std::uint64_t shownRevision_ = 0;
    std::uint64_t listRevision_ = 0;  // of the quest the list's lines show
    std::vector<std::string> listHints_;  // the first line each list line shows  // of the quest the map was last told of
};

}  // namespace kelto::creator
