#include "kelto/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <new>
#include <stdexcept>

#include "kelto/reader_words.h"
#include "kelto/save_file.h"

namespace kelto {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::string sizeText(std::int64_t bytes) {
    return readerWord(bytes >= kMiB ? ReaderWord::SizeMiB : ReaderWord::SizeBytes,
                      {std::to_string(bytes >= kMiB ? bytes / kMiB : bytes)});
}

// Fills data with the span; errno on failure.
bool readSpan(int fd, std::int64_t fileSize, FileSpan span, std::string& data) {
    if (span.offset >= fileSize) return true;
    std::int64_t wanted = fileSize - span.offset;
    if (span.maxBytes >= 0) wanted = std::min(wanted, span.maxBytes);
    // Sized up front: growing a string of megabytes chunk by chunk costs more than the read.
    data.resize(static_cast<std::size_t>(wanted));
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::pread(fd, data.data() + done, data.size() - done, static_cast<off_t>(span.offset) +
                                                                                 static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;  // the file shrank since fstat
        done += static_cast<std::size_t>(n);
    }
    data.resize(done);
    return true;
}

}  // namespace

std::string fileReadReasonUtf8(int err) {
    switch (err) {
    case ENOENT: return readerWord(ReaderWord::FileNotFound);
    case ENODEV: return readerWord(ReaderWord::NotRegularFile);
    case EFBIG: return readerWord(ReaderWord::FileTooBig);
    case ENOMEM: return readerWord(ReaderWord::NoMemory);
    default: return fileErrorReasonUtf8(err);
    }
}

bool readFile(const std::string& path, std::string& bytes, std::string* errorUtf8, FileSpan span,
              std::int64_t largest) {
    // Non-blocking, so that a pipe with no writer cannot hold the open for good;
    // anything but a regular file is refused right after.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    ReaderWord failed = ReaderWord::CannotOpenFile;
    int err = 0;
    std::string extra;
    std::string data;
    struct stat info {};
    if (fd.get() < 0) {
        err = errno;
    } else if (failed = ReaderWord::CannotReadFile; ::fstat(fd.get(), &info) != 0) {
        err = errno;
    } else if (S_ISDIR(info.st_mode)) {
        err = EISDIR;
    } else if (!S_ISREG(info.st_mode)) {
        err = ENODEV;
    } else if (info.st_size > largest) {
        err = EFBIG;
        extra = readerWord(ReaderWord::AtMost, {sizeText(info.st_size), sizeText(largest)});
    } else {
        try {
            if (!readSpan(fd.get(), static_cast<std::int64_t>(info.st_size), span, data)) err = errno;
        } catch (const std::bad_alloc&) {
            err = ENOMEM;
        } catch (const std::length_error&) {
            err = ENOMEM;
        }
    }
    if (err != 0) {
        if (errorUtf8) {
            try {
                *errorUtf8 = readerWord(failed, {path, fileReadReasonUtf8(err), extra});
            } catch (const std::bad_alloc&) {
            }
        }
        errno = err;
        return false;
    }
    bytes = std::move(data);
    return true;
}

}  // namespace kelto
