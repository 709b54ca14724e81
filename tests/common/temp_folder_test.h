// A fixture for the file tests: a folder of their own under the system's
// temporary folder, removed afterwards, and whole-file reads.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "kelto/read_file.h"

namespace kelto {

class TempFolderTest : public ::testing::Test {
protected:
    explicit TempFolderTest(const char* prefix) : prefix_(prefix) {}
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / (prefix_ + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // A test may have taken the write permission away.
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(dir_);
    }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    static std::string read(const std::string& p) {
        std::string bytes;
        EXPECT_TRUE(readWholeFile(p, bytes, nullptr));
        return bytes;
    }

    std::filesystem::path dir_;

private:
    std::string prefix_;
};

}  // namespace kelto
