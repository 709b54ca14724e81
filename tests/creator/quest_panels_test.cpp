// The problems panel, the search and "who leads here", driven as an author
// would: shortcuts, double-clicks, the list's context menu.
#include <QDockWidget>
#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>
#include <QTreeWidget>

#include "creator_fixture.h"

namespace kelto::creator {
namespace {

// Every test starts with the demo quest open. The helpers below put errors in it, find their rows
// in the list and click as a user would.
class QuestPanelsTest : public CreatorWindowTest {
protected:
    void SetUp() override {
        CreatorWindowTest::SetUp();
        ASSERT_TRUE(form->openProjectFile(QStringLiteral(KELTO_EXAMPLES_DIR "/demo.kti")));
    }

    // Two errors: a target past the last location, stored; a script still being typed.
    void plantTwoErrors() {
        // Written straight into the model, so it never passes through the editor. Index 2 is
        // location 2: locations count from 1 here.
        quest().Locations[2].ActionCode1 = "goto(9999);";
        clickAction(3);
        // The selection makes the typed script replace whatever action 3 already held; otherwise
        // the new text would be inserted among the old.
        code()->selectAll();
        typeInto(code(), QStringLiteral("goto(5"));
    }

    // Finds the first row marked as an error for this location and action by comparing the
    // displayed text of columns 0 to 2. A missing row gives nullptr, so callers assert before they
    // use the result.
    QTreeWidgetItem* problemAt(int location, int action) const {
        auto* list = child<QTreeWidget>("ProblemsList");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list->topLevelItem(i);
            if (item->text(0) == QStringLiteral("Ошибка") && item->text(1) == QString::number(location) &&
                item->text(2) == QString::number(action))
                return item;
        }
        return nullptr;
    }

    template <class View>
    void doubleClick(View* view, const QModelIndex& index) {
        // Item views get their mouse events through the viewport, and visualRect is in viewport
        // coordinates, so the centre can be used as it is. The view isn't scrolled first: the row
        // has to be in sight already.
        const QPoint at = view->visualRect(index).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }

    // Line and index both count from 0, unlike the position shown in the problems list.
    std::pair<int, int> caret() const {
        int line = -1, index = -1;
        code()->getCursorPosition(&line, &index);
        return {line, index};
    }
};

TEST_F(QuestPanelsTest, CheckListsThePlantedErrorsAndDoubleClickGoesThere) {
    EXPECT_FALSE(form->problemsPanel()->isVisible());
    plantTwoErrors();
    // The shortcut goes to the code editor while it still holds the unfinished script, so the
    // check has to work from there.
    QTest::keyClick(code(), Qt::Key_F9, Qt::ControlModifier);
    ASSERT_TRUE(form->problemsPanel()->isVisible());
    EXPECT_EQ(quest().Locations[1].ActionCode3, "goto(5");  // the editor was stored first

    QTreeWidgetItem* unfinished = problemAt(1, 3);
    QTreeWidgetItem* broken = problemAt(2, 1);
    ASSERT_NE(unfinished, nullptr);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(unfinished->text(3), QStringLiteral("1:7"));
    EXPECT_TRUE(broken->text(4).contains(QStringLiteral("9999"))) << broken->text(4).toStdString();

    auto* list = child<QTreeWidget>("ProblemsList");
    // This row is for another location and another action than the one being edited, so going
    // there must change the location, the action caption and the script shown.
    doubleClick(list, list->indexFromItem(broken));
    EXPECT_EQ(form->document().current, 2);
    EXPECT_EQ(child<QLabel>("lblCode")->text(), QStringLiteral("Код для действия 1"));
    EXPECT_EQ(code()->text(), QStringLiteral("goto(9999);"));

    // Going back also shows that the half-typed script survived the trip to location 2.
    doubleClick(list, list->indexFromItem(unfinished));
    EXPECT_EQ(form->document().current, 1);
    EXPECT_EQ(code()->text(), QStringLiteral("goto(5"));
    EXPECT_EQ(caret(), std::make_pair(0, 6));
}

TEST_F(QuestPanelsTest, CompileWithErrorsAsksFirst) {
    // The carrier is in place before either call, because the second Compile has to get as far as
    // a written file.
    writeCarrier(std::string(5000, 'B') + standInStub() + '\0');
    plantTwoErrors();
    const QString target = path(QStringLiteral("quest.exe"));

    platform::MessageBox::setNextAnswer(platform::MessageBox::No);
    // A file name is supplied for the refused run too. If Compile went on despite No, it would
    // have somewhere to write and the check for a missing file would catch it.
    platform::FileDialog::setNextFileName(target);
    EXPECT_FALSE(form->Compile());
    // The 2 covers both planted errors, including the one that only the editor held, and shows
    // that the demo adds none of its own.
    EXPECT_EQ(platform::MessageBox::lastText(), QStringLiteral("В квесте есть ошибки: 2. Компилировать всё равно?"));
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(form->problemsPanel()->isVisible());

    platform::MessageBox::setNextAnswer(platform::MessageBox::Yes);
    platform::FileDialog::setNextFileName(target);
    EXPECT_TRUE(form->Compile());
    EXPECT_TRUE(QFileInfo::exists(target));
}

TEST_F(QuestPanelsTest, CtrlFFindsEveryHitAndEnterGoesToIt) {
    // A word of the last location's description, typed in capitals.
    const int last = quest().LocCount;
    // The word is cut from the quest at its first space, so the test doesn't depend on the demo's
    // wording. An empty word would make the search meaningless, hence the assertion that follows.
    const QString word = platform::toQString(quest().Locations[static_cast<std::size_t>(last)].Description)
                             .section(QLatin1Char(' '), 0, 0);
    ASSERT_FALSE(word.isEmpty());
    const std::vector<TextHit> fields = findText(quest(), cp(word));
    // The list holds every occurrence, not every field.
    const std::vector<TextMatch> expected = findMatches(quest(), cp(word), {});
    // A field can hold the word more than once, so there are at least as many matches as fields.
    ASSERT_GE(expected.size(), fields.size());

    QTest::keyClick(code(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(form->searchPanel()->isVisible());
    auto* edit = child<QLineEdit>("SearchEdit");
    EXPECT_TRUE(edit->hasFocus());
    // The expected matches were computed from the word as written. Equal counts for the capitals
    // therefore show that the search ignores case.
    typeInto(edit, word.toUpper());
    QTest::keyClick(edit, Qt::Key_Return);

    auto* found = child<QListWidget>("FoundList");
    ASSERT_EQ(found->count(), static_cast<int>(expected.size()));
    EXPECT_TRUE(std::find(fields.begin(), fields.end(), TextHit{last, TextHit::Field::Description, 0}) != fields.end());
    EXPECT_EQ(child<QLabel>("SearchTitle")->text(),
              QStringLiteral("«%1»: совпадений %2").arg(word.toUpper()).arg(expected.size()));
    // The first Enter both fills the list and goes to its first match.
    EXPECT_EQ(form->document().current, expected.front().place.location);

    // Enter again goes on to the next hit; a double-click to any.
    if (expected.size() > 1) {
        // Needs a second match; with a single one there would be no row 1 to move to.
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(found->currentRow(), 1);
        EXPECT_EQ(form->document().current, expected[1].place.location);
    }
    doubleClick(found, found->model()->index(found->count() - 1, 0));
    EXPECT_EQ(form->document().current, expected.back().place.location);
}

TEST_F(QuestPanelsTest, ListMenuShowsWhoLeadsHereAndHoverShowsTheFirstLine) {
    auto* list = child<QListWidget>("ListBox");
    const std::vector<ScriptLead> leads = whoLeadsTo(quest(), 2);
    ASSERT_FALSE(leads.empty());

    // Row 1 is location 2, the one whose leads were computed above: rows count from 0, locations
    // from 1.
    const QPoint at = list->visualItemRect(list->item(1)).center();
    // Queued before the event is sent, because a menu that runs its own event loop holds sendEvent
    // until it closes. The timer then fires while the menu is up, picks the entry and closes it.
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        auto* leadsHere = menu->findChild<QAction*>(QStringLiteral("WhoLeadsHere"));
        ASSERT_NE(leadsHere, nullptr);
        EXPECT_EQ(leadsHere->text(), QStringLiteral("Кто ведёт сюда"));
        leadsHere->trigger();
        menu->close();
    });
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &menuEvent);

    auto* found = child<QListWidget>("FoundList");
    ASSERT_TRUE(form->searchPanel()->isVisible());
    ASSERT_EQ(found->count(), static_cast<int>(leads.size()));
    // A lead names a location and an action, so the double-click must open that location and put
    // that action's script in the editor.
    doubleClick(found, found->model()->index(0, 0));
    EXPECT_EQ(form->document().current, leads[0].location);
    EXPECT_EQ(code()->text(),
              platform::toWidgetText(
                  quest().Locations[static_cast<std::size_t>(leads[0].location)].actionCode(leads[0].action)));

    const std::string& description = quest().Locations[3].Description;
    // The first line ends at the first CR. Without one, find returns npos and substr takes the
    // whole description.
    const QString firstLine = platform::toQString(description.substr(0, description.find('\r'))).trimmed();
    const QPoint third = list->visualItemRect(list->item(2)).center();
    // The tooltip event is built by hand, so the test need not wait for the hover delay. Row 2 is
    // location 3, whose description was read above.
    QHelpEvent hover(QEvent::ToolTip, third, list->viewport()->mapToGlobal(third));
    QApplication::sendEvent(list->viewport(), &hover);
    EXPECT_EQ(QToolTip::text(), firstLine);
}

}  // namespace
}  // namespace kelto::creator
