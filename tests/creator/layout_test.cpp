/*
 * Pins the look of the creator's window: the position and size of its controls, and the order,
 * texts and shortcuts of its menus. Widgets are fetched by object name, so renaming one breaks
 * these tests as much as moving it. The menus are flattened into one list and compared as a whole,
 * which makes a moved or added command show up too.
 */
#include <QMenu>
#include <QMenuBar>

#include "creator_fixture.h"

namespace kelto::creator {
namespace {

TEST_F(CreatorWindowTest, ControlsSitWhereAuthorsExpectThem) {
    struct Place {
        const char* name;
        QRect rect;  // in the parent's coordinates
    };
    // Each rectangle is left, top, width and height: btnLeft starts at 8 and is 33 wide, so it
    // ends at 41 and leaves 7 pixels before btnRight at 48.
    const Place places[] = {
        {"GroupBox1", {8, 0, 305, 161}},   {"ListBox", {8, 16, 289, 97}},     {"btnLeft", {8, 120, 33, 25}},
        {"btnRight", {48, 120, 33, 25}},   {"btnDelLoc", {112, 120, 89, 25}}, {"btnAddLoc", {208, 120, 89, 25}},
        {"GroupBox2", {328, 0, 337, 161}}, {"Memo", {16, 16, 305, 137}},      {"Panel2", {680, 8, 49, 153}},
        {"Panel1", {736, 8, 49, 153}},     {"MainBox", {8, 192, 777, 265}},   {"A1", {8, 24, 369, 19}},
        {"A6", {8, 224, 369, 19}},         {"btnSaveLoc", {8, 464, 777, 25}}, {"Panel3", {184, 192, 401, 105}},
        {"PBar", {8, 48, 385, 33}},
    };
    // A missing widget ends the test here, before its geometry is read through a null pointer.
    for (const Place& p : places) {
        QWidget* w = child<QWidget>(p.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), p.rect) << p.name;
    }
    // These act as buttons, which the pointing hand and a tooltip have to tell the author.
    for (const char* name : {"Image2", "Image1", "Image3", "imgExit", "imgSave", "imgLoad"}) {
        QWidget* w = child<QWidget>(name);
        EXPECT_EQ(w->size(), QSize(33, 33)) << name;
        EXPECT_EQ(w->cursor().shape(), Qt::PointingHandCursor) << name;
        EXPECT_FALSE(w->toolTip().isEmpty()) << name;
    }
    EXPECT_EQ(child<QWidget>("lblLoc")->pos(), QPoint(8, 168));
    EXPECT_EQ(child<QWidget>("lblCode")->pos(), QPoint(392, 0));
    EXPECT_EQ(form->centralWidget()->size(), QSize(794, 463));
    // The panel has its place in the table above but is hidden until needed.
    EXPECT_FALSE(child<QWidget>("Panel3")->isVisible());
}

// A menu title stands alone, while a command is its text, a tab and its shortcut. A line ending in
// a tab is therefore a command without a shortcut.
TEST_F(CreatorWindowTest, MenusHoldTheCommandsWithShortcutsAndSeparators) {
    // "-" stands for a separator.
    const QStringList expected = {
        "Файл",
        "Новый\tCtrl+N",
        "Открыть\tCtrl+O",
        "-",
        "Сохранить\tCtrl+S",
        "Сохранить как...\tCtrl+Shift+S",
        "-",
        "Выход\tCtrl+E",
        "Правка",
        "Отменить\tCtrl+Z",
        "Повторить\tCtrl+Shift+Z",
        "-",
        "Вырезать\tCtrl+X",
        "Копировать\tCtrl+C",
        "Вставить\tCtrl+V",
        "-",
        "Найти\tCtrl+F",
        "Найти и заменить\tCtrl+H",
        "Квест",
        "Компилировать\tF7",
        "Скомпилировать и Запустить\tF5",
        "Проверить квест	Ctrl+F9",
        "Запустить с этой локации	Ctrl+F10",
        "Найти	Ctrl+F",
        "Карта квеста	Ctrl+M",
        "Опубликовать для браузера…\t",
        "-",
        "Параметры	Ctrl+P",
        "Вид",
        "Игра рядом\tF6",
        "Помощь",
        "Авторы\tCtrl+A",
        "Справка\tF1",
        // Added beside the original menus: the interface language.
        "Язык интерфейса / Interface language",
        "Русский\t",
        "English\t",
    };
    // Walks the menu bar in display order and writes the same notation as the expected list.
    QStringList actual;
    for (QAction* top : form->menuBar()->actions()) {
        actual << top->text();
        for (QAction* a : top->menu()->actions()) {
            if (a->isSeparator()) {
                actual << QStringLiteral("-");
                continue;
            }
            // Portable text spells shortcuts as "Ctrl+S" on each platform, where the native form
            // could differ.
            actual << a->text() + QLatin1Char('\t') + a->shortcut().toString(QKeySequence::PortableText);
            EXPECT_TRUE(a->isEnabled());
        }
    }
    EXPECT_EQ(actual, expected);
}

}  // namespace
}  // namespace kelto::creator
