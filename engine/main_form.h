// Kelto Engine's main window: one location on screen, the file commands, the
// compile command and the four secondary windows. The quest and the editor's
// position live in EngineCore; this class turns clicks into its commands and
// shows what it is told.
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>

#include "engine/engine_core.h"
#include "engine/engine_view.h"
#include "widgets/guide.h"

class QAction;
class QTimer;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;
class QToolBar;

namespace kelto::widgets {
class HelpWindow;
}

namespace kelto::engine {

class TfrmAuthor;
class TfrmLight;
class TfrmParam;
class TfrmParam2;

class TfrmMain : public QMainWindow, public EngineView {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    static QString defaultCaption() { return QString::fromLatin1(kProgramCaption); }
    static QString mimeType() { return QStringLiteral("application/x-kelto-kt2"); }

    EngineCore& core() { return core_; }
    const QString& AppDir() const { return appDir_; }
    // The first-generation player Compile starts; AppDir + "ktplayer" by default.
    QString playerProgram() const { return QString::fromStdString(core_.playerProgram()); }
    void setPlayerProgram(const QString& path) { core_.setPlayerProgram(path.toStdString()); }
    TfrmParam* frmParam() const { return frmParam_; }
    TfrmParam2* frmParam2() const { return frmParam2_; }
    TfrmLight* frmLight() const { return frmLight_; }
    TfrmAuthor* frmAuthor() const { return frmAuthor_; }

    // Opens as "Загрузить" does, with the file already chosen.
    bool openQuestFile(const QString& path);
    // At start: offers back the work an Engine that ended without closing
    // left unsaved. True when a copy became the quest.
    bool offerRecovery();
    // Writes or removes this program's copy of unsaved work now, as the
    // timer does every few seconds; true when a copy is kept.
    bool autosaveNow();
    void setAutosaveInterval(int ms);
    const Autosave& autosave() const { return *autosave_; }

    using SaveResult = EngineCore::SaveResult;

public slots:
    void FormCreate();
    void btnSaveLocClick();
    void btnLeftClick();
    void btnRightClick();
    void ListBoxClick();
    void btnAddLocClick();
    void btnDelLocClick();
    void btnLoadimgClick();
    void btnDelImageLocClick();
    void xpCheck1Click();
    void xpCheck2Click();

    void NewQuest();
    void OpenQuest();
    SaveResult SaveQuestAs();
    void CompileAndPlay();
    void N10Click();  // Параметры Квеста
    void N21Click();  // Параметры локации
    void N18Click();  // Подсвечивание слов
    void N22Click();  // О создателе...
    void N13Click();  // О программе
    void N16Click();  // Помощь
    void N14Click();  // Выбрать бэкграунд...
    void N17Click();  // Удалить бэкграунд
    void N15Click();  // Выбрать шрифт...

    // EngineView
    void showMessage(MessageKind kind, const std::string& textUtf8) override;
    bool askYesNo(const std::string& questionUtf8) override;
    Answer askYesNoCancel(const std::string& questionUtf8) override;
    std::string chooseFile(FileChoice choice) override;
    bool startProgram(const std::string& programUtf8, const std::vector<std::string>& argumentsUtf8) override;
    LocationEdits locationEdits() const override;
    bool editorsChanged() const override;
    void setDescription(const std::string& text) override;
    void setAction(int k, const std::string& caption, const std::string& target) override;
    void setParameterFlags(const std::array<bool, kt2::kParamCount>& gained,
                           const std::array<bool, kt2::kParamCount>& lost) override;
    void setPicture(const std::string& name, const std::string& pathUtf8) override;
    void setLocationLabel(int n, int count) override;
    void selectListLine(int row) override;
    void setParameterNames(const std::array<std::string, kt2::kParamCount>& names) override;
    void highlightWords(const std::array<std::string, kt2::kWordCount>& words) override;
    void setListLines(int count) override;
    void setCaptionUtf8(const std::string& caption) override;
    void enableEditing() override;
    void clearWordEdits() override;
    void historyChanged() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    // The author's guide "Помощь" shows; found beside the program at start.
    void setGuide(widgets::Guide guide);
    widgets::HelpWindow* helpWindow() const { return help_; }

private:
    void buildMenus();
    void buildControls(QWidget* client);
    void WhereMouseMove(int k);
    void applyPictureOptions();
    QString questFolder() const;

    EngineCore core_;
    std::unique_ptr<Autosave> autosave_;
    QTimer* autosaveTimer_ = nullptr;
    widgets::Guide guide_;
    widgets::HelpWindow* help_ = nullptr;
    QString appDir_;
    // What the location editors were last given, as stored bytes and as the
    // widget shows them: typing is told from it, and an editor left as shown
    // gives the stored bytes back unchanged.
    struct ShownText {
        std::string bytes;
        QString widget;
    };
    std::string textOf(const ShownText& shown, const QString& now, bool multiLine) const;
    ShownText shownDescription_;
    std::array<ShownText, kt2::kActionCount> shownCaptions_, shownTargets_;
    std::array<bool, kt2::kParamCount> shownGained_{}, shownLost_{};
    QPixmap picture_;  // as loaded, before centring or stretching

    QLabel* ImageBack = nullptr;
    QGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr, *GroupBox3 = nullptr, *GroupBox4 = nullptr,
              *GroupBox5 = nullptr, *GroupBox6 = nullptr;
    std::array<QCheckBox*, kt2::kParamCount> p{}, plost{};
    QPushButton* btnSaveLoc = nullptr;
    QLabel* lblLoc = nullptr;
    QTextEdit* Memo1 = nullptr;
    std::array<QLineEdit*, kt2::kActionCount> Action{}, Where{};
    QPushButton *btnLoadimg = nullptr, *btnDelImageLoc = nullptr;
    QCheckBox *xpCheck1 = nullptr, *xpCheck2 = nullptr;
    QLineEdit* EditPath = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QListWidget* ListBox = nullptr;
    QPushButton *btnLeft = nullptr, *btnRight = nullptr, *btnDelLoc = nullptr, *btnAddLoc = nullptr;
    QLabel* Image1 = nullptr;
    // Menu items, shared with the tool buttons where both run one command.
    QAction *N2 = nullptr, *N4 = nullptr, *N5 = nullptr, *N7 = nullptr, *N9 = nullptr, *N10 = nullptr, *N18 = nullptr,
            *N21 = nullptr, *N22 = nullptr;
    QAction *NUndo = nullptr, *NRedo = nullptr;

    TfrmParam* frmParam_ = nullptr;
    TfrmLight* frmLight_ = nullptr;
    TfrmParam2* frmParam2_ = nullptr;
    TfrmAuthor* frmAuthor_ = nullptr;
};

}  // namespace kelto::engine
