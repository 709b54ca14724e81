#include "kelto/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <vector>

#include "kelto/reader_words.h"

namespace kelto {

std::string fileErrorReasonUtf8(int err) {
    switch (err) {
    case EACCES:
    case EPERM: return readerWord(ReaderWord::NoAccess);
    case ENOENT: return readerWord(ReaderWord::FolderNotFound);
    case ENOTDIR: return readerWord(ReaderWord::PathNotFolder);
    case ENOSPC:
    case EDQUOT: return readerWord(ReaderWord::DiskFull);
    case EROFS: return readerWord(ReaderWord::ReadOnlyDisk);
    case ENAMETOOLONG: return readerWord(ReaderWord::NameTooLong);
    case EISDIR: return readerWord(ReaderWord::IsFolder);
    case ELOOP: return readerWord(ReaderWord::LinkLoop);
    case EIO: return readerWord(ReaderWord::IoError);
    default: return readerWord(ReaderWord::SystemError, {std::to_string(err)});
    }
}

namespace {

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The file a chain of symbolic links ends at; a link that names a missing
// file gives that file's path, so the save creates it there.
bool followLinks(std::string path, std::string& file, std::string& error) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            file = path;
            return true;
        }
        std::vector<char> buffer(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
        const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (n < 0 || static_cast<std::size_t>(n) >= buffer.size()) {
            error = readerWord(ReaderWord::CannotReadLink, {path});
            return false;
        }
        std::string next(buffer.data(), static_cast<std::size_t>(n));
        if (next.empty() || next.front() != '/') {
            const std::size_t slash = path.rfind('/');
            if (slash != std::string::npos) next = path.substr(0, slash + 1) + next;
        }
        path = std::move(next);
    }
    error = fileErrorReasonUtf8(ELOOP);
    return false;
}

bool inGroup(gid_t gid) {
    if (gid == ::getegid()) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    for (int i = 0; i < got; ++i)
        if (groups[static_cast<std::size_t>(i)] == gid) return true;
    return false;
}

// Judged by the mode bits as well as by access(): the superuser may write
// anything, yet a file marked read-only for its user is meant to stay.
bool mayWrite(const std::string& path, const struct stat& st) {
    errno = 0;
    if (::access(path.c_str(), W_OK) != 0) return false;
    if (st.st_uid == ::geteuid()) return (st.st_mode & S_IWUSR) != 0;
    if (inGroup(st.st_gid)) return (st.st_mode & S_IWGRP) != 0;
    return (st.st_mode & S_IWOTH) != 0;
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
    error_.clear();
    replacing_ = false;
    if (!followLinks(target, target_, error_)) return false;
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            error_ = fileErrorReasonUtf8(EISDIR);
            return false;
        }
        if (!S_ISREG(st.st_mode)) {
            error_ = readerWord(ReaderWord::NotRegularHere);
            return false;
        }
        if (!mayWrite(target_, st)) {
            error_ = errno == EROFS ? fileErrorReasonUtf8(EROFS) : readerWord(ReaderWord::ReadOnlyFile);
            return false;
        }
        replacing_ = true;
        oldMode_ = st.st_mode & 0777;
        oldUid_ = st.st_uid;
        oldGid_ = st.st_gid;
    }
    std::string pattern = target_ + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        error_ = readerWord(ReaderWord::CannotCreateIn, {folderOf(target_), fileErrorReasonUtf8(errno)});
        return false;
    }
    temp_ = pattern;
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        error_ = readerWord(ReaderWord::WriteError, {fileErrorReasonUtf8(errno)});
        ::close(fd);
        discard();
        return false;
    }
    return true;
}

bool SaveFile::write(std::string_view bytes) {
    if (!file_) {
        if (error_.empty()) error_ = readerWord(ReaderWord::NotOpenForWriting);
        return false;
    }
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        error_ = readerWord(ReaderWord::WriteError, {fileErrorReasonUtf8(errno)});
        discard();
        return false;
    }
    return true;
}

bool SaveFile::commit(bool executable) {
    if (!file_) {
        if (error_.empty()) error_ = readerWord(ReaderWord::NotOpenForWriting);
        return false;
    }
    const int fd = ::fileno(file_);
    mode_t mode = (executable ? 0777 : 0666) & ~currentUmask();
    if (replacing_) {
        mode = static_cast<mode_t>(oldMode_);
        if (executable) mode |= (mode & 0444) >> 2;
        // Only the superuser can give the file back to another owner; anyone
        // else's save makes it theirs, as any new file would be.
        if ((oldUid_ != ::geteuid() || oldGid_ != ::getegid()) && ::fchown(fd, oldUid_, oldGid_) != 0) {
            // Not allowed: the file stays the saver's.
        }
    }
    if (std::fflush(file_) != 0 || ::fsync(fd) != 0 || ::fchmod(fd, mode) != 0) {
        error_ = readerWord(ReaderWord::WriteError, {fileErrorReasonUtf8(errno)});
        discard();
        return false;
    }
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) {
        error_ = readerWord(ReaderWord::WriteError, {fileErrorReasonUtf8(errno)});
        discard();
        return false;
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        error_ = readerWord(ReaderWord::CannotReplace, {fileErrorReasonUtf8(errno)});
        discard();
        return false;
    }
    temp_.clear();
    return true;
}

bool makeFolders(const std::string& path, std::string* errorUtf8) {
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string folder = path.substr(0, end);
        struct stat st {};
        if (::mkdir(folder.c_str(), 0777) != 0 && (errno != EEXIST || ::stat(folder.c_str(), &st) != 0 ||
                                                   !S_ISDIR(st.st_mode))) {
            if (errorUtf8)
                *errorUtf8 = readerWord(ReaderWord::CannotMakeFolder,
                                        {folder, errno == EEXIST ? std::string(readerWord(ReaderWord::FileInTheWay))
                                                                 : fileErrorReasonUtf8(errno)});
            return false;
        }
        if (end == std::string::npos) return true;
    }
}

bool writeFileAtomically(const std::string& target, std::string_view bytes, std::string* errorUtf8, bool executable) {
    SaveFile file;
    if (file.open(target) && file.write(bytes) && file.commit(executable)) return true;
    if (errorUtf8) *errorUtf8 = file.errorString();
    return false;
}

}  // namespace kelto
