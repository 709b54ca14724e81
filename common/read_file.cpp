#include "kelto/read_file.h"

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "kelto/save_file.h"

namespace kelto {

bool readFile(const std::string& path, std::string& bytes, std::string* errorUtf8, FileSpan span) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        const int err = errno;
        if (errorUtf8)
            *errorUtf8 = "не удалось открыть файл «" + path +
                         "»: " + (err == ENOENT ? "файл не найден" : fileErrorReasonUtf8(err));
        errno = err;
        return false;
    }
    std::int64_t wanted = span.maxBytes;
    std::string data;
    // Sized up front: growing a string of megabytes chunk by chunk costs more than the read.
    struct stat info {};
    if (::fstat(::fileno(f), &info) == 0 && info.st_size > span.offset) {
        const std::int64_t left = static_cast<std::int64_t>(info.st_size) - span.offset;
        data.reserve(static_cast<std::size_t>(wanted < 0 ? left : std::min(left, wanted)));
    }
    bool failed = span.offset > 0 && ::fseeko(f, static_cast<off_t>(span.offset), SEEK_SET) != 0;
    char chunk[65536];
    while (!failed && wanted != 0) {
        // Straight into the string up to its reserved end; past it (a file
        // that grew, or of no known size) through a chunk.
        const bool room = data.capacity() > data.size();
        std::size_t ask = room ? data.capacity() - data.size() : sizeof chunk;
        if (wanted > 0) ask = static_cast<std::size_t>(std::min<std::int64_t>(wanted, static_cast<std::int64_t>(ask)));
        std::size_t n = 0;
        if (room) {
            const std::size_t had = data.size();
            data.resize(had + ask);
            n = std::fread(data.data() + had, 1, ask, f);
            data.resize(had + n);
        } else {
            n = std::fread(chunk, 1, ask, f);
            data.append(chunk, n);
        }
        if (wanted > 0) wanted -= static_cast<std::int64_t>(n);
        if (n < ask) {
            failed = std::ferror(f) != 0;
            break;
        }
    }
    const int err = errno;
    std::fclose(f);
    if (failed) {
        if (errorUtf8) *errorUtf8 = "не удалось прочитать файл «" + path + "»: " + fileErrorReasonUtf8(err);
        errno = err;
        return false;
    }
    bytes = std::move(data);
    return true;
}

}  // namespace kelto
