#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    // Window tests drive real windows; without a display they run offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Copies of unsaved work go to a folder of this run, never the user's.
    // A run started by another test shares that test's folder.
    QTemporaryDir state;
    const QByteArray shared = qgetenv("KELTO_TEST_STATE_HOME");
    qputenv("XDG_STATE_HOME", shared.isEmpty() ? state.path().toUtf8() : shared);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
