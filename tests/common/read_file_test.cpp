/*
 * Exercises file reading in two groups. The first reads small, large and missing files in a
 * temporary folder and checks the span asked for, the error text and what is left in the caller's
 * buffer. The second crosses a table of unsuitable files with a table of readers, so each pair
 * becomes one test expecting a refusal with a given reason. A new row in either table is picked up
 * without further changes, because the ranges come from the table sizes.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include "kelto/kt2_file.h"
#include "kelto/payload.h"
#include "kelto/project_file.h"
#include "kelto/quest.h"
#include "kelto/read_file.h"
#include "temp_folder_test.h"

namespace kelto {
namespace {

class ReadFileTest : public TempFolderTest {
protected:
    ReadFileTest() : TempFolderTest("kelto_read_test_") {}
    void SetUp() override {
        TempFolderTest::SetUp();
        // The stream is a temporary that closes at the end of the statement, so the ten bytes are
        // on disk before a test reads them.
        std::ofstream(path("ten"), std::ios::binary) << "0123456789";
    }
};

struct SpanCase {
    // An offset and a byte limit. A limit of -1 reads to the end, so {7, -1} gives "789", and an
    // empty span reads the whole file.
    FileSpan span;
    const char* expected;
};

TEST_F(ReadFileTest, ReadsTheSpanAskedForAndStopsAtTheEnd) {
    const SpanCase cases[] = {
        {{}, "0123456789"}, {{0, 4}, "0123"}, {{7, -1}, "789"}, {{3, 4}, "3456"},
        {{8, 100}, "89"},   {{10, -1}, ""},   {{50, 4}, ""},    {{2, 0}, ""},
    };
    for (const SpanCase& c : cases) {
        // The old content shows that a successful read replaces the buffer, even when the result
        // is empty, as with offset 50 in a file of 10 bytes.
        std::string bytes = "old";
        EXPECT_TRUE(readFile(path("ten"), bytes, nullptr, c.span)) << c.span.offset << "+" << c.span.maxBytes;
        EXPECT_EQ(bytes, c.expected) << c.span.offset << "+" << c.span.maxBytes;
    }
}

TEST_F(ReadFileTest, ReadsLargeFilesWhole) {
    std::string large(300000, '\0');
    // The pattern repeats every 251 bytes, which divides no power of two, so a block of such a
    // size read twice or out of place changes the result.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 % 251);
    std::ofstream(path("large"), std::ios::binary) << large;
    std::string bytes;
    ASSERT_TRUE(readWholeFile(path("large"), bytes, nullptr));
    EXPECT_TRUE(bytes == large);
    ASSERT_TRUE(readFile(path("large"), bytes, nullptr, {100000, -1}));
    EXPECT_TRUE(bytes == large.substr(100000));
}

TEST_F(ReadFileTest, FailureNamesTheFileAndKeepsTheBytes) {
    std::string bytes = "old", error;
    EXPECT_FALSE(readWholeFile(path("missing.kti"), bytes, &error));
    // errno has to be looked at before another call can change it.
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(error, "не удалось открыть файл «" + path("missing.kti") + "»: файл не найден");
    EXPECT_EQ(bytes, "old");
    // A folder gets the "could not read" wording, while the missing file above got "could not
    // open".
    EXPECT_FALSE(readWholeFile(dir_.string(), bytes, &error));
    EXPECT_EQ(error, "не удалось прочитать файл «" + dir_.string() + "»: это папка, а не файл");
    EXPECT_EQ(bytes, "old");
}

// Every reader of the kit meets a file that is no file (a pipe, a device)
// or one far larger than any quest: each says so and reads nothing, rather
// than blocking, running for ever or running out of memory.
struct Hostile {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason;
};

// Brings readers with different result types to one signature. What they read is dropped, since
// only the outcome and the message matter here.
struct Reader {
    const char* name;
    std::function<bool(const std::string& path, std::string* error)> read;
};

// Opening a pipe with no writer blocks, /dev/zero has no end, and the sparse file claims 64 GiB
// while taking up almost no disk space. The reason is a fragment looked for in the message, not
// the whole message.
const Hostile kHostile[] = {
    {"Fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "обычный файл"},
    {"DevZeroLink", [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); },
     "обычный файл"},
    {"SparseHuge",
     [](const std::string& p) {
         std::ofstream(p, std::ios::binary) << "x";
         // The shift needs the LL suffix, because 64 << 30 does not fit in a 32-bit int.
         ASSERT_EQ(::truncate(p.c_str(), 64LL << 30), 0);
     },
     "слишком велик"},
};

const Reader kReaders[] = {
    {"WholeFile", [](const std::string& p, std::string* e) { std::string b; return readWholeFile(p, b, e); }},
    {"Span", [](const std::string& p, std::string* e) { std::string b; return readFile(p, b, e, {0, 4}); }},
    {"Kt2", [](const std::string& p, std::string* e) { kt2::QuestModel q; return kt2::ReadQuestFile(p, q, e); }},
    {"Project", [](const std::string& p, std::string* e) { QuestModel q; return LoadProject(p, q, e); }},
    {"CompiledQuest", [](const std::string& p, std::string* e) { std::string b; return readCompiledPayload(p, b, e); }},
};

class HostileFileTest : public TempFolderTest,
                        public ::testing::WithParamInterface<std::tuple<std::size_t, std::size_t>> {
protected:
    HostileFileTest() : TempFolderTest("kelto_hostile_test_") {}
};

TEST_P(HostileFileTest, IsRefusedWithAReason) {
    const Hostile& hostile = kHostile[std::get<0>(GetParam())];
    const Reader& reader = kReaders[std::get<1>(GetParam())];
    const std::string file = path("quest");
    hostile.make(file);
    std::string error;
    EXPECT_FALSE(reader.read(file, &error));
    EXPECT_NE(error.find(hostile.reason), std::string::npos) << error;
}

// Three files times five readers make fifteen tests. The names are joined without a separator, as
// in "FifoKt2", since googletest allows no spaces or punctuation such as dashes in them.
INSTANTIATE_TEST_SUITE_P(EveryReader, HostileFileTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, std::size(kHostile)),
                                            ::testing::Range<std::size_t>(0, std::size(kReaders))),
                         [](const auto& info) {
                             return std::string(kHostile[std::get<0>(info.param)].name) +
                                    kReaders[std::get<1>(info.param)].name;
                         });

}  // namespace
}  // namespace kelto
