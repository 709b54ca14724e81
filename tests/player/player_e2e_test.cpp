// The real player as a separate process: a quest appended to it plays until the
// player is told to quit; the bare player says no quest is attached.
#include <filesystem>

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "kelto/line_cipher.h"
#include "kelto/payload.h"
#include "kelto/read_file.h"
#include "kelto/save_file.h"

namespace {

class PlayerProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "player_e2e_tests";
            static char* argv[] = {name, nullptr};
            static QCoreApplication app(argc, argv);
        }
        ASSERT_TRUE(dir.isValid());
    }

    // A copy of the player, with payload appended when it is not empty.
    QString makeQuestFile(const QString& name, const std::string& payload) {
        std::string bytes, error;
        EXPECT_TRUE(kelto::readWholeFile(KELTO_PLAYER_PATH, bytes, &error)) << error;
        bytes += payload;
        const QString path = dir.filePath(name);
        EXPECT_TRUE(kelto::writeFileAtomically(path.toStdString(), bytes, &error, true)) << error;
        return path;
    }

    static void startOffscreen(QProcess& process, const QString& program) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        process.setProcessEnvironment(env);
        process.start(program, {});
    }

    QTemporaryDir dir;
};

TEST_F(PlayerProcessTest, QuestAppendedToPlayerStaysUpUntilKilled) {
    kelto::QuestModel quest = kelto::QuestModel::newQuest();
    quest.ParamName1 = "Gold";
    quest.Locations[1].Description = "Hall <param1>";
    quest.Locations[1].ActionCaption1 = "Leave";
    quest.Locations[1].ActionCode1 = "Close;";
    const QString path = makeQuestFile(QStringLiteral("Castle"), kelto::BuildPayload(quest));

    QProcess process;
    startOffscreen(process, path);
    ASSERT_TRUE(process.waitForStarted());
    // A player that found its quest runs its event loop and does not end on its own.
    EXPECT_FALSE(process.waitForFinished(3000)) << process.readAllStandardError().constData();
    EXPECT_EQ(process.state(), QProcess::Running);
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);  // ended by the signal, not by itself
}

TEST_F(PlayerProcessTest, BarePlayerExitsWithNoQuestMessage) {
    const QString path = makeQuestFile(QStringLiteral("Empty"), std::string());
    QProcess process;
    startOffscreen(process, path);
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError()).contains(QStringLiteral("не прикреплён квест")));
}

// Damaged copies a reader may download: each ends with a message of a few
// words (no wall of bytes) and exit code 1, without building a huge quest.
TEST_F(PlayerProcessTest, DamagedPayloadExitsWithAShortMessage) {
    std::string shiftedCount = kelto::BuildPayload(kelto::QuestModel::newQuest());
    shiftedCount[0] = static_cast<char>(shiftedCount[0] + 20);
    std::string hugeCount = "4000000\xae|||||||||||\xae" + std::string(4 << 20, 'x') + "\xa9";
    kelto::LineCipher(hugeCount, kelto::kPayloadKey, false);
    const struct {
        const char* name;
        std::string payload;
        const char* says;
    } cases[] = {
        {"Shifted", shiftedCount, "не целое число"},
        {"HugeCount", hugeCount, "не больше 100000 локаций"},
        {"Zeros", std::string(64 << 10, '\0'), "не целое число"},
    };
    for (const auto& c : cases) {
        const QString path = makeQuestFile(QString::fromLatin1(c.name), c.payload);
        QProcess process;
        startOffscreen(process, path);
        ASSERT_TRUE(process.waitForFinished(30000)) << c.name;
        EXPECT_EQ(process.exitCode(), 1) << c.name;
        const QString text = QString::fromUtf8(process.readAllStandardError());
        EXPECT_TRUE(text.contains(QStringLiteral("повреждён"))) << c.name << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << c.name << ": " << text.toStdString();
        EXPECT_LT(text.size(), 200) << c.name;
    }
}

}  // namespace
