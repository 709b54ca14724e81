// The player's audio library: SDL2_mixer. The background channel streams
// through Mix_Music (the mixer has only one of those); effects are Mix_Chunks
// on a mixer channel of their own, so both sound together.
#pragma once

#include <memory>
#include <string>

#include "player/sound_channel.h"

namespace kelto::player {

enum class AudioState {
    NotTried,
    Ready,        // sound goes to the device
    Silent,       // no device: files are decoded and played into silence
    Unavailable,  // no mixer library: existing files are taken as played
};

// Loads the mixer and opens the audio device, once per process; the channels
// call it on their first open, so start-up pays nothing for sound. Anything
// short of a device is said once on standard error, and the quest plays on.
AudioState initAudio();
// Why the last initAudio found no device; empty when it did.
const std::string& audioProblem();
// Releases the device (for tests and orderly shutdown); safe to call twice.
void shutdownAudio();

std::unique_ptr<SoundBackend> makeMusicBackend();
std::unique_ptr<SoundBackend> makeEffectBackend();

// The General MIDI sound font used when the user has not chosen one through
// SDL_SOUNDFONTS.
inline constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

}  // namespace kelto::player
