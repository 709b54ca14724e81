#include "player/sdl_sound.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <SDL.h>
#include <SDL_mixer.h>

namespace kelto::player {

namespace {

// Effects always play on this mixer channel, so a new effect never lands on
// a channel some other sound uses.
constexpr int kEffectChannel = 0;

// The mixer pulls in some seventy libraries (decoders, sound servers); most
// quests play no sound at all, so they are loaded at the first sound, not at
// start-up. Only the functions below are used.
struct Mixer {
#define KELTO_MIXER_FUNCTIONS(X)                                                                                     \
    X(SDL_SetHint)                                                                                                   \
    X(SDL_SetHintWithPriority) X(SDL_ResetHint) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetError)            \
        X(SDL_SetError) X(Mix_Init) X(Mix_Quit) X(Mix_SetSoundFonts) X(Mix_OpenAudio) X(Mix_CloseAudio)              \
            X(Mix_AllocateChannels) X(Mix_LoadMUS) X(Mix_FreeMusic) X(Mix_PlayMusic) X(Mix_HaltMusic) X(Mix_LoadWAV) \
                X(Mix_FreeChunk) X(Mix_PlayChannel) X(Mix_HaltChannel)
#define KELTO_DECLARE(name) decltype(&::name) name = nullptr;
    KELTO_MIXER_FUNCTIONS(KELTO_DECLARE)
#undef KELTO_DECLARE

    bool load(std::string& error) {
        void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            error = dlerror();
            return false;
        }
        bool complete = true;
        // The SDL functions come from the library the mixer itself depends on.
#define KELTO_LOAD(name)                                            \
    name = reinterpret_cast<decltype(name)>(dlsym(library, #name)); \
    if (!name) complete = false;
        KELTO_MIXER_FUNCTIONS(KELTO_LOAD)
#undef KELTO_LOAD
        if (!complete) error = "SDL2_mixer lacks a function the player needs";
        return complete;
    }
#undef KELTO_MIXER_FUNCTIONS
};

Mixer mixer;
AudioState audioState = AudioState::NotTried;
std::string audioWarning;

std::string mixerError() {
    const char* text = mixer.SDL_GetError ? mixer.SDL_GetError() : nullptr;
    return (text && *text) ? std::string(text) : std::string("Unknown sound error");
}

// MIDI needs a sound font; the user's SDL_SOUNDFONTS wins, otherwise the
// General MIDI font the setup script installs.
void chooseSoundFont() {
    const char* userFonts = std::getenv("SDL_SOUNDFONTS");
    if (userFonts && *userFonts) return;
    std::error_code ec;
    if (std::filesystem::is_regular_file(kDefaultSoundFont, ec)) mixer.Mix_SetSoundFonts(kDefaultSoundFont);
}

bool openDevice(std::string& error) {
    if (mixer.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = mixerError();
        return false;
    }
    // Decoders that fail to load only cost their formats; the open of such a
    // file then says why.
    mixer.Mix_Init(MIX_INIT_FLAC | MIX_INIT_MOD | MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_MID | MIX_INIT_OPUS);
    chooseSoundFont();
    if (mixer.Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        error = mixerError();
        mixer.Mix_Quit();
        mixer.SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mixer.Mix_AllocateChannels(kEffectChannel + 1);
    return true;
}

void startAudio() {
    std::string error;
    if (!mixer.load(error)) {
        audioState = AudioState::Unavailable;
        audioWarning = "no sound: " + error;
        return;
    }
    // SDL would otherwise take over SIGINT and SIGTERM and turn them into
    // events nobody reads: the player could no longer be stopped that way.
    mixer.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (openDevice(error)) {
        audioState = AudioState::Ready;
        return;
    }
    audioWarning = "no sound: " + error;
    // Without a device the files are still decoded, into SDL's silent
    // driver, so a broken file fails as it would with sound.
    mixer.SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    audioState = openDevice(error) ? AudioState::Silent : AudioState::Unavailable;
}

bool mixing() { return initAudio() != AudioState::Unavailable; }

class MusicBackend final : public SoundBackend {
public:
    ~MusicBackend() override { close(); }

    bool open(const std::string& fileName, std::string& error) override {
        close();
        if (!mixing()) return true;
        music_ = mixer.Mix_LoadMUS(fileName.c_str());
        if (!music_) {
            error = mixerError();
            return false;
        }
        return true;
    }

    bool play(std::string& error) override {
        if (!music_) return true;
        // 0 loops: once through, no repeat.
        if (mixer.Mix_PlayMusic(music_, 0) != 0) {
            error = mixerError();
            return false;
        }
        return true;
    }

    void stop() override {
        if (music_) mixer.Mix_HaltMusic();
    }

    void close() override {
        if (!music_) return;
        // Mix_FreeMusic halts it first if it is the one playing.
        mixer.Mix_FreeMusic(music_);
        music_ = nullptr;
    }

private:
    Mix_Music* music_ = nullptr;
};

class EffectBackend final : public SoundBackend {
public:
    ~EffectBackend() override { close(); }

    bool open(const std::string& fileName, std::string& error) override {
        close();
        if (!mixing()) return true;
        chunk_ = mixer.Mix_LoadWAV(fileName.c_str());
        if (!chunk_) {
            error = mixerError();
            return false;
        }
        return true;
    }

    bool play(std::string& error) override {
        if (!chunk_) return true;
        if (mixer.Mix_PlayChannel(kEffectChannel, chunk_, 0) < 0) {
            error = mixerError();
            return false;
        }
        return true;
    }

    void stop() override {
        if (chunk_) mixer.Mix_HaltChannel(kEffectChannel);
    }

    void close() override {
        if (!chunk_) return;
        // The mixer must let go of the samples before they are freed.
        mixer.Mix_HaltChannel(kEffectChannel);
        mixer.Mix_FreeChunk(chunk_);
        chunk_ = nullptr;
    }

private:
    Mix_Chunk* chunk_ = nullptr;
};

}  // namespace

AudioState initAudio() {
    if (audioState == AudioState::NotTried) {
        startAudio();
        if (audioState != AudioState::Ready)
            std::fprintf(stderr, "kelto-player: %s; sounds stay silent\n", audioWarning.c_str());
    }
    return audioState;
}

const std::string& audioProblem() { return audioWarning; }

void shutdownAudio() {
    if (audioState == AudioState::Ready || audioState == AudioState::Silent) {
        mixer.Mix_HaltMusic();
        mixer.Mix_HaltChannel(-1);
        mixer.Mix_CloseAudio();
        mixer.Mix_Quit();
        mixer.SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (mixer.SDL_ResetHint) mixer.SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    audioState = AudioState::NotTried;
    audioWarning.clear();
}

std::unique_ptr<SoundBackend> makeMusicBackend() { return std::make_unique<MusicBackend>(); }

std::unique_ptr<SoundBackend> makeEffectBackend() { return std::make_unique<EffectBackend>(); }

}  // namespace kelto::player
