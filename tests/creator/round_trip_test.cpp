#include "creator/param_form.h"
#include "creator_fixture.h"

namespace kelto::creator {
namespace {

// All 256 bytes in order: NUL, a lone LF and a lone CR among them.
std::string everyByte() {
    std::string s;
    for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
    return s;
}

// Every character an author can type or paste: all bytes but NUL, a line
// break only as the pair CR LF.
std::string everyCharacter() {
    std::string s;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n') s += static_cast<char>(b);
    return s + "\r\nend";
}

// Each editor by its object name; "ep1" is the first parameter name.
class RoundTripTest : public CreatorWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    std::string name() const { return GetParam(); }
    std::string& field() {
        if (name() == "Memo") return quest().Locations[1].Description;
        if (name() == "A1") return quest().Locations[1].ActionCaption1;
        if (name() == "MemoCode") return quest().Locations[1].ActionCode1;
        return quest().ParamName1;
    }
    void show() {
        if (name() == "ep1")
            form->N12Click();
        else
            form->DisplayLocation();
    }
    QWidget* editor() const {
        if (name() == "ep1") return form->parametersDialog()->findChild<QWidget*>(QStringLiteral("ep1"));
        return child<QWidget>(GetParam());
    }
    // Stores the way an author's work is stored: moving away and back, or OK.
    void store() {
        if (name() == "ep1") {
            form->parametersDialog()->btnOKClick();
            return;
        }
        click("btnRight");
        click("btnLeft");
    }
    void typeAtEnd(const QString& text) {
        QWidget* w = editor();
        w->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(w)) line->end(false);
        if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) plain->moveCursor(QTextCursor::End);
        if (auto* code = qobject_cast<CodeEditor*>(w)) code->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        QTest::keyClicks(w, text);
    }
};

TEST_P(RoundTripTest, EveryCharacterComesBackByteForByte) {
    form->N2Click();
    click("btnAddLoc");
    clickAction(1);

    // Untouched, even bytes no editor could hold come back as they were.
    field() = everyByte();
    show();
    store();
    EXPECT_EQ(field(), everyByte());

    // Typed at, the editor gives back every character it was given.
    field() = everyCharacter();
    show();
    typeAtEnd(QStringLiteral("x"));
    store();
    EXPECT_EQ(field(), everyCharacter() + "x");
}

INSTANTIATE_TEST_SUITE_P(Creator, RoundTripTest, ::testing::Values("Memo", "A1", "MemoCode", "ep1"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace kelto::creator
