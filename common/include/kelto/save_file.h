// Writing a file so that the old one survives any failure: the bytes go to a
// temporary file beside the target, which replaces the target by a rename.
// The replaced file keeps its permissions, a symbolic link is written through
// to the file it names, and a file its user may not write is refused.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace kelto {

class SaveFile {
public:
    SaveFile() = default;
    ~SaveFile();  // discards the temporary file unless commit() succeeded
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    bool open(const std::string& target);
    bool write(std::string_view bytes);
    // Flushes to disk, sets the mode, renames into place. A new file gets
    // 0666 (0777 for executables) less the umask; a replaced one keeps its
    // mode, executables gaining execute wherever they may be read.
    bool commit(bool executable = false);
    // Why open, write or commit failed: Russian, UTF-8, for the author. It names the
    // folder when the folder is at fault; the caller names the file.
    const std::string& errorString() const { return error_; }

private:
    void discard();
    std::string target_, temp_, error_;
    std::FILE* file_ = nullptr;
    bool replacing_ = false;
    unsigned oldMode_ = 0;
    unsigned oldUid_ = 0, oldGid_ = 0;
};

bool writeFileAtomically(const std::string& target, std::string_view bytes, std::string* errorUtf8,
                         bool executable = false);

// Creates the folder at path and every one above it that is missing; on
// failure errorUtf8 names the folder that could not be made, and why.
bool makeFolders(const std::string& path, std::string* errorUtf8);

// Why a file operation failed, from its errno, for the author: "нет прав доступа", ...
std::string fileErrorReasonUtf8(int errorNumber);

}  // namespace kelto
