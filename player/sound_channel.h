// One sound channel of the player: holds at most one open file and plays it
// once from the start. The audio library sits behind SoundBackend so the
// channel's rules can be tested without a sound card.
#pragma once

#include <memory>
#include <string>

namespace kelto::player {

// What a channel needs from an audio library. One backend holds one file.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;

    // Opens fileName and waits until it is ready to play. On failure returns
    // false with the library's reason in error, and holds nothing.
    virtual bool open(const std::string& fileName, std::string& error) = 0;
    // Starts the open file from its start, once, and returns at once.
    virtual bool play(std::string& error) = 0;
    // Silences the open file; it stays open.
    virtual void stop() = 0;
    // Releases the open file; harmless when nothing is open.
    virtual void close() = 0;
};

class SoundChannel {
public:
    explicit SoundChannel(std::unique_ptr<SoundBackend> backend);
    ~SoundChannel();
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;

    // A file that does not exist (relative names against the current folder)
    // is ignored and true returned. One that is no regular file or is too
    // large fails as a file that cannot be opened does. Otherwise whatever is open is closed, the
    // file opened and played. False with error when the file cannot be opened
    // (the channel is then closed) or cannot be started (it stays open).
    bool play(const std::string& fileName, std::string& error);
    // False with "No MCI device open" when nothing is open.
    bool stop(std::string& error);
    bool isOpen() const { return open_; }

    static constexpr const char* kNoDeviceOpen = "No MCI device open";

private:
    std::unique_ptr<SoundBackend> backend_;
    bool open_ = false;
};

}  // namespace kelto::player
