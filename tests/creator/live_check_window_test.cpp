// The live script check and "Запустить с этой локации", driven as an author
// would: typing, switching actions and locations, the shortcut.
#include <Qsci/qsciscintillabase.h>
#include <QMenuBar>
#include <QProcessEnvironment>

#include "creator_fixture.h"
#include "kelto/payload.h"
#include "kelto/read_file.h"

namespace kelto::creator {
namespace {

// Holds on to the window's check timer so that tests can stretch the pause to look at the state
// before a check, or cut it to nothing to get the result.
class LiveCheckWindowTest : public CreatorWindowTest {
protected:
    void SetUp() override {
        CreatorWindowTest::SetUp();
        timer = child<QTimer>("LiveCheckTimer");
        ASSERT_NE(timer, nullptr);
        ASSERT_TRUE(timer->isSingleShot());
        ASSERT_GT(timer->interval(), 0);  // typing waits for no compile
    }

    // The footer's whole message (its text is cut to its width).
    QString footerMessage() const { return child<QLabel>("MemoCodeFooter")->toolTip(); }
    // The underlined stretch of the script as [start, end) in bytes; {0, 0} when none.
    std::pair<long, long> squiggle() const {
        // Looks for the first byte where the error indicator is set and asks the editor where that
        // stretch ends. Positions count from the start of the document, not of the line.
        const int indicator = code()->markIndicator();
        const long length = code()->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        for (long pos = 0; pos < length; ++pos)
            if (code()->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, indicator, pos))
                return {pos, code()->SendScintilla(QsciScintillaBase::SCI_INDICATOREND, indicator, pos)};
        return {0, 0};
    }
    // Replaces the script by typing over the selection, so the editor goes through the same
    // changes as under an author's hands.
    void retype(const QString& text) {
        code()->selectAll();
        typeInto(code(), text);
    }
    // What the author sees once the pause after typing is over.
    void waitForCheck() {
        // Changing the interval of a running timer restarts it, so a pending check comes at the
        // next turn of the event loop. The interval stays 0 afterwards; a test that needs the
        // pause again has to set it.
        timer->setInterval(0);
        // Waits for both conditions, because a message from an earlier check may still fill the
        // footer while the next one is pending.
        QTRY_VERIFY(!footerMessage().isEmpty() && !timer->isActive());
    }

    QTimer* timer = nullptr;
};

TEST_F(LiveCheckWindowTest, ErrorIsUnderlinedAnnotatedAndNamedInTheFooterAfterAPause) {
    ASSERT_TRUE(form->openProjectFile(QStringLiteral(KELTO_EXAMPLES_DIR "/demo.kti")));
    clickAction(3);
    waitForCheck();
    // Long enough for the checks made right after typing to run before the timer fires.
    timer->setInterval(400);
    retype(QStringLiteral("AddText('a');"));
    QTest::keyClick(code(), Qt::Key_Return);
    typeInto(code(), QStringLiteral("goto(5"));
    // Typing only started the pause; the old finding still stands.
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(code()->annotation(1), QString());

    waitForCheck();
    // The compiler's place is 2:7, just behind "goto(5" where the bracket is wanted; the underline
    // goes to the 5 before it.
    EXPECT_EQ(footerMessage(), QStringLiteral("Ошибка (2:7): ожидается \")\" (\")\" expected)"));
    EXPECT_TRUE(child<QLabel>("MemoCodeFooter")->text().contains(QStringLiteral("Ошибка")));
    EXPECT_EQ(code()->annotation(1), QStringLiteral("Ошибка: ожидается \")\" (\")\" expected)"));
    EXPECT_EQ(code()->annotation(0), QString());
    const long lineStart = code()->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 1);
    EXPECT_EQ(squiggle(), std::make_pair(lineStart + 5, lineStart + 6));  // the 5
    EXPECT_FALSE(timer->isActive());  // showing the mark is no edit that would check again
    EXPECT_FALSE(quest().Locations[1].ActionCode3 == "AddText('a');\r\ngoto(5");  // checking stores nothing

    // Completes the line to "goto(5);". The wait is for the new text itself, since the footer
    // already holds the old error.
    typeInto(code(), QStringLiteral(");"));
    timer->setInterval(0);
    QTRY_COMPARE(footerMessage(), QStringLiteral("Скрипт без ошибок"));
    EXPECT_EQ(code()->annotation(1), QString());
    EXPECT_EQ(squiggle(), std::make_pair(0L, 0L));
}

// Names such as rand and tokens such as _time_ are no part of the script language itself, so the
// check has to know them or it would flag a working script.
TEST_F(LiveCheckWindowTest, HostFunctionsAndParameterTokensCompileAsInThePlayer) {
    form->NewQuest();
    clickAction(1);
    retype(QStringLiteral("if _p1_ > 0 then goto(_time_) else AddText(_param2_ + IntToStr(rand(3)));"));
    waitForCheck();
    EXPECT_EQ(footerMessage(), QStringLiteral("Скрипт без ошибок"));
}

// The other scripts are written straight into the model, so the checks that follow are caused by
// switching and not by typing. After each switch the old finding must be gone at once, and the
// shown script then gets its own check.
TEST_F(LiveCheckWindowTest, SwitchingActionOrLocationClearsAndChecksTheShownScript) {
    ASSERT_TRUE(form->openProjectFile(writeQuest(QStringLiteral("q.kti"), 2)));
    quest().Locations[1].ActionCode2 = "goto(2);";
    quest().Locations[2].ActionCode1 = "goto(;";
    clickAction(1);
    retype(QStringLiteral("goto(5"));
    waitForCheck();
    ASSERT_EQ(code()->annotation(0), QStringLiteral("Ошибка: ожидается \")\" (\")\" expected)"));

    clickAction(2);
    EXPECT_EQ(code()->annotation(0), QString());
    EXPECT_EQ(squiggle(), std::make_pair(0L, 0L));
    EXPECT_EQ(footerMessage(), QString());
    QTRY_COMPARE(footerMessage(), QStringLiteral("Скрипт без ошибок"));

    form->showPlace(2, 1);
    EXPECT_EQ(footerMessage(), QString());
    waitForCheck();
    EXPECT_TRUE(footerMessage().startsWith(QStringLiteral("Ошибка (1:6)"))) << footerMessage().toStdString();
    // The same place in two counts: the footer's 1:6 counts from 1, while the underline covers
    // byte 5 up to 6.
    EXPECT_EQ(squiggle(), std::make_pair(5L, 6L));  // the ";" where a value was wanted
}

// Replaces the start of a program by a recorder, so nothing is run: a test sees which file, folder
// and start location would have been used.
class PlayHereTest : public CreatorWindowTest {
protected:
    struct Start {
        QString program, folder, location;
    };

    void SetUp() override {
        CreatorWindowTest::SetUp();
        stub = standInStub();
        // The stub lies behind 3000 filler bytes and is followed by a zero, so it has to be cut
        // out of the carrier; a compiled quest then begins with it at byte 0.
        writeCarrier(std::string(3000, 'C') + stub + '\0');
        // The start location travels in the environment of the new process as text. startResult is
        // read at the time of the call, so a test can set it after SetUp.
        form->setQuestStarter([this](const QString& program, const QString& folder, const QProcessEnvironment& env) {
            starts.push_back({program, folder, env.value(QStringLiteral("KELTO_START_LOCATION"))});
            return startResult;
        });
    }

    std::string stub;
    std::vector<Start> starts;
    bool startResult = true;
};

// Covers the path from the key press to the file: what is typed but not stored must get into the
// compiled quest, and the location shown is where it starts.
TEST_F(PlayHereTest, ShortcutCompilesTheEditedQuestAndStartsItAtTheShownLocation) {
    const QString project = writeQuest(QStringLiteral("castle.kti"), 3);
    ASSERT_TRUE(form->openProjectFile(project));
    quest().ParamName1 = "Gold";
    quest().ParamValue1 = 42;  // as the parameters dialog stores it
    form->showPlace(2, 1);
    typeInto(code(), QStringLiteral("goto(3);"));  // not yet stored

    QTest::keyClick(code(), Qt::Key_F10, Qt::ControlModifier);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].location, QStringLiteral("2"));
    // The working folder is that of the project, wherever the temporary program itself was
    // written.
    EXPECT_EQ(starts[0].folder, QFileInfo(project).absolutePath());  // pictures and sounds lie there
    EXPECT_EQ(QFileInfo(starts[0].program).completeBaseName(), QStringLiteral("castle"));
    EXPECT_TRUE(form->ExeFileName().isEmpty());  // the author's own compiled file is not this one

    std::string bytes, error;
    ASSERT_TRUE(readWholeFile(starts[0].program.toStdString(), bytes, &error)) << error;
    EXPECT_TRUE(QFileInfo(starts[0].program).isExecutable());
    // Makes sure something follows the stub before the rest is cut off and parsed as the quest's
    // data.
    ASSERT_GT(bytes.size(), stub.size());
    EXPECT_EQ(bytes.compare(0, stub.size(), stub), 0);
    const PayloadResult parsed = ParsePayload(std::string_view(bytes).substr(stub.size()));
    ASSERT_EQ(parsed.status, PayloadResult::Status::Ok) << parsed.errorUtf8;
    // The whole quest survives the trip through the file, including the parameter set directly in
    // the model and the script typed last.
    EXPECT_EQ(parsed.quest, quest());
    EXPECT_EQ(parsed.quest.ParamValue1, 42);
    EXPECT_EQ(parsed.quest.Locations[2].ActionCode1, "goto(3);");

    // The next run gets a file of its own; the last one's goes.
    form->showPlace(3, 0);
    // The second run starts at location 3, and its file must exist while that of the first run is
    // removed.
    ASSERT_TRUE(form->PlayFromHere());
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].location, QStringLiteral("3"));
    EXPECT_FALSE(QFileInfo::exists(starts[0].program));
    EXPECT_TRUE(QFileInfo::exists(starts[1].program));
}

// The quest has one location, so goto(7) is an error. Answering No stops before the starter is
// called, which is why starts is still empty.
TEST_F(PlayHereTest, ErrorsAskFirstAndAFailedStartIsReported) {
    form->NewQuest();
    quest().Locations[1].ActionCaption1 = "Go";
    quest().Locations[1].ActionCode1 = "goto(7);";
    platform::MessageBox::setNextAnswer(platform::MessageBox::No);  // "В квесте есть ошибки: 1. ..."
    EXPECT_FALSE(form->PlayFromHere());
    EXPECT_TRUE(platform::MessageBox::lastText().startsWith(QStringLiteral("В квесте есть ошибки: 1.")));
    EXPECT_TRUE(starts.empty());

    quest().Locations[1].ActionCode1 = "goto(1);";
    // The recorder notes the call before it returns false, so the failed start is still counted as
    // one.
    startResult = false;
    answerOk();
    EXPECT_FALSE(form->PlayFromHere());
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].location, QStringLiteral("1"));
    EXPECT_EQ(platform::MessageBox::lastText(), QStringLiteral("Не удалось запустить квест «Quest1»."));
}

}  // namespace
}  // namespace kelto::creator
