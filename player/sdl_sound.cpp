#include "player/sdl_sound.h"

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

enum class AudioState { NotTried, Ready, Failed };
AudioState audioState = AudioState::NotTried;
std::string audioWarning;

std::string mixerError()
{
    const char* text = Mix_GetError();
    return (text && *text) ? std::string(text) : std::string("Unknown sound error");
}

bool audioReady()
{
    if (audioState == AudioState::Ready)
        return true;
    // Same wording as the mixer's own refusal, so both roads read alike.
    Mix_SetError("Audio device hasn't been opened");
    return false;
}

// MIDI needs a sound font; the user's SDL_SOUNDFONTS wins, otherwise the
// General MIDI font the setup script installs.
void chooseSoundFont()
{
    const char* userFonts = std::getenv("SDL_SOUNDFONTS");
    if (userFonts && *userFonts)
        return;
    std::error_code ec;
    if (std::filesystem::is_regular_file(kDefaultSoundFont, ec))
        Mix_SetSoundFonts(kDefaultSoundFont);
}

class MusicBackend final : public SoundBackend {
public:
    ~MusicBackend() override { close(); }

    bool open(const std::string& fileName, std::string& error) override
    {
        close();
        if (!audioReady()) {
            error = mixerError();
            return false;
        }
        music_ = Mix_LoadMUS(fileName.c_str());
        if (!music_) {
            error = mixerError();
            return false;
        }
        return true;
    }

    bool play(std::string& error) override
    {
        if (!music_) {
            error = "No music open";
            return false;
        }
        // 0 loops: once through, no repeat.
        if (Mix_PlayMusic(music_, 0) != 0) {
            error = mixerError();
            return false;
        }
        return true;
    }

    void stop() override
    {
        if (music_)
            Mix_HaltMusic();
    }

    void close() override
    {
        if (!music_)
            return;
        // Mix_FreeMusic halts it first if it is the one playing.
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }

private:
    Mix_Music* music_ = nullptr;
};

class EffectBackend final : public SoundBackend {
public:
    ~EffectBackend() override { close(); }

    bool open(const std::string& fileName, std::string& error) override
    {
        close();
        if (!audioReady()) {
            error = mixerError();
            return false;
        }
        chunk_ = Mix_LoadWAV(fileName.c_str());
        if (!chunk_) {
            error = mixerError();
            return false;
        }
        return true;
    }

    bool play(std::string& error) override
    {
        if (!chunk_) {
            error = "No effect open";
            return false;
        }
        if (Mix_PlayChannel(kEffectChannel, chunk_, 0) < 0) {
            error = mixerError();
            return false;
        }
        return true;
    }

    void stop() override
    {
        if (chunk_)
            Mix_HaltChannel(kEffectChannel);
    }

    void close() override
    {
        if (!chunk_)
            return;
        // The mixer must let go of the samples before they are freed.
        Mix_HaltChannel(kEffectChannel);
        Mix_FreeChunk(chunk_);
        chunk_ = nullptr;
    }

private:
    Mix_Chunk* chunk_ = nullptr;
};

}  // namespace

bool initAudio(std::string& warning)
{
    if (audioState == AudioState::NotTried) {
        audioState = AudioState::Failed;
        // SDL would otherwise take over SIGINT and SIGTERM and turn them into
        // events nobody reads: the player could no longer be stopped that way.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            audioWarning = std::string("no sound: ") + SDL_GetError();
        } else {
            // Decoders that fail to load only cost their formats; the open
            // of such a file then says why.
            Mix_Init(MIX_INIT_FLAC | MIX_INIT_MOD | MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_MID | MIX_INIT_OPUS);
            chooseSoundFont();
            if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
                audioWarning = "no sound: " + mixerError();
                Mix_Quit();
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            } else {
                Mix_AllocateChannels(kEffectChannel + 1);
                audioState = AudioState::Ready;
            }
        }
    }
    if (audioState == AudioState::Ready)
        return true;
    warning = audioWarning;
    return false;
}

void shutdownAudio()
{
    if (audioState == AudioState::Ready) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    audioState = AudioState::NotTried;
    audioWarning.clear();
}

std::unique_ptr<SoundBackend> makeMusicBackend()
{
    return std::make_unique<MusicBackend>();
}

std::unique_ptr<SoundBackend> makeEffectBackend()
{
    return std::make_unique<EffectBackend>();
}

}  // namespace kelto::player
