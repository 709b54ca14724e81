// The player's audio library: SDL2_mixer. The background channel streams
// through Mix_Music (the mixer has only one of those); effects are Mix_Chunks
// on a mixer channel of their own, so both sound together.
#pragma once

#include <memory>
#include <string>

#include "player/sound_channel.h"

namespace kelto::player {

// Opens the audio device once per process; later calls return the first
// result. False with a one-line warning when there is no working device: the
// quest still plays, but every open on a channel then fails.
bool initAudio(std::string& warning);
// Releases the device (for tests and orderly shutdown); safe to call twice.
void shutdownAudio();

std::unique_ptr<SoundBackend> makeMusicBackend();
std::unique_ptr<SoundBackend> makeEffectBackend();

// The General MIDI sound font used when the user has not chosen one through
// SDL_SOUNDFONTS.
inline constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

}  // namespace kelto::player
