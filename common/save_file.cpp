#include "kelto/save_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelto {

namespace {

std::string systemError(const std::string& what, const std::string& path) {
    return what + " \"" + path + "\": " + std::strerror(errno);
}

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

}  // namespace

SaveFile::~SaveFile() { discard(); }

void SaveFile::discard() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

bool SaveFile::open(const std::string& target) {
    discard();
    target_ = target;
    error_.clear();
    std::string pattern = target + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        error_ = systemError("Cannot create a file beside", target);
        return false;
    }
    temp_ = pattern;
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        error_ = systemError("Cannot write", temp_);
        ::close(fd);
        discard();
        return false;
    }
    return true;
}

bool SaveFile::write(std::string_view bytes) {
    if (!file_) {
        if (error_.empty()) error_ = "The file is not open for writing";
        return false;
    }
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        error_ = systemError("Cannot write", target_);
        discard();
        return false;
    }
    return true;
}

bool SaveFile::commit(bool executable) {
    if (!file_) {
        if (error_.empty()) error_ = "The file is not open for writing";
        return false;
    }
    const int fd = ::fileno(file_);
    const mode_t mode = (executable ? 0777 : 0666) & ~currentUmask();
    if (std::fflush(file_) != 0 || ::fsync(fd) != 0 || ::fchmod(fd, mode) != 0) {
        error_ = systemError("Cannot write", target_);
        discard();
        return false;
    }
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) {
        error_ = systemError("Cannot write", target_);
        discard();
        return false;
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        error_ = systemError("Cannot replace", target_);
        discard();
        return false;
    }
    temp_.clear();
    return true;
}

bool writeFileAtomically(const std::string& target, std::string_view bytes, std::string* error,
                         bool executable) {
    SaveFile file;
    if (file.open(target) && file.write(bytes) && file.commit(executable)) return true;
    if (error) *error = file.errorString();
    return false;
}

bool readWholeFile(const std::string& path, std::string& bytes, std::string* error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (error) *error = systemError("Cannot open", path);
        return false;
    }
    std::string data;
    // Sized up front: growing a string of megabytes chunk by chunk costs more than the read.
    struct stat info {};
    if (::fstat(fileno(f), &info) == 0 && info.st_size > 0) data.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.append(buffer, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        if (error) *error = systemError("Cannot read", path);
        return false;
    }
    bytes = std::move(data);
    return true;
}

}  // namespace kelto
