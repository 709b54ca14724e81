// "Карта квеста" wired to the main window: the menu opens it on the demo, a
// click on a box shows that location, a stored edit redraws the map.
#include <QAction>
#include <QGraphicsView>
#include <QSignalSpy>

#include "creator/quest_map.h"
#include "creator_fixture.h"

namespace kelto::creator {
namespace {

class QuestMapTest : public CreatorWindowTest {
protected:
    void SetUp() override {
        CreatorWindowTest::SetUp();
        ASSERT_TRUE(form->openProjectFile(QStringLiteral(KELTO_EXAMPLES_DIR "/demo.kti")));
    }
    QuestMap* openMap() {
        form->findChild<QAction*>(QStringLiteral("NQuestMap"))->trigger();
        QuestMap* map = form->questMap();
        EXPECT_NE(map, nullptr);
        if (map) waitForLayout(map);
        return map;
    }
    static void waitForLayout(QuestMap* map) { QTRY_VERIFY_WITH_TIMEOUT(!map->isLayingOut(), 20000); }
    static bool hasBrokenTarget(const QuestMap* map, std::int64_t target) {
        for (const QuestGraph::Node& node : map->graph().nodes)
            if (node.broken() && node.target == target) return true;
        return false;
    }
};

TEST_F(QuestMapTest, MenuDrawsTheDemoAndAClickShowsTheLocation) {
    QuestMap* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isVisible());
    EXPECT_EQ(map->windowTitle(), QStringLiteral("Карта квеста"));
    EXPECT_EQ(map->graph(), buildQuestGraph(quest()));
    ASSERT_GE(quest().LocCount, 3);
    // One drawn item per box and per arrow.
    EXPECT_EQ(map->view()->scene()->items().size(),
              static_cast<qsizetype>(map->graph().nodes.size() + map->graph().edges.size()));

    const std::optional<QPoint> third = map->locationPoint(3);
    ASSERT_TRUE(third);
    QTest::mouseClick(map->view()->viewport(), Qt::LeftButton, {}, *third);
    EXPECT_EQ(label(), QStringLiteral("ЛОКАЦИЯ № 3 / %1").arg(quest().LocCount));

    // A drag pans and picks nothing.
    const std::optional<QPoint> second = map->locationPoint(2);
    ASSERT_TRUE(second);
    QTest::mousePress(map->view()->viewport(), Qt::LeftButton, {}, *second);
    QTest::mouseMove(map->view()->viewport(), *second + QPoint(40, 40));
    QTest::mouseRelease(map->view()->viewport(), Qt::LeftButton, {}, *second + QPoint(40, 40));
    EXPECT_EQ(label(), QStringLiteral("ЛОКАЦИЯ № 3 / %1").arg(quest().LocCount));
}

TEST_F(QuestMapTest, StoredEditsRedrawTheMap) {
    QuestMap* map = openMap();
    ASSERT_NE(map, nullptr);
    const std::size_t edges = map->graph().edges.size();

    // A new script stored by leaving the editor draws its arrow to a missing target.
    clickAction(6);
    typeInto(action(6), QStringLiteral("Dalee"));
    typeInto(code(), QStringLiteral("goto(9999);"));
    form->btnSaveLocClick();
    form->MemoCodeExit();
    EXPECT_TRUE(map->isLayingOut());
    waitForLayout(map);
    EXPECT_TRUE(hasBrokenTarget(map, 9999));
    EXPECT_EQ(map->graph().edges.size(), edges + 1);

    // An added location is a box nothing leads to.
    click("btnAddLoc");
    waitForLayout(map);
    ASSERT_EQ(map->graph().nodes.size(), static_cast<std::size_t>(quest().LocCount) + 1);
    EXPECT_FALSE(map->graph().nodes[static_cast<std::size_t>(quest().LocCount) - 1].reached);

    // A stored script that leads nowhere changes no box or arrow: nothing is laid out again.
    form->showPlace(quest().LocCount, 5);
    typeInto(code(), QStringLiteral("AddText('x');"));
    form->MemoCodeExit();
    EXPECT_EQ(quest().Locations[static_cast<std::size_t>(quest().LocCount)].ActionCode5, "AddText('x');");
    EXPECT_FALSE(map->isLayingOut());
}

// Typing shows "*" in the caption on every key but stores nothing: the map
// must not rebuild the quest's graph per key, only when a store changes it.
TEST_F(QuestMapTest, TypingTellsTheMapNothingAndAStoreDoes) {
    clickAction(2);
    QSignalSpy stored(form.get(), &TForm1::questStored);
    typeInto(code(), QStringLiteral("goto(3);"));
    EXPECT_EQ(stored.count(), 0);
    form->MemoCodeExit();
    EXPECT_EQ(stored.count(), 1);
    form->MemoCodeExit();  // stores the same script: no change, no news
    EXPECT_EQ(stored.count(), 1);
}

}  // namespace
}  // namespace kelto::creator
