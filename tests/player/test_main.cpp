// One QApplication for the whole test binary, made before any test and
// destroyed before Qt's own globals go (a function-local static one outlives
// them and crashes at exit once a test has sent mouse events).
#include <QApplication>

#include <gtest/gtest.h>

// libemf2svg keeps a few bytes of every conversion; that is not our leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libemf2svg.so\n"; }

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
