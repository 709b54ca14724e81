// "Игра рядом" wired to the main window: F6 docks the player's own window,
// a click plays, a stored change replays to the same place, the table edits
// the game, and start states are kept beside the project.
#include <QAction>
#include <QCheckBox>
#include <QDockWidget>
#include <QTableWidget>
#include <QFileInfo>
#include <QTextEdit>

#include "creator/play_pane.h"
#include "creator_fixture.h"
#include "player/action_label.h"
#include "player/main_window.h"

namespace kelto::creator {
namespace {

class PlayPaneTest : public CreatorWindowTest {
protected:
    void SetUp() override {
        CreatorWindowTest::SetUp();
        QuestModel q = QuestModel::newQuest();
        q.LocCount = 3;
        q.Locations.resize(4);
        q.ParamName1 = "Coins";
        q.Locations[1].Description = "Start <p1>";
        q.Locations[1].ActionCaption1 = "North";
        q.Locations[1].ActionCode1 = "plus_p('p1', 5); goto(2);";
        q.Locations[2].Description = "Hall <p1>";
        q.Locations[2].ActionCaption1 = "East";
        q.Locations[2].ActionCode1 = "goto(3);";
        q.Locations[3].Description = "End";
        std::string error;
        ASSERT_TRUE(SaveProject(path(QStringLiteral("q.kti")).toStdString(), q, &error)) << error;
        ASSERT_TRUE(form->openProjectFile(path(QStringLiteral("q.kti"))));
    }
    PlayPane* openPane() {
        form->findChild<QAction*>(QStringLiteral("NPlayPane"))->trigger();
        return form->playPane();
    }
    player::TForm1* game() { return form->playPane()->form(); }
    QString description() { return game()->Memo->toPlainText(); }
    void choose(int k) { QTest::mouseClick(game()->lblA[static_cast<std::size_t>(k - 1)], Qt::LeftButton); }
    QTableWidgetItem* cell(int row, int column) { return form->playPane()->table()->item(row, column); }
};

TEST_F(PlayPaneTest, F6DocksThePlayersWindowAndAStoredChangeReplaysToTheSamePlace) {
    PlayPane* pane = openPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(form->playPanel()->isVisible());
    EXPECT_EQ(description(), QStringLiteral("Start 0"));
    EXPECT_TRUE(game()->lblA[0]->isVisible());
    choose(1);
    EXPECT_EQ(description(), QStringLiteral("Hall 5"));
    EXPECT_EQ(cell(0, 1)->text(), QStringLiteral("2"));  // the location
    EXPECT_EQ(cell(1, 1)->text(), QStringLiteral("5"));  // Coins
    EXPECT_EQ(pane->session().moves().size(), 1u);

    // The author changes the hall's text: the pane is still in the hall.
    form->showPlace(2, 0);
    memo()->setPlainText(QStringLiteral("Great hall, <p1> coins"));
    form->btnSaveLocClick();
    QTRY_COMPARE(description(), QStringLiteral("Great hall, 5 coins"));
    EXPECT_TRUE(pane->status()->text().isEmpty()) << pane->status()->text().toStdString();

    // Typing stores nothing and replays nothing; the store replays once.
    const int played = pane->replaysPlayed();
    form->showPlace(2, 1);
    QTest::keyClicks(code(), QStringLiteral("plus_p('p1', 1);"));
    QCoreApplication::processEvents();
    EXPECT_EQ(pane->replaysPlayed(), played);
    form->showPlace(3, 0);  // leaving the script stores it
    QTRY_COMPARE(pane->replaysPlayed(), played + 1);
    EXPECT_EQ(description(), QStringLiteral("Great hall, 5 coins"));
    // No move read location 3: the game stands as it stood.
    memo()->setPlainText(QStringLiteral("The end"));
    form->btnSaveLocClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(pane->replaysPlayed(), played + 1);
    EXPECT_EQ(game()->core().Quest.Locations[3].Description, "The end");
    choose(1);
    EXPECT_EQ(description(), QStringLiteral("The end"));

    // A change that takes the way away says which move broke and starts here.
    form->showPlace(1, 0);
    action(1)->setText(QString());
    form->btnSaveLocClick();
    QTRY_VERIFY(pane->status()->text().contains(QStringLiteral("Ход 1")));
    EXPECT_EQ(game()->core().CurLoc, 1);

    // F6 again hides the pane.
    form->findChild<QAction*>(QStringLiteral("NPlayPane"))->trigger();
    EXPECT_FALSE(form->playPanel()->isVisible());
}

TEST_F(PlayPaneTest, TheTableEditsTheGameAndStartStatesAreKeptBesideTheProject) {
    PlayPane* pane = openPane();
    ASSERT_NE(pane, nullptr);
    cell(1, 1)->setText(QStringLiteral("40"));  // Coins
    EXPECT_EQ(game()->core().Quest.ParamValue1, 40);
    choose(1);
    EXPECT_EQ(description(), QStringLiteral("Hall 45"));
    cell(3, 2)->setCheckState(Qt::Checked);  // holds parameter 3
    EXPECT_TRUE(game()->core().ParamHeld3);

    // Start from the table at location 3 with 7 coins, and keep that.
    cell(0, 1)->setText(QStringLiteral("3"));  // goes there at once
    EXPECT_EQ(game()->core().CurLoc, 3);
    cell(1, 1)->setText(QStringLiteral("7"));
    ASSERT_TRUE(pane->saveStartState(QStringLiteral("Перед концом")));
    const QString states = path(QStringLiteral("q.states"));
    EXPECT_TRUE(QFileInfo::exists(states));
    std::vector<NamedState> read;
    ASSERT_TRUE(loadStartStates(path(QStringLiteral("q.kti")).toStdString(), read, nullptr));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].nameUtf8, "Перед концом");
    EXPECT_EQ(read[0].state.location, 3);
    EXPECT_EQ(read[0].state.values[0], 7);

    pane->restart();
    EXPECT_EQ(game()->core().CurLoc, 1);
    cell(0, 1)->setText(QStringLiteral("2"));
    cell(1, 1)->setText(QStringLiteral("7"));
    pane->startFromTable();
    EXPECT_EQ(description(), QStringLiteral("Hall 7"));
    EXPECT_EQ(pane->session().moves().size(), 1u);

    // A value that is no number changes nothing and says so.
    cell(1, 1)->setText(QStringLiteral("много"));
    EXPECT_EQ(game()->core().Quest.ParamValue1, 7);
    EXPECT_TRUE(pane->status()->text().contains(QStringLiteral("не целое число")));

    pane->setMuted(true);
    EXPECT_TRUE(pane->findChild<QCheckBox*>(QStringLiteral("PaneMute"))->isChecked());
}

}  // namespace
}  // namespace kelto::creator
