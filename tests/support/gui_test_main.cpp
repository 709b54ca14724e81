// main() of the window tests: real windows, offscreen unless a display is asked for.
#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // An editor registers its file type and a player keeps its window size:
    // never in the real home.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    // Copies of unsaved work go to a folder of this run, never the user's; a
    // run started by another test shares that test's folder.
    const QByteArray shared = qgetenv("KELTO_TEST_STATE_HOME");
    qputenv("XDG_STATE_HOME", shared.isEmpty() ? (home.path() + QStringLiteral("/state")).toUtf8() : shared);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
