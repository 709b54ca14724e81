// Writing a file so that the old one survives any failure: the bytes go to a
// temporary file beside the target, which replaces the target by a rename.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace kelto {

class SaveFile {
public:
    SaveFile() = default;
    ~SaveFile();   // discards the temporary file unless commit() succeeded
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    bool open(const std::string& target);
    bool write(std::string_view bytes);
    // Flushes to disk, sets the mode (0755 for executables), renames into place.
    bool commit(bool executable = false);
    const std::string& errorString() const { return error_; }

private:
    void discard();
    std::string target_, temp_, error_;
    std::FILE* file_ = nullptr;
};

bool writeFileAtomically(const std::string& target, std::string_view bytes, std::string* error,
                         bool executable = false);
bool readWholeFile(const std::string& path, std::string& bytes, std::string* error);

}  // namespace kelto
