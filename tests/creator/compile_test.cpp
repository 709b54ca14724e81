/*
 * Compiles and publishes quests through the Creator's window and takes the results apart again.
 * Each test prepares a carrier file or a page name, lets the window write its output, then parses
 * the payload found there and compares it with the quest in the editor. A compiled quest is a
 * player stub of StubSize bytes followed directly by the payload. A published page holds the
 * payload as base64 text. The last test also starts a compiled quest as a process.
 */
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProgressBar>

#include "creator/quest_compiler.h"
#include "creator_fixture.h"
#include "kelto/payload.h"
#include "kelto/read_file.h"
#include "kelto/save_file.h"

namespace kelto::creator {
namespace {

// A failed read is reported here and yields an empty string, so the caller's own checks fail as
// well.
std::string readAll(const QString& file) {
    std::string bytes, error;
    EXPECT_TRUE(readWholeFile(file.toStdString(), bytes, &error)) << error;
    return bytes;
}

class CompileTest : public CreatorWindowTest {
protected:
    // The name must be queued before Compile, which takes it from the file dialog while it runs.
    bool compileTo(const QString& target) {
        platform::FileDialog::setNextFileName(target);
        return form->Compile();
    }
};

TEST_F(CompileTest, PublishWritesThePageOfTheQuestAsEdited) {
    ASSERT_TRUE(form->openProjectFile(QStringLiteral(KELTO_EXAMPLES_DIR "/demo.kti")));
    clickAction(2);
    // The text is only typed, not stored by the test, so publishing has to take it over from the
    // editor first.
    typeInto(code(), QStringLiteral("AddText('still typing');"));
    const QString target = path(QStringLiteral("quest.html"));
    platform::FileDialog::setNextFileName(target);
    answerOk();  // what went into the page
    form->findChild<QAction*>(QStringLiteral("NPublish"))->trigger();
    EXPECT_TRUE(platform::MessageBox::lastText().contains(QStringLiteral("demo_bell.wav")))
        << platform::MessageBox::lastText().toStdString();

    const std::string page = readAll(target);
    const std::string open = "id=\"kelto-quest\">";
    const std::size_t at = page.find(open);
    ASSERT_NE(at, std::string::npos);
    const std::size_t from = at + open.size();
    // The payload runs from the end of the marker to the next '<', a character that base64 does
    // not use.
    const QByteArray stored = QByteArray::fromBase64(QByteArray::fromStdString(page.substr(from, page.find('<', from) - from)));
    PayloadResult parsed = ParsePayload(stored.toStdString());
    ASSERT_EQ(parsed.status, PayloadResult::Status::Ok) << parsed.errorUtf8;
    EXPECT_EQ(parsed.quest, quest());
    EXPECT_EQ(parsed.quest.Locations[1].ActionCode2, "AddText('still typing');");
}

TEST_F(CompileTest, WritesStubThenPayloadAndReplacesLongerFile) {
    const std::string stub = standInStub();
    // The carrier is a prefix, the stub and one zero byte. The output must begin with the stub and
    // hold nothing of the 5000 prefix bytes.
    writeCarrier(std::string(5000, 'B') + stub + '\0');
    ASSERT_TRUE(form->openProjectFile(QStringLiteral(KELTO_EXAMPLES_DIR "/demo.kti")));
    const QString target = path(QStringLiteral("quest.exe"));

    clickAction(2);
    typeInto(code(), QStringLiteral("AddText('still typing');"));
    platform::FileDialog::setNextFileName(target);
    QTest::keyClick(code(), Qt::Key_F7);  // the script being edited goes in too
    ASSERT_EQ(form->ExeFileName(), QFileInfo(target).absoluteFilePath());
    EXPECT_EQ(quest().Locations[1].ActionCode2, "AddText('still typing');");
    // The progress panel is hidden again once the file is written, and the bar has reached its
    // full length.
    EXPECT_FALSE(child<QWidget>("Panel3")->isVisible());
    EXPECT_EQ(child<QProgressBar>("PBar")->value(), StubSize);

    std::string out = readAll(target);
    ASSERT_GT(out.size(), static_cast<std::size_t>(StubSize));
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing the whole binary.
    EXPECT_TRUE(out.compare(0, stub.size(), stub) == 0);
    PayloadResult parsed = ParsePayload(std::string_view(out).substr(static_cast<std::size_t>(StubSize)));
    ASSERT_EQ(parsed.status, PayloadResult::Status::Ok) << parsed.errorUtf8;
    EXPECT_EQ(parsed.quest, quest());
    EXPECT_TRUE(QFileInfo(target).isExecutable());

    // A shorter quest compiled to the same name leaves nothing of the longer one.
    const std::size_t longer = out.size();
    // Each round removes the last location, and since it holds text each deletion asks, so an
    // answer is queued every time.
    for (int i = 0; i < 5; ++i) {
        platform::MessageBox::setNextAnswer(platform::MessageBox::Yes);  // the last location holds text
        click("btnDelLoc");
    }
    // Scripts now go to locations that are gone: compile all the same.
    platform::MessageBox::setNextAnswer(platform::MessageBox::Yes);
    ASSERT_TRUE(compileTo(target));
    out = readAll(target);
    // Bytes of the longer quest left at the end would show up in the size and in the payload
    // parsed below.
    EXPECT_LT(out.size(), longer);
    parsed = ParsePayload(std::string_view(out).substr(static_cast<std::size_t>(StubSize)));
    ASSERT_EQ(parsed.status, PayloadResult::Status::Ok);
    EXPECT_EQ(parsed.quest, quest());
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), (QStringList{"carrier", "quest.exe"}))
        << "no temporary file is left behind";
}

TEST_F(CompileTest, SmallestQuestPayloadStartsRightAfterStub) {
    const std::string stub = standInStub();
    // The prefix is 6 bytes long here and 5000 above, so the stub must be found wherever it
    // starts.
    writeCarrier("ELFISH" + stub + '\0');
    form->N2Click();
    ASSERT_TRUE(compileTo(path(QStringLiteral("one"))));
    const std::string out = readAll(path(QStringLiteral("one")));
    // The payload of a new quest is 33 bytes and follows the stub without a gap.
    EXPECT_EQ(out.size(), static_cast<std::size_t>(StubSize) + 33);
    EXPECT_EQ(out.substr(static_cast<std::size_t>(StubSize)), BuildPayload(QuestModel::newQuest()));
}

// The real thing: the built Creator with the padded player appended.
TEST_F(CompileTest, DemoCompiledByTheCreatorRunsAsStandAloneQuest) {
#ifndef KELTO_CREATOR_CARRIES_PLAYER
    GTEST_SKIP() << "built without the padded player";
#else
    form->setCarrierPath(QStringLiteral(KELTO_CREATOR_FILE));
    ASSERT_TRUE(form->openProjectFile(QStringLiteral(KELTO_EXAMPLES_DIR "/demo.kti")));
    // Copied before compiling, so the payload is compared with the quest as it was opened.
    const QuestModel demo = quest();
    const QString target = path(QStringLiteral("demo-quest"));
    ASSERT_TRUE(compileTo(target)) << platform::MessageBox::lastText().toStdString();

    const std::string out = readAll(target);
    const std::string player = readAll(QStringLiteral(KELTO_PLAYER_FILE));
    ASSERT_EQ(player.size(), static_cast<std::size_t>(StubSize));
    ASSERT_GT(out.size(), player.size());
    EXPECT_TRUE(out.compare(0, player.size(), player) == 0);
    const PayloadResult parsed = ParsePayload(std::string_view(out).substr(player.size()));
    ASSERT_EQ(parsed.status, PayloadResult::Status::Ok) << parsed.errorUtf8;
    EXPECT_EQ(parsed.quest, demo);
    EXPECT_TRUE(QFileInfo(target).isExecutable());

    QProcess quest;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform and the dummy audio driver let the quest run without a display or a
    // sound device.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    quest.setProcessEnvironment(env);
    quest.setWorkingDirectory(QStringLiteral(KELTO_EXAMPLES_DIR));
    quest.start(target, {});
    ASSERT_TRUE(quest.waitForStarted());
    // A player that failed to read its payload would end at once.
    EXPECT_FALSE(quest.waitForFinished(2000)) << quest.readAllStandardError().toStdString();
    // The process has to be ended and waited for before the QProcess object goes out of scope.
    quest.kill();
    quest.waitForFinished();
#endif
}

}  // namespace
}  // namespace kelto::creator
