// Real files through SDL2_mixer on the dummy audio driver: no sound card needed.
#include "player/sdl_sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL_mixer.h>

namespace {

using namespace kelto::player;
namespace fs = std::filesystem;

// Not found through __FILE__, which a compiler cache may make relative.
const fs::path kFixtures = fs::path(KELTO_TEST_DATA).parent_path() / "sound";

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Four seconds of a quiet 8-bit mono tone: long enough to still play when
// the test looks.
void writeToneWav(const fs::path& path) {
    constexpr std::uint32_t rate = 8000;
    constexpr std::uint32_t samples = rate * 4;
    std::vector<std::uint8_t> bytes;
    const auto tag = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    tag("RIFF");
    put32(bytes, 36 + samples);
    tag("WAVE");
    tag("fmt ");
    put32(bytes, 16);
    put16(bytes, 1);  // PCM
    put16(bytes, 1);  // mono
    put32(bytes, rate);
    put32(bytes, rate);  // bytes per second
    put16(bytes, 1);     // block align
    put16(bytes, 8);     // bits per sample
    tag("data");
    put32(bytes, samples);
    for (std::uint32_t i = 0; i < samples; ++i)
        bytes.push_back(static_cast<std::uint8_t>(128 + 20 * std::sin(2 * M_PI * 440 * i / rate)));
    writeBytes(path, bytes);
}

// Format 0, one track: middle C held for four seconds at the default tempo.
void writeOneNoteMidi(const fs::path& path) {
    const std::vector<std::uint8_t> track = {
        0x00, 0xC0, 0x00,              // piano
        0x00, 0x90, 0x3C, 0x64,        // note on
        0x86, 0x00, 0x80, 0x3C, 0x40,  // 768 ticks later (96 a beat, 120 bpm): note off
        0x00, 0xFF, 0x2F, 0x00,        // end of track
    };
    std::vector<std::uint8_t> bytes = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k'};
    const auto size = static_cast<std::uint32_t>(track.size());
    for (int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<std::uint8_t>(size >> shift));
    bytes.insert(bytes.end(), track.begin(), track.end());
    writeBytes(path, bytes);
}

class SdlSoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("kelto_sdl_sound_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        writeToneWav(dir_ / "tone.wav");
        writeOneNoteMidi(dir_ / "note.mid");
        std::ofstream(dir_ / "garbage.ogg") << "this is not a sound file at all";
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    void SetUp() override {
        // The sound font must be found with no help from the user.
        ::unsetenv("SDL_SOUNDFONTS");
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(initAudio(), AudioState::Ready) << audioProblem();
    }
    void TearDown() override { shutdownAudio(); }

    static fs::path dir_;
};

fs::path SdlSoundTest::dir_;

TEST_F(SdlSoundTest, MusicChannelPlaysWavOggAndMidi) {
    struct Case {
        fs::path file;
        Mix_MusicType type;
    };
    const Case cases[] = {
        {dir_ / "tone.wav", MUS_WAV},
        {kFixtures / "tone.ogg", MUS_OGG},
        {dir_ / "note.mid", MUS_MID},
    };
    // MIDI goes through FluidSynth, which needs the packaged General MIDI font.
    ASSERT_NE(Mix_GetSoundFonts(), nullptr);
    EXPECT_EQ(std::string(Mix_GetSoundFonts()), kDefaultSoundFont);

    SoundChannel channel(makeMusicBackend());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        std::string error;
        ASSERT_TRUE(channel.play(c.file.string(), error)) << error;
        EXPECT_TRUE(channel.isOpen());
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        EXPECT_EQ(Mix_GetMusicType(nullptr), c.type);

        EXPECT_TRUE(channel.stop(error)) << error;
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        EXPECT_TRUE(channel.isOpen());
    }
}

TEST_F(SdlSoundTest, MusicAndEffectSoundTogether) {
    SoundChannel music(makeMusicBackend());
    SoundChannel effect(makeEffectBackend());
    std::string error;
    ASSERT_TRUE(music.play((kFixtures / "tone.ogg").string(), error)) << error;
    ASSERT_TRUE(effect.play((dir_ / "tone.wav").string(), error)) << error;
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_Playing(-1), 1);

    // An effect replaced by another keeps the music going.
    ASSERT_TRUE(effect.play((kFixtures / "tone.ogg").string(), error)) << error;
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_Playing(-1), 1);

    ASSERT_TRUE(effect.stop(error));
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(SdlSoundTest, AudioLeavesTerminationSignalsToTheProgram) {
    for (int signal : {SIGINT, SIGTERM}) {
        struct sigaction action {};
        ASSERT_EQ(::sigaction(signal, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << "signal " << signal;
    }
}

TEST_F(SdlSoundTest, UnreadableFileFailsWithMixerTextAndClosesChannel) {
    for (bool isMusic : {true, false}) {
        SCOPED_TRACE(isMusic ? "music" : "effect");
        SoundChannel channel(isMusic ? makeMusicBackend() : makeEffectBackend());
        std::string error;
        ASSERT_TRUE(channel.play((dir_ / "tone.wav").string(), error)) << error;
        EXPECT_FALSE(channel.play((dir_ / "garbage.ogg").string(), error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(channel.isOpen());
        EXPECT_EQ(isMusic ? Mix_PlayingMusic() : Mix_Playing(-1), 0) << "the old sound is cut off";
    }
}

// No device is not a bad file: the channels open and stay silent, a stop
// works, and only a file that cannot be decoded still fails.
TEST(SdlSoundNoDeviceTest, WithoutDeviceChannelsOpenSilentlyAndStillRefuseBrokenFiles) {
    ::setenv("SDL_AUDIODRIVER", "kelto-no-such-driver", 1);
    EXPECT_EQ(initAudio(), AudioState::Silent);
    EXPECT_FALSE(audioProblem().empty());

    const fs::path dir = fs::temp_directory_path() / ("kelto_no_device_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    writeToneWav(dir / "tone.wav");
    std::ofstream(dir / "garbage.ogg") << "this is not a sound file at all";
    for (bool isMusic : {true, false}) {
        SCOPED_TRACE(isMusic ? "music" : "effect");
        SoundChannel channel(isMusic ? makeMusicBackend() : makeEffectBackend());
        std::string error;
        EXPECT_TRUE(channel.play((dir / "tone.wav").string(), error)) << error;
        EXPECT_TRUE(channel.isOpen());
        EXPECT_TRUE(channel.stop(error)) << error;
        EXPECT_FALSE(channel.play((dir / "garbage.ogg").string(), error));
        EXPECT_FALSE(channel.isOpen());
    }
    fs::remove_all(dir);
    shutdownAudio();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);  // later tests in this process play again
}

// A name that leads to a pipe would block the open for good, one that leads
// to a device would be read without end: both fail at once instead.
TEST_F(SdlSoundTest, PipesAndDevicesFailLikeFilesThatCannotBeOpened) {
    const fs::path pipe = dir_ / "pipe.wav";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir_ / "zero.ogg");
    for (const fs::path& name : {pipe, dir_ / "zero.ogg"}) {
        for (bool isMusic : {true, false}) {
            SCOPED_TRACE(name.string() + (isMusic ? " music" : " effect"));
            SoundChannel channel(isMusic ? makeMusicBackend() : makeEffectBackend());
            std::string error;
            ASSERT_TRUE(channel.play((dir_ / "tone.wav").string(), error)) << error;
            EXPECT_FALSE(channel.play(name.string(), error));
            EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
            EXPECT_FALSE(channel.isOpen());
        }
    }
    fs::remove(pipe);
    fs::remove(dir_ / "zero.ogg");
}

}  // namespace
