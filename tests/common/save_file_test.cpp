/*
 * Checks how a file is replaced on disk and how folders are made for it. The tests write a file
 * with known permissions, replace it through writeFileAtomically, then compare content, mode and
 * the number of entries in the folder. They cover kept permissions, read-only targets, chains and
 * loops of symbolic links, and the Russian error texts. Each failure must leave the old file as it
 * was.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "kelto/save_file.h"
#include "temp_folder_test.h"

namespace kelto {
namespace {

namespace fs = std::filesystem;

class SaveFileTest : public TempFolderTest {
protected:
    SaveFileTest() : TempFolderTest("kelto_save_test_") {}
    static void write(const std::string& p, const std::string& bytes, mode_t mode) {
        std::ofstream(p, std::ios::binary) << bytes;
        // The mode is set after writing, because the umask shapes the mode of a new file and a
        // mode such as 0444 would stop an ordinary user from opening it for writing.
        ASSERT_EQ(::chmod(p.c_str(), mode), 0);
    }
    static mode_t modeOf(const std::string& p) {
        struct stat st {};
        EXPECT_EQ(::stat(p.c_str(), &st), 0);
        // Keeps the permission bits with setuid, setgid and sticky, and drops the file type that
        // st_mode also carries.
        return st.st_mode & 07777;
    }
    // Counts direct entries of the test folder, so a leftover temporary file shows up as one too
    // many.
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }
};

// With the executable flag, 0640 can be read by owner and group, so both gain execute (0110) and
// the result is 0750. In 0700 only the owner reads and already has execute, so nothing changes.
struct ModeCase {
    mode_t before;
    bool executable;
    mode_t after;
};

class KeptModeTest : public SaveFileTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(KeptModeTest, ReplacedFileKeepsItsPermissions) {
    const std::string file = path("q");
    write(file, "old", GetParam().before);
    std::string error;
    ASSERT_TRUE(writeFileAtomically(file, "new", &error, GetParam().executable)) << error;
    EXPECT_EQ(read(file), "new");
    EXPECT_EQ(modeOf(file), GetParam().after);
}

// Executables gain execute wherever they may be read, and lose nothing else.
INSTANTIATE_TEST_SUITE_P(Modes, KeptModeTest,
                         ::testing::Values(ModeCase{0600, false, 0600}, ModeCase{0664, false, 0664},
                                           ModeCase{0700, true, 0700}, ModeCase{0640, true, 0750},
                                           ModeCase{0755, false, 0755}));

TEST_F(SaveFileTest, ReadOnlyFileIsRefusedAndStaysAsItWas) {
    // The tests may run as the superuser, who could write it anyway.
    const std::string file = path("locked.kti");
    write(file, "old", 0444);
    // Asking for an executable would change the mode, so the refusal has to come before that as
    // well.
    for (const bool executable : {false, true}) {
        std::string error;
        EXPECT_FALSE(writeFileAtomically(file, "new", &error, executable));
        EXPECT_EQ(error, "файл доступен только для чтения");
        EXPECT_EQ(read(file), "old");
        EXPECT_EQ(modeOf(file), 0444u);
        EXPECT_EQ(entries(), 1u) << "no temporary file is left behind";
    }
}

TEST_F(SaveFileTest, SymbolicLinksAreWrittenThroughToTheirFile) {
    fs::create_directories(dir_ / "real");
    const std::string file = path("real/q.kti");
    write(file, "old", 0640);
    fs::create_symlink("real/q.kti", dir_ / "hop");  // relative to the link's folder
    // The chain runs link.kti, hop, real/q.kti. The first step is absolute and the second
    // relative, so both ways of resolving a target are used.
    fs::create_symlink(dir_ / "hop", dir_ / "link.kti");
    std::string error;
    ASSERT_TRUE(writeFileAtomically(path("link.kti"), "new", &error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.kti"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "hop"));
    EXPECT_EQ(read(file), "new");
    EXPECT_EQ(modeOf(file), 0640u);

    // A link to a file not yet there creates it where the link points.
    fs::create_symlink("real/fresh.kti", dir_ / "ahead.kti");
    ASSERT_TRUE(writeFileAtomically(path("ahead.kti"), "first", &error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir_ / "ahead.kti"));
    EXPECT_EQ(read(path("real/fresh.kti")), "first");

    // The two links point at each other and lead to no file, so following them has to end in an
    // error and not go on for ever.
    fs::create_symlink("loop2", dir_ / "loop1");
    fs::create_symlink("loop1", dir_ / "loop2");
    EXPECT_FALSE(writeFileAtomically(path("loop1"), "x", &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(SaveFileTest, FailuresAreExplainedInRussianNamingTheFolder) {
    std::string error;
    EXPECT_FALSE(writeFileAtomically(path("no/such/q.kti"), "x", &error));
    EXPECT_EQ(error, "не удалось создать файл в папке «" + path("no/such") + "»: папка не найдена");
    EXPECT_FALSE(writeFileAtomically(dir_.string(), "x", &error));
    EXPECT_EQ(error, "это папка, а не файл");
}

// The folders of a save are made on the way; a file standing where a
// folder should be is named as the reason.
TEST_F(SaveFileTest, FoldersAreMadeOrTheFileInTheWayIsNamed) {
    std::string error;
    EXPECT_TRUE(makeFolders(path("a/b/c"), &error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(path("a/b/c")));
    // Folders that already exist count as success, so a caller may ask before each save.
    EXPECT_TRUE(makeFolders(path("a/b/c"), &error)) << error;
    std::ofstream(path("a/file"), std::ios::binary) << "x";
    EXPECT_FALSE(makeFolders(path("a/file/saves"), &error));
    // The message names a/file, the part of the path that blocks, and not the longer path that was
    // asked for.
    EXPECT_EQ(error, "не удалось создать папку «" + path("a/file") + "»: на её месте файл");
    EXPECT_FALSE(makeFolders(path("a/file"), &error));
    EXPECT_EQ(error, "не удалось создать папку «" + path("a/file") + "»: на её месте файл");
}

}  // namespace
}  // namespace kelto
