// Kelto Creator's main window: one location on screen, the file commands, the
// compile commands and the two secondary windows. The quest and the editor's
// position live in QuestDocument; this class moves texts between it and the widgets.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <QMainWindow>
#include <QProcessEnvironment>

#include "creator/quest_document.h"
#include "widgets/guide.h"

class QAction;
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
class ToolImage;
class TfParam;
class TForm2;
}  // namespace kelto::creator
namespace kelto::widgets {
class HelpWindow;
}
namespace kelto::creator {

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    static QString defaultCaption() { return QStringLiteral("Kelto Creator v.0.7beta"); }

    QuestDocument& document() { return doc_; }
    const QString& AppDir() const { return appDir_; }
    // The program file that carries the player; the running program by default.
    void setCarrierPath(const QString& path) { carrierPath_ = path; }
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
    int CheckQuest();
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
    using QuestStarter = std::function<bool(const QString& program, const QString& folder,
                                            const QProcessEnvironment& environment)>;
    void setQuestStarter(QuestStarter starter) { questStarter_ = std::move(starter); }
    QDockWidget* searchPanel() const { return searchDock_; }
    // "Карта квеста", made at its first opening.
    QuestMap* questMap() const { return map_; }

signals:
    // The quest in the document changed: a location or script stored, added,
    // deleted, or another quest opened or begun.
    void questStored();

public slots:
    void FormCreate();
    void ListBoxClick();
    void btnLeftClick();
    void btnRightClick();
    void btnAddLocClick();
    void btnDelLocClick();
    void btnSaveLocClick();   // store location
    void MemoCodeExit();      // store code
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
    void N4Click();
    void N15Click();
    void imgSaveClick() { N15Click(); }
    void N7Click();
    void Image3Click() { N7Click(); }
    void N9Click() { Compile(); }
    void N16Click();
    void Image2Click() { N16Click(); }
    void N12Click();
    void Image1Click() { N12Click(); }
    void N13Click();
    void N14Click();
    void NCheckQuestClick() { CheckQuest(); }
    void NFindClick();
    void NPlayHereClick() { PlayFromHere(); }
    void NQuestMapClick();

    void NewQuest();
    void OpenQuest();
    // False when nothing was written (dialog cancelled, write refused).
    bool SaveQuestAs();
    void DisplayLocation();

    // Unsaved work: a stored change, or an editor showing other text than it was given.
    bool isModified() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildControls(QWidget* client);
    void selectAction(int k);
    void setQuestControlsEnabled();
    void rebuildList();
    void setFileCaption(const QString& fileName);
    void setCaptionBase(const QString& caption);
    void updateCaption();
    // Writes the project and names it in the caption; a failure is reported.
    bool writeProject(const std::string& fileName);
    // Before the quest in memory is replaced or the program ends: stores the
    // editors and, when something changed, offers to save. False = stay.
    bool confirmDiscard();
    QString descriptionText() const;
    // The editors' texts as last set from or stored into the records.
    void rememberShownTexts();
    void rememberShownCode();
    void updateFooter(int line, int index);
    QString dialogFolder(const QString& besideProgram) const;
    // The commands that store the location first need one to exist.
    void ensureQuest();
    void buildPanels();
    // Compile shows the panel only when the quest has errors.
    int checkQuest(bool alwaysShow);
    // The window keeps a fixed size; a panel docked or undocked changes it.
    void fitToContents();
    void runSearch();
    void problemActivated(QTreeWidgetItem* item);
    void foundActivated(QListWidgetItem* item);
    void listContextMenu(const QPoint& pos);
    QString locationHint(int n) const;
    // The live check of the shown script: typing restarts a short pause, the
    // check runs when it ends; switching scripts clears the old finding.
    void scriptEdited();
    void runLiveCheck();
    void clearLiveCheck();
    // Compile's refusals before its file dialog: true when it may go on.
    bool readyToCompile();
    // Writes the stand-alone quest with the progress panel; failures are reported.
    bool writeStandAlone(const std::string& target);

    QuestDocument doc_;
    QString appDir_;
    QString carrierPath_;
    QString captionBase_;
    // What each editor showed when its text last came from or went to the
    // records. An editor still showing it stores nothing, so bytes a widget
    // would not give back unchanged stay as the file had them.
    QString shownDescription_;
    std::array<QString, 6> shownCaptions_;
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
    std::array<QLineEdit*, 6> A{};
    QLabel* lblCode = nullptr;
    CodeEditor* MemoCode = nullptr;
    QLabel* codeFooter = nullptr;
    QPushButton* btnSaveLoc = nullptr;
    QProgressBar* PBar = nullptr;

    TfParam* fParam_ = nullptr;
    TForm2* Form2_ = nullptr;
    widgets::Guide guide_;
    widgets::HelpWindow* help_ = nullptr;

    std::unique_ptr<QuestChecker> checker_;
    QDockWidget* problemsDock_ = nullptr;
    QTreeWidget* problemsList_ = nullptr;
    QDockWidget* searchDock_ = nullptr;
    QLineEdit* searchEdit_ = nullptr;
    QLabel* searchTitle_ = nullptr;
    QListWidget* foundList_ = nullptr;
    QString searchedFor_;   // the text the found list holds hits of

    QTimer* liveCheckTimer_ = nullptr;
    QString liveCheckStatus_;   // what the footer says of the shown script
    std::unique_ptr<QTemporaryDir> playDir_;   // the quest last started from here
    QuestStarter questStarter_;
    QuestMap* map_ = nullptr;
};

}  // namespace kelto::creator
