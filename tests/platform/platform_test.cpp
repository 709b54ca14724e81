/*
 * Checks the layer between the programs and the desktop: quest text encoding, local file names,
 * dialogs with preset answers, the start-up signal, command line handling and file type
 * registration. The command line and path quoting tests run from tables of cases, each case giving
 * the input and the exact result. Dialogs are answered in advance, so nothing waits for a person,
 * and registration is pointed at a temporary home through environment variables. The main function
 * stands in the middle; tests below it run as well, because they register themselves before main
 * starts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "platform/bootstrap.h"
#include "platform/file_association.h"
#include "platform/file_dialog.h"
#include "platform/input_box.h"
#include "platform/message_box.h"
#include "platform/startup.h"
#include "platform/text_codec.h"

namespace kelto::platform {
namespace {

TEST(TextCodecTest, QuestTextsRoundTripThroughQString) {
    // One CP1251 byte per character: \xcf is П, \xa8 is Ё and \x97 is the long dash. Going back
    // must give the very same bytes, or saving a quest would alter it.
    const std::string bytes = "\xcf\xf0\xe8\xe2\xe5\xf2, \xa8\xb8 \xb9 \xab\x97\xbb";
    EXPECT_EQ(toQString(bytes), QStringLiteral("Привет, Ёё № «—»"));
    EXPECT_EQ(fromQString(toQString(bytes)), bytes);
}

TEST(TextCodecTest, RefusesReservedAndUnstorableCharacters) {
    // A null result means that every character is accepted; otherwise the first refused one is
    // returned, ready to be shown.
    EXPECT_TRUE(firstRefusedCharacter(QStringLiteral("Обычный текст — «так» №1")).isNull());
    EXPECT_EQ(firstRefusedCharacter(QStringLiteral("a|b")), QStringLiteral("|"));
    // CP1251 does have © and ®, so they are refused as reserved, just like the bar, and not
    // because they cannot be stored.
    EXPECT_EQ(firstRefusedCharacter(QStringLiteral("x © y")), QStringLiteral("©"));
    EXPECT_EQ(firstRefusedCharacter(QStringLiteral("®")), QStringLiteral("®"));
    EXPECT_EQ(firstRefusedCharacter(QStringLiteral("ok 中")), QStringLiteral("中"));
    // This character takes two UTF-16 units. Both must come back together, as half of the pair is
    // not a character.
    EXPECT_EQ(firstRefusedCharacter(QString::fromUtf8("😀")), QString::fromUtf8("😀"));
}

TEST(TextCodecTest, WindowsFolderSeparatorsFindTheLocalFile) {
    // The process number keeps two runs at the same time out of each other's folder.
    const QString dir = QDir::tempPath() + QStringLiteral("/kelto_codec_%1").arg(QCoreApplication::applicationPid());
    QDir().mkpath(dir + QStringLiteral("/pics"));
    // Creates an empty file; the temporary QFile closes it at the end of the statement.
    QFile(dir + QStringLiteral("/pics/дом.jpg")).open(QIODevice::WriteOnly);
    const std::string base = fromQString(dir);
    // The name arrives as CP1251 bytes with backslashes and has to become a Unicode path with
    // slashes; \xe4\xee\xec is дом.
    EXPECT_EQ(localFileName(base + "\\pics\\\xe4\xee\xec.jpg"), dir + QStringLiteral("/pics/дом.jpg"));
    EXPECT_EQ(localFileName(base + "/pics/\xe4\xee\xec.jpg"), dir + QStringLiteral("/pics/дом.jpg"));
    // A missing file keeps its name as written, for the error message.
    EXPECT_EQ(localFileName("no\\such.jpg"), QStringLiteral("no\\such.jpg"));
    QDir(dir).removeRecursively();
}

TEST(DialogHooksTest, PresetAnswersReplaceTheBoxesOnce) {
    // An answer is set before every call and used up by it, so the box returns at once instead of
    // waiting for a click.
    MessageBox::setNextAnswer(MessageBox::No);
    EXPECT_FALSE(MessageBox::question(nullptr, "t", "Sure?"));
    EXPECT_EQ(MessageBox::lastText(), "Sure?");
    MessageBox::setNextAnswer(MessageBox::Yes);
    EXPECT_TRUE(MessageBox::question(nullptr, "t", "Sure?"));

    InputBox::setNextAnswer(QStringLiteral("42"));
    EXPECT_EQ(InputBox::getText(nullptr, "t", "p"), QStringLiteral("42"));
    // No value at all is a different answer from an empty string, so callers can tell the two
    // apart.
    InputBox::setNextAnswer(std::nullopt);
    EXPECT_EQ(InputBox::getText(nullptr, "t", "p"), std::nullopt);

    FileDialog::setNextFileName(QString());
    EXPECT_TRUE(FileDialog::getOpenFileName(nullptr, "t", "/tmp", "*.kti").isEmpty());
    FileDialog::setNextFileName("/tmp/a.kti");
    EXPECT_EQ(FileDialog::getSaveFileName(nullptr, "t", "/tmp", "*.kti", "kti"), "/tmp/a.kti");
}

// The start-up benchmarks stop their clock at "shown", so it must come once
// a person could see the window: after its first paint, not merely after it
// was asked to appear.
TEST(StartupTest, SaysShownOnlyAfterTheFirstPaint) {
    // Counts its own paint events. At this point show has only asked for the window, and the first
    // paint comes once the event loop runs.
    struct Window : QWidget {
        int paints = 0;
        void paintEvent(QPaintEvent*) override { ++paints; }
    } window;
    window.resize(200, 100);
    window.show();
    // Set around this one call, so the request has to be noticed during the call and nothing later
    // in the process sees it.
    qputenv("KELTO_QUIT_WHEN_SHOWN", "1");
    quitWhenShownIfTimed();
    qunsetenv("KELTO_QUIT_WHEN_SHOWN");
    // Ends the loop after 20 seconds if the signal never comes, so the test fails instead of
    // hanging. The flag tells which of the two ended the loop.
    QTimer giveUp;
    bool gaveUp = false;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&gaveUp] {
        gaveUp = true;
        QCoreApplication::quit();
    });
    giveUp.start(20000);
    QCoreApplication::exec();
    EXPECT_FALSE(gaveUp);
    // Had the loop been ended as soon as the window was asked for, this count could still be 0.
    EXPECT_GE(window.paints, 1);
}

}  // namespace
}  // namespace kelto::platform

int main(int argc, char** argv) {
    // The boxes are real widgets; without a display they live offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Built first because the tests create widgets, which need an application. It takes Qt's own
    // options out of argc and argv and leaves the rest to the test framework.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

namespace kelto::platform {
namespace {

// One command line with its expected outcome. An exitCode without a value means that the program
// carries on with the files; with a value it ends with that code. The name becomes part of the
// test's name, so it has to be unique.
struct CommandLineCase {
    const char* name;
    std::vector<const char*> arguments;
    std::optional<int> exitCode;
    QStringList files;
    const char* firstErrorLine;  // empty: nothing on standard error
};

// Adds nothing of its own; it only ties the case type to the tests.
class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

// Qt's own options are gone by now: what is left is ours, and a wrong one
// ends the program with one line saying what is wrong and the usage line.
TEST_P(CommandLineTest, NamesTheFileOrEndsWithTheUsage) {
    const ProgramInfo program{"kelto-test", "Kelto Test", "Tests.", "FILE.kti", "The project."};
    QStringList arguments{QStringLiteral("kelto-test")};
    for (const char* a : GetParam().arguments) arguments << QString::fromUtf8(a);
    QStringList files;
    ::testing::internal::CaptureStderr();
    const std::optional<int> code = readCommandLine(program, arguments, &files);
    const std::string error = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, GetParam().exitCode);
    // The file list matters only when the program goes on, so it is not compared after an error.
    if (!code) {
        EXPECT_EQ(files, GetParam().files);
    }
    const std::string expected = GetParam().firstErrorLine;
    if (expected.empty()) {
        EXPECT_EQ(error, "");
    } else {
        // The whole output is compared, so any extra line fails too. For "-x" it is "kelto-test:
        // Unknown option 'x'." followed by the usage line.
        EXPECT_EQ(error, expected + "\nUsage: kelto-test [options] [FILE.kti]\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(
        CommandLineCase{"Nothing", {}, std::nullopt, {}, ""},
        CommandLineCase{"OneFile", {"quest.kti"}, std::nullopt, {QStringLiteral("quest.kti")}, ""},
        CommandLineCase{"FileAfterDashes", {"--", "-odd.kti"}, std::nullopt, {QStringLiteral("-odd.kti")}, ""},
        CommandLineCase{"UnknownLongOption", {"--bogus"}, 2, {}, "kelto-test: Unknown option 'bogus'."},
        CommandLineCase{"UnknownShortOption", {"-x", "quest.kti"}, 2, {}, "kelto-test: Unknown option 'x'."},
        CommandLineCase{"TwoFiles", {"a.kti", "b.kti"}, 2, {}, "kelto-test: one file at most, not 2"}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

// The function takes the raw argc and argv. It returns 0 as the exit code once it has answered,
// and no value when the program should go on starting.
TEST(CommandLineTest, HelpAndVersionAreAnsweredWithoutAnApplication) {
    const ProgramInfo program{"kelto-test", "Kelto Test", "Tests.", "FILE.kti", "The project."};
    // The option is found even after a file name, and the file is then not looked at.
    const char* const version[] = {"kelto-test", "quest.kti", "--version"};
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(answerHelpOrVersion(3, version, program), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "kelto-test " KELTO_VERSION "\n");
    const char* const help[] = {"kelto-test", "-h"};
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(answerHelpOrVersion(2, help, program), 0);
    const std::string text = ::testing::internal::GetCapturedStdout();
    // A search backwards from position 0 can only match at the very start, so this checks how the
    // text begins and leaves the option list free to change.
    EXPECT_EQ(text.rfind("Usage: kelto-test [options] [FILE.kti]\nTests.\n", 0), 0u) << text;
    // After "--" every word is a file, even one that looks like an option.
    const char* const file[] = {"kelto-test", "--", "--help"};
    EXPECT_EQ(answerHelpOrVersion(3, file, program), std::nullopt);
}

// A program path and the Exec value expected for it, both in UTF-8.
struct ExecCase {
    const char* program;
    const char* exec;
};

class DesktopExecTest : public ::testing::TestWithParam<ExecCase> {};

// Inside quotes " ` $ \ take a backslash, and the key file escapes every
// backslash once more; % doubles.
TEST_P(DesktopExecTest, QuotesTheProgramSoAnyPathSurvives) {
    EXPECT_EQ(desktopExecLine(QString::fromUtf8(GetParam().program)), QString::fromUtf8(GetParam().exec));
}

INSTANTIATE_TEST_SUITE_P(Paths, DesktopExecTest,
                         ::testing::Values(ExecCase{"/opt/kelto/ktplayer", R"("/opt/kelto/ktplayer" %f)"},
                                           ExecCase{"/home/я/my games/ktplayer", R"("/home/я/my games/ktplayer" %f)"},
                                           ExecCase{"/a\"b/ktplayer", R"("/a\\"b/ktplayer" %f)"},
                                           ExecCase{"/$HOME/`x`/ktplayer", R"("/\\$HOME/\\`x\\`/ktplayer" %f)"},
                                           ExecCase{"/a\\b/ktplayer", R"("/a\\\\b/ktplayer" %f)"},
                                           ExecCase{"/100%/ktplayer", R"("/100%%/ktplayer" %f)"}));

TEST(FileAssociationTest, WritesTypeEntryAndDefaultKeepingOtherDefaults) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Kept for the end of the test, since the variables belong to the whole process.
    const QByteArray oldData = qgetenv("XDG_DATA_HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    QDir().mkpath(home.path() + "/config");
    QFile list(home.path() + "/config/mimeapps.list");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // The list already names another program for the quest type, beside a foreign default and a
    // second group, so the test shows both what is replaced and what has to stay.
    list.write(
        "[Default Applications]\ntext/plain=editor.desktop\napplication/x-kelto-kt2=old.desktop\n\n"
        "[Added Associations]\nimage/png=viewer.desktop;\n");
    list.close();

    FileAssociation a{"application/x-kelto-kt2", "Квест",    "*.kt2",
                      "kelto-ktplayer.desktop",  "ktplayer", "/opt/kelto/ktplayer"};
    QString error;
    ASSERT_TRUE(registerFileAssociation(a, &error)) << error.toStdString();
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    // Only the line of the quest type changes, and it keeps its place; everything else is the same
    // to the byte.
    EXPECT_EQ(QString::fromUtf8(list.readAll()),
              "[Default Applications]\ntext/plain=editor.desktop\napplication/x-kelto-kt2=kelto-ktplayer.desktop\n\n"
              "[Added Associations]\nimage/png=viewer.desktop;\n");
    list.close();
    QFile entry(home.path() + "/data/applications/kelto-ktplayer.desktop");
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(entry.readAll().contains("Exec=\"/opt/kelto/ktplayer\" %f\n"));
    // The slash of the type cannot stand in a file name, so it becomes a dash.
    QFile mime(home.path() + "/data/mime/packages/application-x-kelto-kt2.xml");
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    const QByteArray xml = mime.readAll();
    EXPECT_TRUE(xml.contains("<mime-type type=\"application/x-kelto-kt2\">")) << xml.constData();
    EXPECT_TRUE(xml.contains("<glob pattern=\"*.kt2\"/>"));

    // A start from another folder points the entry there; a fresh config gets the group.
    QFile::remove(list.fileName());
    a.program = "/srv/other/ktplayer";
    ASSERT_TRUE(registerFileAssociation(a, &error)) << error.toStdString();
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll(), "[Default Applications]\napplication/x-kelto-kt2=kelto-ktplayer.desktop\n");
    // Still open from the first reading, and a QFile that is open cannot be opened again;
    // reopening also starts from the top of the new text.
    entry.close();
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(entry.readAll().contains("Exec=\"/srv/other/ktplayer\" %f\n"));

    // A folder that cannot be created is reported, naming it.
    QFile blocker(home.path() + "/blocked");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_DATA_HOME", (home.path() + "/blocked/data").toUtf8());
    EXPECT_FALSE(registerFileAssociation(a, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("blocked"))) << error.toStdString();

    for (const auto& [name, old] : {std::pair{"XDG_DATA_HOME", oldData}, std::pair{"XDG_CONFIG_HOME", oldConfig}}) {
        // qgetenv gives an empty result for an unset variable, so an empty old value is put back
        // by unsetting.
        if (old.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, old);
    }
}

}  // namespace
}  // namespace kelto::platform
