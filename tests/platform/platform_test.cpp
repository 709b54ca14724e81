#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>

#include "platform/file_dialog.h"
#include "platform/input_box.h"
#include "platform/message_box.h"
#include "platform/text_codec.h"

namespace kelto::platform {
namespace {

TEST(TextCodecTest, QuestTextsRoundTripThroughQString) {
    const std::string bytes = "\xcf\xf0\xe8\xe2\xe5\xf2, \xa8\xb8 \xb9 \xab\x97\xbb";
    EXPECT_EQ(toQString(bytes), QStringLiteral("Привет, Ёё № «—»"));
    EXPECT_EQ(fromQString(toQString(bytes)), bytes);
}

TEST(TextCodecTest, RefusesReservedAndUnstorableCharacters) {
    EXPECT_TRUE(firstRefusedCharacter(QStringLiteral("Обычный текст — «так» №1")).isNull());
    EXPECT_EQ(firstRefusedCharacter(QStringLiteral("a|b")), QStringLiteral("|"));
    EXPECT_EQ(firstRefusedCharacter(QStringLiteral("x © y")), QStringLiteral("©"));
    EXPECT_EQ(firstRefusedCharacter(QStringLiteral("®")), QStringLiteral("®"));
    EXPECT_EQ(firstRefusedCharacter(QStringLiteral("ok 中")), QStringLiteral("中"));
    EXPECT_EQ(firstRefusedCharacter(QString::fromUtf8("😀")), QString::fromUtf8("😀"));
}

TEST(TextCodecTest, WindowsFolderSeparatorsFindTheLocalFile) {
    const QString dir = QDir::tempPath() + QStringLiteral("/kelto_codec_%1").arg(QCoreApplication::applicationPid());
    QDir().mkpath(dir + QStringLiteral("/pics"));
    QFile(dir + QStringLiteral("/pics/дом.jpg")).open(QIODevice::WriteOnly);
    const std::string base = fromQString(dir);
    EXPECT_EQ(localFileName(base + "\\pics\\\xe4\xee\xec.jpg"), dir + QStringLiteral("/pics/дом.jpg"));
    EXPECT_EQ(localFileName(base + "/pics/\xe4\xee\xec.jpg"), dir + QStringLiteral("/pics/дом.jpg"));
    // A missing file keeps its name as written, for the error message.
    EXPECT_EQ(localFileName("no\\such.jpg"), QStringLiteral("no\\such.jpg"));
    QDir(dir).removeRecursively();
}

TEST(DialogHooksTest, PresetAnswersReplaceTheBoxesOnce) {
    MessageBox::setNextAnswer(MessageBox::No);
    EXPECT_FALSE(MessageBox::question(nullptr, "t", "Sure?"));
    EXPECT_EQ(MessageBox::lastText(), "Sure?");
    MessageBox::setNextAnswer(MessageBox::Yes);
    EXPECT_TRUE(MessageBox::question(nullptr, "t", "Sure?"));

    InputBox::setNextAnswer(QStringLiteral("42"));
    EXPECT_EQ(InputBox::getText(nullptr, "t", "p"), QStringLiteral("42"));
    InputBox::setNextAnswer(std::nullopt);
    EXPECT_EQ(InputBox::getText(nullptr, "t", "p"), std::nullopt);

    FileDialog::setNextFileName(QString());
    EXPECT_TRUE(FileDialog::getOpenFileName(nullptr, "t", "/tmp", "*.kti").isEmpty());
    FileDialog::setNextFileName("/tmp/a.kti");
    EXPECT_EQ(FileDialog::getSaveFileName(nullptr, "t", "/tmp", "*.kti", "kti"), "/tmp/a.kti");
}

}  // namespace
}  // namespace kelto::platform

int main(int argc, char** argv) {
    // The boxes are real widgets; without a display they live offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
