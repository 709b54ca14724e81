/*
 * Checks that characters a quest cannot hold are kept out, both at the editors and at compile
 * time. The parameterised tests type or paste one such character into each kind of editor, then
 * look at the text left behind and at the last refusal message, which is shared state and is
 * cleared before each attempt. The two tests at the end deal with characters that arrive in a
 * project file instead: they must not block further typing, but compiling must stop and name the
 * place.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

#include "creator/param_form.h"
#include "creator_fixture.h"
#include "widgets/char_guard.h"

namespace kelto::creator {
namespace {

struct RefusedCase {
    const char* control;  // object name; "ep1" lives in the parameters dialog
    const char* character;
    bool reserved;  // else: Windows-1251 cannot hold it
};

// GoogleTest finds this by argument-dependent lookup and prints the control and character for a
// failed case instead of raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.control << " " << c.character; }

class RefusedCharacterTest : public CreatorWindowTest, public ::testing::WithParamInterface<RefusedCase> {
protected:
    // Looking up "ep1" opens the parameters dialog as a side effect, so each test calls this once
    // and keeps the pointer.
    QWidget* control() {
        const QString name = QLatin1String(GetParam().control);
        if (name == QLatin1String("ep1")) {
            form->N12Click();
            return form->parametersDialog()->findChild<QWidget*>(name);
        }
        return form->findChild<QWidget*>(name);
    }
    static QString textOf(QWidget* w) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
        if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->toPlainText();
        // Whatever is neither a line edit nor a plain text edit is taken to be the code editor,
        // without a check. A control of another class added to the table needs its own branch
        // above.
        return static_cast<CodeEditor*>(w)->text();
    }
    void checkRefusal() {
        const QString ch = QString::fromUtf8(GetParam().character);
        EXPECT_TRUE(widgets::lastRefusal().contains(ch)) << widgets::lastRefusal().toStdString();
        // The message must mention Windows-1251 exactly when the character isn't reserved: "ł"
        // needs the mention, "|" must not have it.
        EXPECT_EQ(widgets::lastRefusal().contains(QStringLiteral("Windows-1251")), !GetParam().reserved);
    }
};

TEST_P(RefusedCharacterTest, TypedCharacterIsRefusedWithTooltip) {
    form->N2Click();
    clickAction(1);
    QWidget* w = control();
    ASSERT_NE(w, nullptr);
    // A message left by an earlier case would otherwise satisfy checkRefusal even if nothing had
    // been refused now.
    widgets::clearLastRefusal();
    w->setFocus();
    QTest::keyClicks(w, QStringLiteral("ab"));
    // QTest::keyClicks knows Latin-1 only; a typed character is a key event with text.
    const QString ch = QString::fromUtf8(GetParam().character);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, ch);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, ch);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
    // Typing on after the refusal shows that the editor still accepts keys and that the refused
    // character left nothing between "b" and "c".
    QTest::keyClicks(w, QStringLiteral("c"));
    EXPECT_EQ(textOf(w), QStringLiteral("abc"));
    checkRefusal();
}

TEST_P(RefusedCharacterTest, PastedTextWithCharacterIsRefused) {
    form->N2Click();
    clickAction(1);
    QWidget* w = control();
    ASSERT_NE(w, nullptr);
    widgets::clearLastRefusal();
    w->setFocus();
    QTest::keyClicks(w, QStringLiteral("ab"));
    // The "x" is allowed by itself. Its absence afterwards shows that the paste is refused as a
    // whole, not stripped of the bad character.
    QGuiApplication::clipboard()->setText(QStringLiteral("x") + QString::fromUtf8(GetParam().character));
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(textOf(w), QStringLiteral("ab"));
    checkRefusal();
    // Clean text still pastes.
    QGuiApplication::clipboard()->setText(QStringLiteral("Жук"));
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(textOf(w), QStringLiteral("abЖук"));
}

INSTANTIATE_TEST_SUITE_P(Creator, RefusedCharacterTest,
                         ::testing::Values(RefusedCase{"Memo", "|", true}, RefusedCase{"Memo", "©", true},
                                           RefusedCase{"A1", "®", true}, RefusedCase{"A6", "☺", false},
                                           RefusedCase{"MemoCode", "|", true}, RefusedCase{"MemoCode", "ł", false},
                                           RefusedCase{"ep1", "©", true}, RefusedCase{"ep1", "中", false}),
                         [](const auto& info) {
                             // The index keeps the names unique, since a control occurs more than
                             // once: the first two cases become Memo_0 and Memo_1.
                             return std::string(info.param.control) + "_" + std::to_string(info.index);
                         });

TEST_F(CreatorWindowTest, CharacterAlreadyInOpenedTextDoesNotBlockTyping) {
    QuestModel q = QuestModel::newQuest();
    // Put into the model as a byte and saved, so the character reaches the editor by opening a
    // file, not by typing.
    q.Locations[1].ActionCaption1 = "a\xA9";  // "a©", as an older file may hold it
    ASSERT_TRUE(SaveProject(path(QStringLiteral("old.kti")).toStdString(), q, nullptr));
    ASSERT_TRUE(form->openProjectFile(path(QStringLiteral("old.kti"))));
    action(1)->setFocus();
    // Moves the cursor to the end without selecting, so "b" lands after the character and replaces
    // nothing.
    action(1)->end(false);
    QTest::keyClicks(action(1), QStringLiteral("b"));
    EXPECT_EQ(action(1)->text(), QStringLiteral("a©b"));
}

TEST_F(CreatorWindowTest, CompileRefusesReservedByteNamingLocationAndField) {
    QuestModel q = QuestModel::newQuest();
    q.LocCount = 2;
    // Three elements for two locations: element 0 is not a location, and location 2 sits at index
    // 2.
    q.Locations.resize(3);
    q.Locations[2].ActionCaption3 = "Take \xAE";
    ASSERT_TRUE(SaveProject(path(QStringLiteral("r.kti")).toStdString(), q, nullptr));
    ASSERT_TRUE(form->openProjectFile(path(QStringLiteral("r.kti"))));
    // Compared again below: the refusal has to come before a file name is asked for, so the count
    // must not move.
    const int dialogs = platform::FileDialog::shownCount();
    answerOk();
    form->N9Click();
    const QString msg = platform::MessageBox::lastText();
    EXPECT_TRUE(msg.contains(QStringLiteral("локация 2"))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QStringLiteral("название действия 3"))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QStringLiteral("®"))) << msg.toStdString();
    EXPECT_EQ(platform::FileDialog::shownCount(), dialogs);
    EXPECT_TRUE(form->ExeFileName().isEmpty());
}

}  // namespace
}  // namespace kelto::creator
