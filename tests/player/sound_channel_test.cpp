/*
 * Drives a SoundChannel against a fake back end that records each call it receives in a log shared
 * with the test. That lets the tests check the returned result and also which calls got through
 * and in what order. Each test has its own temporary folder of tiny files and an empty log. For a
 * file that exists, the expected path is to close the old sound if one is open, then open the new
 * file, then play it; a name that is no file must leave the log empty.
 */
#include "player/sound_channel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using kelto::player::SoundBackend;
using kelto::player::SoundChannel;
namespace fs = std::filesystem;

// What the channel asked of its back end, in order.
struct BackendLog {
    std::vector<std::string> calls;
};

// Refuses to open any file whose name contains "broken"; can refuse to play.
class FakeBackend : public SoundBackend {
public:
    FakeBackend(std::shared_ptr<BackendLog> log, bool failPlay = false) : log_(std::move(log)), failPlay_(failPlay) {}

    // Logs before it decides, so a refused open shows up in the log too. Only the bare file name
    // is logged, which keeps the expected lists free of the temporary path.
    bool open(const std::string& fileName, std::string& error) override {
        log_->calls.push_back("open " + fs::path(fileName).filename().string());
        // The search covers the whole path, and the folder carries the test's name: a test with
        // lower-case "broken" in its name would have all its opens refused.
        if (fileName.find("broken") != std::string::npos) {
            error = "The specified device is not open or is not recognized";
            return false;
        }
        return true;
    }
    bool play(std::string& error) override {
        log_->calls.push_back("play");
        if (failPlay_) {
            error = "cannot play";
            return false;
        }
        return true;
    }
    void stop() override { log_->calls.push_back("stop"); }
    void close() override { log_->calls.push_back("close"); }

private:
    // Shared because the channel takes ownership of the back end, while the test still has to read
    // the log.
    std::shared_ptr<BackendLog> log_;
    bool failPlay_;
};

class SoundChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keep apart tests that run at the same time in separate
        // processes.
        dir_ = fs::temp_directory_path() / ("kelto_channel_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Makes the test folder and, inside it, a folder with a sound file's name, for the check
        // that existing is not enough to count as a file.
        fs::create_directories(dir_ / "folder.wav");
        // The content is never decoded, as the fake reads nothing; the files only have to exist.
        for (const char* name : {"a.wav", "b.wav", "broken.wav"}) std::ofstream(dir_ / name) << "RIFF";
        log_ = std::make_shared<BackendLog>();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string file(const char* name) const { return (dir_ / name).string(); }
    // A reference into the shared log, so clearing it here also drops what the back end has
    // recorded so far.
    std::vector<std::string>& calls() { return log_->calls; }

    fs::path dir_;
    std::shared_ptr<BackendLog> log_;
};

TEST_F(SoundChannelTest, MissingFileDoesNothingAtAll) {
    SoundChannel channel(std::make_unique<FakeBackend>(log_));
    std::string error;
    ASSERT_TRUE(channel.play(file("a.wav"), error));
    // Forget the open and play of the first sound, so that any later entry must come from the
    // names tried below.
    calls().clear();

    // A folder or an empty name is no file either.
    for (const std::string& name : {file("missing.wav"), file("folder.wav"), std::string()}) {
        SCOPED_TRACE(name);
        error.clear();
        EXPECT_TRUE(channel.play(name, error));
        EXPECT_TRUE(error.empty());
        EXPECT_TRUE(calls().empty()) << "the old sound must play on untouched";
        EXPECT_TRUE(channel.isOpen());
    }

    // The same on a channel that never played: success is returned, yet the channel stays closed.
    SoundChannel fresh(std::make_unique<FakeBackend>(log_));
    EXPECT_TRUE(fresh.play(file("missing.wav"), error));
    EXPECT_FALSE(fresh.isOpen());
    EXPECT_TRUE(calls().empty());
}

TEST_F(SoundChannelTest, OpenFailureCutsOldSoundAndLeavesChannelClosed) {
    SoundChannel channel(std::make_unique<FakeBackend>(log_));
    std::string error;
    ASSERT_TRUE(channel.play(file("a.wav"), error));
    calls().clear();

    EXPECT_FALSE(channel.play(file("broken.wav"), error));
    EXPECT_EQ(error, "The specified device is not open or is not recognized");
    // The close comes first: the old sound is already gone when the new file turns out to be
    // unusable, and no play follows.
    EXPECT_EQ(calls(), (std::vector<std::string>{"close", "open broken.wav"}));
    EXPECT_FALSE(channel.isOpen());

    // Closed now, so a stop fails as on a fresh channel.
    calls().clear();
    EXPECT_FALSE(channel.stop(error));
    EXPECT_EQ(error, "No MCI device open");
    EXPECT_TRUE(calls().empty());

    // And the next play does not close again what is already closed.
    EXPECT_TRUE(channel.play(file("b.wav"), error));
    EXPECT_EQ(calls(), (std::vector<std::string>{"open b.wav", "play"}));
}

TEST_F(SoundChannelTest, StopWithNothingOpenFails) {
    SoundChannel channel(std::make_unique<FakeBackend>(log_));
    std::string error;
    EXPECT_FALSE(channel.stop(error));
    EXPECT_EQ(error, "No MCI device open");
    EXPECT_TRUE(calls().empty());
}

TEST_F(SoundChannelTest, StopSilencesButKeepsFileOpen) {
    SoundChannel channel(std::make_unique<FakeBackend>(log_));
    std::string error;
    ASSERT_TRUE(channel.play(file("a.wav"), error));
    EXPECT_TRUE(channel.stop(error));
    EXPECT_TRUE(channel.isOpen());
    EXPECT_TRUE(channel.stop(error)) << "a second stop still finds the file open";
    EXPECT_EQ(calls(), (std::vector<std::string>{"open a.wav", "play", "stop", "stop"}));
}

TEST_F(SoundChannelTest, PlayClosesTheOldFileAndStartsTheNewOneFromItsStart) {
    struct Case {
        const char* first;
        const char* second;
    };
    for (const Case& c : {Case{"a.wav", "b.wav"}, Case{"a.wav", "a.wav"}}) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        // Both rounds write to one log, so the first round's calls have to go before the exact
        // comparison in the second.
        calls().clear();
        SoundChannel channel(std::make_unique<FakeBackend>(log_));
        std::string error;
        ASSERT_TRUE(channel.play(file(c.first), error));
        ASSERT_TRUE(channel.play(file(c.second), error));
        EXPECT_EQ(calls(), (std::vector<std::string>{"open " + std::string(c.first), "play", "close",
                                                     "open " + std::string(c.second), "play"}));
        EXPECT_TRUE(channel.isOpen());
    }
}

TEST_F(SoundChannelTest, RelativeNameIsTakenFromCurrentFolder) {
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    SoundChannel channel(std::make_unique<FakeBackend>(log_));
    std::string error;
    // Results are kept and checked only after the old folder is restored, so no check can leave
    // later tests in the wrong folder. The second name does not exist, so it succeeds without
    // reaching the back end.
    const bool played = channel.play("a.wav", error);
    const bool missing = channel.play("c.wav", error);
    fs::current_path(before);

    EXPECT_TRUE(played);
    EXPECT_TRUE(missing);
    EXPECT_EQ(calls(), (std::vector<std::string>{"open a.wav", "play"}));
}

TEST_F(SoundChannelTest, PlayFailureIsReportedAndFileStaysOpen) {
    // The open succeeds and only the play is refused, so the file counts as open and the stop
    // afterwards works.
    SoundChannel channel(std::make_unique<FakeBackend>(log_, /*failPlay=*/true));
    std::string error;
    EXPECT_FALSE(channel.play(file("a.wav"), error));
    EXPECT_EQ(error, "cannot play");
    EXPECT_TRUE(channel.isOpen());
    EXPECT_TRUE(channel.stop(error));
}

TEST_F(SoundChannelTest, ChannelWithoutBackendFailsToOpen) {
    SoundChannel channel(nullptr);
    std::string error;
    // The file has to exist here: a missing one would return true before the back end mattered.
    EXPECT_FALSE(channel.play(file("a.wav"), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(channel.isOpen());
}

}  // namespace
