/*
 * Opens a path, checks the type of the open descriptor, and reads it in 64 KB chunks until read
 * returns 0, closing the descriptor on every path out.
 */
#include "tools/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelto::tools {

bool readRegularFile(const std::string& path, std::string& bytes, std::string* errorUtf8) {
    const auto fail = [errorUtf8](const char* why) {
        if (errorUtf8) *errorUtf8 = why;
        return false;
    };
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail("не удалось открыть");
    // The type is asked of the open file, so it cannot change in between.
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return fail("это не обычный файл");
    }
    std::string read;
    char chunk[65536];
    ssize_t n;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0) read.append(chunk, static_cast<std::size_t>(n));
    close(fd);
    if (n < 0) return fail("не удалось прочитать");
    // Assigned only once the read has ended without an error, so after a failure the caller's
    // bytes are unchanged.
    bytes = std::move(read);
    return true;
}

}  // namespace kelto::tools
