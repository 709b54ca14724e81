#include "player/sound_channel.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace kelto::player {

namespace {

// A folder is not a sound file; like a missing file it is ignored.
bool fileExists(const std::string& fileName)
{
    if (fileName.empty())
        return false;
    std::error_code ec;
    const auto status = std::filesystem::status(fileName, ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace

SoundChannel::SoundChannel(std::unique_ptr<SoundBackend> backend) : backend_(std::move(backend)) {}

SoundChannel::~SoundChannel()
{
    if (open_ && backend_)
        backend_->close();
}

bool SoundChannel::play(const std::string& fileName, std::string& error)
{
    if (!fileExists(fileName))
        return true;
    if (!backend_) {
        error = "No sound device";
        return false;
    }
    if (open_) {
        backend_->close();
        open_ = false;
    }
    if (!backend_->open(fileName, error))
        return false;
    open_ = true;
    return backend_->play(error);
}

bool SoundChannel::stop(std::string& error)
{
    if (!open_) {
        error = kNoDeviceOpen;
        return false;
    }
    backend_->stop();
    return true;
}

}  // namespace kelto::player
