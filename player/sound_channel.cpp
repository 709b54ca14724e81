/*
 * Guards a backend with an open flag: play checks the file before it touches what is open, then
 * closes, opens and starts in that order, and stop reaches the backend only while the flag is set.
 */
#include "player/sound_channel.h"

#include <utility>

#include "player/media_file.h"

namespace kelto::player {

SoundChannel::SoundChannel(std::unique_ptr<SoundBackend> backend) : backend_(std::move(backend)) {}

SoundChannel::~SoundChannel() {
    if (open_ && backend_) backend_->close();
}

bool SoundChannel::play(const std::string& fileName, std::string& error) {
    const MediaFile file = checkMediaFile(fileName, error);
    if (file == MediaFile::Missing) return true;
    if (open_) {
        backend_->close();
        open_ = false;
    }
    if (file == MediaFile::Unusable) return false;
    if (!backend_) {
        error = "No sound device";
        return false;
    }
    if (!backend_->open(fileName, error)) return false;
    // Set before the start, so a file that opens but fails to start still counts as open.
    open_ = true;
    return backend_->play(error);
}

bool SoundChannel::stop(std::string& error) {
    if (!open_) {
        error = kNoDeviceOpen;
        return false;
    }
    backend_->stop();
    return true;
}

}  // namespace kelto::player
